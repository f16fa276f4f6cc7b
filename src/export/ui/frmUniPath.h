#pragma once
// The dialog of the batch export of exchange files: it asks for the folder
// the files are written into and, on OK, exports every DMT vertical of the
// open site there.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmUniPath : public QDialog {
    Q_OBJECT
public:
    explicit frmUniPath(QWidget* parent = nullptr);
    Q_INVOKABLE void loadStrings();

private:
    void cmdBrowse_Click();
    void cmdOk_Click();

    QLineEdit* txt_Path;
    QPushButton* cmdBrowse;
    QLabel* lbl_Explanation;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    bool exporting_ = false;
};
