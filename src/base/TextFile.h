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
// the open temporary file, and answers whether all were written (errno
// saying why not). `reason` takes the system's error number behind a failure,
// 0 when the system gave none. With `readBack`, the temporary file, once on
// the disk, replaces the target only when it reads back whole: `readBack`
// reads it from its start and answers whether it holds what was meant, `what`
// saying why not (errno the system's reason where a read failed).
using ReadBack = std::function<bool(std::FILE*, std::string& what)>;
bool writeFileAtomic(const std::filesystem::path& path, const std::function<bool(std::FILE*)>& write,
                     std::string* error = nullptr, int* reason = nullptr, const ReadBack& readBack = {});

// Writes every byte of the open file `from`, from its start, into `to`;
// false (errno saying why) when they cannot be read or written.
bool copyFileBytes(std::FILE* from, std::FILE* to);

// A new file in `folder` that the program writes and reads back while it
// runs, open for both, which goes with the program: it has no name (where
// the system cannot make one without, the name it was made under is taken
// away at once, or, where an open file keeps its name, given in `kept` to be
// removed after the file is closed). Null when none can be made, `error`
// saying why and `reason` taking the system's error number.
std::FILE* createScratchFile(const std::filesystem::path& folder, std::filesystem::path& kept,
                             std::string* error = nullptr, int* reason = nullptr);

// A new file held in memory only, open for reading and writing, which goes
// when it is closed; `name` takes a name by which another library may open
// it. Null when none can be made, `error` saying why (ENOSYS where the
// system has no such files or cannot name them).
std::FILE* createMemoryFile(std::filesystem::path& name, std::string* error = nullptr);

// A new file beside `target`, open for reading and writing, under a name of
// a temporary file of a save of it (see writeFileAtomic), for a library that
// writes a file by its name. The caller removes it; one left behind goes with
// the next save of `target`. Null when none can be made, `error` saying why
// and `reason` taking the system's error number.
std::FILE* createNamedTemporary(const std::filesystem::path& target, std::filesystem::path& name,
                                std::string* error = nullptr, int* reason = nullptr);

// Whether the folder takes a new file of `bytes` bytes, written, flushed to
// the disk and taken away again: 0 when it does, else the system's error
// number (EIO where it gave none); `created` tells whether the file could be
// made at all.
int folderRefusal(const std::filesystem::path& folder, uint64_t bytes, bool* created = nullptr);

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
// The same without a report: false with the reason in `error` (the system's
// reason among it where the disk failed).
bool writeLines(const std::vector<std::string>& lines, const std::filesystem::path& path, std::string& error);
}  // namespace Global
