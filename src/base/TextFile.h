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

// For a file another library writes by name: a new, empty temporary file
// beside `path`, named as writeFileAtomic names its own, so that one left by a
// write cut short goes with the next save of `path`. Empty on failure, with
// `error` saying why.
std::filesystem::path createTemporaryFor(const std::filesystem::path& path, std::string* error = nullptr);
// Puts the finished temporary file in place of `path` (flushed to the disk
// first). On failure the temporary is removed, the previous file is left as it
// was and `error` says why.
bool replaceWithTemporary(const std::filesystem::path& temp, const std::filesystem::path& path,
                          std::string* error = nullptr);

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
