#pragma once
// Every message box and input box of the program goes through this seam: the
// windows install a prompter that shows real dialogs, the tests one that answers
// from a script and records what was asked.
#include <optional>
#include <string>

namespace Prompt {
// Buttons, icons and default button, combined by adding, as the callers pass them.
enum : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
// The button pressed.
enum Answer : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

inline int buttonsOf(int style) { return style & 7; }
inline int iconOf(int style) { return style & 0x70; }

// The answer of the default button of a box (what Enter presses).
int defaultAnswer(int style);
}  // namespace Prompt

class Prompter {
public:
    virtual ~Prompter() = default;
    // A message box; an empty title means the program's default title.
    virtual int messageBox(const std::string& text, int style, const std::string& title) = 0;
    // A message box with a longer text the user may unfold (the whole list
    // behind a message that names only its first items).
    virtual int messageBoxDetailed(const std::string& text, int style, const std::string& title,
                                   const std::string& /*details*/) {
        return messageBox(text, style, title);
    }
    // An input box; no value when the user cancels.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& def) = 0;
    // A short warning sound.
    virtual void beep() {}
    // A long text shown read-only (reports that do not fit a message box).
    virtual void showText(const std::string& title, const std::string& text) {
        messageBox(text, Prompt::OkOnly, title);
    }
    // A folder picker starting at `initial`; an empty text when cancelled.
    virtual std::string browseForFolder(const std::string& /*title*/, const std::string& /*initial*/) {
        return {};
    }
    // A file to write, starting at the proposed path (`filter` such as "*.txt");
    // an empty text when cancelled.
    virtual std::string chooseSaveFile(const std::string& /*title*/, const std::string& /*proposed*/,
                                       const std::string& /*filter*/) {
        return {};
    }
};

namespace Global {
// The prompter in use. Without one installed, boxes answer their default button
// silently and input boxes are cancelled.
Prompter& prompter();
void installPrompter(Prompter* p);  // nullptr returns to the silent prompter

// Shorthand for prompter().messageBox.
int msgBox(const std::string& text, int style = Prompt::OkOnly, const std::string& title = {});
}  // namespace Global
