#pragma once
// The Z interval dialog: the depth window a results page shows, the full
// profile of its verticals, a top of the user's with the bottom of the data,
// or a top and a bottom of the user's. Values are typed as the page shows Z
// (depth, or elevation). OK keeps the window only when its top lies above the
// bottom it stores; otherwise it says so and stays open.
#include <QDialog>
#include <memory>

#include "graph/ResultsPageModel.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmZInterval : public QDialog {
    Q_OBJECT
public:
    explicit frmZInterval(std::shared_ptr<ResultsPageModel> model, QWidget* parent = nullptr);

    bool blnButtonCancelOk = false;

    Q_INVOKABLE void loadStrings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showFullProfile();
    void optAssign_Click();
    // The check box decides whether the bottom is typed.
    void chkZbotFinal_Click();
    void txtZTop_LostFocus();
    void txtZBottom_LostFocus();
    void cmdOk_Click();
    // A stored value as the page shows it.
    float shown(float stored) const;
    std::string shownText(float stored) const;

    std::shared_ptr<ResultsPageModel> model_;
    bool opened_ = false;
    QGroupBox* fraZSelect;
    QRadioButton* optFullProfile;
    QRadioButton* optAssign;
    QGroupBox* fraZtop;
    QLabel* lblZTop;
    QLineEdit* txtZTop;
    QLabel* lblMetri1;
    QGroupBox* fraZBottom;
    QCheckBox* chkZbotFinal;
    QLabel* lblZBottom;
    QLineEdit* txtZBottom;
    QLabel* lblMetri2;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
