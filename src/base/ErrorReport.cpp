#include "base/DMTGlobal.h"
#include "base/NumberText.h"
#include "base/Prompter.h"

namespace DMTGlobal {
void showError(int number, const std::string& description) {
    Global::msgBox("Error: " + std::to_string(number) + Global::vbCrLf + Global::vbCrLf + description,
                   Prompt::Critical, {});
}
}  // namespace DMTGlobal
