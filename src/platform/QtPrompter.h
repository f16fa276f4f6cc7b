#pragma once
// Message boxes, input boxes, the warning sound, the read-only text window and
// the folder picker of the running program. The OK and Cancel captions come from the language
// table; a box without a title carries the program's title.
#include <QPointer>
#include <QWidget>

#include "base/Prompter.h"

class QtPrompter : public Prompter {
public:
    // Boxes are shown over the dialog open at the time, else over `owner`
    // when given (the main window), else over the active window; every box is
    // modal to the whole program. While one is open, the progress windows of
    // the work that asks are off the screen (ProgressWindow).
    explicit QtPrompter(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }

    int messageBox(const std::string& text, int style, const std::string& title) override;
    int messageBoxDetailed(const std::string& text, int style, const std::string& title,
                           const std::string& details) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& def) override;
    void beep() override;
    void showText(const std::string& title, const std::string& text) override;
    std::string browseForFolder(const std::string& title, const std::string& initial) override;
    std::string chooseSaveFile(const std::string& title, const std::string& proposed,
                               const std::string& filter) override;

private:
    QWidget* parent() const;
    QPointer<QWidget> owner_;
};
