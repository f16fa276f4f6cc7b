#pragma once
// Checks of numbers typed by the user, with their messages.
#include <string>

namespace DMTGlobal {
// True for a plain decimal number in the program's form: an optional leading
// "-", digits and at most one ".", not ending in ".", and no leading "0" unless
// a "." follows it. So 0, 0.5, -12.3 and .5 are numbers; 05, 1., +1, 1e3,
// " 1", 1,5 and "-" are not.
bool isNumericText(const std::string& text);

// Checks a typed number against its range and tells the user what is wrong
// (the field name, the bound written with `pattern`). A number too large for a
// single-precision value is beyond the bound on its side; when that bound is
// the largest single-precision value itself (a field without a limit of its
// own), the value is told as too large. The text is never changed.
bool validateNumber(const std::string& text, const std::string& fieldName, float min, float max,
                    const std::string& pattern, bool minIncluded, bool maxIncluded);
}  // namespace DMTGlobal
