#pragma once
// What XML 1.0 can hold of a text: every writer of an XML part (the report
// documents, the workbook's sheet names) cleans its data texts here, so no data
// text can leave a part not well-formed.
#include <string>
#include <string_view>

namespace TextCodec {
// The text as XML can hold it: valid UTF-8, bytes that are not UTF-8 replaced by
// U+FFFD, and the characters XML 1.0 forbids (controls other than TAB, LF and CR,
// surrogates, U+FFFE and U+FFFF) left out.
std::string xmlChars(std::string_view text);
}  // namespace TextCodec
