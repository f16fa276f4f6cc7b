/*
 * Edits a unit weight profile by one of three methods: the DMT test alone (code 0), the DMT test
 * with a constant (code 1) or a table typed by the user (code 2). The window adds its labels and
 * the constant's box to ProfileEditor and answers that class through overrides that read and write
 * profile_. The profile is held by reference, so it must outlive the window, and storeProfile
 * changes the caller's object directly. The method code ties the overrides together: fillMethods
 * attaches it to the entries, showMethodControls shows the controls by it and storeProfile writes
 * it back.
 */
#include "dmt/ui/frmGamma.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "dmt/GammaProfile.h"

using ui::caption;

frmGamma::frmGamma(cls_GAMMA& profile, bool hasDmtTest, QWidget* parent)
    : ProfileEditor({"Gamma", "[kN/m^3]", 802, 803, 2}, parent), profile_(profile), hasDmtTest_(hasDmtTest) {
    setObjectName("frmGamma");
    blnLoading = true;
    lbl_gammaMode = new QLabel(this);
    lbl_gammaMode->setObjectName("lbl_gammaMode");
    lbl_dmtMode = new QLabel(this);
    lbl_dmtMode->setObjectName("lbl_dmtMode");
    lbl_dmtMode->setWordWrap(true);
    lbl_dmtLastValue = new QLabel(this);
    lbl_dmtLastValue->setObjectName("lbl_dmtLastValue");
    lbl_dmtLastValue->setWordWrap(true);
    txt_Constant = new QLineEdit(this);
    txt_Constant->setObjectName("txt_Constant");
    lbl_Const = new QLabel("Gamma bottom", this);
    lbl_Const->setObjectName("lbl_Const");
    lbl_Unit = new QLabel("[kN/m^3]", this);
    lbl_Unit->setObjectName("lbl_Unit");

    auto* area = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(lbl_gammaMode, 0, 0);
    top->addWidget(cmb_Method, 0, 1, 1, 2);
    top->addWidget(lbl_dmtMode, 1, 0, 1, 3);
    top->addWidget(lbl_dmtLastValue, 2, 0, 1, 3);
    top->addWidget(lbl_Const, 3, 0);
    top->addWidget(txt_Constant, 3, 1);
    top->addWidget(lbl_Unit, 3, 2);
    area->addLayout(top);
    buildCommon(area);

    // Loading is done here and not in the base constructor, because virtual calls reach the
    // overrides of this class only once its own constructor runs. blnLoading stays true until the
    // constant is in its box, and startMethods comes last.
    loadStrings();
    loadProfile();
    txt_Constant->setText(ui::qtext(Global::formatNumber(profile_.Constant, "0.0#")));
    blnLoading = false;
    startMethods();
}

void frmGamma::loadStrings() {
    setWindowTitle(caption(808));
    lbl_gammaMode->setText(caption(809));
    lbl_dmtMode->setText(caption(810));
    lbl_userMode->setText(caption(811));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
}

int16_t frmGamma::profileN() const { return profile_.N(); }
float frmGamma::profileZ(int16_t i) const { return profile_.getZi(i); }
float frmGamma::profileValue(int16_t i) const { return profile_.getYi(i); }
int16_t frmGamma::profileMethod() const { return profile_.Method(); }

void frmGamma::storeProfile(const std::vector<std::pair<float, float>>& points, int16_t method) {
    profile_.N(static_cast<int16_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        profile_.setZi(static_cast<int16_t>(i), points[i].first);
        profile_.setYi(static_cast<int16_t>(i), points[i].second);
    }
    // The constant is taken from its box only for method 1. With the other methods the box is
    // hidden and the profile keeps the constant it had.
    if (method == 1) profile_.Constant = Global::parseNumber(txt_Constant->text().toStdString());
    profile_.Method(method);
    profile_.replaceUnreadableFile();
}

void frmGamma::fillMethods() {
    // Without a DMT test the user table is the only entry, so its position is 0 while its code is
    // still 2. Work with the code, not the position.
    if (hasDmtTest_) {
        cmb_Method->addItem("DMT", 0);
        cmb_Method->addItem("DMT + " + caption(123), 1);
    }
    cmb_Method->addItem(caption(124), 2);
}

void frmGamma::showMethodControls(int16_t code) {
    const bool table = code == 2;
    Grid->setVisible(table);
    lbl_userMode->setVisible(table);
    lbl_dmtMode->setVisible(!table);
    lbl_dmtLastValue->setVisible(!table);
    // Code 1 shows text 800 and code 0 text 801. With the table (code 2) the label is hidden and
    // its text left alone.
    if (!table) lbl_dmtLastValue->setText(caption(code == 1 ? 800 : 801));
    for (QWidget* w : {static_cast<QWidget*>(txt_Constant), static_cast<QWidget*>(lbl_Const),
                       static_cast<QWidget*>(lbl_Unit)})
        w->setVisible(code == 1);
}

void frmGamma::showMissingValue(const std::string& depthText) {
    Global::msgBox(Strings::getStringReplaced(803, depthText), Prompt::Information, "Info");
}
