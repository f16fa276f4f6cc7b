/*
 * Works on two page models: the caller's in model_ and a copy of it in work_. The controls are
 * first set from work_, and changes then reach it at two times. A click on a curve style edits the
 * verticals of work_ at once, while the check boxes, the Z choice and the style code are read from
 * the controls when OK is pressed. OK ends by assigning work_ over the caller's page and raising
 * blnButtonCancelOk.
 */
#include "graph/ui/frmGraphOptions.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "base/ui/Captions.h"
#include "graph/PageOperations.h"
#include "graph/ui/GraphUiSupport.h"
#include "graph/ui/frmGraphData.h"

using graphui::named;
using ui::caption;

// model_ is declared before work_, so it already holds the page when work_ copies from it. The
// parameter is empty after the move, so the body reads the members instead.
frmGraphOptions::frmGraphOptions(std::shared_ptr<ResultsPageModel> model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)), work_(std::make_shared<ResultsPageModel>(model_->copy())) {
    setObjectName("frmGraphOptions");
    setModal(true);
    // Radio buttons exclude one another within their parent. The Z pair therefore sits in frmC and
    // the four styles in fraLinesDots; under one parent, choosing a style would clear the Z
    // choice.
    frmC = named(new QGroupBox(this), "frmC");
    optZDepth = named(new QRadioButton(frmC), "optZDepth");
    optZAbs = named(new QRadioButton(frmC), "optZAbs");
    auto* zLayout = new QVBoxLayout(frmC);
    zLayout->addWidget(optZDepth);
    zLayout->addWidget(optZAbs);
    chkLargeLabels = named(new QCheckBox(this), "chkLargeLabels");
    chkGridZ = named(new QCheckBox(this), "chkGridZ");
    chkGridY = named(new QCheckBox(this), "chkGridY");
    fraLinesDots = named(new QGroupBox(this), "fraLinesDots");
    optLines = named(new QRadioButton(fraLinesDots), "optLines");
    optConnected = named(new QRadioButton(fraLinesDots), "optConnected");
    optIsolated = named(new QRadioButton(fraLinesDots), "optIsolated");
    optPersonalize = named(new QRadioButton(fraLinesDots), "optPersonalize");
    cmdSelectPersonalize = named(new QPushButton(fraLinesDots), "cmdSelectPersonalize");
    auto* styleLayout = new QVBoxLayout(fraLinesDots);
    for (QWidget* w : {static_cast<QWidget*>(optLines), static_cast<QWidget*>(optConnected),
                       static_cast<QWidget*>(optIsolated), static_cast<QWidget*>(optPersonalize),
                       static_cast<QWidget*>(cmdSelectPersonalize)})
        styleLayout->addWidget(w);
    cmdOk = named(new QPushButton(this), "cmdOk");
    cmdCancel = named(new QPushButton(this), "cmdCancel");
    cmdOk->setDefault(true);

    auto* left = new QVBoxLayout;
    left->addWidget(frmC);
    left->addWidget(chkLargeLabels);
    left->addWidget(chkGridZ);
    left->addWidget(chkGridY);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(fraLinesDots);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    const int16_t styles[] = {0, 1, 2, 3};
    QRadioButton* styleOptions[] = {optLines, optConnected, optIsolated, optPersonalize};
    // clicked follows the user's clicks and not setChecked, so marking the page's style below does
    // not run styleClick.
    for (int i = 0; i < 4; ++i)
        connect(styleOptions[i], &QRadioButton::clicked, this, [this, s = styles[i]] { styleClick(s); });
    connect(cmdSelectPersonalize, &QPushButton::clicked, this, &frmGraphOptions::cmdSelectPersonalize_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmGraphOptions::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Opening marks what the page holds; marking the style is no choice of it.
    loadStrings();
    const auto& o = *work_->options;
    chkLargeLabels->setChecked(o.blnLargeLabels);
    chkGridZ->setChecked(o.blnGridZ);
    chkGridY->setChecked(o.blnGridY);
    (o.isZDepth() ? optZDepth : optZAbs)->setChecked(true);
    // A code outside 0 to 3 marks no button. With 5, cmdSelectPersonalize stays disabled, and
    // unless a style is clicked, the chain in cmdOk_Click matches nothing and leaves the 5 in
    // place.
    if (o.intStyleCod >= 0 && o.intStyleCod <= 3) styleOptions[o.intStyleCod]->setChecked(true);
    cmdSelectPersonalize->setEnabled(o.intStyleCod == 3);
}

void frmGraphOptions::loadStrings() {
    setWindowTitle(caption(906));
    frmC->setTitle(caption(10));
    optZDepth->setText(caption(1200));
    optZAbs->setText(caption(1201));
    chkLargeLabels->setText(caption(1202));
    chkGridZ->setText(caption(1203));
    chkGridY->setText(caption(1204));
    fraLinesDots->setTitle(caption(1205));
    optLines->setText(caption(1000));
    optConnected->setText(caption(1001));
    optIsolated->setText(caption(1002));
    optPersonalize->setText(caption(124));
    cmdSelectPersonalize->setText(caption(133));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
}

void frmGraphOptions::styleClick(int16_t style) {
    cmdSelectPersonalize->setEnabled(style == 3);
    // setVerticalStyles takes no page argument, so this object must be alive during the call to
    // make work_ the page it edits.
    CurrentPage page(*work_);
    PageEdits::setVerticalStyles(style);
}

void frmGraphOptions::cmdSelectPersonalize_Click() {
    // The dialog shares work_ itself, so what it stores there is kept or dropped together with the
    // other options.
    frmGraphData styles(work_, this);
    styles.exec();
}

// Assigning through model_ changes the page the caller also holds; pointing model_ at work_ would
// change this dialog alone.
void frmGraphOptions::cmdOk_Click() {
    auto& o = *work_->options;
    o.blnLargeLabels = chkLargeLabels->isChecked();
    o.blnGridY = chkGridY->isChecked();
    o.blnGridZ = chkGridZ->isChecked();
    o.isZDepth(optZDepth->isChecked());
    if (optLines->isChecked())
        o.intStyleCod = 0;
    else if (optConnected->isChecked())
        o.intStyleCod = 1;
    else if (optIsolated->isChecked())
        o.intStyleCod = 2;
    else if (optPersonalize->isChecked())
        o.intStyleCod = 3;
    *model_ = *work_;
    blnButtonCancelOk = true;
    accept();
}
