/*
 * Keeps two typed boxes and a check box in step with one of three window modes: full profile, a
 * top with the data's bottom, or both ends typed. The first showing sets the controls from the
 * page by calling the same handlers that the user's clicks run. Each box is checked against the
 * other when it is left, with the limits turned round when Z is shown as elevation. OK derives the
 * mode from the controls, applies it to a copy of the page and assigns the copy back unless the
 * window is refused.
 */
#include "graph/ui/frmZInterval.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "graph/PageOperations.h"
#include "graph/ui/GraphUiSupport.h"

using graphui::named;
using ui::caption;

namespace {
// Serves as the limit on the open side of a range, where the other end of the window sets no
// bound.
constexpr float kFar = 100000000.0f;

void useLabels(std::initializer_list<QLabel*> labels, bool inUse) {
    for (QLabel* l : labels) l->setEnabled(inUse);
}
}  // namespace

frmZInterval::frmZInterval(std::shared_ptr<ResultsPageModel> model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
    setObjectName("frmZInterval");
    setModal(true);
    fraZSelect = named(new QGroupBox(this), "fraZSelect");
    optFullProfile = named(new QRadioButton(fraZSelect), "optFullProfile");
    optAssign = named(new QRadioButton(fraZSelect), "optAssign");
    fraZtop = named(new QGroupBox(fraZSelect), "fraZtop");
    lblZTop = named(new QLabel(fraZtop), "lblZTop");
    txtZTop = named(new QLineEdit(fraZtop), "txtZTop");
    lblMetri1 = named(new QLabel("(m)", fraZtop), "lblMetri1");
    fraZBottom = named(new QGroupBox(fraZSelect), "fraZBottom");
    chkZbotFinal = named(new QCheckBox(fraZBottom), "chkZbotFinal");
    lblZBottom = named(new QLabel(fraZBottom), "lblZBottom");
    txtZBottom = named(new QLineEdit(fraZBottom), "txtZBottom");
    lblMetri2 = named(new QLabel("(m)", fraZBottom), "lblMetri2");
    cmdOk = named(new QPushButton(this), "cmdOk");
    cmdCancel = named(new QPushButton(this), "cmdCancel");
    // Enter applies the box it is pressed in, never OK.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    auto* top = new QHBoxLayout(fraZtop);
    top->addWidget(lblZTop);
    top->addWidget(txtZTop);
    top->addWidget(lblMetri1);
    auto* bottom = new QGridLayout(fraZBottom);
    bottom->addWidget(chkZbotFinal, 0, 0, 1, 3);
    bottom->addWidget(lblZBottom, 1, 0);
    bottom->addWidget(txtZBottom, 1, 1);
    bottom->addWidget(lblMetri2, 1, 2);
    auto* select = new QVBoxLayout(fraZSelect);
    select->addWidget(optFullProfile);
    select->addWidget(optAssign);
    select->addWidget(fraZtop);
    select->addWidget(fraZBottom);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraZSelect);
    layout->addLayout(buttons);

    graphui::selectOnFocus(txtZTop);
    graphui::selectOnFocus(txtZBottom);
    graphui::applyOnLeave(txtZTop, [this] { txtZTop_LostFocus(); });
    graphui::applyOnLeave(txtZBottom, [this] { txtZBottom_LostFocus(); });
    // clicked does not follow setChecked, so the handlers can set the buttons themselves without
    // being called again. Code that changes a button has to call its handler too, as showEvent
    // does.
    connect(optFullProfile, &QRadioButton::clicked, this, &frmZInterval::showFullProfile);
    connect(optAssign, &QRadioButton::clicked, this, &frmZInterval::optAssign_Click);
    connect(chkZbotFinal, &QCheckBox::clicked, this, &frmZInterval::chkZbotFinal_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmZInterval::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    loadStrings();
}

void frmZInterval::loadStrings() {
    setWindowTitle(caption(3101));
    optFullProfile->setText(caption(3102));
    optAssign->setText(caption(3103));
    lblZTop->setText(caption(3104));
    lblZBottom->setText(caption(3105));
    chkZbotFinal->setText(caption(3105) + " = " + caption(3106));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
}

float frmZInterval::shown(float stored) const { return model_->options->isZDepth() ? stored : -stored; }

std::string frmZInterval::shownText(float stored) const {
    return Global::formatNumber(shown(stored), "0.00");
}

void frmZInterval::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Filling happens on the first showing alone; hiding and showing the dialog again keeps what
    // has been typed.
    if (opened_) return;
    opened_ = true;
    loadStrings();
    const std::string& mode = model_->options->strFullProfile;
    if (mode == "FULL") {
        showFullProfile();
        return;
    }
    // optAssign_Click must come first, because it puts its own default in the check box. The
    // page's mode then replaces that default, and chkZbotFinal_Click brings the bottom box into
    // line. For HALF on a superimposed page the tick is taken back and the stored bottom is shown
    // for typing.
    optAssign_Click();
    chkZbotFinal->setChecked(mode == "HALF");
    chkZbotFinal_Click();
}

// Also called from showEvent, where no click has marked the button, so it marks it itself.
void frmZInterval::showFullProfile() {
    optFullProfile->setChecked(true);
    txtZTop->clear();
    txtZBottom->clear();
    Global::setBoxInUse(txtZTop, false);
    Global::setBoxInUse(txtZBottom, false);
    useLabels({lblZTop, lblMetri1, lblZBottom, lblMetri2}, false);
    chkZbotFinal->setChecked(false);
    chkZbotFinal->setEnabled(false);
}

// Starts from the stored top and, unless the page is superimposed, from the data's bottom, so the
// bottom box is empty and out of use until the check box is cleared. The top box is put in use
// before it is given the focus, since a disabled widget cannot take it.
void frmZInterval::optAssign_Click() {
    optAssign->setChecked(true);
    useLabels({lblZTop, lblMetri1}, true);
    Global::setBoxInUse(txtZTop, true);
    txtZTop->setFocus();
    useLabels({lblZBottom, lblMetri2}, false);
    txtZBottom->clear();
    Global::setBoxInUse(txtZBottom, false);
    if (model_->options->isSuperimposed()) {
        chkZbotFinal->setChecked(false);
        chkZbotFinal->setEnabled(false);
        chkZbotFinal_Click();
    } else {
        chkZbotFinal->setChecked(true);
        chkZbotFinal->setEnabled(true);
    }
    graphui::setText(txtZTop, shownText(model_->options->sngZTop));
}

void frmZInterval::chkZbotFinal_Click() {
    // A superimposed page has no common bottom of the data to end at.
    if (model_->options->isSuperimposed()) {
        chkZbotFinal->setChecked(false);
        chkZbotFinal->setEnabled(false);
    }
    // Clearing the tick opens the box with the bottom stored on the page, not with anything typed
    // there earlier, because ticking empties the box.
    const bool typed = !chkZbotFinal->isChecked();
    useLabels({lblZBottom, lblMetri2}, typed);
    Global::setBoxInUse(txtZBottom, typed);
    if (typed) {
        txtZBottom->setFocus();
        graphui::setText(txtZBottom, shownText(model_->options->sngZBottom));
    } else {
        txtZBottom->clear();
    }
}

void frmZInterval::txtZTop_LostFocus() {
    const auto& o = *model_->options;
    // An empty bottom box means the bottom is not being typed, so the stored one, turned to the
    // page's sign, serves as the limit.
    const float bottom =
        txtZBottom->text().isEmpty() ? shown(o.sngZBottom) : Global::parseNumber(graphui::text(txtZBottom));
    const std::string field = lblZTop->text().toStdString();
    // Depth grows downwards and elevation upwards, so the bottom is the upper limit of the top in
    // one and the lower limit in the other. With a stored bottom of 12, a depth page refuses a top
    // of 15; an elevation page has its bottom at -12 and refuses -15. A refused entry gives way to
    // the stored top.
    const bool ok =
        o.isZDepth()
            ? DMTGlobal::validateNumber(graphui::text(txtZTop), field, -kFar, bottom, "0.00", false, false)
            : DMTGlobal::validateNumber(graphui::text(txtZTop), field, bottom, kFar, "0.00", false, false);
    if (!ok) graphui::setText(txtZTop, shownText(o.sngZTop));
}

void frmZInterval::txtZBottom_LostFocus() {
    // A bottom box out of use is empty, and losing the focus then must not put a value back into
    // it.
    if (optFullProfile->isChecked() || !txtZBottom->isEnabled()) return;
    const auto& o = *model_->options;
    // Goes by the top as typed, which may not be on the page yet. On an elevation page with a top
    // of -3, a bottom of -10 lies within the range and one of -1 does not.
    const float top = Global::parseNumber(graphui::text(txtZTop));
    const std::string field = lblZBottom->text().toStdString();
    const bool ok =
        o.isZDepth()
            ? DMTGlobal::validateNumber(graphui::text(txtZBottom), field, top, kFar, "0.00", false, false)
            : DMTGlobal::validateNumber(graphui::text(txtZBottom), field, -kFar, top, "0.00", false, false);
    if (!ok) graphui::setText(txtZBottom, shownText(o.sngZBottom));
}

void frmZInterval::cmdOk_Click() {
    using PageEdits::ZWindowMode;
    // The check box counts only under optAssign; with that button unmarked the mode is Full
    // whatever else is shown.
    const ZWindowMode mode = !optAssign->isChecked()     ? ZWindowMode::Full
                             : chkZbotFinal->isChecked() ? ZWindowMode::ToEnd
                                                         : ZWindowMode::Both;
    // Both numbers are passed on with the sign the page shows, not turned back into depths here.
    const float top = Global::parseNumber(graphui::text(txtZTop));
    const float bottom = Global::parseNumber(graphui::text(txtZBottom));
    ResultsPageModel work = model_->copy();
    // Receives the bottom the top was compared with. The message needs it from there because in
    // ToEnd mode the bottom box is empty.
    float refusedBottom = 0;
    bool stored;
    {
        CurrentPage page(work);
        stored = PageEdits::applyZWindow(mode, top, bottom, refusedBottom);
    }
    if (!stored) {
        Strings::msgBoxStringReplaced(3107, Global::formatNumber(refusedBottom, "0.00"),
                                      Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
        txtZTop->setFocus();
        return;
    }
    *model_ = work;
    blnButtonCancelOk = true;
    accept();
}
