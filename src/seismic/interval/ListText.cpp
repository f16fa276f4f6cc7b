#include "seismic/interval/ListText.h"

namespace Seismic {
std::vector<std::string> splitList(const std::string& text, char separator) {
    std::vector<std::string> entries;
    if (text.empty()) return entries;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        entries.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return entries;
}

std::string joinList(const std::vector<std::string>& entries, char separator) {
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += separator;
        text += entries[i];
    }
    return text;
}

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
