// A program that saves one file again and again, as ZELK saves it, until it
// is killed: the test of interrupted saves kills it in the middle of a save.
//
//   zelk-saving-program KIND FOLDER TEMP
//
// KIND is what it saves into FOLDER: "report" (report.docx, a report document
// of eight pictures of a megabyte, written as it goes into TEMP as the report
// is), "data" (VERT_1.dat, a data text file of a few megabytes) or "workbook"
// (site.xlsx, a result workbook of one large sheet). Once what it saves is
// made it says "ready" on its standard output; it says nothing more.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "base/TextFile.h"
#include "export/Workbook.h"
#include "report/docx/WordDocument.h"

namespace fs = std::filesystem;

namespace {
// PNG bytes of the size given: a valid head, then bytes nothing will read.
Word::Picture picture(size_t size, std::mt19937& random) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x04\0\0\0\x03\0\x08\x02\0\0\0", 29);
    while (png.size() < size) png += static_cast<char>(random());
    return *Word::Picture::fromPng(std::move(png));
}

std::function<bool()> report(const fs::path& folder, const fs::path& temp) {
    auto doc = std::make_shared<Word::Document>();
    doc->setDocumentFont();
    std::string error;
    if (!doc->writeAsItGoes(temp, &error)) {
        std::cerr << error << std::endl;
        return {};
    }
    std::mt19937 random(42);
    for (int k = 0; k < 8; ++k) {
        doc->appendSpacer();
        doc->pastePicture(picture(1 << 20, random));
        doc->appendSpacer();
        doc->writeOut();
    }
    doc->finish();
    return [doc, target = folder / "report.docx"] { return doc->save(target); };
}

std::function<bool()> dataFile(const fs::path& folder) {
    std::vector<std::string> lines;
    for (int k = 0; k < 200000; ++k) lines.push_back(std::to_string(k) + ",1.20,345,678,90,0.25");
    return [lines, target = folder / "VERT_1.dat"] { return Global::writeLines(lines, target); };
}

std::function<bool()> workbook(const fs::path& folder) {
    Excel::SheetLayout sheet;
    sheet.name = "SDMT 1";
    for (uint32_t row = 0; row < 30000; ++row)
        for (uint16_t col = 0; col < 8; ++col)
            sheet.number(row, col, row * 0.01 + col, Excel::CellStyle::Number2);
    return [sheets = std::vector<Excel::SheetLayout>{sheet}, target = folder / "site.xlsx"] {
        std::string error;
        return Excel::writeWorkbook(sheets, target, error);
    };
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: zelk-saving-program report|data|workbook FOLDER TEMP" << std::endl;
        return 2;
    }
    const std::string kind = argv[1];
    const fs::path folder = argv[2], temp = argv[3];
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::create_directories(temp, ec);
    const std::function<bool()> save = kind == "report"     ? report(folder, temp)
                                       : kind == "data"     ? dataFile(folder)
                                       : kind == "workbook" ? workbook(folder)
                                                            : std::function<bool()>();
    if (!save) return 2;
    std::cout << "ready" << std::endl;
    for (;;) {
        if (!save()) return 1;
    }
}
