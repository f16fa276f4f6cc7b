#include "seismic/TraceFileSize.h"

#include <algorithm>
#include <cstdint>

#include "base/Strings.h"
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
        const size_t next = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
        lines.push_back({std::string_view(bytes).substr(start, end - start), next});
        start = next;
    }
    return lines;
}

SizedRead readSizedFile(const std::filesystem::path& path, const TraceFileRoom& room, const HeaderFinder& find,
                        const RefusalTexts& texts) {
    SizedRead read;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        read.outcome = SizedRead::Outcome::Unreadable;
        return read;
    }
    const auto refuse = [&](int16_t entry, uint64_t largest, std::optional<int32_t> samples) {
        read.outcome = SizedRead::Outcome::Refused;
        read.bytes.clear();
        read.refusal = refusalText(entry, path, size, largest, samples);
        return read;
    };
    if (size > room.largest()) return refuse(texts.anyFile, room.largest(), std::nullopt);
    if (!FS::readFilePart(path, 0, static_cast<size_t>(std::min<uint64_t>(size, room.header)), read.bytes)) {
        read.outcome = SizedRead::Outcome::Unreadable;
        return read;
    }
    const bool whole = read.bytes.size() >= size;
    const std::optional<FoundHeader> header = find(read.bytes, whole);
    if (!header) {
        if (!whole) return refuse(texts.anyFile, room.largest(), std::nullopt);
        return read;
    }
    if (header->samples && *header->samples >= 0) {
        const uint64_t largest = room.largest(*header->samples, header->bytes);
        if (size > largest) return refuse(texts.ofSamples, largest, header->samples);
    }
    if (!whole && !FS::readFilePart(path, read.bytes.size(), static_cast<size_t>(size - read.bytes.size()), read.bytes))
        read.outcome = SizedRead::Outcome::Unreadable;
    return read;
}

SizedRead readFileHeader(const std::filesystem::path& path, const TraceFileRoom& room, const HeaderFinder& find,
                         const RefusalTexts& texts) {
    SizedRead read;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || !FS::readFilePart(path, 0, static_cast<size_t>(std::min<uint64_t>(size, room.header)), read.bytes)) {
        read.outcome = SizedRead::Outcome::Unreadable;
        return read;
    }
    const bool whole = read.bytes.size() >= size;
    const std::optional<FoundHeader> header = find(read.bytes, whole);
    if (!header && !whole) {
        read.outcome = SizedRead::Outcome::Refused;
        read.bytes.clear();
        read.refusal = refusalText(texts.anyFile, path, size, room.largest(), std::nullopt);
    } else if (header) {
        read.bytes.resize(static_cast<size_t>(std::min<uint64_t>(header->bytes, read.bytes.size())));
    }
    return read;
}
}  // namespace Seismic
