#pragma once
// Trace files are refused by their size before they are read: a file larger
// than its format can hold, or than its header promises for its samples, is
// no trace of the program's, and reading it whole would only take the time
// and memory of its size before failing on it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Seismic {
// What a trace file of a format may hold: room for its header, for each
// sample line (wider than any writer makes it), and for what may follow the
// samples (blank lines, closing tags).
struct TraceFileRoom {
    uint64_t header;
    uint64_t sampleLine;
    uint64_t trailing;
    // The largest file of `samples` samples whose header takes `headerBytes`.
    uint64_t largest(int32_t samples, uint64_t headerBytes) const {
        return headerBytes + static_cast<uint64_t>(samples) * sampleLine + trailing;
    }
    // The largest file of the format: the most samples a record holds.
    uint64_t largest() const;
};

// The header found in a file's first bytes: how many bytes it takes and the
// sample count it gives (none: the file is read as it is, its reader then
// says what is wrong). `whole`: the bytes are the whole file.
struct FoundHeader {
    uint64_t bytes = 0;
    std::optional<int32_t> samples;
};
using HeaderFinder = std::function<std::optional<FoundHeader>(const std::string& head, bool whole)>;

// A file read only when its size fits: its first bytes are read, its header
// found there, and the rest read only when the file is no larger than that
// header promises. A file whose header does not end within its first bytes
// (longer than any writer makes it) is read whole when it is no larger than
// the format's largest, as its reader then tells what is wrong; a larger one
// is refused.
struct SizedRead {
    enum class Outcome { Read, Unreadable, Refused } outcome = Outcome::Read;
    std::string bytes;    // the whole file, when read
    std::string refusal;  // why it is refused, in the user's words
};
// The language entries of the refusals, for any file of the format
// (XXX the file, YYY its size, ZZZ the largest) and for one of its header's
// samples (also WWW the samples).
struct RefusalTexts {
    int16_t anyFile;
    int16_t ofSamples;
};
SizedRead readSizedFile(const std::filesystem::path& path, const TraceFileRoom& room,
                        const HeaderFinder& find, const RefusalTexts& texts);
// The header alone: the file's first bytes up to the end of its header (all
// of a file no longer than them, or whose header goes on past them), refused
// only when no header ends in the first bytes of a file larger than the
// format's largest.
SizedRead readFileHeader(const std::filesystem::path& path, const TraceFileRoom& room,
                         const HeaderFinder& find, const RefusalTexts& texts);
// The text lines of a file read; none once its refusal, or that it could not
// be read, was reported.
std::optional<std::vector<std::string>> linesOf(const SizedRead& file, const std::filesystem::path& path);

// The lines of bytes as the text readers split them (at CR LF, CR or LF),
// each with the offset just after its line end; a last line without a line
// end counts only when `whole`.
struct RawLine {
    std::string_view text;
    uint64_t end = 0;
};
std::vector<RawLine> rawLines(const std::string& bytes, bool whole);
}  // namespace Seismic
