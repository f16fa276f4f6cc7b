#pragma once
// The graph options of the current dissipation test: the limits of the time
// and A axes, chosen from lists fitted to the readings or automatic, how far
// the fitted curve is drawn, the Tflex segment, the two grids and the large
// labels. OK writes them into the test's display options; Cancel leaves them.
// The caller redraws the graph once the dialog has closed.
#include <QDialog>
#include <memory>

#include "dissipation/DissOptionsLists.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class cls_DissTEST;

class frmDissipationOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmDissipationOptions(QWidget* parent = nullptr);
    Q_INVOKABLE void loadStrings();

private:
    void showGraphFlags();
    void fillScaleLists();
    void assignScaleValues();
    void initAutoScaleCheck();
    void chkAutoScale_Click(bool ticked);
    void cmdOk_Click();
    // Selects the item the limit stands for; no item keeps the selection.
    static void setComboListIndex(QComboBox* cmb, float value);

    std::shared_ptr<cls_DissTEST> test_;
    DissOptionsLists::ScaleLists lists_;

    QGroupBox* fraGraphOptions;
    QLabel* lblPoly;
    QComboBox* cmbPoly;
    QCheckBox* chkTFSegment;
    QCheckBox* chkGridT;
    QCheckBox* chkGridA;
    QCheckBox* chkLargeLabels;
    QGroupBox* fraGraphScale;
    QComboBox* cmbTmin;
    QComboBox* cmbTmax;
    QComboBox* cmbAMin;
    QComboBox* cmbAMax;
    QCheckBox* chkAutoScale;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
