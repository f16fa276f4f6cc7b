#pragma once
// Shared services of the program: the common error report, the trace sink and
// the small helpers every window and record uses (declared in the headers
// included here, all in the namespace DMTGlobal).
#include <string>
#include <vector>

#include "base/DateText.h"
#include "base/InputValidation.h"
#include "base/MathHelpers.h"
#include "base/PressureText.h"
#include "base/Word16.h"

namespace DMTGlobal {
// Failure numbers of the common error report for failures the program
// recognises itself (the numbers of the classic file and conversion errors).
inline constexpr int kErrOverflow = 6;
inline constexpr int kErrSubscript = 9;
inline constexpr int kErrTypeMismatch = 13;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrBadFileMode = 54;
inline constexpr int kErrInputPastEnd = 62;
inline constexpr int kErrPathAccess = 75;
inline constexpr int kErrPathNotFound = 76;
inline constexpr int kErrFileAccess = 70;
inline constexpr int kErrBadFileName = 52;
inline constexpr int kErrFileAlreadyExists = 58;
inline constexpr int kErrBadText = 5;

// The common error report: a critical box reading "Error: ", the number, a
// blank line and the description. It never fails and never ends the program.
void showError(int number, const std::string& description);
// The same for a failure that names a list of items (file or folder names): the
// box names the first of them and how many more there are, and the whole list
// goes with the report as its details.
void showErrorList(int number, const std::string& description, const std::vector<std::string>& items);

// The path text without one trailing separator ("\\" or "/").
std::string stripTrailingBackslash(const std::string& path);

// Diagnostic texts: accepted and discarded (there is no log file).
inline void debugTrace(const std::string&) {}
}  // namespace DMTGlobal
