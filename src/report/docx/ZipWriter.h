#pragma once
// A zip archive written front to back, one whole entry after another, so that
// an entry's bytes need not be held once written: its local header (with the
// sizes and checksum, known before its data), its data, and at the end the
// central directory of every entry. Archives and entries beyond the classic
// limits (4 GB, 65535 entries) take the zip64 records. Entries carry no time
// stamp of their own (all 1980-01-01 00:00), so the same parts make the same
// bytes.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// Where bytes go, appended at the end: memory or a file.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // False once anything could not be written (and from then on).
    virtual bool write(std::string_view bytes) = 0;
    virtual uint64_t size() const = 0;
    // Everything written so far, in pieces of up to a megabyte, to `to`;
    // false when it could not be read back or `to` refused a piece.
    virtual bool copyTo(ByteSink& to) const = 0;
    virtual bool copyTo(std::FILE* to) const = 0;
    // The system's reason why it could not be written or read back; empty
    // while all is well.
    virtual std::string failure() const { return {}; }
};

class StringSink final : public ByteSink {
public:
    bool write(std::string_view bytes) override;
    uint64_t size() const override { return bytes_.size(); }
    bool copyTo(ByteSink& to) const override { return to.write(bytes_); }
    bool copyTo(std::FILE* to) const override;
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// A temporary file of its own, without a name where the system allows it, so
// that a program that ends early leaves nothing behind.
class FileSink final : public ByteSink {
public:
    // A new file in `folder`; null with the reason when none could be made.
    static std::unique_ptr<FileSink> create(const std::filesystem::path& folder, std::string* error);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    bool write(std::string_view bytes) override;
    uint64_t size() const override { return size_; }
    bool copyTo(ByteSink& to) const override;
    bool copyTo(std::FILE* to) const override;
    std::string failure() const override { return failure_; }

private:
    FileSink(std::FILE* file, std::filesystem::path name);
    bool readBack(const std::function<bool(std::string_view)>& take) const;
    // The file failed, for the system's reason `error` (0: none given).
    void failWith(int error) const;
    std::FILE* file_;
    std::filesystem::path name_;  // where an open file keeps its name: removed once closed
    uint64_t size_ = 0;
    mutable bool failed_ = false;
    mutable std::string failure_;
};

// The zip checksum (CRC-32) of bytes, continued from `crc`.
uint32_t zipCrc(std::string_view bytes, uint32_t crc = 0);

// Bytes deflated (raw deflate, zlib's fastest level) into a sink as they come.
// The input is taken in pieces of a fixed size whatever pieces it is given
// in, so the same bytes give the same output however they were handed over.
class DeflateStream {
public:
    explicit DeflateStream(ByteSink& out);
    ~DeflateStream();
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;

    bool add(std::string_view bytes);
    // Deflates what is left and ends the stream.
    bool finish();
    uint32_t crc() const { return crc_; }
    uint64_t size() const { return size_; }  // bytes taken in

    static constexpr size_t kPiece = 64 * 1024;

private:
    bool deflatePiece(std::string_view piece, bool last);
    ByteSink& out_;
    struct State;
    std::unique_ptr<State> state_;
    std::string pending_;
    uint32_t crc_ = 0;
    uint64_t size_ = 0;
    bool ok_ = true;
};

class ZipWriter {
public:
    enum class Method : uint16_t { Stored = 0, Deflated = 8 };
    struct Entry {
        std::string name;
        Method method = Method::Stored;
        uint32_t crc = 0;
        uint64_t size = 0;        // of the data as stored in the entry, unpacked
        uint64_t packedSize = 0;  // as it is in the archive
        uint64_t offset = 0;      // of its local header, from the start of the sink
    };

    // Entries written into `out`; their offsets count from its start.
    explicit ZipWriter(ByteSink& out) : out_(out) {}

    // An entry stored as it is (bytes compressed already).
    bool stored(std::string_view name, std::string_view bytes);
    // An entry deflated here, at the fastest level.
    bool deflated(std::string_view name, std::string_view bytes);
    // An entry whose deflated data was made elsewhere and is copied from `data`.
    bool deflatedFrom(std::string_view name, uint32_t crc, uint64_t size, const ByteSink& data);

    const std::vector<Entry>& entries() const { return entries_; }

    // The central directory of the entries given (offsets from the start of
    // the archive) with the end records, for a directory that starts at
    // `offset` in the archive.
    static std::string centralDirectory(const std::vector<Entry>& entries, uint64_t offset);

private:
    bool localHeader(const Entry& entry);
    ByteSink& out_;
    std::vector<Entry> entries_;
};

}  // namespace docx
