#pragma once
// Lists kept as texts in the strike records and their files: file numbers and
// velocities separated by ",", processing texts separated by "#". An empty
// text is an empty list; a separator between two empty entries keeps both.
#include <string>
#include <vector>

namespace Seismic {
// The entries of the text; none for the empty text ("" gives no entry, "#"
// with separator "#" gives two empty entries).
std::vector<std::string> splitList(const std::string& text, char separator);

// The entries joined by the separator.
std::string joinList(const std::vector<std::string>& entries, char separator);

// The list text with one more entry at its end: a separator goes before it
// when the list already held an entry (hadEntries), so an empty first entry
// still counts as one.
void appendEntry(std::string& text, const std::string& entry, char separator, bool hadEntries);

// Position of the first entry equal to the text (exact comparison: "07" is
// not "7"); -1 when there is none.
int findEntry(const std::vector<std::string>& entries, const std::string& entry);
}  // namespace Seismic
