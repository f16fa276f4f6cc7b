#pragma once
// Small text operations of the module Global: padding, trimming, upper case,
// replacing, the clock text and the numeric sort of number texts.
#include <string>
#include <vector>

namespace Global {
// The text followed by (n - length) blanks / preceded by them; unchanged when
// it is already n characters or longer. Lengths count characters, not bytes.
std::string padRight(const std::string& text, int n);
std::string padLeft(const std::string& text, int n);

// The text without leading and trailing blanks.
std::string trimText(const std::string& text);

// Upper case of a UTF-8 text, for the letters of the Windows-1252 set.
std::string upperCase(const std::string& text);

// The pieces of a text between the separators, empty pieces kept: "a,,b"
// gives "a", "", "b"; an empty text gives one empty piece.
std::vector<std::string> splitText(const std::string& text, char separator);

// Every occurrence of `what` replaced by `with`.
std::string replaceAll(std::string text, const std::string& what, const std::string& with);

// Number of characters of a UTF-8 text.
int textLength(const std::string& text);

// The first n characters of a UTF-8 text.
std::string leftChars(const std::string& text, int n);

// The current time written with a pattern of "hh", "mm" and "ss" ("hh:mm:ss",
// "hh:mm"), without a leading zero of the hour: 9:05:00.
std::string currentTimeText(const std::string& pattern);
std::string timeText(const std::string& pattern, int hour, int minute, int second);

// Sorts number texts by their value, ascending; equal values keep their order.
void sortNumericStrings(std::vector<std::string>& texts);

// The mean of the values, zeros included (0 for none), summed in double precision.
float arrayMean(const std::vector<float>& values);
}  // namespace Global
