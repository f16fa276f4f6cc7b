#pragma once
// The document as a WordprocessingML package: its XML parts and the zip file
// that holds them.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "report/docx/DocxModel.h"

namespace docx {

// A package written while its document grows: each picture as it is placed,
// the body's blocks once they are final, the rest at the end. A report holds
// hundreds of megabytes of pictures and tables: written into temporary files,
// they are not all in memory at once. The package holds "[Content_Types].xml",
// then the pictures in order, the body, its page headers and the other parts;
// the same document makes the same bytes however it was handed over.
class PackageWriter {
public:
    // Into memory.
    PackageWriter();
    // Into temporary files of `folder` (without a name where the system
    // allows it); null, with the reason, when none can be made there.
    static std::unique_ptr<PackageWriter> inFolder(const std::filesystem::path& folder, std::string* error);
    ~PackageWriter();
    PackageWriter(const PackageWriter&) = delete;
    PackageWriter& operator=(const PackageWriter&) = delete;

    // The next picture of the media list, written now.
    void addMedia(std::string_view png);
    // The first `count` blocks of the content's body, written now (the
    // caller then drops them from the content and counts them in its
    // `firstBlock`).
    void addBlocks(const Content& content, size_t count);
    // The rest of the body, the page headers and the other parts; nothing
    // can be added after it.
    void finish(const Content& content);
    bool finished() const { return finished_; }
    // Why the package could not be written; empty while all is well.
    const std::string& error() const { return error_; }

    // The finished package's bytes, or written into a file; empty and false
    // when it was not finished or could not be written.
    std::string bytes() const;
    bool writeTo(std::FILE* file) const;

private:
    struct Files;
    explicit PackageWriter(std::unique_ptr<Files> files);
    void fail(const std::string& why);
    void drainBody();

    std::unique_ptr<Files> files_;
    std::filesystem::path folder_;  // of the temporary files
    std::string head_;  // the content types, first in the archive
    std::string tail_;  // the central directory
    size_t media_ = 0;
    bool finished_ = false;
    std::string error_;
};

// The .docx file's bytes, written at once; empty when it could not be built.
std::string packageBytes(const Content& content);

// Lengths as the parts write them: twentieths of a point and half points,
// rounded halves to even.
int64_t twips(float points);
int64_t halfPoints(float points);

}  // namespace docx
