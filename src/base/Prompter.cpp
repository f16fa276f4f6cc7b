/*
 * Sends message boxes to the installed prompter or, without one, to a silent one, so callers need
 * no null check.
 */
#include "base/Prompter.h"

namespace Prompt {
int defaultAnswer(int style) {
    // The third button is tested first and wins when both flags are set.
    const int index = (style & DefaultButton3) ? 2 : (style & DefaultButton2) ? 1 : 0;
    // Rows follow the button sets 0 to 5; short sets repeat a button, so YesNo with DefaultButton3
    // still answers No.
    static const int buttons[6][3] = {{Ok, Ok, Ok},      {Ok, Cancel, Cancel}, {Abort, Retry, Ignore},
                                      {Yes, No, Cancel}, {Yes, No, No},        {Retry, Cancel, Cancel}};
    // Three bits can also give 6 or 7, which would leave the table.
    const int set = buttonsOf(style) <= RetryCancel ? buttonsOf(style) : OkOnly;
    return buttons[set][index];
}
}  // namespace Prompt

namespace {
class SilentPrompter : public Prompter {
public:
    int messageBox(const std::string&, int style, const std::string&) override {
        return Prompt::defaultAnswer(style);
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};
// Not owned: it must outlive its installation.
Prompter* gInstalled = nullptr;
}  // namespace

namespace Global {
Prompter& prompter() {
    static SilentPrompter silent;
    return gInstalled ? *gInstalled : silent;
}
void installPrompter(Prompter* p) { gInstalled = p; }
int msgBox(const std::string& text, int style, const std::string& title) {
    return prompter().messageBox(text, style, title);
}
}  // namespace Global
