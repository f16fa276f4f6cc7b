/*
 * Converts between a list kept as one separated text and its entries, and appends to or searches
 * such lists; entries are neither trimmed nor escaped, so none may contain the separator.
 */
#include "seismic/interval/ListText.h"

#include "base/TextHelpers.h"

namespace Seismic {
std::vector<std::string> splitList(const std::string& text, char separator) {
    if (text.empty()) return {};
    return Global::splitText(text, separator);
}

std::string joinList(const std::vector<std::string>& entries, char separator) {
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += separator;
        text += entries[i];
    }
    return text;
}

// The caller passes hadEntries because an empty text cannot tell no entries from one empty entry:
// adding "a" to "" gives "a" or "#a".
void appendEntry(std::string& text, const std::string& entry, char separator, bool hadEntries) {
    if (hadEntries) text += separator;
    text += entry;
}

int findEntry(const std::vector<std::string>& entries, const std::string& entry) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == entry) return static_cast<int>(i);
    return -1;
}
}  // namespace Seismic
