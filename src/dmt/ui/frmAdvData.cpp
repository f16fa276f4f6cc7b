/*
 * Runs the modal dialog in which the s0 choice and the gauge zeros of one test are edited. The
 * constructor builds the controls and then fills in the captions and the test's values before it
 * fixes the size, so nothing is left to load when the dialog opens. shown_ keeps the values as
 * they were read, and OK hands it to applyAdvancedData together with what the controls hold now.
 * boxLeft checks a box when the focus leaves it and once more on OK, while checking_ stops one
 * check from starting inside another. Cancel closes the dialog without applying anything.
 */
#include "dmt/ui/frmAdvData.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "dmt/DmtTest.h"

using ui::caption;
using ui::qtext;

namespace {
// Index of the entry in cmbS0 that opens txtS0 for typing. loadStrings adds the entries in the
// order 203, 204, 205, so index 2 is the one captioned 205; reordering them breaks this constant.
constexpr int kUserS0 = 2;

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(name);
    return w;
}

QLabel* label(const char* name, const char* text, QWidget* parent) { return named(new QLabel(text, parent), name); }
}  // namespace

frmAdvData::frmAdvData(cls_DmtTEST& test, QWidget* parent) : QDialog(parent), test_(test) {
    setObjectName("frmAdvData");
    setModal(true);
    fraFactorEd = named(new QGroupBox(this), "fraFactorEd");
    auto* factor = new QGridLayout(fraFactorEd);
    lbl_Displacement = named(new QLabel(fraFactorEd), "lbl_Displacement");
    cmbS0 = named(new QComboBox(fraFactorEd), "cmbS0");
    // Its items come with the captions, once the dialog is shown: the list
    // is as wide as they are whenever they are set.
    cmbS0->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblTxtS0 = label("lblTxtS0", "So =", fraFactorEd);
    txtS0 = named(new QLineEdit(fraFactorEd), "txtS0");
    lblSo = label("lblSo", "mm", fraFactorEd);
    factor->addWidget(lbl_Displacement, 0, 0, 1, 3);
    factor->addWidget(label("lblCmbS0", "So =", fraFactorEd), 1, 0);
    factor->addWidget(cmbS0, 1, 1, 1, 2);
    factor->addWidget(lblTxtS0, 2, 0);
    factor->addWidget(txtS0, 2, 1);
    factor->addWidget(lblSo, 2, 2);

    fraZMS = named(new QGroupBox(this), "fraZMS");
    auto* zeros = new QGridLayout(fraZMS);
    txtZMCal = named(new QLineEdit(fraZMS), "txtZMCal");
    txtZMAB = named(new QLineEdit(fraZMS), "txtZMAB");
    txtZMC = named(new QLineEdit(fraZMS), "txtZMC");
    const struct {
        const char* name;
        const char* text;
        QLineEdit* box;
        const char* unit;
    } rows[] = {{"lblZMCal", "Zm Cal =", txtZMCal, "lblUnitsCal"},
                {"lblZAB", "Zm AB =", txtZMAB, "lblUnitsAB"},
                {"lblZMC", "Zm C =", txtZMC, "lblUnitsC"}};
    for (int r = 0; r < 3; ++r) {
        zeros->addWidget(label(rows[r].name, rows[r].text, fraZMS), r, 0);
        zeros->addWidget(rows[r].box, r, 1);
        zeros->addWidget(label(rows[r].unit, "bar", fraZMS), r, 2);
    }
    fraZm = named(new QGroupBox(this), "fraZm");
    auto* zero = new QGridLayout(fraZm);
    txtZm = named(new QLineEdit(fraZm), "txtZm");
    zero->addWidget(label("lblZm", "Zm =", fraZm), 0, 0);
    zero->addWidget(txtZm, 0, 1);
    zero->addWidget(label("lblUnits", "bar", fraZm), 0, 2);
    lblZmExplanation = named(new QLabel(this), "lblZmExplanation");
    lblZmExplanation->setWordWrap(true);

    cmdOk = named(new QPushButton("Ok", this), "cmdOk");
    cmdCancel = named(new QPushButton("Cancel", this), "cmdCancel");
    // In a QDialog push buttons are auto-default, so Enter in a line edit would press one of them.
    for (QPushButton* b : {cmdOk, cmdCancel}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* area = new QVBoxLayout(this);
    area->addWidget(fraFactorEd);
    area->addWidget(fraZMS);
    area->addWidget(fraZm);
    area->addWidget(lblZmExplanation);
    area->addLayout(buttons);

    cmbS0->installEventFilter(this);
    for (QLineEdit* box : {txtS0, txtZMCal, txtZMAB, txtZMC, txtZm}) box->installEventFilter(this);
    // activated is sent for a choice by the user and not for setCurrentIndex, so activation can
    // set the list without running cmbS0_Click.
    connect(cmbS0, &QComboBox::activated, this, [this] { cmbS0_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The captions, the test's values and the controls it uses are there
    // before the window is made, at the size of its texts.
    loadStrings();
    // Needs the entries added by loadStrings, since an index cannot be selected in an empty list.
    activation();
    DMTGlobal::sizeForEveryState(this);
}

void frmAdvData::loadStrings() {
    setWindowTitle(caption(201));
    lbl_Displacement->setText(caption(202) + ":");
    const QSignalBlocker quiet(cmbS0);
    cmbS0->clear();
    for (int16_t entry : {203, 204, 205}) cmbS0->addItem(caption(entry));
    lblZmExplanation->setText(qtext(Strings::getString(206) + Global::vbCrLf + Global::vbCrLf +
                                    Strings::getString(207)));
}

void frmAdvData::activation() {
    shown_ = dmtedit::readAdvancedData(test_);
    cmbS0->setCurrentIndex(shown_.s0Choice);
    showS0Choice();
    // Comes after showS0Choice, which has just put the proposed s0 into the box; here the test's
    // own value replaces it.
    if (shown_.s0Choice == kUserS0) txtS0->setText(qtext(shown_.s0));
    // One of the two frames is in use at a time. The boxes of the hidden one are filled as well,
    // but boxLeft passes them unchecked.
    fraZMS->setVisible(shown_.withC);
    fraZm->setVisible(!shown_.withC);
    txtZMCal->setText(qtext(shown_.zmCal));
    txtZMAB->setText(qtext(shown_.zmAB));
    txtZMC->setText(qtext(shown_.zmC));
    txtZm->setText(qtext(shown_.zm));
}

void frmAdvData::showS0Choice() {
    const bool user = cmbS0->currentIndex() == kUserS0;
    for (QWidget* w : std::initializer_list<QWidget*>{lblTxtS0, txtS0, lblSo}) w->setEnabled(user);
    QPalette p = txtS0->palette();
    // Set for all colour groups at once, so the window colour also shows while the box is
    // disabled.
    p.setColor(QPalette::Base, user ? QColor(255, 255, 255) : palette().color(QPalette::Window));
    txtS0->setPalette(p);
    if (user) {
        txtS0->setText(dmtedit::kProposedS0);
        txtS0->setFocus();
    } else {
        txtS0->clear();
    }
}

void frmAdvData::cmbS0_Click() {
    showS0Choice();
    Global::doEvents();
}

bool frmAdvData::boxLeft(QLineEdit* box) {
    // A box not in use counts as accepted, so an empty txtS0 does not block OK under a fixed
    // choice. isVisibleTo asks about the box's state within the dialog, so a box in a hidden frame
    // is skipped.
    if (!box->isEnabled() || !box->isVisibleTo(this)) return true;
    const std::string text = box->text().toStdString();
    bool ok = true;
    if (box == txtS0) {
        ok = dmtedit::checkS0(text);
        // A refused s0 gives way to the text of the test's value; a refused gauge zero stays as
        // typed.
        if (!ok) box->setText(qtext(dmtedit::s0Text(test_)));
    } else {
        const char* field = box == txtZm ? "Zm" : box == txtZMCal ? "ZM Cal" : box == txtZMAB ? "ZM AB" : "ZM C";
        ok = dmtedit::checkGaugeZero(text, field);
    }
    // During a FocusOut the focus is still on its way to another widget, so the box takes it back
    // once the event has run. With the box as context the timer lapses if the box is destroyed.
    if (!ok) QTimer::singleShot(0, box, [box] { Global::selectAllAndFocus(box); });
    return ok;
}

bool frmAdvData::eventFilter(QObject* watched, QEvent* event) {
    // The list is chosen with the mouse: its keys are swallowed, Escape excepted.
    if (watched == cmbS0 && event->type() == QEvent::KeyPress) return !Global::isEscapePress(event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // A mouse press that brings the focus sets the cursor after this event and would undo a
        // selection made now.
        QTimer::singleShot(0, box, [box] {
            if (box->hasFocus()) Global::selectAllText(box);
        });
    } else if (box && event->type() == QEvent::FocusOut && !checking_) {
        // Changing to another window or opening a popup, such as the context menu, does not count
        // as leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            checking_ = true;
            boxLeft(box);
            checking_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

dmtedit::AdvancedData frmAdvData::readControls() const {
    // Starting from shown_ carries over what has no control here, such as withC.
    dmtedit::AdvancedData d = shown_;
    d.s0Choice = cmbS0->currentIndex();
    d.s0 = d.s0Choice == kUserS0 ? txtS0->text().toStdString() : std::string();
    d.zmCal = txtZMCal->text().toStdString();
    d.zmAB = txtZMAB->text().toStdString();
    d.zmC = txtZMC->text().toStdString();
    d.zm = txtZm->text().toStdString();
    return d;
}

void frmAdvData::cmdOk_Click() {
    // Every box in use is checked again: an s0 of 0 must never reach the factor.
    checking_ = true;
    for (QLineEdit* box : {txtS0, txtZMCal, txtZMAB, txtZMC, txtZm}) {
        // The first refused box ends OK with nothing written, and the dialog stays open.
        if (!boxLeft(box)) {
            checking_ = false;
            return;
        }
    }
    checking_ = false;
    DMTGlobal::hourglassOn(this);
    // Runs after all checks have passed; its result is what changedTest reports to the caller.
    changed_ = dmtedit::applyAdvancedData(test_, shown_, readControls());
    DMTGlobal::hourglassOff(this);
    accept();
}
