#pragma once
// The Z shift dialog: one row per vertical of the site, its name and the
// shift (m, downwards) that moves its curves on the results page. OK checks
// every row first and stores the shifts only when all of them are numbers
// within range; a refused row is told, shows its stored shift again and the
// dialog stays open with nothing stored.
#include <QDialog>
#include <memory>
#include <vector>

#include "graph/ResultsPageModel.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

class frmZShift : public QDialog {
    Q_OBJECT
public:
    explicit frmZShift(std::shared_ptr<ResultsPageModel> model, QWidget* parent = nullptr);

    bool blnButtonCancelOk = false;

    Q_INVOKABLE void loadStrings();

private:
    void buildRows();
    void cmdOk_Click();

    std::shared_ptr<ResultsPageModel> model_;
    QLabel* lblExplanation;
    QLabel* lblTestName;
    QLabel* lblZShiftM1;
    QScrollArea* frmCC;
    std::vector<QLabel*> Label;
    std::vector<QLineEdit*> Text;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdResetAll;
};
