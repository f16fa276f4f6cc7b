#pragma once
// The unit weight profile editor: from the DMT test, from the DMT test with a
// constant below its last reading, or a user table.
#include "dmt/ui/ProfileEditor.h"

class cls_GAMMA;

class frmGamma : public ProfileEditor {
    Q_OBJECT
public:
    // `hasDmtTest`: the edited vertical holds a DMT test, so the DMT methods are offered.
    frmGamma(cls_GAMMA& profile, bool hasDmtTest, QWidget* parent = nullptr);
    Q_INVOKABLE void loadStrings();

protected:
    int16_t profileN() const override;
    float profileZ(int16_t i) const override;
    float profileValue(int16_t i) const override;
    void storeProfile(const std::vector<std::pair<float, float>>& points, int16_t method) override;
    int16_t profileMethod() const override;
    void fillMethods() override;
    bool selectLastWhenNoMatch() const override { return true; }
    void showMethodControls(int16_t code) override;
    void showMissingValue(const std::string& depthText) override;

private:
    cls_GAMMA& profile_;
    bool hasDmtTest_;
    QLabel* lbl_gammaMode;
    QLabel* lbl_dmtMode;
    QLabel* lbl_dmtLastValue;
    QLineEdit* txt_Constant;
    QLabel* lbl_Const;
    QLabel* lbl_Unit;
};
