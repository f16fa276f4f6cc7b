#pragma once
// The blade and rod geometry the thrust-based friction angle needs, shared by
// every DMT test with thrust. The dialog shows the geometry in use and writes
// it on OK only; Default shows the standard geometry in the boxes.
#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmBladeRod : public QDialog {
    Q_OBJECT
public:
    explicit frmBladeRod(QWidget* parent = nullptr);

    // True when OK closed the dialog.
    bool blnPressedOk = false;

private:
    void setCaptions();
    void showGeometry(const std::array<float, 6>& geometry);
    void cmdOk_Click();

    QGroupBox* fraBladeAndRod;
    // In the order of the shared geometry: rod diameter, rod weight, friction
    // reducer diameter, friction angle ratio, blade thickness, blade width.
    std::array<QLabel*, 6> labels_{};
    std::array<QLineEdit*, 6> boxes_{};
    QPushButton* cmdOk;
    QPushButton* cmdDefault;
    QPushButton* cmdCancel;
};
