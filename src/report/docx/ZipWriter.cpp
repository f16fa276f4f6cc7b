/*
 * Writes zip entries to a byte sink in one forward pass and builds the closing directory as a
 * string. Data to be compressed goes through DeflateStream into a sink of its own, in memory or in
 * a scratch file, because an entry's header stands before its data and already holds the checksum
 * and both sizes. An entry written in full is remembered with the offset of its header, and
 * centralDirectory turns such a list into the directory and end records. Sizes, offsets or counts
 * too large for the classic fields switch to zip64 ones.
 */
#include "report/docx/ZipWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/TextFile.h"

namespace docx {
namespace {
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEnd64Signature = 0x06064b50;
constexpr uint32_t kEnd64LocatorSignature = 0x07064b50;
constexpr uint16_t kZip64Extra = 0x0001;
constexpr uint32_t kMax32 = 0xFFFFFFFF;
constexpr uint16_t kMax16 = 0xFFFF;
// Version 2.0 (deflate), or 4.5 for the zip64 records.
constexpr uint16_t kVersion = 20;
constexpr uint16_t kVersion64 = 45;
// 1980-01-01 00:00 in MS-DOS form: no entry carries the time it was written.
constexpr uint16_t kDosTime = 0;
// The day takes the low five bits, the month the next four and the years since 1980 the rest, so
// month 1 and day 1 give 33.
constexpr uint16_t kDosDate = (1 << 5) | 1;
// Names in UTF-8.
constexpr uint16_t kUtf8Names = 1 << 11;
constexpr size_t kCopyPiece = 1 << 20;

// Low byte first, as the zip format wants: put32 of 0x04034b50 gives the bytes 50 4B 03 04. Bits
// above the field's width are dropped, so callers limit large values first.
void put16(std::string& out, uint64_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, uint64_t v) {
    put16(out, v & 0xFFFF);
    put16(out, (v >> 16) & 0xFFFF);
}
void put64(std::string& out, uint64_t v) {
    put32(out, v & kMax32);
    put32(out, v >> 32);
}

bool asciiOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

uint16_t flagsOf(std::string_view name) { return asciiOnly(name) ? 0 : kUtf8Names; }

// The fields the local and the central header share: from the version needed
// to the length of the extra field.
void sharedFields(std::string& out, const ZipWriter::Entry& e, bool large, uint64_t packed32, uint64_t size32,
                  size_t extraLength) {
    put16(out, large ? kVersion64 : kVersion);
    put16(out, flagsOf(e.name));
    put16(out, static_cast<uint16_t>(e.method));
    put16(out, kDosTime);
    put16(out, kDosDate);
    put32(out, e.crc);
    put32(out, packed32);
    put32(out, size32);
    put16(out, e.name.size());
    put16(out, extraLength);
}
}  // namespace

uint32_t zipCrc(std::string_view bytes, uint32_t crc) {
    auto c = static_cast<uLong>(crc);
    // The crc passed in is the running value, so data can be summed in pieces: the result for one
    // piece is handed in with the next. Empty input skips the loop and returns that value
    // unchanged, where zlib would start afresh on a null pointer.
    while (!bytes.empty()) {
        const size_t piece = std::min<size_t>(bytes.size(), 1u << 30);
        c = crc32_z(c, reinterpret_cast<const Bytef*>(bytes.data()), piece);
        bytes.remove_prefix(piece);
    }
    return static_cast<uint32_t>(c);
}

// --- Sinks ---------------------------------------------------------------------------------------

bool StringSink::write(std::string_view bytes) {
    bytes_.append(bytes);
    return true;
}

bool StringSink::copyTo(std::FILE* to) const {
    return std::fwrite(bytes_.data(), 1, bytes_.size(), to) == bytes_.size();
}

std::unique_ptr<FileSink> FileSink::create(const std::filesystem::path& folder, std::string* error) {
    std::filesystem::path kept;
    std::FILE* f = FS::createScratchFile(folder, kept, error);
    if (!f) return nullptr;
    return std::unique_ptr<FileSink>(new FileSink(f, std::move(kept)));
}

FileSink::FileSink(std::FILE* file, std::filesystem::path name) : file_(file), name_(std::move(name)) {
    // The buffer has to be set before any other operation on the stream.
    std::setvbuf(file_, nullptr, _IOFBF, kCopyPiece);
}

FileSink::~FileSink() {
    // Closed before it is removed, since some systems refuse to delete an open file.
    std::fclose(file_);
    if (!name_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(name_, ignored);
    }
}

void FileSink::failWith(int error) const {
    // The first reason is kept, as later failures usually follow from it. Once failed_ is set,
    // write and readBack refuse at once.
    if (failure_.empty()) failure_ = error != 0 ? std::strerror(error) : "the file ended early";
    failed_ = true;
}

bool FileSink::write(std::string_view bytes) {
    if (failed_) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failWith(errno);
    if (!failed_) size_ += bytes.size();
    return !failed_;
}

bool FileSink::readBack(const std::function<bool(std::string_view)>& take) const {
    if (failed_) return false;
    // C streams need a flush or a seek between writing and reading; the flush also brings out
    // write errors that were still waiting in the buffer.
    if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) {
        failWith(errno);
        return false;
    }
    std::string piece(static_cast<size_t>(std::min<uint64_t>(size_, kCopyPiece)), '\0');
    uint64_t left = size_;
    bool ok = true;
    while (ok && left > 0) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(left, piece.size()));
        // A short read that sets no error leaves errno at 0, which failWith reports as a file that
        // ended early.
        errno = 0;
        if (std::fread(piece.data(), 1, n, file_) != n) {
            failWith(errno);
            ok = false;
        } else {
            // When the receiver refuses a piece the copy stops, but this file is not marked as
            // failed and can be read again.
            ok = take(std::string_view(piece.data(), n));
        }
        left -= n;
    }
    // Writing goes on at the end; the reason of a failure of `take` is kept.
    const int why = errno;
    const bool atEnd = std::fseek(file_, 0, SEEK_END) == 0;
    errno = why;
    return atEnd && ok;
}

bool FileSink::copyTo(ByteSink& to) const {
    return readBack([&to](std::string_view piece) { return to.write(piece); });
}

bool FileSink::copyTo(std::FILE* to) const {
    return readBack([to](std::string_view piece) {
        return std::fwrite(piece.data(), 1, piece.size(), to) == piece.size();
    });
}

// --- Deflating -----------------------------------------------------------------------------------

struct DeflateStream::State {
    z_stream z{};
    std::string out = std::string(kPiece, '\0');
};

DeflateStream::DeflateStream(ByteSink& out) : out_(out), state_(std::make_unique<State>()) {
    // Negative window bits give a raw deflate stream without zlib's header and trailer, the form
    // zip entries hold. Level 1 favours speed over size.
    ok_ = deflateInit2(&state_->z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    pending_.reserve(kPiece);
}

DeflateStream::~DeflateStream() { deflateEnd(&state_->z); }

bool DeflateStream::deflatePiece(std::string_view piece, bool last) {
    z_stream& z = state_->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    z.avail_in = static_cast<uInt>(piece.size());
    int result = Z_OK;
    do {
        z.next_out = reinterpret_cast<Bytef*>(state_->out.data());
        z.avail_out = static_cast<uInt>(state_->out.size());
        result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR) return false;
        const size_t made = state_->out.size() - z.avail_out;
        // A full output buffer means zlib may hold more, so the loop runs again. If nothing was
        // left after all, deflate returns Z_BUF_ERROR with no output, which is harmless; hence
        // only Z_STREAM_ERROR counts as failure. The last piece goes on until Z_STREAM_END,
        // without which the stream would be cut off.
        if (made > 0 && !out_.write(std::string_view(state_->out.data(), made))) return false;
    } while (z.avail_out == 0 || (last && result != Z_STREAM_END));
    return true;
}

bool DeflateStream::add(std::string_view bytes) {
    if (!ok_) return false;
    // Checksum and size describe the bytes before compression, as the entry's header requires.
    crc_ = zipCrc(bytes, crc_);
    size_ += bytes.size();
    while (ok_ && !bytes.empty()) {
        // Small additions are gathered so that zlib is called with full pieces. The buffer is
        // emptied as soon as it fills, so there is room on every turn and the loop moves forward.
        const size_t take = std::min(bytes.size(), kPiece - pending_.size());
        pending_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (pending_.size() == kPiece) {
            ok_ = deflatePiece(pending_, false);
            pending_.clear();
        }
    }
    return ok_;
}

bool DeflateStream::finish() {
    // Runs even when nothing is pending, because the end of the stream must still be written;
    // empty input thus gives a valid stream too.
    if (ok_) ok_ = deflatePiece(pending_, true);
    pending_.clear();
    return ok_;
}

// --- Entries -------------------------------------------------------------------------------------

bool ZipWriter::localHeader(const Entry& e) {
    // The limit value itself counts as too large, because 0xFFFFFFFF in a 32-bit field is the mark
    // that the real number is in the zip64 field. That field takes 20 bytes: 2 for its kind, 2 for
    // its length and 8 for each size. The uncompressed size comes first there, the reverse of the
    // order in the header.
    const bool large = e.size >= kMax32 || e.packedSize >= kMax32;
    std::string h;
    put32(h, kLocalSignature);
    // With the zip64 field, both sizes are there.
    sharedFields(h, e, large, large ? kMax32 : e.packedSize, large ? kMax32 : e.size, large ? 20 : 0);
    h += e.name;
    if (large) {
        put16(h, kZip64Extra);
        put16(h, 16);
        put64(h, e.size);
        put64(h, e.packedSize);
    }
    return out_.write(h);
}

bool ZipWriter::stored(std::string_view name, std::string_view bytes) {
    if (name.size() > kMax16) return false;
    // The sink's size is read before the header is written, so the offset points at the header.
    // The entry is listed only after both writes succeed.
    Entry e{std::string(name), Method::Stored, zipCrc(bytes), bytes.size(), bytes.size(), out_.size()};
    if (!localHeader(e) || !out_.write(bytes)) return false;
    entries_.push_back(std::move(e));
    return true;
}

bool ZipWriter::deflated(std::string_view name, std::string_view bytes) {
    // The packed bytes are held back in memory until their size and checksum are known.
    StringSink packed;
    DeflateStream deflater(packed);
    if (!deflater.add(bytes) || !deflater.finish()) return false;
    return deflatedFrom(name, deflater.crc(), deflater.size(), packed);
}

// The data must be a finished raw deflate stream, with crc and size those of the bytes before
// compression; they go into the header as given.
bool ZipWriter::deflatedFrom(std::string_view name, uint32_t crc, uint64_t size, const ByteSink& data) {
    if (name.size() > kMax16) return false;
    Entry e{std::string(name), Method::Deflated, crc, size, data.size(), out_.size()};
    if (!localHeader(e) || !data.copyTo(out_)) return false;
    entries_.push_back(std::move(e));
    return true;
}

std::string ZipWriter::centralDirectory(const std::vector<Entry>& entries, uint64_t offset) {
    std::string cd;
    for (const Entry& e : entries) {
        // The zip64 field holds, in this order, those of the three that do not fit.
        std::string extra;
        if (e.size >= kMax32) put64(extra, e.size);
        if (e.packedSize >= kMax32) put64(extra, e.packedSize);
        if (e.offset >= kMax32) put64(extra, e.offset);
        // Unlike the local header, this one moves out only what does not fit. With a size of
        // 5368709120, a packed size of 1000 and a small offset, extra holds 8 bytes, the field
        // takes 12 with its kind and length, and 1000 stays in its usual place.
        const bool large = !extra.empty();
        put32(cd, kCentralSignature);
        put16(cd, large ? kVersion64 : kVersion);  // made by: MS-DOS attributes
        sharedFields(cd, e, large, std::min<uint64_t>(e.packedSize, kMax32),
                     std::min<uint64_t>(e.size, kMax32), large ? extra.size() + 4 : 0);
        put16(cd, 0);  // comment
        put16(cd, 0);  // disk
        put16(cd, 0);  // internal attributes
        put32(cd, 0);  // external attributes
        put32(cd, std::min<uint64_t>(e.offset, kMax32));
        cd += e.name;
        if (large) {
            put16(cd, kZip64Extra);
            put16(cd, extra.size());
            cd += extra;
        }
    }
    // Taken before the end records are appended, so that it covers the directory alone.
    const uint64_t size = cd.size();
    const uint64_t count = entries.size();
    if (count >= kMax16 || size >= kMax32 || offset >= kMax32) {
        // The zip64 end record follows the directory directly, so it starts at this position; the
        // locator below carries it for readers that work back from the end of the archive.
        const uint64_t end64 = offset + size;
        put32(cd, kEnd64Signature);
        // 44 counts what follows this field: two 2-byte versions, two 4-byte disk numbers and four
        // 8-byte values.
        put64(cd, 44);  // the size of the rest of this record
        put16(cd, kVersion64);
        put16(cd, kVersion64);
        put32(cd, 0);  // this disk
        put32(cd, 0);  // the directory's disk
        put64(cd, count);
        put64(cd, count);
        put64(cd, size);
        put64(cd, offset);
        put32(cd, kEnd64LocatorSignature);
        put32(cd, 0);
        put64(cd, end64);
        put32(cd, 1);  // disks
    }
    // Written in either case and last, as readers look for it first; a number at its limit here
    // sends them to the zip64 record.
    put32(cd, kEndSignature);
    put16(cd, 0);
    put16(cd, 0);
    put16(cd, std::min<uint64_t>(count, kMax16));
    put16(cd, std::min<uint64_t>(count, kMax16));
    put32(cd, std::min<uint64_t>(size, kMax32));
    put32(cd, std::min<uint64_t>(offset, kMax32));
    put16(cd, 0);  // comment
    return cd;
}

}  // namespace docx
