#pragma once
// The notes of a vertical: free text kept whole in its notes file Notes_n.dat,
// the text followed by one CR LF. A missing file is empty notes.
#include <string>

class cls_VERTICAL;

namespace NotesFile {
// The notes of the vertical; empty when it has no notes file.
std::string load(const cls_VERTICAL& vertical);

// Replaces the notes file by the text (atomically); failures are reported.
bool save(const cls_VERTICAL& vertical, const std::string& text);
}  // namespace NotesFile
