#pragma once
// The language window of the very first start: the user picks the language of
// the program among the language files found.
#include <QDialog>

class frmBootLanguage : public QDialog {
    Q_OBJECT
public:
    explicit frmBootLanguage(QWidget* parent = nullptr);
    // Captions, the list of languages and the current one selected.
    Q_INVOKABLE void loadStrings();

private:
    void cmdSelect_Click();
};
