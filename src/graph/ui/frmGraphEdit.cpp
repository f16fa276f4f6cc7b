/*
 * Lets the user change a copy of a results page in a modal dialog and hands it back on OK. The
 * constructor puts the copy into the model of controls_, which the controls draw and change, while
 * target_ keeps the caller's page until cmdOk_Click overwrites it. Each time the window is shown
 * or activated, the captions are reloaded, the legend is rebuilt and the page is drawn and
 * mirrored in the controls.
 */
#include "graph/ui/frmGraphEdit.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "graph/DrawManager.h"
#include "graph/ui/GraphUiSupport.h"
#include "graph/ui/ResultsGraphControls.h"
#include "canvas/ui/TracePicture.h"

using graphui::named;
using graphui::px;
using ui::caption;

frmGraphEdit::frmGraphEdit(std::shared_ptr<ResultsPageModel> page, QWidget* parent)
    : QDialog(parent), target_(std::move(page)) {
    setObjectName("frmGraphEdit");
    setModal(true);
    controls_ = new ResultsGraphControls(this, ResultsGraphControls::Twin::Editor);
    // The caller must pass a page: target_ is dereferenced here unchecked. Working on a copy means
    // Cancel needs no undo.
    controls_->model = std::make_shared<ResultsPageModel>(target_->copy());

    lblTitle = named(new QLabel(this), "lblTitle");
    lblExplanation1 = named(new QLabel(this), "lblExplanation1");
    lblExplanation2 = named(new QLabel(this), "lblExplanation2");
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    frmVertical = named(new QFrame(this), "frmVertical");
    frmVertical->setFrameShape(QFrame::StyledPanel);
    frmHorizontal = named(new QFrame(this), "frmHorizontal");
    frmHorizontal->setFrameShape(QFrame::StyledPanel);

    auto* column = new QVBoxLayout(frmVertical);
    QGridLayout* rows = controls_->createScaleRows(frmVertical);
    column->addWidget(controls_->lblScales, 0, Qt::AlignHCenter);
    column->addLayout(rows);
    column->addLayout(controls_->createProfileControls(frmVertical));
    // The button pointers start out null, so the buttons must be created before the loop below
    // adds them to the column.
    controls_->createSideButtons(frmVertical);
    for (QPushButton* b :
         {controls_->cmdEditLabels, controls_->cmdZWindow, controls_->cmdAutorange, controls_->cmdSetOffsets})
        column->addWidget(b);
    column->addStretch();

    controls_->createTopButtons(frmHorizontal);
    cmdCancel = named(new QPushButton(frmHorizontal), "cmdCancel");
    cmdOk = named(new QPushButton(frmHorizontal), "cmdOk");
    auto* strip = new QHBoxLayout(frmHorizontal);
    for (QPushButton* b :
         {controls_->cmdGraphType, controls_->cmdOptions, controls_->cmdSelectVertical, cmdCancel, cmdOk})
        strip->addWidget(b);
    // Enter applies the box it is pressed in, never OK.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    TracePicture* picture = controls_->createPicture(this);
    picture->setMinimumSize(px(this, 11000), px(this, 7600));
    auto* right = new QVBoxLayout;
    right->addWidget(lblTitle);
    right->addWidget(lblExplanation1);
    right->addWidget(lblExplanation2);
    right->addWidget(frmHorizontal);
    right->addWidget(picture, 1);
    auto* layout = new QHBoxLayout(this);
    frmVertical->setFixedWidth(px(this, 3300));
    layout->addWidget(frmVertical);
    layout->addLayout(right, 1);
    // The layout is fixed: the dialog is not resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOk, &QPushButton::clicked, this, &frmGraphEdit::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    loadStrings();
}

const ResultsPageModel& frmGraphEdit::page() const { return *controls_->model; }

void frmGraphEdit::loadStrings() {
    lblTitle->setText(caption(1100));
    lblExplanation1->setText(caption(1101));
    lblExplanation2->setText(caption(1102));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
    controls_->loadStrings();
}

// The base class handles the event before the page is drawn. Activation counts as well as showing,
// so returning from a dialog opened on top also refreshes the page; the visibility test skips
// activations of a hidden window.
bool frmGraphEdit::event(QEvent* e) {
    const bool activated = e->type() == QEvent::Show || e->type() == QEvent::WindowActivate;
    const bool handled = QDialog::event(e);
    if (activated && isVisible()) {
        DMTGlobal::hourglassOn(this);
        loadStrings();
        showGraph();
        DMTGlobal::hourglassOff(this);
    }
    return handled;
}

// Clears the OK flag at each refresh, so an earlier OK does not linger when the dialog is shown
// again.
void frmGraphEdit::showGraph() {
    blnButtonCancelOk = false;
    {
        // buildLegend takes no page argument; the page is made current for it by this object,
        // whose scope ends before drawPage runs.
        CurrentPage page(*controls_->model);
        DrawManager::buildLegend();
    }
    controls_->drawPage();
    controls_->syncControls();
}

// The page is assigned into the object the caller shares, not to the pointer: pointing target_ at
// another model would leave the caller with the old page. The flag is set before accept() so that
// it is already true when the dialog ends.
void frmGraphEdit::cmdOk_Click() {
    *target_ = *controls_->model;
    blnButtonCancelOk = true;
    accept();
}
