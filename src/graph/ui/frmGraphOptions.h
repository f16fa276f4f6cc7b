#pragma once
// The graph options dialog: Z as depth below ground or as elevation, the Z and
// value grids, large labels, and the curve style (lines, connected points,
// isolated points, or a style of each vertical's own, set in the per-vertical
// style dialog). Everything, the verticals' styles included, is changed on a
// copy of the page that OK keeps and Cancel drops.
#include <QDialog>
#include <memory>

#include "graph/ResultsPageModel.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class frmGraphOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmGraphOptions(std::shared_ptr<ResultsPageModel> model, QWidget* parent = nullptr);

    bool blnButtonCancelOk = false;

    Q_INVOKABLE void loadStrings();

private:
    void styleClick(int16_t style);
    void cmdSelectPersonalize_Click();
    void cmdOk_Click();

    std::shared_ptr<ResultsPageModel> model_;
    std::shared_ptr<ResultsPageModel> work_;
    QGroupBox* frmC;
    QRadioButton* optZDepth;
    QRadioButton* optZAbs;
    QCheckBox* chkLargeLabels;
    QCheckBox* chkGridZ;
    QCheckBox* chkGridY;
    QGroupBox* fraLinesDots;
    QRadioButton* optLines;
    QRadioButton* optConnected;
    QRadioButton* optIsolated;
    QRadioButton* optPersonalize;
    QPushButton* cmdSelectPersonalize;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
