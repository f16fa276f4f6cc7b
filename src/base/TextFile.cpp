#include "base/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/NumberText.h"
#include "base/TextCodec.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {
bool syncToDisk(FILE* f) {
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}
}  // namespace

namespace FS {
namespace {
// The temporary file of a save: the target's name, ".tmp" and up to six digits.
bool isTemporaryOf(const std::string& name, const std::string& target) {
    const std::string stem = target + ".tmp";
    if (name.size() <= stem.size() || name.size() > stem.size() + 6 ||
        name.compare(0, stem.size(), stem) != 0)
        return false;
    return name.find_first_not_of("0123456789", stem.size()) == std::string::npos;
}

// A save cut short where temporary files have names leaves its temporary
// file beside the target; the next save of that file takes it away.
void removeStaleTemporaries(const fs::path& path) {
    const std::string target = path.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (isTemporaryOf(it->path().filename().string(), target) && it->is_regular_file(ignored) &&
            !it->is_symlink(ignored))
            fs::remove(it->path(), ignored);
    }
}

// The system's reason for a failure, as " (reason)"; nothing without one.
std::string reasonOf(int error) {
    return error != 0 ? std::string(" (") + std::strerror(error) + ")" : std::string();
}

std::function<int(const fs::path&)>& diskStandIn() {
    static std::function<int(const fs::path&)> standIn;
    return standIn;
}

#if defined(O_TMPFILE) && !defined(_WIN32)
// A file without a name is given one through the name the system gives
// every open file.
fs::path openFileName(std::FILE* f) { return "/proc/self/fd/" + std::to_string(fileno(f)); }

bool namesOpenFiles() {
    static const bool names = ::access("/proc/self/fd", X_OK) == 0;
    return names;
}
#endif

// A new file in the folder without a name, open for reading and writing:
// on the disk stood in for the folder, else made by the system where it can.
// Null where there is none; `error` is then set only when a disk stood in
// failed.
std::FILE* unnamedFile(const fs::path& folder, int& error) {
#ifndef _WIN32
    if (const auto& standIn = diskStandIn()) {
        if (const int fd = standIn(folder); fd >= 0) {
            if (std::FILE* f = ::fdopen(fd, "w+b")) return f;
            error = errno;
            ::close(fd);
            return nullptr;
        }
    }
#endif
#if defined(O_TMPFILE) && !defined(_WIN32)
    if (namesOpenFiles()) {
        const fs::path where = folder.empty() ? fs::path(".") : folder;
        if (const int fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666); fd >= 0) {
            if (std::FILE* f = ::fdopen(fd, "w+b")) return f;
            ::close(fd);
        }
    }
#endif
    return nullptr;
}

// A new file under the first name of `names` that is new, open for reading
// and writing. A name that exists, or a link planted under it, is never
// written through. Null with `error` set when none could be made.
std::FILE* namedFile(const std::function<fs::path()>& names, fs::path& named, int& error) {
    error = EEXIST;
    for (int attempt = 0; attempt < 8 && error == EEXIST; ++attempt) {
        named = names();
        if (std::FILE* f = std::fopen(named.string().c_str(), "w+bx")) return f;
        error = errno;
    }
    named.clear();
    return nullptr;
}

// A new file in the folder, open for reading and writing: without a name
// where the system allows it (and `named` empty), else under the first
// name of `names` that is new (a file system that cannot make one without).
// Null with `error` set when none could be made.
std::FILE* newFile(const fs::path& folder, const std::function<fs::path()>& names, fs::path& named,
                   int& error) {
    named.clear();
    error = 0;
    if (std::FILE* f = unnamedFile(folder, error)) return f;
    return error != 0 ? nullptr : namedFile(names, named, error);
}

std::mt19937_64& randomNames() {
    static std::mt19937_64 rng{std::random_device{}()};
    return rng;
}

// The name of a temporary file of a save of `target`.
fs::path temporaryName(const fs::path& target) {
    return target.parent_path() /
           (target.filename().string() + ".tmp" + std::to_string(randomNames()() % 1000000));
}

// A temporary file beside a file being saved, which takes the file's place
// once it is whole. Where the system allows it, it has no name until then, so
// that a program that ends before (killed, the machine switched off) leaves
// nothing behind; elsewhere, and where the file system will not give such a
// file a name beside the target (it is then written again under one), it is
// named after the target (".tmp" and up to six digits), and one left behind
// goes with the next save of that file.
class Temporary {
public:
    explicit Temporary(std::filesystem::path target);
    // One that has not taken the target's place is removed.
    ~Temporary();
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Open for writing; null when none could be made, error() saying why.
    std::FILE* file() const { return file_; }
    // Why it could not be made or take the target's place, and the system's
    // error number behind that (0 when the system gave none).
    const std::string& error() const { return error_; }
    int reason() const { return reason_; }
    // Flushed to the disk, read back whole where `readBack` is given, then
    // put in the target's place. False when it cannot be; the previous file
    // is left as it was.
    bool replaceTarget(const ReadBack& readBack);

private:
    bool fail(const std::string& what, int why);
    // Whether the file, read from its start, holds what was meant; true
    // without `readBack`.
    bool readsBackWhole(const ReadBack& readBack);
    // The steps that give a file without a name its name beside the target;
    // a copy written again under a name is read back in its turn.
    bool nameBesideTarget(const ReadBack& readBack);
    bool copyToNamedFile(const ReadBack& readBack);

    std::filesystem::path target_;
    std::filesystem::path named_;  // empty while it has no name
    std::FILE* file_ = nullptr;
    std::string error_;
    int reason_ = 0;
};
}  // namespace

void standInForDisk(std::function<int(const fs::path& folder)> standIn) {
    diskStandIn() = std::move(standIn);
}

// --- The temporary file of a save -------------------------------------------------------------

Temporary::Temporary(fs::path target) : target_(std::move(target)) {
    int error = 0;
    const auto names = [this] { return temporaryName(target_); };
    file_ = newFile(target_.parent_path(), names, named_, error);
    if (!file_) fail("cannot create the file", error);
}

Temporary::~Temporary() {
    if (file_) std::fclose(file_);
    if (!named_.empty()) {
        std::error_code ignored;
        fs::remove(named_, ignored);
    }
}

bool Temporary::fail(const std::string& what, int why) {
    error_ = what + reasonOf(why) + ": " + target_.string();
    reason_ = why;
    return false;
}

bool Temporary::replaceTarget(const ReadBack& readBack) {
    if (!file_) return false;
    // On the disk before it takes the target's place, so that a crash cannot
    // leave the target empty.
    if (std::fflush(file_) != 0 || !syncToDisk(file_)) return fail("cannot write the file", errno);
    // What the disk gives back is what takes the target's place. A file
    // without a name is read back before it is given one: a program ended
    // while it reads (a long package) leaves nothing behind.
    if (!readsBackWhole(readBack)) return false;
#if defined(O_TMPFILE) && !defined(_WIN32)
    if (named_.empty() && !nameBesideTarget(readBack)) return false;
#endif
    const int closed = std::fclose(file_) == 0 ? 0 : (errno != 0 ? errno : EIO);
    file_ = nullptr;
    if (closed != 0) return fail("cannot write the file", closed);
    std::error_code ec;
    fs::rename(named_, target_, ec);
    if (ec) return fail("cannot replace the file", ec.value());
    named_.clear();
    // The temporaries of earlier saves cut short go.
    removeStaleTemporaries(target_);
    return true;
}

bool Temporary::readsBackWhole(const ReadBack& readBack) {
    if (!readBack) return true;
    std::string what;
    errno = 0;
    if (std::fseek(file_, 0, SEEK_SET) == 0 && readBack(file_, what)) return true;
    const int why = errno;
    if (what.empty()) what = why != 0 ? std::strerror(why) : "it differs";
    error_ = "cannot read the file back whole (" + what + "): " + target_.string();
    reason_ = why;
    return false;
}

#if defined(O_TMPFILE) && !defined(_WIN32)
bool Temporary::nameBesideTarget(const ReadBack& readBack) {
    // The system cannot link a file over another: the file gets a name of
    // its own beside the target, which it keeps only until it is closed and
    // renamed over the target, at once.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const fs::path name = temporaryName(target_);
        if (::linkat(AT_FDCWD, openFileName(file_).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            named_ = name;
            return true;
        }
        if (errno != EEXIST) return copyToNamedFile(readBack);
    }
    return fail("cannot replace the file", EEXIST);
}

bool Temporary::copyToNamedFile(const ReadBack& readBack) {
    // The link is refused (a file system or a policy that allows none to a
    // file without a name): the file is written again under a name, as where
    // the system makes no file without one. From here the copy is this
    // temporary, removed with it when it cannot take the target's place, and
    // what takes that place is read back from it.
    int error = 0;
    fs::path named;
    const auto names = [this] { return temporaryName(target_); };
    std::FILE* copy = namedFile(names, named, error);
    if (!copy) return fail("cannot create the file", error);
    std::FILE* const unnamed = file_;
    file_ = copy;
    named_ = std::move(named);
    errno = 0;
    const bool copied = copyFileBytes(unnamed, copy) && std::fflush(copy) == 0 && syncToDisk(copy);
    const int why = errno;
    std::fclose(unnamed);
    if (!copied) return fail("cannot write the file", why);
    return readsBackWhole(readBack);
}
#endif

// --- Saves -------------------------------------------------------------------------------------

bool writeFileAtomic(const fs::path& path, const std::string& bytes, std::string* error) {
    return writeFileAtomic(
        path, [&bytes](FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); },
        error);
}

bool writeFileAtomic(const fs::path& path, const std::function<bool(FILE*)>& write, std::string* error,
                     int* reason, const ReadBack& readBack) {
    const auto failed = [&](std::string text, int why) {
        if (error) *error = std::move(text);
        if (reason) *reason = why;
        return false;
    };
    if (const std::string refusal = storeFolderRefusal(path.parent_path(), path, "Not written");
        !refusal.empty())
        return failed(refusal, 0);
    Temporary temp(path);
    if (!temp.file()) return failed(temp.error(), temp.reason());
    errno = 0;
    if (!write(temp.file())) {
        const int why = errno;
        return failed("cannot write the file" + reasonOf(why) + ": " + path.string(), why);
    }
    if (!temp.replaceTarget(readBack)) return failed(temp.error(), temp.reason());
    return true;
}

bool copyFileBytes(std::FILE* from, std::FILE* to) {
    if (std::fseek(from, 0, SEEK_SET) != 0) return false;
    char chunk[1 << 16];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, from)) > 0)
        if (std::fwrite(chunk, 1, got, to) != got) return false;
    return std::ferror(from) == 0;
}

std::FILE* createScratchFile(const fs::path& folder, fs::path& kept, std::string* error, int* reason) {
    int why = 0;
    const auto names = [&folder] {
        return folder / ("~package" + std::to_string(randomNames()() % 1000000000) + ".tmp");
    };
    std::FILE* f = newFile(folder, names, kept, why);
    if (reason) *reason = f ? 0 : why;
    if (!f) {
        if (error) *error = "cannot create a temporary file" + reasonOf(why) + " in " + folder.string();
        return nullptr;
    }
#ifndef _WIN32
    // An open file keeps its data without a name: it goes with the program.
    if (!kept.empty()) {
        std::error_code ec;
        if (fs::remove(kept, ec)) kept.clear();
    }
#endif
    return f;
}

std::FILE* createMemoryFile(fs::path& name, std::string* error) {
    int why = ENOSYS;
#if defined(O_TMPFILE) && defined(MFD_CLOEXEC) && !defined(_WIN32)
    if (namesOpenFiles()) {
        const int fd = ::memfd_create("zelk", MFD_CLOEXEC);
        std::FILE* f = fd >= 0 ? ::fdopen(fd, "w+b") : nullptr;
        if (f) {
            name = openFileName(f);
            return f;
        }
        why = errno;
        if (fd >= 0) ::close(fd);
    }
#endif
    if (error) *error = "cannot make a file in memory" + reasonOf(why);
    return nullptr;
}

std::FILE* createNamedTemporary(const fs::path& target, fs::path& name, std::string* error, int* reason) {
    int why = 0;
    const auto names = [&target] { return temporaryName(target); };
    std::FILE* f = namedFile(names, name, why);
    if (reason) *reason = f ? 0 : why;
    if (!f && error) *error = "cannot create the file" + reasonOf(why) + ": " + target.string();
    return f;
}

int folderRefusal(const fs::path& folder, uint64_t bytes, bool* created) {
    if (created) *created = false;
    fs::path kept;
    int refused = 0;
    std::FILE* f = createScratchFile(folder, kept, nullptr, &refused);
    if (!f) return refused != 0 ? refused : EIO;
    if (created) *created = true;
    const std::string block(std::min<uint64_t>(bytes, 1 << 16), '\0');
    int why = 0;
    for (uint64_t left = bytes; left > 0 && why == 0;) {
        const size_t piece = static_cast<size_t>(std::min<uint64_t>(left, block.size()));
        errno = 0;
        if (std::fwrite(block.data(), 1, piece, f) != piece) why = errno != 0 ? errno : EIO;
        left -= piece;
    }
    errno = 0;
    if (why == 0 && (std::fflush(f) != 0 || !syncToDisk(f))) why = errno != 0 ? errno : EIO;
    if (std::fclose(f) != 0 && why == 0) why = errno != 0 ? errno : EIO;
    if (!kept.empty()) {
        std::error_code ignored;
        fs::remove(kept, ignored);
    }
    return why;
}

bool readFileBytes(const fs::path& path, std::string& bytes, std::string* error) {
#ifdef _WIN32
    FILE* f = _wfopen(path.c_str(), L"rb");
#else
    FILE* f = std::fopen(path.c_str(), "rb");
#endif
    if (!f) {
        if (error) *error = "cannot open the file: " + path.string();
        return false;
    }
    // A read that fails part way (a disk error, a folder in the file's place)
    // is told from the end of the file, which a stream would take it for.
    std::string read;
    char chunk[1 << 16];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) read.append(chunk, got);
    const bool failed = std::ferror(f) != 0;
    const std::string why = failed ? reasonOf(errno) : "";
    std::fclose(f);
    if (failed) {
        if (error) *error = "cannot read the file" + why + ": " + path.string();
        return false;
    }
    bytes = std::move(read);
    return true;
}

bool readFilePart(const fs::path& path, uint64_t offset, size_t count, std::string& bytes,
                  std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.seekg(static_cast<std::streamoff>(offset))) {
        if (error) *error = "cannot open the file: " + path.string();
        return false;
    }
    const size_t start = bytes.size();
    bytes.resize(start + count);
    in.read(bytes.data() + start, static_cast<std::streamsize>(count));
    if (in.bad()) {
        bytes.resize(start);
        if (error) *error = "cannot read the file: " + path.string();
        return false;
    }
    bytes.resize(start + static_cast<size_t>(in.gcount()));
    return true;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.emplace_back(text, start);
            break;
        }
        lines.emplace_back(text, start, end - start);
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}
}  // namespace FS

namespace Global {
namespace {
// Encodes the text for disk, reporting a character the code page cannot hold.
// The text in the files' code page; false with the reason in `error` when a
// character of it has no place there.
bool encode(const std::string& text, const fs::path& path, std::string& bytes, std::string& error) {
    std::string bad;
    auto encoded = TextCodec::toCp1252(text, &bad);
    if (!encoded) {
        error = "The character \"" + bad + "\" cannot be stored in the file " + path.string();
        return false;
    }
    bytes = std::move(*encoded);
    return true;
}

// The same, the failure reported.
bool encode(const std::string& text, const fs::path& path, std::string& bytes) {
    std::string error;
    if (encode(text, path, bytes, error)) return true;
    DMTGlobal::showError(DMTGlobal::kErrBadText, error);
    return false;
}
}  // namespace

bool readLines(const fs::path& path, std::vector<std::string>& lines) {
    std::string bytes;
    if (!FS::readFileBytes(path, bytes)) return false;
    lines = FS::splitLines(TextCodec::fromFileBytes(bytes));
    return true;
}

std::string readTextFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};
    std::vector<std::string> lines;
    std::string error;
    std::string bytes;
    if (!FS::readFileBytes(path, bytes, &error)) {
        DMTGlobal::showError(DMTGlobal::kErrFileAccess, error);
        return {};
    }
    lines = FS::splitLines(TextCodec::fromFileBytes(bytes));
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += vbCrLf;
        text += lines[i];
    }
    return text;
}

bool writeTextFile(const std::string& text, const fs::path& path) {
    std::string bytes;
    if (!encode(text + vbCrLf, path, bytes)) return false;
    std::string error;
    if (!FS::writeFileAtomic(path, bytes, &error)) {
        DMTGlobal::showError(DMTGlobal::kErrFileAccess, error);
        return false;
    }
    return true;
}

namespace {
// Why the lines could not be written: a character the code page cannot hold
// (kErrBadText) or the disk (kErrFileAccess). True when they were.
bool writeLinesFile(const std::vector<std::string>& lines, const fs::path& path, std::string& error,
                    int& kind) {
    std::string text;
    size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += vbCrLf;
    }
    std::string bytes;
    if (!encode(text, path, bytes, error)) {
        kind = DMTGlobal::kErrBadText;
        return false;
    }
    kind = DMTGlobal::kErrFileAccess;
    return FS::writeFileAtomic(path, bytes, &error);
}
}  // namespace

bool writeLines(const std::vector<std::string>& lines, const fs::path& path) {
    std::string error;
    int kind = 0;
    if (writeLinesFile(lines, path, error, kind)) return true;
    DMTGlobal::showError(kind, error);
    return false;
}

bool writeLines(const std::vector<std::string>& lines, const fs::path& path, std::string& error) {
    int kind = 0;
    return writeLinesFile(lines, path, error, kind);
}

bool appendTextLine(const std::string& text, const fs::path& path) {
    if (const std::string refusal = FS::storeFolderRefusal(path.parent_path(), path, "Not written");
        !refusal.empty()) {
        DMTGlobal::showError(DMTGlobal::kErrFileAccess, refusal);
        return false;
    }
    std::string bytes;
    if (!encode(text + vbCrLf, path, bytes)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
        DMTGlobal::showError(DMTGlobal::kErrFileAccess, "cannot append to the file: " + path.string());
        return false;
    }
    return true;
}
}  // namespace Global
