#pragma once
// Text on disk is Windows-1252; inside the program it is UTF-8. These are the
// only conversions between the two.
#include <optional>
#include <string>

namespace TextCodec {
// Appends the UTF-8 form of the code point `c`.
void appendUtf8(std::string& out, char32_t c);

// Windows-1252 bytes to UTF-8. The five byte values that code page leaves
// undefined are kept as the control characters of the same number.
std::string fromCp1252(const std::string& bytes);

// The bytes of a text file as the program reads it: Windows-1252, unless the
// file begins with the UTF-8 byte-order mark (an editor saved it as UTF-8).
// The mark itself (also repeated) is never part of the text; after it, text
// that is not valid UTF-8 is read as Windows-1252.
std::string fromFileBytes(const std::string& bytes);
// How many bytes the UTF-8 byte-order marks at the start of the file take
// (0 when there is none); fromFileBytes leaves them out of the text.
size_t byteOrderMarkSize(const std::string& bytes);
// The marks a file begins with when fromFileBytes reads it as UTF-8; empty
// for a file it reads as Windows-1252 (with no mark, or with text after it
// that is not UTF-8).
std::string utf8Mark(const std::string& bytes);

// UTF-8 to Windows-1252. No value when a character has no Windows-1252 form
// or the text is not valid UTF-8; `badChar` then receives the offending text.
std::optional<std::string> toCp1252(const std::string& utf8, std::string* badChar = nullptr);
}  // namespace TextCodec
