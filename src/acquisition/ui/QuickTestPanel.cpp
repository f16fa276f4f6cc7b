/*
 * Runs the quick test from a button and writes its output to a read-only log as it arrives. The
 * click handler first makes sure that the unit is free, then locks both buttons, clears the serial
 * link's state and calls runQuickTest, which passes each piece of text to appendDiagLog. The
 * buttons return when that call ends.
 */
#include "acquisition/ui/QuickTestPanel.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include "acquisition/QuickTest.h"
#include "acquisition/SerialLink.h"
#include "acquisition/UnitUse.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"

QuickTestPanel::QuickTestPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("QuickTestPanel");
    txt_quickTest = new QPlainTextEdit(this);
    txt_quickTest->setObjectName("txt_quickTest");
    txt_quickTest->setReadOnly(true);
    txt_quickTest->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmd_QuickTest = new QPushButton(this);
    cmd_QuickTest->setObjectName("cmd_QuickTest");
    cmd_Clear = new QPushButton(this);
    cmd_Clear->setObjectName("cmd_Clear");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_QuickTest);
    buttons->addWidget(cmd_Clear);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txt_quickTest, 1);
    layout->addLayout(buttons);

    connect(cmd_QuickTest, &QPushButton::clicked, this, [this] { cmd_QuickTest_Click(); });
    connect(cmd_Clear, &QPushButton::clicked, this, [this] { cmd_Clear_Click(); });
    loadStrings();
}

void QuickTestPanel::loadStrings() {
    cmd_QuickTest->setText(ui::caption(1819));
    cmd_Clear->setText(ui::caption(122));
}

// Both buttons are locked because appendDiagLog lets events run: a second click could otherwise
// start a test inside the test, or empty the log halfway.
void QuickTestPanel::GUI_StartTest() {
    cmd_QuickTest->setEnabled(false);
    cmd_Clear->setEnabled(false);
    DMTGlobal::hourglassOn(window());
}

void QuickTestPanel::GUI_StopTest() {
    cmd_QuickTest->setEnabled(true);
    cmd_Clear->setEnabled(true);
    DMTGlobal::hourglassOff(window());
}

void QuickTestPanel::appendDiagLog(const std::string& text, int16_t breaks) {
    QString more = ui::qtext(text);
    for (int16_t i = 0; i < breaks; ++i) more += '\n';
    // This is a copy of the cursor, and moving it to the end drops any selection, so text the user
    // has marked is not overwritten. Read-only mode stops typing, not inserts made through a
    // cursor.
    QTextCursor end = txt_quickTest->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(more);
    txt_quickTest->setTextCursor(end);
    txt_quickTest->ensureCursorVisible();
    zelkCOMM::pumpEvents();
}

void QuickTestPanel::cmd_QuickTest_Click() {
    // The dialog can be opened while a command waits for the unit's answer (a
    // strike for its blow, the zero of the inclinometers): the test would take
    // the answer.
    if (!UnitUse::mayStart() || zelkCOMM::warnIfUnitBusy()) return;
    GUI_StartTest();
    // Bytes left from earlier traffic and an old abort request must not carry over into this test.
    zelkCOMM::clearBuffers();
    zelkCOMM::gAbortRequested = false;
    QuickTest::runQuickTest([this](const QuickTest::DiagPiece& piece) { appendDiagLog(piece.text, piece.breaks); });
    GUI_StopTest();
}

void QuickTestPanel::cmd_Clear_Click() { txt_quickTest->clear(); }
