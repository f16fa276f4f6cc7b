#pragma once
// The site editor: the open site's verticals, the header of the vertical picked
// in the list, renaming and closing the site, and creating, editing, erasing,
// ordering, importing and selecting verticals. While a vertical is created or
// edited, its test kinds, profiles and pending test imports are decided here;
// the edited record (startup::gEditedVertical) enters the site only by Save.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class cls_DmtTEST;
class cls_VERTICAL;
class QKeyEvent;

class frmSite : public QDialog {
    Q_OBJECT
public:
    explicit frmSite(QWidget* parent = nullptr);

    // The file-open dialog of the DMT import: the chosen file, or an empty path
    // when cancelled. Tests replace it.
    static std::function<std::filesystem::path(QWidget* owner)> chooseDmtFile;

    void syncFields();
    void clearFields();
    void modeEditVertical();
    void mode_sEdit();
    void mode_Normal();
    Q_INVOKABLE void loadStrings();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Escape while a vertical is edited is the edit's Cancel; otherwise it
    // closes the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class frmSiteTestAccess;
    // The controls shown only while a vertical is edited.
    std::vector<QWidget*> editingOnly() const;
    // Browse commands.
    void fillVerticalList();
    void showVertical(const cls_VERTICAL& v);
    void showEditedVertical();
    void resetWorkWindows();
    void cmdErase();
    void cmdRename();
    void cmdClose();
    void cmdOrder();
    void cmdImportVertical();
    bool needSelection();
    // The vertical selection that builds the window set.
    void cmdSelect();
    // Vertical editing.
    void cmdNew();
    void cmdEdit();
    void cmdCancel();
    void cmdSave();
    bool saveEditedVertical();
    void fieldsToVertical(cls_VERTICAL& v);
    bool levelsAreNumbers();
    void chkClicked(int kind, bool ticked);
    void tickKind(int kind);
    void untickKind(int kind);
    void cmdGamma();
    void cmdU();
    // Test imports.
    void cmdDmtImport();
    void cmdFolderImport(int kind);
    void discardImports();
    void discardImport(int kind);
    void dmtHeaderToFields(const cls_DmtTEST& test);
    void executeDmtImport(cls_VERTICAL& v);
    void executeSeismicImport(int kind);
    void executeDissipationImport(cls_VERTICAL& v);
    // The Zw and Zabs fields.
    bool filterLevelKey(QLineEdit* box, QKeyEvent* key);
    void zwLeft();
    void zabsEntered();

    QLineEdit* txt_siteName;
    QLabel* lbl_siteName;
    QPushButton* cmd_Rename;
    QPushButton* cmd_Close;
    QListWidget* lst_Verticals;
    QLabel* lbl_Verticals;
    QPushButton* cmd_vSelect;
    QPushButton* cmd_vNew;
    QPushButton* cmd_vEdit;
    QPushButton* cmd_vErase;
    QPushButton* cmd_vOrder;
    QPushButton* cmd_vImport;
    QPushButton* cmdWordCatalogue;
    QGroupBox* frame_V;
    QLineEdit* txt_vTestname;
    QLineEdit* txt_vFirm;
    QLineEdit* txt_vCustomer;
    QLineEdit* txt_vJob;
    QLineEdit* txt_vSite;
    QLineEdit* txt_vRemark;
    QLineEdit* txt_vDate;
    QLineEdit* txt_vGPS;
    QLineEdit* txt_vZw;
    QLineEdit* txt_vZabs;
    QLabel* lbl_testName;
    QLabel* lbl_Firm;
    QLabel* lbl_Customer;
    QLabel* lbl_Job;
    QLabel* lbl_Site;
    QLabel* lbl_Remark;
    QLabel* lbl_Date;
    QLabel* lbl_Zw;
    QLabel* lbl_Zabs;
    QLabel* lbl_Tests;
    QCheckBox* chk_vDmt;
    QCheckBox* chk_vVs;
    QCheckBox* chk_vVp;
    QCheckBox* chk_vDiss;
    QPushButton* cmd_vSave;
    QPushButton* cmd_vCancel;
    QPushButton* cmd_vGamma;
    QPushButton* cmd_vU;
    QLabel* lbl_Import;
    QPushButton* cmd_dmtImport;
    QPushButton* cmd_VsImport;
    QPushButton* cmd_VpImport;
    QPushButton* cmd_DissipImport;
    QLabel* lbl_DMTImported;
    QLabel* lbl_VsImported;
    QLabel* lbl_VpImported;
    QLabel* lbl_DissipImported;

    bool blnNewVertical = false;
    bool blnSyncing = false;
    bool renaming_ = false;
    int editIndex_ = 0;  // 1-based position of the vertical being edited (Edit)
    std::filesystem::path strDmtImportFile;
    std::filesystem::path strVsImportFolder;
    std::filesystem::path strVpImportFolder;
    std::filesystem::path strDissImportFolder;
};
