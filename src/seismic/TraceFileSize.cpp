#include "seismic/TraceFileSize.h"

#include <algorithm>
#include <cstdint>

#include "base/DMTGlobal.h"
#include "base/Strings.h"
#include "base/TextCodec.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"

namespace Seismic {
namespace {
std::string refusalText(int16_t entry, const std::filesystem::path& path, uint64_t size, uint64_t largest,
                        std::optional<int32_t> samples) {
    std::string text = Strings::getString(entry);
    text = Global::replaceAll(text, "XXX", path.string());
    text = Global::replaceAll(text, "YYY", std::to_string(size));
    text = Global::replaceAll(text, "ZZZ", std::to_string(largest));
    if (samples) text = Global::replaceAll(text, "WWW", std::to_string(*samples));
    return text;
}

void refuse(SizedRead& read, std::string why) {
    read.outcome = SizedRead::Outcome::Refused;
    read.bytes.clear();
    read.refusal = std::move(why);
}
}  // namespace

uint64_t TraceFileRoom::largest() const { return largest(INT16_MAX, header); }

std::vector<RawLine> rawLines(const std::string& bytes, bool whole) {
    std::vector<RawLine> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            if (whole) lines.push_back({std::string_view(bytes).substr(start), bytes.size()});
            break;
        }
        // A CR at the very end of bytes that go on may be the first half of CR LF.
        if (bytes[end] == '\r' && end + 1 == bytes.size() && !whole) break;
        const size_t next =
            end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
        lines.push_back({std::string_view(bytes).substr(start, end - start), next});
        start = next;
    }
    return lines;
}

namespace {
// A file's first bytes and the header found in them; the read's outcome says
// whether the file could be read at all.
struct Head {
    SizedRead read;
    uint64_t size = 0;
    bool whole = false;
    std::optional<FoundHeader> header;
};

// `samplesToo`: the samples will be read, so the file must not be larger
// than any of its format. A header that does not end within the header's room
// is longer than any writer makes it: a file no larger than the format's
// largest is then read whole, as before, and its reader says what is wrong
// with it; a larger one is refused.
Head readHead(const std::filesystem::path& path, const TraceFileRoom& room, const HeaderFinder& find,
              const RefusalTexts& texts, bool samplesToo) {
    Head head;
    std::string& bytes = head.read.bytes;
    std::error_code ec;
    head.size = std::filesystem::file_size(path, ec);
    bool readable = !ec;
    const bool tooLarge = head.size > room.largest();
    if (readable && !(samplesToo && tooLarge)) {
        readable =
            FS::readFilePart(path, 0, static_cast<size_t>(std::min<uint64_t>(head.size, room.header)), bytes);
        head.whole = bytes.size() >= head.size;
        if (readable) head.header = find(bytes, head.whole);
        if (readable && !head.header && !head.whole && !tooLarge) {
            readable =
                FS::readFilePart(path, bytes.size(), static_cast<size_t>(head.size - bytes.size()), bytes);
            head.whole = true;
            if (readable) head.header = find(bytes, true);
        }
    }
    if (!readable)
        head.read.outcome = SizedRead::Outcome::Unreadable;
    else if (tooLarge && (samplesToo || !head.header))
        refuse(head.read, refusalText(texts.anyFile, path, head.size, room.largest(), std::nullopt));
    return head;
}
}  // namespace

SizedRead readSizedFile(const std::filesystem::path& path, const TraceFileRoom& room,
                        const HeaderFinder& find, const RefusalTexts& texts) {
    Head head = readHead(path, room, find, texts, true);
    SizedRead& read = head.read;
    if (read.outcome != SizedRead::Outcome::Read || !head.header) return read;
    if (const auto samples = head.header->samples; samples && *samples >= 0) {
        const uint64_t largest = room.largest(*samples, head.header->bytes);
        if (head.size > largest) {
            refuse(read, refusalText(texts.ofSamples, path, head.size, largest, samples));
            return read;
        }
    }
    if (!head.whole && !FS::readFilePart(path, read.bytes.size(),
                                         static_cast<size_t>(head.size - read.bytes.size()), read.bytes))
        read.outcome = SizedRead::Outcome::Unreadable;
    return read;
}

SizedRead readFileHeader(const std::filesystem::path& path, const TraceFileRoom& room,
                         const HeaderFinder& find, const RefusalTexts& texts) {
    Head head = readHead(path, room, find, texts, false);
    if (head.header)
        head.read.bytes.resize(
            static_cast<size_t>(std::min<uint64_t>(head.header->bytes, head.read.bytes.size())));
    return head.read;
}

std::optional<std::vector<std::string>> linesOf(const SizedRead& file, const std::filesystem::path& path) {
    switch (file.outcome) {
        case SizedRead::Outcome::Refused:
            DMTGlobal::showError(DMTGlobal::kErrBadText, file.refusal);
            return std::nullopt;
        case SizedRead::Outcome::Unreadable:
            DMTGlobal::showError(DMTGlobal::kErrFileNotFound, "File not found: " + path.string());
            return std::nullopt;
        case SizedRead::Outcome::Read:
            break;
    }
    return FS::splitLines(TextCodec::fromFileBytes(file.bytes));
}
}  // namespace Seismic
