#pragma once
// A written zip package (the workbook) read back whole before it is taken for
// written: with a zip reader of its own, part by part.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace Excel {
struct PackageRead {
    enum Result {
        Whole,       // every part reads back as its directory gives it, and is whole
        Unreadable,  // not a package, or a part differs from its size or checksum
        PartCut,     // the package reads back, but a document part in it is cut short
    };
    Result result = Whole;
    std::string what;        // why it is not whole
    int reason = 0;          // the system's error number where a read failed
    uint64_t partBytes = 0;  // the parts' sizes together, as read
};

// Reads the package in the open file from its start: every part is read whole
// and its size and checksum compared with those of the package's directory;
// each XML part (".xml", ".rels") must be one whole document.
PackageRead readPackageBack(std::FILE* file);

// Whether the text is one whole XML document: one root element, every element
// closed in the order it was opened, every tag, comment and declaration ended,
// and nothing but blanks outside the root.
bool wholeXml(std::string_view text);
}  // namespace Excel
