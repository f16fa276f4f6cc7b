#pragma once
// The per-vertical curve style dialog: the colour, line style and width of
// each vertical's curves for the personal style of the results graphs. Every
// change is written into the page it was given at once; Close (or Esc) ends it.
#include <QColor>
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "graph/ResultsPageModel.h"

class GraphVertical;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmGraphData : public QDialog {
    Q_OBJECT
public:
    explicit frmGraphData(std::shared_ptr<ResultsPageModel> model, QWidget* parent = nullptr);

    Q_INVOKABLE void loadStrings();

    // The colour dialog: the colour chosen, none when it is cancelled.
    static std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)> chooseColor;

private:
    void showVertical(int n);
    void cmdChange_Click();
    void txtLineWidth_LostFocus();
    void showColor(int32_t color);

    std::shared_ptr<ResultsPageModel> model_;
    std::shared_ptr<GraphVertical> shown_;
    bool filling_ = false;
    QLabel* lblFilename;
    QListWidget* lstFilename;
    QGroupBox* fraVertOptions;
    QLabel* lblColor;
    QLineEdit* txtColor;
    QPushButton* cmdChange;
    QLabel* lblLineStyle;
    QComboBox* cmbLineStyle;
    QLabel* lblLineWidth;
    QLineEdit* txtLineWidth;
    QPushButton* cmdClose;
};
