#pragma once
// The graph editor of the report: one results page of the report composer
// shown with the controls of the results graph window, and OK and Cancel. It
// edits a copy of the page it is given and writes the copy back on OK alone,
// so Cancel leaves the composer's page as it was. The page is shown as
// received, with its scales and Z window; a new depth scale keeps the Z
// window, and the options dialog keeps the panels and scales.
#include <QDialog>
#include <memory>

#include "graph/ResultsPageModel.h"

class QFrame;
class QLabel;
class QPushButton;
class ResultsGraphControls;

class frmGraphEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmGraphEdit(std::shared_ptr<ResultsPageModel> page, QWidget* parent = nullptr);

    // True once OK has written the page back.
    bool blnButtonCancelOk = false;

    Q_INVOKABLE void loadStrings();

    // The page as edited so far.
    const ResultsPageModel& page() const;

protected:
    bool event(QEvent* event) override;

private:
    // Each activation shows the page as it stands, without building it.
    void showGraph();
    void cmdOk_Click();

    std::shared_ptr<ResultsPageModel> target_;
    ResultsGraphControls* controls_;
    QFrame* frmVertical;
    QFrame* frmHorizontal;
    QLabel* lblTitle;
    QLabel* lblExplanation1;
    QLabel* lblExplanation2;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
