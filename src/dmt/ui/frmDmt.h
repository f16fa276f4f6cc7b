#pragma once
// The DMT data editor: the readings of the current vertical's DMT test in a
// grid with their derived values, the editable header values, Save, the
// plausibility checks and the dialogs of the test. The window draws the
// editor's state (dmtedit::DmtEditor) and passes the user's actions to it.
//
// The readings are typed into a box laid over the current cell (txtGrid):
// Enter checks the value by the rules of its column, writes it and moves on in
// the order readings are taken; leaving the box checks it too. The window is
// rebuilt from the test whenever it is brought up.
#include <QWidget>
#include <array>
#include <functional>

#include "dmt/DmtEditor.h"
#include "dmt/DmtEditorLayout.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmDmt : public QWidget {
    Q_OBJECT
public:
    explicit frmDmt(QWidget* parent = nullptr);
    // A window that goes with unsaved changes asks first whether to save them.
    ~frmDmt() override;

    Q_INVOKABLE void loadStrings();
    // The pressure boxes and cells again in the unit now chosen.
    Q_INVOKABLE void loadUnitPressure();
    Q_INVOKABLE void adjustWidth();
    Q_INVOKABLE void adjustHeight();
    // May the window be left? Unsaved changes are saved, dropped or kept as
    // the user says; false when the user stays.
    Q_INVOKABLE bool checkDirtyBit();

    bool isModified() const { return editor_.isModified(); }
    dmtedit::DmtEditor& editor() { return editor_; }
    // The window rebuilt from the test (what bringing it up does).
    void activation();
    void saveTest();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildTopFrames();
    void buildBottomFrame();

    // Drawing the editor's state.
    void render();
    void renderHeader();
    void renderBoxes();
    void renderGrid();
    void renderColumns();
    void renderEdMin();
    void renderModified();
    void scrollToLastReading();

    // The in-cell editor.
    void showCellEditor(bool setFocus);
    // Checks the editor's text by the rules of its cell and stores it when
    // accepted; a refused text stays in the box as the rules left it.
    bool commitEditor();
    void txtGrid_Enter();
    // Checks and stores the editor's text as leaving the box does; false
    // (the box kept, with the focus) when it was refused.
    bool leaveCellEditor();
    void Grid_Click(int row, int col);
    void Grid_Scroll();
    bool isRowVisible(int tableRow) const;

    void headerBoxLeft(dmtedit::HeaderBox box);
    void cmdButtons_Click(int index);
    void showThrustClick();
    void cmdAdvancedData_Click();
    void cmdCheckInput_Click();

    void scheduleLayout();
    void layoutWhenShown();
    void fitFramesToTheirTexts();
    void applyLayout();
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

    dmtedit::DmtEditor editor_;
    dmtedit::EditorLayout layout_;
    bool committing_ = false;
    bool programmaticScroll_ = false;
    bool hiding_ = false;
    bool layoutPending_ = false;

    QGroupBox* fraTop;
    QLabel* lbl_vertName;
    QLabel* lbl_Firm;
    QLabel* lbl_txtFirm;
    QLabel* lbl_Customer;
    QLabel* lbl_txtCustomer;
    QLabel* lbl_Job;
    QLabel* lbl_txtJob;
    QLabel* lbl_Site;
    QLabel* lbl_txtSite;
    QLabel* lbl_Date;
    QLabel* lbl_txtDate;
    QLabel* lbl_Remark;
    QLineEdit* txt_Remark;

    QGroupBox* fraTopRight;
    QLabel* lbl_Zwater;
    QLabel* lbl_txtZwater;
    QLabel* lbl_Zabs;
    QLabel* lbl_txtZabs;
    QLineEdit* txt_deltaA;
    QLabel* lbl_DeltaAUnits;
    QLineEdit* txt_deltaB;
    QLabel* lbl_DeltaBUnits;
    QLineEdit* txt_GAMMAtop;
    QPushButton* cmd_AdvancedData;

    QTableWidget* Grid;
    QLineEdit* txtGrid;

    QGroupBox* fraBottomRight;
    std::array<QPushButton*, 6> cmdButtons{};
    QLabel* lbl_Modified;
    QGroupBox* frm_EdMin;
    QLineEdit* txt_EdMin;
    QLabel* lbl_EdMinZ;
    QPushButton* cmd_CheckInput;
};

namespace dmtui {
// What the DMT data editor takes from the open site, installed once at start-up
// by the joining of the subsystems.
struct DmtEditorHooks {
    // The test the editor works on: the current vertical's DMT test with its
    // unit weights and water pressures. Left empty, the editor has no test.
    std::function<dmtedit::EditedTest()> editedTest;
};
DmtEditorHooks& dmtEditorHooks();

// Plugs the DMT data editor into the main window: toolbar button 3 and the
// edit-mode question of the toolbar switching.
void connectDmtEditor();
}  // namespace dmtui
