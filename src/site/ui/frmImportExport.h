#pragma once
// One dialog for the three transfers between the store and another folder:
// 1 import a site, 2 export the open site, 3 import a vertical into the open
// site. The caller sets the mode with setSettings and shows it modally.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class frmImportExport : public QDialog {
    Q_OBJECT
public:
    explicit frmImportExport(QWidget* parent = nullptr);

    void setSettings(int mode);
    Q_INVOKABLE void loadStrings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdBrowseClick();
    void cmdOkClick();

    QLabel* lbl_Explanation;
    QLineEdit* txt_Path;
    QPushButton* cmd_Browse;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    std::string mode_;
};
