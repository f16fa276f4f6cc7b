#pragma once
// The result tables of the current vertical: one table at a time, chosen in
// the list above the grid (DMT, Vs & DMT, Vs, and the compression-wave
// receivers), with the column of absolute levels shown or hidden, and a block
// of cells copied to the clipboard as tab-separated text through the main
// window's table menu. The window rebuilds itself from the current vertical
// when it is brought up after the data changed.
#include <QWidget>
#include <cstdint>

#include "export/ResultTable.h"

class QComboBox;
class QFrame;
class QPushButton;
class QTableWidget;

class frmTabular : public QWidget {
    Q_OBJECT
public:
    explicit frmTabular(QWidget* parent = nullptr);

    // Copies the selected block of the grid to the clipboard (the main
    // window's table menu calls it on the active window).
    Q_INVOKABLE void gridCopy();
    Q_INVOKABLE void loadStrings();
    // The grid's frame shows only while the site's results hold graph data for
    // the verticals chosen.
    void checkWhatsVisible();

    // The table shown.
    const Tabular::ResultTable& table() const { return table_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleRefresh();
    // Rebuilds the window when the change flags say the tables are out of date.
    void refreshIfOutOfDate();
    void readVerticalContents();
    void fillTableCombo();
    void cmb_Tabular_Click(int index);
    void cmdShowZabs_Click();
    void showTable();
    void showGridColumns();
    void fillGrid();
    void updateZabsButton();
    void layoutControls();
    int pixels(int twips) const;

    QComboBox* cmb_Tabular;
    QPushButton* cmdShowZabs;
    QFrame* fraTabular;
    QTableWidget* Grid;

    int32_t tableType = Tabular::kTableDmt;
    bool dmtAvailable = false;
    bool vsAvailable = false;
    bool vpAvailable = false;
    bool showZabs = false;
    Tabular::ResultTable table_;
    bool refreshPending_ = false;
};
