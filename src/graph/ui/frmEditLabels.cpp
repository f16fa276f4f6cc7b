/*
 * Edits the four shared header texts of a results page in a modal dialog. The constructor fills
 * the boxes from the model's data, and only OK writes them back, so Clear and Cancel leave the
 * model as it was. Reading and writing both go through commonTexts, which fixes the box that
 * belongs to each text.
 */
#include "graph/ui/frmEditLabels.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "graph/ui/GraphUiSupport.h"

using graphui::named;
using ui::caption;

namespace {
// The pointers lead into the data itself and must not outlive it. Their order has to match
// captions 701 to 704, which label the rows.
std::array<std::string*, 4> commonTexts(cls_DataGraph& data) {
    return {&data.strCommonFirm, &data.strCommonCustomer, &data.strCommonJob, &data.strCommonSite};
}
}  // namespace

frmEditLabels::frmEditLabels(std::shared_ptr<ResultsPageModel> model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
    setObjectName("frmEditLabels");
    setModal(true);
    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    const auto texts = commonTexts(*model_->data);
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        lblStr[i] = named(new QLabel(frame), "lblStr" + n);
        txtStr[i] = named(new QLineEdit(frame), "txtStr" + n);
        graphui::selectOnFocus(txtStr[i]);
        graphui::setText(txtStr[i], *texts[i]);
        grid->addWidget(lblStr[i], i, 0);
        grid->addWidget(txtStr[i], i, 1);
    }
    lblExplanation1 = named(new QLabel(frame), "lblExplanation1");
    lblExplanation1->setWordWrap(true);
    grid->addWidget(lblExplanation1, 4, 0, 1, 2);
    cmdOk = named(new QPushButton(frame), "cmdOk");
    cmdClear = named(new QPushButton(frame), "cmdClear");
    cmdCancel = named(new QPushButton(frame), "cmdCancel");
    cmdOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    setMinimumWidth(graphui::px(this, 6000));

    connect(cmdOk, &QPushButton::clicked, this, &frmEditLabels::cmdOk_Click);
    // Empties the boxes only: Clear followed by Cancel keeps the stored texts, Clear followed by
    // OK stores four empty ones.
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        for (QLineEdit* box : txtStr) box->clear();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    loadStrings();
}

void frmEditLabels::loadStrings() {
    setWindowTitle(caption(707));
    for (int i = 0; i < 4; ++i) lblStr[i]->setText(caption(static_cast<int16_t>(701 + i)));
    lblExplanation1->setText(ui::qtext(Strings::getStringRange("705-706", 2)));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
    cmdClear->setText(caption(122));
}

// The pointers are fetched again here, so the texts go into the data the model holds at this
// moment. The flag is set before accept() so that it is already true when the dialog ends.
void frmEditLabels::cmdOk_Click() {
    const auto texts = commonTexts(*model_->data);
    for (int i = 0; i < 4; ++i) *texts[i] = graphui::text(txtStr[i]);
    blnButtonCancelOk = true;
    accept();
}
