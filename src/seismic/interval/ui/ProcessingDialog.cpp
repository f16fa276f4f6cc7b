/*
 * Builds named child controls for dialogs and sizes a dialog relative to the main window.
 */
#include "seismic/interval/ui/ProcessingDialog.h"

#include "base/ui/MainFrame.h"

namespace SeismicUi {
QLabel* namedLabel(QWidget* parent, const char* name) {
    auto* w = new QLabel(parent);
    w->setObjectName(name);
    return w;
}

QGroupBox* namedGroup(QWidget* parent, const char* name) {
    auto* w = new QGroupBox(parent);
    w->setObjectName(name);
    return w;
}

QPushButton* namedButton(QWidget* parent, const char* name) {
    auto* w = new QPushButton(parent);
    w->setObjectName(name);
    // In a QDialog, push buttons are auto-default, so Enter could press one unintentionally.
    w->setAutoDefault(false);
    return w;
}

QLineEdit* namedBox(QWidget* parent, const char* name, int maxLength) {
    auto* w = new QLineEdit(parent);
    w->setObjectName(name);
    w->setMaxLength(maxLength);
    return w;
}

void sizeToMainWindow(QDialog* dialog) {
    const QWidget* main = startup::mainWindow();
    const QSize size = main ? main->size() * 0.95 : QSize(1000, 700);
    // A 600 x 400 main window gives 570 x 380, which is raised to 640 x 480.
    dialog->resize(size.expandedTo(QSize(640, 480)));
}
}  // namespace SeismicUi
