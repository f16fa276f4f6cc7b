/*
 * Edits the curve colour, line style and line width of a page's verticals, one vertical at a time.
 * Choosing a list row makes that vertical shown_ and loads its values into the controls; the
 * handlers then write straight into shown_, so closing the dialog has nothing to apply or undo.
 * While the style list is refilled, filling_ keeps its index changes from being taken for the
 * user's choice.
 */
#include "graph/ui/frmGraphData.h"

#include <QBoxLayout>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/ui/Captions.h"
#include "graph/ui/GraphUiSupport.h"

using graphui::named;
using ui::caption;

// A replaceable function: another one can be assigned to answer without opening the Qt dialog.
// QColorDialog returns an invalid colour when cancelled, which becomes an empty result here.
std::function<std::optional<QColor>(const QColor&, QWidget*)> frmGraphData::chooseColor =
    [](const QColor& initial, QWidget* parent) -> std::optional<QColor> {
    const QColor c = QColorDialog::getColor(initial, parent);
    if (!c.isValid()) return std::nullopt;
    return c;
};

namespace {
// Colours are kept with red in the low byte.
QColor toQColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// The inverse of toQColor, with alpha dropped. Red 255, green 128, blue 0 gives 255 + 128 * 256 =
// 33023.
int32_t fromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
}  // namespace

frmGraphData::frmGraphData(std::shared_ptr<ResultsPageModel> model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
    setObjectName("frmGraphData");
    setModal(true);
    lblFilename = named(new QLabel(this), "lblFilename");
    lstFilename = named(new QListWidget(this), "lstFilename");
    fraVertOptions = named(new QGroupBox(this), "fraVertOptions");
    lblColor = named(new QLabel(fraVertOptions), "lblColor");
    txtColor = named(new QLineEdit(fraVertOptions), "txtColor");
    txtColor->setReadOnly(true);
    txtColor->setFocusPolicy(Qt::NoFocus);
    cmdChange = named(new QPushButton(fraVertOptions), "cmdChange");
    lblLineStyle = named(new QLabel(fraVertOptions), "lblLineStyle");
    cmbLineStyle = named(new QComboBox(fraVertOptions), "cmbLineStyle");
    lblLineWidth = named(new QLabel(fraVertOptions), "lblLineWidth");
    txtLineWidth = named(new QLineEdit(fraVertOptions), "txtLineWidth");
    cmdClose = named(new QPushButton(this), "cmdClose");
    // As auto-default buttons, these could be pressed by Enter typed in the width box, closing the
    // dialog or opening the colour choice.
    cmdClose->setAutoDefault(false);
    cmdChange->setAutoDefault(false);

    auto* grid = new QGridLayout(fraVertOptions);
    grid->addWidget(lblColor, 0, 0);
    grid->addWidget(txtColor, 0, 1);
    grid->addWidget(cmdChange, 0, 2);
    grid->addWidget(lblLineStyle, 1, 0);
    grid->addWidget(cmbLineStyle, 1, 1, 1, 2);
    grid->addWidget(lblLineWidth, 2, 0);
    grid->addWidget(txtLineWidth, 2, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(lblFilename);
    left->addWidget(lstFilename);
    auto* right = new QVBoxLayout;
    right->addWidget(fraVertOptions);
    right->addStretch();
    right->addWidget(cmdClose, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);

    graphui::selectOnFocus(txtLineWidth);
    graphui::applyOnLeave(txtLineWidth, [this] { txtLineWidth_LostFocus(); });
    connect(cmdChange, &QPushButton::clicked, this, &frmGraphData::cmdChange_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // The row is -1 when no row is current. Rows count from 0 and items from 1, so row 0 shows
    // item 1; this needs allVerticals() and item() to keep the same order.
    connect(lstFilename, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) showVertical(row + 1);
    });
    // The first addItem after a clear selects index 0. Without the filling_ test, reloading the
    // captions would store style 0 in the vertical shown.
    connect(cmbLineStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_ && shown_ && index >= 0) shown_->intLineStyle = static_cast<int16_t>(index);
    });

    // The style list must have its entries before a vertical is shown, since showVertical selects
    // one by index. The connections above must exist too: selecting row 0 below loads the first
    // vertical through them.
    loadStrings();
    for (const auto& FO : model_->data->allVerticals()) lstFilename->addItem(ui::qtext(FO->strVertName));
    if (lstFilename->count() > 0) lstFilename->setCurrentRow(0);
}

void frmGraphData::loadStrings() {
    setWindowTitle(caption(1003));
    lblFilename->setText(caption(130));
    lblColor->setText(caption(1004));
    cmdChange->setText(caption(128));
    lblLineStyle->setText(caption(1005));
    lblLineWidth->setText(caption(1006));
    cmdClose->setText(caption(129));
    filling_ = true;
    // Clearing the list loses the selection, so the index is put back after the refill. On the
    // first call it is -1, which leaves no style selected until a vertical is shown.
    const int index = cmbLineStyle->currentIndex();
    cmbLineStyle->clear();
    for (int16_t n : {1000, 1001, 1002}) cmbLineStyle->addItem(caption(n));
    cmbLineStyle->setCurrentIndex(index);
    filling_ = false;
}

void frmGraphData::showColor(int32_t color) {
    QPalette palette = txtColor->palette();
    // All three groups are set so that the sample looks the same when the window loses focus.
    // cmdChange_Click reads the colour back from the Active group.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, toQColor(color));
    txtColor->setPalette(palette);
}

void frmGraphData::showVertical(int n) {
    // A missing item leaves shown_ null, and the three editing handlers then do nothing.
    shown_ = model_->data->item(static_cast<int16_t>(n));
    if (!shown_) return;
    showColor(shown_->lngColor);
    // Choosing the item writes the same style back.
    cmbLineStyle->setCurrentIndex(shown_->intLineStyle);
    graphui::setText(txtLineWidth, Global::formatNumber(shown_->sngDimWidth, "0.#"));
    fraVertOptions->setTitle(ui::qtext(shown_->strVertName));
}

void frmGraphData::cmdChange_Click() {
    if (!shown_) return;
    const QColor start = txtColor->palette().color(QPalette::Active, QPalette::Base);
    const auto chosen = chooseColor(start, this);
    if (!chosen) return;
    shown_->lngColor = fromQColor(*chosen);
    showColor(shown_->lngColor);
}

// The typed width is stored only if it passes the check with the limits 0 and 100. Otherwise the
// vertical keeps its width and the box shows that value again.
void frmGraphData::txtLineWidth_LostFocus() {
    if (!shown_) return;
    const std::string typed = graphui::text(txtLineWidth);
    if (DMTGlobal::validateNumber(typed, lblLineWidth->text().toStdString(), 0, 100, "", false, false)) {
        shown_->sngDimWidth = Global::parseNumber(typed);
    } else {
        graphui::setText(txtLineWidth, Global::formatNumber(shown_->sngDimWidth));
    }
}
