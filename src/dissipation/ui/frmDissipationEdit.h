#pragma once
// Chooses the dissipation test a dissipation graph of the report shows: the
// verticals of the open site that have dissipation tests, the depths of the
// chosen vertical's tests, and the full dissipation page of the chosen test,
// read afresh from its file into a new current test, with its graph options.
// The window never writes a file; the test current when it closes is the one
// the caller takes.
#include <QDialog>
#include <cstdint>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class TracePicture;

class frmDissipationEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmDissipationEdit(QWidget* parent = nullptr);

private:
    void setEditCaptions();
    void fillVerticalList();
    void fillDissipationList(int16_t vertical);
    void selectCurrentTest();
    void lstVerticals_Click();
    void openSelectedTest();
    void cmdOptions_Click();
    // The page of the current test in the picture; a blank picture without one.
    void drawPage();

    QLabel* lblVertical;
    QListWidget* lstVerticals;
    QLabel* lblDissipation;
    QListWidget* lstDissipations;
    TracePicture* picEditDissipation;
    QPushButton* cmdOptions;
    QPushButton* cmdExit;

    // The result-set index (1-based) of each line of the vertical list.
    std::vector<int16_t> colVertIndex;
    bool blnFilling = false;
};
