#pragma once
// A window that collects diagnostic lines while the program is developed.
#include <QDialog>

class QPlainTextEdit;

class frmDebug : public QDialog {
    Q_OBJECT
public:
    explicit frmDebug(QWidget* parent = nullptr);
    // Appends a line.
    void addText(const QString& text);

private:
    QPlainTextEdit* text_ = nullptr;
};
