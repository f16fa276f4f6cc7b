#pragma once
// The vertical selection dialog: one check box per vertical of the site for
// the verticals a results page draws. On a page of several verticals any
// number from one up may be ticked; on a page of one vertical the boxes act as
// option buttons. OK draws exactly the ticked verticals, at least one.
#include <QDialog>
#include <memory>
#include <vector>

#include "graph/ResultsPageModel.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

class frmSelectVerticals : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectVerticals(std::shared_ptr<ResultsPageModel> model, QWidget* parent = nullptr);

    bool blnButtonCancelOk = false;

    Q_INVOKABLE void loadStrings();

private:
    void buildRows();
    void Check_Click(std::size_t index);
    bool isOtherChecked(std::size_t index) const;
    void cmdOk_Click();

    std::shared_ptr<ResultsPageModel> model_;
    QLabel* lblExplanation;
    QScrollArea* frmCC;
    std::vector<QCheckBox*> Check;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
