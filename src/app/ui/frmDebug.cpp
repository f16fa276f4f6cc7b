#include "app/ui/frmDebug.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QVBoxLayout>

frmDebug::frmDebug(QWidget* parent) : QDialog(parent) {
    setObjectName("frmDebug");
    setWindowTitle("Debug");
    auto* layout = new QVBoxLayout(this);
    // The box keeps its margins to the window as the window is resized.
    layout->setContentsMargins(7, 7, 9, 9);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("txtDebug");
    QFont courier("Courier New");
    courier.setStyleHint(QFont::Monospace);
    text_->setFont(courier);
    layout->addWidget(text_);
    resize(640, 400);
}

void frmDebug::addText(const QString& text) { text_->setPlainText(text_->toPlainText() + '\n' + text); }
