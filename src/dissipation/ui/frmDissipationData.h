#pragma once
// The values that interpret the current dissipation test beyond its readings:
// the equilibrium pore pressure U0, Id, OCR, the horizontal constrained
// modulus Mh and the final B reading. Set Defaults proposes U0 from the
// vertical's pore pressure profile and Id, OCR and Mh from its DMT test at the
// test depth; Save stores the five numbers and writes the test's file. A file
// that cannot be written keeps the dialog open and the test as it was.
#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class cls_DissTEST;

class frmDissipationData : public QDialog {
    Q_OBJECT
public:
    explicit frmDissipationData(QWidget* parent = nullptr);

private:
    void loadStrings();
    void showTestData();
    void setDefaultValues();
    void cmdSave_Click();
    void cmdMh_Click();
    // An empty box for a value that reads as 0.
    static void setNumberText(QLineEdit* box, float value, const std::string& pattern);

    std::shared_ptr<cls_DissTEST> test_;

    QLabel* lblGroupFiles;
    QLabel* lblTestNameAndDepth;
    QLineEdit* txtFirm;
    QLineEdit* txtCustomer;
    QLineEdit* txtJob;
    QLineEdit* txtSite;
    QLineEdit* txtRemark;
    QLineEdit* txtDate;
    QLineEdit* txtU0;
    QLineEdit* txtId;
    QLineEdit* txtOcr;
    QLineEdit* txtMh;
    QLineEdit* txtBFinal;
    QPushButton* cmdMh;
    QPushButton* cmdSetDefaults;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QLabel* lblFirm;
    QLabel* lblCustomer;
    QLabel* lblJob;
    QLabel* lblSite;
    QLabel* lblRemark;
    QLabel* lblDate;
};
