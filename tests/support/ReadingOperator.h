// An operator who reads each message box for `readingFor` seconds of the
// unit's time before answering it: the unit goes on meanwhile.
#pragma once

#include <functional>
#include <string>

#include "support/TestSupport.h"

class ReadingOperator : public ScriptedPrompter {
public:
    std::function<void(double)> letTimePass;
    double readingFor = 0;
    int messageBox(const std::string& text, int style, const std::string& title) override {
        if (readingFor > 0 && letTimePass) letTimePass(readingFor);
        return ScriptedPrompter::messageBox(text, style, title);
    }
};
