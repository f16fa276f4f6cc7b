/*
 * Edits the advanced data of one dissipation test in a modal dialog. The constructor takes the
 * test that is current at that moment, builds the boxes from two small tables and fills them
 * through loadStrings and showTestData. After that the boxes are the working copy:
 * setDefaultValues rewrites some of them from the current vertical without touching the test.
 * cmdSave_Click turns the number boxes back into values, writes them to the file through a copy of
 * the test, and only then changes the test itself.
 */
#include "dissipation/ui/frmDissipationData.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "base/ui/Captions.h"
#include "dissipation/CurrentDissTest.h"
#include "dissipation/cls_DissTEST.h"
#include "site/CurrentVertical.h"

using ui::caption;
using ui::qtext;

namespace {
// The length limit holds for texts set by code as well as for typing: a longer text is cut when it
// is shown.
QLineEdit* newBox(QWidget* parent, const char* name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

QLabel* newLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QString upper(int16_t entry) { return qtext(Global::upperCase(Strings::getString(entry))); }
}  // namespace

// The test is taken once, so the dialog keeps to it even if another becomes current. With no test
// the dialog still opens, with empty boxes.
frmDissipationData::frmDissipationData(QWidget* parent) : QDialog(parent), test_(DMTGlobal::gCurrentDissTest) {
    setObjectName("frmDissipationData");
    setModal(true);
    lblGroupFiles = newLabel(this, "lblGroupFiles");
    lblTestNameAndDepth = newLabel(this, "lblTestNameAndDepth");

    auto* fraString = new QGroupBox(this);
    fraString->setObjectName("fraString");
    auto* texts = new QGridLayout(fraString);
    // The table holds the addresses of the member pointers, because the widgets do not exist yet;
    // the loop creates each one and stores it through its address. A new text row needs an entry
    // here, a caption in loadStrings and a value in showTestData.
    const struct {
        QLabel** label;
        const char* labelName;
        QLineEdit** box;
        const char* boxName;
        int length;
    } textRows[] = {{&lblFirm, "lblFirm", &txtFirm, "txtFirm", 32},
                    {&lblCustomer, "lblCustomer", &txtCustomer, "txtCustomer", 32},
                    {&lblJob, "lblJob", &txtJob, "txtJob", 32},
                    {&lblSite, "lblSite", &txtSite, "txtSite", 32},
                    {&lblRemark, "lblRemark", &txtRemark, "txtRemark", 32},
                    {&lblDate, "lblDate", &txtDate, "txtDate", 20}};
    int r = 0;
    for (const auto& row : textRows) {
        *row.label = newLabel(fraString, row.labelName);
        *row.box = newBox(fraString, row.boxName, row.length);
        texts->addWidget(*row.label, r, 0);
        texts->addWidget(*row.box, r, 1);
        ++r;
    }

    auto* fraNumberInput = new QGroupBox(this);
    fraNumberInput->setObjectName("fraNumberInput");
    auto* numbers = new QGridLayout(fraNumberInput);
    // Built like the table above, but the labels are fixed symbols, not translated captions, and
    // have no members. QLabel recognises the markup in the Mh label and shows the h as a
    // subscript.
    const struct {
        const char* label;
        QLineEdit** box;
        const char* boxName;
        const char* unit;
    } numberRows[] = {{"Uo", &txtU0, "txtU0", "kPa"},
                      {"Id", &txtId, "txtId", ""},
                      {"OCR", &txtOcr, "txtOcr", ""},
                      {"M<sub>h</sub>", &txtMh, "txtMh", "MPa"},
                      {"BFinal", &txtBFinal, "txtBFinal", "kPa"}};
    r = 0;
    for (const auto& row : numberRows) {
        *row.box = newBox(fraNumberInput, row.boxName, 7);
        numbers->addWidget(new QLabel(row.label, fraNumberInput), r, 0);
        numbers->addWidget(*row.box, r, 1);
        numbers->addWidget(new QLabel(row.unit, fraNumberInput), r, 2);
        ++r;
    }

    cmdMh = new QPushButton(this);
    cmdMh->setObjectName("cmdMh");
    cmdSetDefaults = new QPushButton(this);
    cmdSetDefaults->setObjectName("cmdSetDefaults");
    cmdSave = new QPushButton(this);
    cmdSave->setObjectName("cmdSave");
    // Makes Enter, pressed in one of the boxes, act as Save.
    cmdSave->setDefault(true);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName("cmdCancel");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblGroupFiles);
    layout->addWidget(lblTestNameAndDepth);
    auto* frames = new QHBoxLayout;
    frames->addWidget(fraString);
    auto* right = new QVBoxLayout;
    right->addWidget(fraNumberInput);
    right->addWidget(cmdMh);
    right->addWidget(cmdSetDefaults);
    frames->addLayout(right);
    layout->addLayout(frames);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdMh, &QPushButton::clicked, this, &frmDissipationData::cmdMh_Click);
    connect(cmdSetDefaults, &QPushButton::clicked, this, &frmDissipationData::setDefaultValues);
    connect(cmdSave, &QPushButton::clicked, this, &frmDissipationData::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Both calls write to widgets created above, so they have to stay at the end.
    loadStrings();
    showTestData();
}

void frmDissipationData::loadStrings() {
    setWindowTitle(QString());
    lblGroupFiles->setText(upper(2238) + ' ' + upper(5449));
    lblFirm->setText(upper(111));
    lblCustomer->setText(upper(112));
    lblJob->setText(upper(113));
    lblSite->setText(upper(114));
    lblRemark->setText(upper(115));
    lblDate->setText(upper(117));
    cmdMh->setText(caption(145) + " Mh");
    cmdSetDefaults->setText(caption(5452));
    cmdSave->setText(caption(108));
    cmdCancel->setText(caption(109));
}

// The formatted text is read back to see whether anything but zero would be shown; if not, the box
// is left empty. With the pattern "0.#", 0.04 rounds to 0 and gives an empty box, while 0.06 shows
// 0.1. Testing the value itself would let the first one appear as a zero.
void frmDissipationData::setNumberText(QLineEdit* box, float value, const std::string& pattern) {
    const std::string text = Global::formatNumber(value, pattern);
    box->setText(Global::parseNumber(text) == 0 ? QString() : QString::fromStdString(text));
}

void frmDissipationData::showTestData() {
    if (!test_) return;
    txtFirm->setText(qtext(test_->Firm));
    txtCustomer->setText(qtext(test_->Customer));
    txtJob->setText(qtext(test_->Job));
    txtSite->setText(qtext(test_->Site));
    txtRemark->setText(qtext(test_->Remark));
    txtDate->setText(qtext(test_->Data));
    lblTestNameAndDepth->setText(qtext(test_->TstName + "  Zd = " + Global::formatNumber(test_->Zd(), "0.00")));
    // The boxes hold the rounded texts, and Save reads the boxes: a U0 of 12.34 is shown as 12.3
    // and is saved as 12.3.
    setNumberText(txtU0, test_->U0, "0.#");
    setNumberText(txtId, test_->Id, "0.00");
    setNumberText(txtBFinal, test_->BFinal, "0.#");
    setNumberText(txtOcr, test_->OCR, "0.0#");
    setNumberText(txtMh, test_->Mh, "0.#");
}

// Changes boxes only, so Cancel still discards the result. BFinal has no default and keeps its
// text.
void frmDissipationData::setDefaultValues() {
    const auto& v = Global::gCurrentVertical;
    if (!test_ || !v) return;
    const float z = test_->Zd();
    // Done before the check for a DMT test, so this default is available without one. If v->u is
    // null the box keeps its text.
    if (v->u) txtU0->setText(QString::fromStdString(Global::formatNumber(v->u->getUz(z), "0.#")));
    // Id, OCR and Mh come from the vertical's DMT test; without one they stay.
    if (!v->isDMTActive || !v->DmtTEST) return;
    const cls_DmtTEST& dmt = *v->DmtTEST;
    const float id = dmt.getIdFromZ(z), ocr = dmt.getOCRFromZ(z), mh = dmt.getMhFromZ(z);
    // Each value has to lie above its limit, or its box is emptied: an Id of 0.02 gives an empty
    // box and 0.03 is shown. This differs from the return above, which leaves the three boxes as
    // they were.
    txtId->setText(id > 0.02f ? QString::fromStdString(Global::formatNumber(id, "0.00")) : QString());
    txtOcr->setText(ocr > 0.5f ? QString::fromStdString(Global::formatNumber(ocr, "0.0#")) : QString());
    txtMh->setText(mh > 0.5f ? QString::fromStdString(Global::formatNumber(mh, "0.#")) : QString());
}

void frmDissipationData::cmdSave_Click() {
    if (!test_) {
        // Without a test there is nothing to write, so the dialog closes as if cancelled.
        reject();
        return;
    }
    const auto value = [](QLineEdit* box) { return Global::parseNumber(box->text().toStdString()); };
    // The test changes only once its file holds the new values.
    cls_DissTEST saved = *test_;
    // Only these five values are taken from the boxes; everything else in the copy comes from the
    // test, so the file is written from a complete test.
    saved.U0 = value(txtU0);
    saved.Id = value(txtId);
    saved.OCR = value(txtOcr);
    saved.Mh = value(txtMh);
    saved.BFinal = value(txtBFinal);
    // On failure the dialog stays open with what was typed, so the user can try again or cancel,
    // and the test in memory still has its former values.
    if (!saved.saveFile()) {
        Strings::msgBoxString(5450, Prompt::Exclamation);
        return;
    }
    *test_ = saved;
    accept();
}

// Only explains how Mh is obtained; it computes nothing and leaves the Mh box alone.
void frmDissipationData::cmdMh_Click() {
    const std::string blank = std::string(Global::vbCrLf) + Global::vbCrLf;
    Global::msgBox(Strings::getString(5453) + " " + blank + Strings::getString(5454) + " " + blank +
                       "Mh = Ko * Mdmt",
                   Prompt::Information, Strings::getString(145) + " Mh");
}
