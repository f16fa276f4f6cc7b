#pragma once
// Captions of the windows from the language table, as Qt texts.
#include <QString>
#include <cstdint>
#include <string>

namespace ui {
// The text of language entry n (line ends as the widgets want them).
QString caption(int16_t n);
// A program text (UTF-8, CR LF line ends) as a Qt text.
QString qtext(const std::string& text);
}  // namespace ui
