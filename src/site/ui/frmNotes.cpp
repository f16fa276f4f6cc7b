#include "site/ui/frmNotes.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "base/ui/WindowSlots.h"
#include "site/CurrentVertical.h"
#include "site/NotesFile.h"

using ui::caption;
using ui::qtext;

frmNotes::frmNotes(QWidget* parent) : QWidget(parent) {
    setObjectName("frmNotes");
    lblTitle = new QLabel(this);
    lblTitle->setObjectName("lblTitle");
    txtNotes = new QPlainTextEdit(this);
    txtNotes->setObjectName("txtNotes");
    connect(txtNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_) changed_ = true;
    });
    loadStrings();
}

// A window that goes away with unsaved notes (the site closed, another
// vertical selected, the program ended) saves them first.
frmNotes::~frmNotes() { saveNotes(); }

void frmNotes::loadStrings() {
    const auto& v = Global::gCurrentVertical;
    lblTitle->setText(qtext((v ? v->vTestname : std::string()) + " - " + Strings::getString(1712)));
    lblTitle->adjustSize();
    setWindowTitle(caption(1712));
}

void frmNotes::activateNotes() {
    loadStrings();
    // Unsaved text (a save that failed) is not replaced by the old file.
    if (changed_ && vertical_ == Global::gCurrentVertical) return;
    saveNotes();
    if (changed_) return;
    vertical_ = Global::gCurrentVertical;
    loading_ = true;
    txtNotes->setPlainText(vertical_ ? qtext(NotesFile::load(*vertical_)) : QString());
    loading_ = false;
    changed_ = false;
    txtNotes->moveCursor(QTextCursor::End);
}

void frmNotes::saveNotes() {
    if (!changed_ || !vertical_) return;
    std::string text = Global::replaceAll(txtNotes->toPlainText().toStdString(), "\n", Global::vbCrLf);
    if (NotesFile::save(*vertical_, text)) changed_ = false;
}

bool frmNotes::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) activateNotes();
    if (e->type() == QEvent::WindowDeactivate || e->type() == QEvent::Hide) saveNotes();
    return QWidget::event(e);
}

void frmNotes::closeEvent(QCloseEvent* e) {
    saveNotes();
    QWidget::closeEvent(e);
}

// The frame passes a new size down before its maximised state settles (and
// the first sizes arrive before the window is shown), so the layout is
// checked once the events of the change have been processed.
void frmNotes::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    scheduleLayout();
}

void frmNotes::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    scheduleLayout();
}

void frmNotes::scheduleLayout() {
    if (layoutPending_) return;
    layoutPending_ = true;
    QTimer::singleShot(0, this, [this] {
        layoutPending_ = false;
        layoutWhenShown();
    });
}

void frmNotes::layoutWhenShown() {
    if (!isVisible()) return;
    const QWidget* frame = parentWidget() ? parentWidget() : this;
    const bool maximised = frame->isMaximized() || isMaximized();
    if (DMTGlobal::ensureMainWindowSize() && maximised && Global::gActiveView == startup::kViewNotes)
        resizeForm();
}

void frmNotes::resizeForm() {
    const int w = width();
    const int h = height();
    lblTitle->move((w - lblTitle->width()) / 2, 27);
    const int top = lblTitle->y() + lblTitle->height() + 20;
    txtNotes->setGeometry(static_cast<int>(w * 0.075), top, static_cast<int>(w * 0.85),
                          std::max(50, static_cast<int>(h * 0.9) - top));
}
