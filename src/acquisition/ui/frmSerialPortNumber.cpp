/*
 * Builds a modal dialog in code, with one text label and three buttons, and takes its button
 * captions and title from the string table. The constructor creates the widgets under fixed object
 * names and then calls loadStrings, which finds them again by those names, so a name has to be
 * changed in both places. Two of the buttons give help, as a document or as a message, and leave
 * the dialog open; the third accepts it.
 */
#include "acquisition/ui/frmSerialPortNumber.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "acquisition/SerialPortNumberHelp.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "platform/Documents.h"

namespace {
QString text(int16_t n) { return QString::fromStdString(Strings::getString(n)); }
}  // namespace

frmSerialPortNumber::frmSerialPortNumber(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSerialPortNumber");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(this);
    explanation->setObjectName("lbl_Explanation");
    explanation->setWordWrap(true);
    explanation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(explanation);
    auto* buttons = new QHBoxLayout;
    auto addButton = [this, buttons](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    connect(addButton("cmdLoadInstructions"), &QPushButton::clicked, this,
            &frmSerialPortNumber::cmdLoadInstructions_Click);
    connect(addButton("cmdOpenDeviceSettings"), &QPushButton::clicked, this,
            &frmSerialPortNumber::cmdOpenDeviceSettings_Click);
    QPushButton* close = addButton("cmdClose");
    // Enter presses this button, so the key closes the dialog.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(buttons);
    setMinimumWidth(520);
    loadStrings();
}

void frmSerialPortNumber::loadStrings() {
    setWindowTitle(text(2025));
    findChild<QLabel*>("lbl_Explanation")
        ->setText(QString::fromStdString(zelkCOMM::serialPortNumberExplanation()));
    findChild<QPushButton*>("cmdLoadInstructions")->setText(text(2023));
    findChild<QPushButton*>("cmdOpenDeviceSettings")->setText(text(2024));
    findChild<QPushButton*>("cmdClose")->setText(text(129));
}

void frmSerialPortNumber::cmdLoadInstructions_Click() {
    // A message appears only when openDocument returns false. The dialog stays open either way, so
    // its explanation can still be read.
    if (!Platform::openDocument(zelkCOMM::serialPortHelpDocument())) {
        Strings::msgBoxString(1724, Prompt::Exclamation, Strings::getString(101));
    }
}

// The device settings are not opened by a program run from here: the steps are
// shown instead, and the user takes them in the system's own tools.
void frmSerialPortNumber::cmdOpenDeviceSettings_Click() {
    Strings::msgBoxString(2026, Prompt::Information, Strings::getString(2025));
}

void frmSerialPortNumber::showModal() {
    // With no active window the parent is null and the dialog stands on its own. It lives on the
    // stack, so it is gone once exec returns.
    frmSerialPortNumber dialog(QApplication::activeWindow());
    dialog.exec();
}
