#pragma once
// The dialog that opens, creates or erases a site of the store. The main
// window makes a fresh one for each use, sets its mode and shows it modally;
// afterwards the open site (startup::gCurrentSite) tells what happened.
#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmSiteDialog : public QDialog {
    Q_OBJECT
public:
    explicit frmSiteDialog(QWidget* parent = nullptr);

    // 10 open, 20 create, 30 erase: title, action caption and name box, then
    // the list is rebuilt.
    void set_dialogMode(int mode);
    // The list of every site of the store, highest site number first.
    void sitesRefresh();
    // True when the name may be given to a new site; otherwise the reason has
    // been shown.
    bool validSiteName(const std::string& siteName);
    Q_INVOKABLE void loadStrings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activateList();
    // Selects a row and shows its site's name in the name box.
    void showSiteOfRow(int row);
    void sortByName();
    void rowClicked(int row);
    void cmdOpenSaveClick();
    bool selectedRow(int& row) const;
    void openSite();
    void createSite();
    void eraseSite();
    void setSelectionDisplay(bool on);
    void sortRows(const std::function<bool(int, int)>& outOfOrder);
    void swapRows(int a, int b);

    QTableWidget* Grid;
    QLineEdit* txt_siteName;
    QLabel* lbl_siteName;
    QPushButton* cmd_OpenSave;
    QPushButton* cmd_Cancel;
    int mode_ = 1;
    bool nameDescending_ = false;
    QString shownFolder_;  // the folder of the site whose name the box shows
};
