#pragma once
// The order of the open site's verticals: by test name, back to the order found
// at opening, or by hand. OK gives the order to the site and writes its site
// file; Cancel changes nothing. The caller reads blnButtonCancelOk afterwards.
#include <QDialog>
#include <vector>

#include "site/VerticalOrder.h"

class QLabel;
class QListWidget;
class QPushButton;

class frmOrderFiles : public QDialog {
    Q_OBJECT
public:
    explicit frmOrderFiles(QWidget* parent = nullptr);

    // True once the new order was accepted and saved.
    bool blnButtonCancelOk = false;

    Q_INVOKABLE void loadStrings();

private:
    void showEntries(int selected);
    void sortBy(void (*order)(std::vector<VerticalOrder::Entry>&));
    void move(bool up);
    void cmdOkClick();

    QLabel* lblListLabel;
    QListWidget* lst_Verticals;
    QPushButton* cmdTestName;
    QPushButton* cmdFileDate;
    QLabel* lblMove;
    QPushButton* cmdMoveUp;
    QPushButton* cmdMoveDown;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    std::vector<VerticalOrder::Entry> entries_;
};
