#pragma once
// The graph type dialog: a composite graph of a fixed set of panels, one
// parameter on a portrait page, or a cross section of one parameter over the
// verticals, and whether the verticals are superimposed. OK applies the choice
// to a copy of the page and keeps it only when the new graph draws some
// vertical; otherwise it says so and stays open with the page as it was.
#include <QDialog>
#include <memory>

#include "graph/ResultsPageModel.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class frmGraphParameters : public QDialog {
    Q_OBJECT
public:
    explicit frmGraphParameters(std::shared_ptr<ResultsPageModel> model, QWidget* parent = nullptr);

    // True once OK has applied a graph that draws some vertical.
    bool blnButtonCancelOk = false;

    Q_INVOKABLE void loadStrings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listClick(QListWidget* list);
    // Cleared and out of use while the cross-section list has a selection.
    void syncSuperimposedCheck();
    void cmdOk_Click();

    std::shared_ptr<ResultsPageModel> model_;
    bool filling_ = false;
    QLabel* lblMultiple;
    QLabel* lblSingle;
    QLabel* lblProfile;
    QListWidget* lstMultiple;
    QListWidget* lstSingle;
    QListWidget* lstProfile;
    QCheckBox* chkSuperImposed;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
