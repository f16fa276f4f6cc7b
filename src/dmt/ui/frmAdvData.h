#pragma once
// The advanced data of a DMT test: the membrane displacement s0 that sets the
// Ed factor, and the gauge zeros (one without C readings, three with them,
// typed in bar). OK writes what the user changed into the test; whether that
// changed the test, the editor reads from changedTest.
#include <QDialog>

#include "dmt/EditorDialogs.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class cls_DmtTEST;

class frmAdvData : public QDialog {
    Q_OBJECT
public:
    explicit frmAdvData(cls_DmtTEST& test, QWidget* parent = nullptr);

    Q_INVOKABLE void loadStrings();
    // True after an OK that changed a value of the test.
    bool changedTest() const { return changed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The test's values into the controls, with the controls it uses.
    void activation();
    // The s0 box in use for the user's own s0 only.
    void showS0Choice();
    void cmbS0_Click();
    // The check of a box when it is left; false when it was refused.
    bool boxLeft(QLineEdit* box);
    dmtedit::AdvancedData readControls() const;
    void cmdOk_Click();

    cls_DmtTEST& test_;
    dmtedit::AdvancedData shown_;
    bool changed_ = false;
    bool checking_ = false;

    QGroupBox* fraFactorEd;
    QLabel* lbl_Displacement;
    QComboBox* cmbS0;
    QLabel* lblTxtS0;
    QLineEdit* txtS0;
    QLabel* lblSo;
    QGroupBox* fraZMS;
    QLineEdit* txtZMCal;
    QLineEdit* txtZMAB;
    QLineEdit* txtZMC;
    QGroupBox* fraZm;
    QLineEdit* txtZm;
    QLabel* lblZmExplanation;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
