/*
 * Joins a failure's number and description into one text and shows it in a critical box, alone or
 * with a list of items.
 */
#include "base/DMTGlobal.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"

namespace DMTGlobal {
namespace {
std::string reportText(int number, const std::string& description) {
    // The second line end makes the blank line.
    return "Error: " + std::to_string(number) + Global::vbCrLf + Global::vbCrLf + description;
}
}  // namespace

void showError(int number, const std::string& description) {
    Global::msgBox(reportText(number, description), Prompt::Critical, {});
}

void showErrorList(int number, const std::string& description, const std::vector<std::string>& items) {
    Strings::msgBoxList(reportText(number, description), items, Prompt::Critical, {});
}
}  // namespace DMTGlobal
