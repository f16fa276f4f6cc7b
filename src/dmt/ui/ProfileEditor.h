#pragma once
// The common part of the two profile editors (unit weight and pore pressure):
// a method list and, for the user table, a two-column grid of depth and value
// edited through a text box laid over the current cell, with the checks that
// keep the table's depths filled, unique and ascending. OK stores method and
// table into the profile in memory; Cancel stores nothing.
#include <QDialog>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

class ProfileEditor : public QDialog {
    Q_OBJECT
public:
    // The first row of the table; rows 0 and 1 hold the column names and units.
    static constexpr int kFirstDataRow = 2;

    // The grid row whose depth reads as the same number as z; 0 when none.
    int getRow_byZ(const std::string& z) const;

protected:
    // What differs between the two editors.
    struct Texts {
        const char* valueName;      // header of the value column
        const char* valueUnit;      // its unit
        int16_t valueWithoutDepth;  // notice of a value typed in a row without a depth
        int16_t missingValue;       // notice of a row without a value
        int16_t tableMethod;        // method code of the user table
    };
    ProfileEditor(const Texts& texts, QWidget* parent);

    // The profile's table, read and stored by the editor.
    virtual int16_t profileN() const = 0;
    virtual float profileZ(int16_t i) const = 0;
    virtual float profileValue(int16_t i) const = 0;
    virtual void storeProfile(const std::vector<std::pair<float, float>>& points, int16_t method) = 0;
    virtual int16_t profileMethod() const = 0;
    // Methods offered (text, code) and the item selected when none matches.
    virtual void fillMethods() = 0;
    virtual bool selectLastWhenNoMatch() const = 0;
    virtual void showMethodControls(int16_t code) = 0;
    // How the missing-value notice is shown.
    virtual void showMissingValue(const std::string& depthText) = 0;
    virtual bool cursorToDepthAfterDelete() const { return true; }

    // Builds the grid and the buttons into `area`; the subclass adds its own
    // controls around it.
    void buildCommon(QVBoxLayout* area);
    // Form load: grid filled from the profile.
    void loadProfile();
    // The methods offered, the profile's selected with its controls shown, and
    // the window sized for the texts of every method; run once the captions
    // are set, before the window is shown.
    void startMethods();
    int16_t selectedMethod() const;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QComboBox* cmb_Method;
    QTableWidget* Grid;
    QLineEdit* txtGrid;
    QLabel* lbl_userMode;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    bool blnLoading = false;

private:
    enum class RowResult { Fine, Declined, Merged, Moved, Deleted };

    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    bool isRowEmpty(int row) const;
    int firstEmptyRow() const;
    void addRows(int n);
    void ensureEmptyRows();
    void deleteRow(int row);
    void swapRowTexts(int a, int b);
    void moveCursorTo(int row, int col);
    // Lays the edit box over the current cell; with `letEventsRun` the events
    // waiting run first, so that a scroll has settled.
    void placeEditBox(bool letEventsRun = true);
    void boxTextChanged(const QString& text);
    bool filterBoxKey(class QKeyEvent* key);
    void confirmCell();
    void cellClicked(int row, int col);
    bool checkCell(int row, int col);
    RowResult checkRow(int row);
    int checkDepth(int row) const;
    RowResult resolveDepth(int row, int code);
    void rememberCell();
    void cmdOkClick();

    Texts texts_;
    int lastRow_ = kFirstDataRow;
    int lastCol_ = 0;
    QString strOldText_;
    int placedRow_ = -1;
    int placedCol_ = -1;
    bool blnNewRow = true;
    bool blnCellEdited = false;
    bool placing_ = false;
    bool started_ = false;
};
