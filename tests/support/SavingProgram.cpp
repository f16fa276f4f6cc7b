// A program that saves one file again and again, as ZELK saves it, until it
// is killed: the test of interrupted saves kills it in the middle of a save.
//
//   zelk-saving-program KIND FOLDER TEMP [named]
//
// KIND is what it saves into FOLDER: "report" (report.docx, a report document
// of eight pictures of a megabyte, written as it goes into TEMP as the report
// is), "data" (VERT_1.dat, a data text file of a few megabytes) or "workbook"
// (site.xlsx, a result workbook of one large sheet). Once what it saves is
// made it says "ready" on its standard output; it says nothing more. With
// "named" the system refuses it every file without a name, as a file system
// that cannot make one does.
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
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

// Files without a name are made by opening their folder with O_TMPFILE;
// the C library opens every file through openat, whose flags are its third
// argument (the low half of it is loaded).
bool refuseUnnamedFiles() {
    constexpr uint32_t kLowHalf = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2]) + kLowHalf),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &program) == 0;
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
    for (uint32_t row = 0; row < 3000; ++row)
        for (uint16_t col = 0; col < 8; ++col)
            sheet.number(row, col, row * 0.01 + col, Excel::CellStyle::Number2);
    return [sheets = std::vector<Excel::SheetLayout>{sheet}, target = folder / "site.xlsx"] {
        std::string error;
        return Excel::writeWorkbook(sheets, target, error);
    };
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.size() < 3 || words.size() > 4 || (words.size() == 4 && words[3] != "named")) {
        std::cerr << "usage: zelk-saving-program report|data|workbook FOLDER TEMP [named]" << std::endl;
        return 2;
    }
    if (words.size() == 4 && !refuseUnnamedFiles()) {
        std::cerr << "files without a name cannot be refused: " << std::strerror(errno) << std::endl;
        return 2;
    }
    const std::string kind = words[0];
    const fs::path folder = words[1], temp = words[2];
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
