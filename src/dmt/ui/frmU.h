/*
 * Adapts the general profile editor to one pore pressure profile. The overrides hand the base the
 * stored points and method, take the edited ones back through storeProfile, and choose which
 * controls a method shows.
 */
#pragma once
// The pore pressure profile editor: hydrostatic below the water table, or a
// user table.
#include "dmt/ui/ProfileEditor.h"

class cls_U;

class frmU : public ProfileEditor {
    Q_OBJECT
public:
    explicit frmU(cls_U& profile, QWidget* parent = nullptr);
    Q_INVOKABLE void loadStrings();

protected:
    int16_t profileN() const override;
    float profileZ(int16_t i) const override;
    float profileValue(int16_t i) const override;
    void storeProfile(const std::vector<std::pair<float, float>>& points, int16_t method) override;
    int16_t profileMethod() const override;
    void fillMethods() override;
    bool selectLastWhenNoMatch() const override { return false; }
    void showMethodControls(int16_t code) override;
    void showMissingValue(const std::string& depthText) override;
    bool cursorToDepthAfterDelete() const override { return false; }

private:
    // Held by reference: the profile must outlive the dialog, and storeProfile changes the
    // caller's object directly.
    cls_U& profile_;
    QLabel* lbl_uMode;
    QLabel* lbl_hydroMode;
};
