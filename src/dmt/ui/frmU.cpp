/*
 * Supplies what the shared profile editor leaves open for pore pressure: reading points and method
 * from the profile, writing the edited ones back, and switching between the hydrostatic note and
 * the user table. The constructor creates its own labels and lays them out around the common
 * controls, fills in texts and stored profile while blnLoading is set, and starts the method
 * handling last.
 */
#include "dmt/ui/frmU.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/Global.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "dmt/PorePressureProfile.h"

using ui::caption;

frmU::frmU(cls_U& profile, QWidget* parent)
    : ProfileEditor({"U", "[kPa]", 2805, 2806, 1}, parent), profile_(profile) {
    setObjectName("frmU");
    blnLoading = true;
    lbl_uMode = new QLabel(this);
    lbl_uMode->setObjectName("lbl_uMode");
    lbl_hydroMode = new QLabel(this);
    lbl_hydroMode->setObjectName("lbl_hydroMode");
    lbl_hydroMode->setWordWrap(true);

    auto* area = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(lbl_uMode);
    top->addWidget(cmb_Method, 1);
    area->addLayout(top);
    area->addWidget(lbl_hydroMode);
    buildCommon(area);

    loadStrings();
    loadProfile();
    blnLoading = false;
    startMethods();
}

void frmU::loadStrings() {
    setWindowTitle(caption(2801));
    lbl_uMode->setText(caption(2802) + ":");
    lbl_hydroMode->setText(caption(2803));
    lbl_userMode->setText(caption(2804));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
}

int16_t frmU::profileN() const { return profile_.N(); }
float frmU::profileZ(int16_t i) const { return profile_.getZi(i); }
float frmU::profileValue(int16_t i) const { return profile_.getUi(i); }
int16_t frmU::profileMethod() const { return profile_.Method(); }

// The point count is set before the points, and the method after them. Indexes and count are
// narrowed to int16_t, so at most 32767 points fit.
void frmU::storeProfile(const std::vector<std::pair<float, float>>& points, int16_t method) {
    profile_.N(static_cast<int16_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        profile_.setZi(static_cast<int16_t>(i), points[i].first);
        profile_.setUi(static_cast<int16_t>(i), points[i].second);
    }
    profile_.Method(method);
    profile_.replaceUnreadableFile();
}

// The second argument is the item's method code, matching the one showMethodControls tests: 1 for
// the table.
void frmU::fillMethods() {
    cmb_Method->addItem(caption(195), 0);
    cmb_Method->addItem(caption(124), 1);
}

// Code 1 shows the grid and its label; every other code shows the hydrostatic note instead.
void frmU::showMethodControls(int16_t code) {
    const bool table = code == 1;
    Grid->setVisible(table);
    lbl_userMode->setVisible(table);
    lbl_hydroMode->setVisible(!table);
}

void frmU::showMissingValue(const std::string& depthText) {
    Global::msgBox(Strings::getStringReplaced(2806, depthText), Prompt::OkOnly, {});
}
