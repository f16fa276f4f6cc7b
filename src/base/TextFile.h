#pragma once
// Whole text files: Windows-1252 with CR LF on disk, UTF-8 with CR LF inside.
// Every write goes to a temporary file in the same folder that then replaces
// the target, so a failed write leaves the previous file whole.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace FS {
// Writes bytes to `path` atomically. On failure the previous file is left as it
// was, the temporary file is removed and `error` says why.
bool writeFileAtomic(const std::filesystem::path& path, const std::string& bytes,
                     std::string* error = nullptr);
// The same for a file too large to be held whole: `write` puts its bytes into
// the open temporary file, and answers whether all were written.
bool writeFileAtomic(const std::filesystem::path& path, const std::function<bool(std::FILE*)>& write,
                     std::string* error = nullptr);

// A temporary file beside a file being saved, which takes the file's place
// once it is whole. Where the system allows it, it has no name until then, so
// that a program that ends before (killed, the machine switched off) leaves
// nothing behind; elsewhere it is named after the target (".tmp" and up to six
// digits), and one left behind goes with the next save of that file.
class Temporary {
public:
    explicit Temporary(std::filesystem::path target);
    // One that has not taken the target's place is removed.
    ~Temporary();
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Open for writing; null when none could be made, `error` saying why.
    std::FILE* file() const { return file_; }
    const std::string& error() const { return error_; }
    // A name by which another library may open it to write it whole.
    std::filesystem::path name() const;
    // Flushed to the disk, then put in the target's place. False when it
    // cannot be, with the reason; the previous file is left as it was.
    bool replaceTarget(std::string* error = nullptr);

private:
    std::filesystem::path target_;
    std::filesystem::path named_;  // empty while it has no name
    std::FILE* file_ = nullptr;
    std::string error_;
};

// A new file in `folder` that the program writes and reads back while it
// runs, open for both, which goes with the program: it has no name (where
// the system cannot make one without, the name it was made under is taken
// away at once, or, where an open file keeps its name, given in `kept` to be
// removed after the file is closed). Null when none can be made, `error`
// saying why.
std::FILE* createScratchFile(const std::filesystem::path& folder, std::filesystem::path& kept,
                             std::string* error = nullptr);

// Tests stand another device in for the disk of a folder: given the folder
// of a new file, an open descriptor of that device (the full device,
// /dev/full, for a disk without space left), or -1 for the folder's own disk.
// An empty function gives every folder its own disk again.
void standInForDisk(std::function<int(const std::filesystem::path& folder)> standIn);

// Reads the whole file as bytes; false when it cannot be opened or read.
bool readFileBytes(const std::filesystem::path& path, std::string& bytes, std::string* error = nullptr);
// Reads up to `count` bytes from `offset` on (fewer at the end of the file)
// and adds them to `bytes`; false when the file cannot be opened or read.
bool readFilePart(const std::filesystem::path& path, uint64_t offset, size_t count, std::string& bytes,
                  std::string* error = nullptr);

// Splits a text into its lines at CR LF, CR or LF; a final line end adds no line.
std::vector<std::string> splitLines(const std::string& text);
}  // namespace FS

namespace Global {
// The whole file as one text, its lines joined with CR LF and no line end after
// the last one. A missing file gives an empty text without a message; a file
// that exists but cannot be read is reported and gives what was read.
std::string readTextFile(const std::filesystem::path& path);

// Replaces the file by the text followed by one CR LF. A failure (a character
// with no Windows-1252 form, a folder that cannot be written) is reported and
// gives false, and the previous file stays whole.
bool writeTextFile(const std::string& text, const std::filesystem::path& path);

// Adds the text and CR LF at the end of the file, creating it when missing.
// Failures are reported; false then.
bool appendTextLine(const std::string& text, const std::filesystem::path& path);

// Lines of a text file (Windows-1252 decoded), for the readers that go line by
// line; false when the file cannot be read (nothing is reported).
bool readLines(const std::filesystem::path& path, std::vector<std::string>& lines);

// Writes the lines, each followed by CR LF, atomically; reports failures.
bool writeLines(const std::vector<std::string>& lines, const std::filesystem::path& path);
}  // namespace Global
