#pragma once
// What the processing dialogs share: controls made with their names, and the
// size of a dialog, 0.95 of the main window's.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace SeismicUi {
QLabel* namedLabel(QWidget* parent, const char* name);
QGroupBox* namedGroup(QWidget* parent, const char* name);
QPushButton* namedButton(QWidget* parent, const char* name);
QLineEdit* namedBox(QWidget* parent, const char* name, int maxLength);
void sizeToMainWindow(QDialog* dialog);
}  // namespace SeismicUi
