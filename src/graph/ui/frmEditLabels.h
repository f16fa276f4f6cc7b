#pragma once
// The header labels dialog: the firm, customer, job and site that a graph of
// several verticals shows in its header (a graph of one vertical shows that
// vertical's own). OK stores the four texts as typed into the page's results.
#include <QDialog>
#include <array>
#include <memory>

#include "graph/ResultsPageModel.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmEditLabels : public QDialog {
    Q_OBJECT
public:
    explicit frmEditLabels(std::shared_ptr<ResultsPageModel> model, QWidget* parent = nullptr);

    bool blnButtonCancelOk = false;

    Q_INVOKABLE void loadStrings();

private:
    void cmdOk_Click();

    std::shared_ptr<ResultsPageModel> model_;
    std::array<QLabel*, 4> lblStr{};
    std::array<QLineEdit*, 4> txtStr{};
    QLabel* lblExplanation1;
    QPushButton* cmdOk;
    QPushButton* cmdClear;
    QPushButton* cmdCancel;
};
