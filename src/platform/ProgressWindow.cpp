#include "platform/ProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <vector>

#include "base/AppSettings.h"

namespace {
// The progress windows of the work running now, the innermost last.
std::vector<ProgressWindow*>& live() {
    static std::vector<ProgressWindow*> windows;
    return windows;
}
// How many questions are open, one inside another.
int gQuestions = 0;

// Closing the window or pressing Esc asks the work to stop when it can be
// stopped; otherwise the window stays until the work ends.
class ProgressDialog : public QDialog {
public:
    using QDialog::QDialog;
    std::function<void()> onStop;

    void reject() override {
        if (onStop) onStop();
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (onStop) onStop();
    }
};
}  // namespace

ProgressWindow::ProgressWindow(QWidget* over, const Look& look) : delayMs_(look.delayMs) {
    auto* dialog = new ProgressDialog(over);
    dialog_ = dialog;
    dialog->setObjectName(look.objectName);
    dialog->setWindowTitle(look.title.isEmpty() ? QString(startup::kAppTitle) : look.title);
    dialog->setWindowModality(look.wholeProgram ? Qt::ApplicationModal : Qt::WindowModal);
    label_ = new QLabel(look.label, dialog);
    label_->setObjectName("lblProgress");
    bar_ = new QProgressBar(dialog);
    bar_->setObjectName("prgBar");
    bar_->setRange(0, 1);
    bar_->setValue(0);
    bar_->setMinimumWidth(300);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    if (!look.stopText.isEmpty()) {
        stop_ = new QPushButton(look.stopText, dialog);
        stop_->setObjectName("cmdStop");
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(stop_);
        layout->addLayout(buttons);
        dialog->onStop = [this] { stopped_ = true; };
        QObject::connect(stop_, &QPushButton::clicked, dialog, [this] { stopped_ = true; });
    }

    due_ = std::make_unique<QTimer>();
    due_->setSingleShot(true);
    QObject::connect(due_.get(), &QTimer::timeout, [this] { show(); });
    running_.start();
    due_->start(delayMs_);
    live().push_back(this);
}

ProgressWindow::~ProgressWindow() {
    auto& windows = live();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    due_.reset();
    delete dialog_;
}

QDialog* ProgressWindow::window() const { return dialog_; }

bool ProgressWindow::step(int done, int total, const QString& text) {
    if (!dialog_) return !stopped_;
    if (!text.isEmpty()) label_->setText(text);
    bar_->setMaximum(std::max(1, total));
    bar_->setValue(std::clamp(done, 0, std::max(1, total)));
    showWhenDue();
    // A window on the screen is drawn, and its Stop button taken, as the work goes.
    if (dialog_ && dialog_->isVisible() && !drawing_) {
        drawing_ = true;
        QApplication::processEvents();
        drawing_ = false;
    }
    return !stopped_;
}

void ProgressWindow::showWhenDue() {
    if (running_.elapsed() >= delayMs_) show();
}

void ProgressWindow::show() {
    if (!dialog_ || dialog_->isVisible() || stopped_ || gQuestions > 0) return;
    dialog_->show();
    dialog_->raise();
}

void ProgressWindow::takeOff() {
    due_->stop();
    if (dialog_ && dialog_->isVisible()) dialog_->hide();
}

void ProgressWindow::comeBackLater() {
    // At the next step, or once the work has gone on a while without one.
    due_->start(delayMs_);
}

bool ProgressWindow::questionOpen() { return gQuestions > 0; }

ProgressWindow::QuestionOpen::QuestionOpen() {
    if (gQuestions++ > 0) return;
    for (ProgressWindow* w : live()) w->takeOff();
}

ProgressWindow::QuestionOpen::~QuestionOpen() {
    if (--gQuestions > 0) return;
    for (ProgressWindow* w : live()) w->comeBackLater();
}
