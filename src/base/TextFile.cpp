#include "base/TextFile.h"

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

// A save cut short (the program killed, the machine switched off) leaves its
// temporary file beside the target; the next save of that file takes it away.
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

// A new temporary file beside the target, open for writing. Created only when
// no file of that name is there: a name that exists, or a link planted under
// it, is never written through. Null with errno set when none could be made.
FILE* openTemporary(const fs::path& path, fs::path& temp) {
    static std::mt19937_64 rng{std::random_device{}()};
    FILE* f = nullptr;
    for (int attempt = 0; attempt < 8 && !f; ++attempt) {
        temp = path.parent_path() / (path.filename().string() + ".tmp" + std::to_string(rng() % 1000000));
        f = std::fopen(temp.string().c_str(), "wbx");
        if (!f && errno != EEXIST) break;
    }
    if (!f) temp.clear();
    return f;
}

// The temporary, already on the disk, takes the target's place; then the
// temporaries of earlier saves cut short go.
bool renameOver(const fs::path& temp, const fs::path& path, std::string& why) {
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        why = "cannot replace the file (" + ec.message() + ")";
        return false;
    }
    removeStaleTemporaries(path);
    return true;
}
}  // namespace

bool writeFileAtomic(const fs::path& path, const std::string& bytes, std::string* error) {
    return writeFileAtomic(
        path, [&bytes](FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); },
        error);
}

bool writeFileAtomic(const fs::path& path, const std::function<bool(FILE*)>& write, std::string* error) {
    if (const std::string refusal = storeFolderRefusal(path.parent_path(), path, "Not written"); !refusal.empty()) {
        if (error) *error = refusal;
        return false;
    }
    fs::path temp;
    auto fail = [&](const std::string& why) {
        std::error_code ignored;
        if (!temp.empty()) fs::remove(temp, ignored);
        if (error) *error = why + ": " + path.string();
        return false;
    };
    FILE* f = openTemporary(path, temp);
    if (!f) return fail(std::string("cannot create the file (") + std::strerror(errno) + ")");
    const bool written = write(f);
    // Flushed to the disk before the rename, so that a crash cannot leave the
    // renamed file empty.
    const bool flushed = std::fflush(f) == 0 && syncToDisk(f);
    const bool closed = std::fclose(f) == 0;
    if (!written || !flushed || !closed) return fail("cannot write the file");
    std::string why;
    if (!renameOver(temp, path, why)) return fail(why);
    return true;
}

fs::path createTemporaryFor(const fs::path& path, std::string* error) {
    fs::path temp;
    FILE* f = openTemporary(path, temp);
    if (!f) {
        if (error) *error = std::string("cannot create the file (") + std::strerror(errno) + "): " + path.string();
        return {};
    }
    if (std::fclose(f) != 0) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        if (error) *error = "cannot create the file: " + path.string();
        return {};
    }
    return temp;
}

bool replaceWithTemporary(const fs::path& temp, const fs::path& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        if (error) *error = why + ": " + path.string();
        return false;
    };
    // On the disk before the rename, as every save.
    FILE* f = std::fopen(temp.string().c_str(), "r+b");
    if (!f) return fail("cannot write the file");
    const bool flushed = syncToDisk(f);
    if (std::fclose(f) != 0 || !flushed) return fail("cannot write the file");
    std::string why;
    if (!renameOver(temp, path, why)) return fail(why);
    return true;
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
    const std::string why = failed ? std::strerror(errno) : "";
    std::fclose(f);
    if (failed) {
        if (error) *error = "cannot read the file (" + why + "): " + path.string();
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
bool encode(const std::string& text, const fs::path& path, std::string& bytes) {
    std::string bad;
    auto encoded = TextCodec::toCp1252(text, &bad);
    if (!encoded) {
        DMTGlobal::showError(DMTGlobal::kErrBadText,
                             "The character \"" + bad + "\" cannot be stored in the file " + path.string());
        return false;
    }
    bytes = std::move(*encoded);
    return true;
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

bool writeLines(const std::vector<std::string>& lines, const fs::path& path) {
    std::string text;
    size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += vbCrLf;
    }
    std::string bytes;
    if (!encode(text, path, bytes)) return false;
    std::string error;
    if (!FS::writeFileAtomic(path, bytes, &error)) {
        DMTGlobal::showError(DMTGlobal::kErrFileAccess, error);
        return false;
    }
    return true;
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
