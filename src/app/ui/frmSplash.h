#pragma once
// The splash window shown over the main window at start-up; a key press closes it.
#include <QDialog>

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    Q_INVOKABLE void loadStrings();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
