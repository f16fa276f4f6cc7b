#include "export/Workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "base/NumberText.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"
#include "base/XmlChars.h"
#include "export/PackageReadBack.h"

namespace fs = std::filesystem;

namespace Excel {
CellStyle numberStyle(int decimals) {
    switch (decimals) {
        case 1:
            return CellStyle::Number1;
        case 2:
            return CellStyle::Number2;
        case 3:
            return CellStyle::Number3;
        default:
            return CellStyle::Number0;
    }
}

std::string columnLetter(int n) {
    if (n < 1 || n > 256) return {};
    if (n <= 26) return std::string(1, static_cast<char>(64 + n));
    return {static_cast<char>(64 + (n - 1) / 26), static_cast<char>(65 + (n - 1) % 26)};
}

std::string cleanSheetName(const std::string& text) {
    // A control character (a test name is free text) would leave workbook.xml
    // not well-formed: it becomes a blank, and what else XML cannot hold goes.
    std::string name = text;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    name = TextCodec::xmlChars(name);
    for (const char* bad : {":", "\\", "/", "?", "*", "[", "]"}) name = Global::replaceAll(name, bad, " ");
    name = Global::replaceAll(name, "  ", " ");
    name = Global::trimText(name);
    return name.empty() ? "1" : name;
}

namespace {
constexpr int kMaxSheetName = 31;

// The UTF-8 characters of a text, each as its bytes.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        len = std::min(len, s.size() - i);
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

// The first characters of a text that take at most `units` places of the
// workbook's count, in which a character beyond the basic plane takes two.
std::string cutTo(const std::string& s, int units) {
    std::string out;
    int used = 0;
    for (const std::string& ch : characters(s)) {
        const int w = ch.size() == 4 ? 2 : 1;
        if (used + w > units) break;
        used += w;
        out += ch;
    }
    return out;
}

std::string withoutEndApostrophes(std::string s) {
    while (!s.empty() && (s.front() == '\'' || s.front() == ' ')) s.erase(0, 1);
    while (!s.empty() && (s.back() == '\'' || s.back() == ' ')) s.pop_back();
    return s.empty() ? "1" : s;
}
}  // namespace

std::vector<std::string> sheetNames(const std::vector<std::string>& testNames) {
    std::vector<std::string> names, folded;
    for (const std::string& testName : testNames) {
        const std::string base =
            withoutEndApostrophes(cutTo(withoutEndApostrophes(cleanSheetName(testName)), kMaxSheetName));
        std::string name = base;
        for (int k = 2; std::find(folded.begin(), folded.end(), Global::upperCase(name)) != folded.end(); ++k) {
            const std::string suffix = " (" + std::to_string(k) + ")";
            name = cutTo(base, kMaxSheetName - static_cast<int>(suffix.size())) + suffix;
        }
        folded.push_back(Global::upperCase(name));
        names.push_back(name);
    }
    return names;
}

double sheetNumber(float value) {
    const std::string text = Global::shortestText(value);
    double d = static_cast<double>(value);
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

namespace {
class Formats {
public:
    explicit Formats(lxw_workbook* book) {
        lxw_format* title = add(book);
        format_set_num_format(title, "@");
        format_set_font_name(title, "Arial");
        format_set_font_size(title, 10);
        format_set_bold(title);
        format_set_font_color(title, LXW_COLOR_BLUE);
        lxw_format* header = add(book);
        format_set_num_format(header, "@");
        format_set_align(header, LXW_ALIGN_CENTER);
        format_set_align(header, LXW_ALIGN_VERTICAL_BOTTOM);
        format_set_bold(header);
        format_set_font_color(header, LXW_COLOR_BLACK);
        formats_[static_cast<size_t>(CellStyle::Title)] = title;
        formats_[static_cast<size_t>(CellStyle::Header)] = header;
        const std::array<const char*, 4> patterns = {"0", "0.0", "0.00", "0.000"};
        for (int d = 0; d < 4; ++d) {
            lxw_format* f = add(book);
            format_set_num_format(f, patterns[static_cast<size_t>(d)]);
            format_set_align(f, LXW_ALIGN_RIGHT);
            format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM);
            format_set_font_name(f, "Arial");
            format_set_font_size(f, 10);
            formats_[static_cast<size_t>(numberStyle(d))] = f;
        }
        lxw_format* description = add(book);
        format_set_align(description, LXW_ALIGN_RIGHT);
        formats_[static_cast<size_t>(CellStyle::Description)] = description;
        headerRow_ = add(book);
        format_set_align(headerRow_, LXW_ALIGN_CENTER);
        format_set_bold(headerRow_);
        format_set_font_color(headerRow_, LXW_COLOR_BLACK);
    }
    lxw_format* of(CellStyle s) const { return formats_[static_cast<size_t>(s)]; }
    lxw_format* headerRow() const { return headerRow_; }

private:
    static lxw_format* add(lxw_workbook* book) { return workbook_add_format(book); }
    std::array<lxw_format*, 7> formats_{};
    lxw_format* headerRow_ = nullptr;
};

constexpr double kDescriptionWidth = 20.71;

bool writeSheet(lxw_workbook* book, const Formats& formats, const SheetLayout& sheet, std::string& error) {
    lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name.c_str());
    if (!ws) {
        error = "the sheet name \"" + sheet.name + "\" was refused";
        return false;
    }
    // Rows 5 and 6 carry the names and units of every block.
    worksheet_set_row(ws, 4, LXW_DEF_ROW_HEIGHT, formats.headerRow());
    worksheet_set_row(ws, 5, LXW_DEF_ROW_HEIGHT, formats.headerRow());
    if (sheet.descriptionColumn >= 0) {
        const auto c = static_cast<lxw_col_t>(sheet.descriptionColumn);
        worksheet_set_column(ws, c, c, kDescriptionWidth, formats.of(CellStyle::Description));
    }
    // Zeros written into data cells (no C reading, G0 at the surface) show as
    // empty cells.
    worksheet_hide_zero(ws);
    for (const SheetCell& cell : sheet.cells) {
        lxw_format* f = formats.of(cell.style);
        lxw_error e = LXW_NO_ERROR;
        switch (cell.kind) {
            case SheetCell::Number:
                e = worksheet_write_number(ws, cell.row, cell.col, cell.number, f);
                break;
            case SheetCell::Text:
                e = worksheet_write_string(ws, cell.row, cell.col, cell.text.c_str(), f);
                break;
            case SheetCell::Blank:
                e = worksheet_write_blank(ws, cell.row, cell.col, f);
                break;
        }
        if (e != LXW_NO_ERROR) {
            error = std::string("a cell of the sheet \"") + sheet.name + "\" could not be written (" +
                    lxw_strerror(e) + ")";
            return false;
        }
    }
    return true;
}
}  // namespace

namespace {
// The folder the workbook library writes its temporary files into: the
// system's temporary folder; empty where there is none (the library then
// looks for one itself).
std::string temporaryFolder() {
    std::error_code ec;
    const fs::path folder = fs::temp_directory_path(ec);
    return ec ? std::string() : folder.string();
}

// The file the library writes the package into, by its name: a file in
// memory, or where the system has none, a temporary file beside the target
// under a name of a temporary file of its save, removed at the end.
class PackageFile {
public:
    bool open(const fs::path& target, std::string& error, int* reason) {
        if ((file_ = FS::createMemoryFile(name_))) return true;
        file_ = FS::createNamedTemporary(target, name_, &error, reason);
        named_ = file_ != nullptr;
        return named_;
    }
    ~PackageFile() {
        if (file_) std::fclose(file_);
        std::error_code ignored;
        if (named_) fs::remove(name_, ignored);
    }
    std::FILE* file() const { return file_; }
    const fs::path& name() const { return name_; }
    // Whether it lies beside the target, on the target's disk.
    bool besideTarget() const { return named_; }

private:
    std::FILE* file_ = nullptr;
    fs::path name_;
    bool named_ = false;
};

// The library does not keep the reason why a file of its own could not be
// made or written: the folder of that file is asked again, with a file of
// `bytes` and some room more. The system's error number, 0 when the folder
// takes it now.
int folderReason(const fs::path& folder, uint64_t bytes) {
    return FS::folderRefusal(folder, bytes + (1 << 16));
}

// The system's reason as " (reason)"; nothing without one.
std::string reasonText(int why) {
    return why != 0 ? std::string(" (") + std::strerror(why) + ")" : std::string();
}

// The library writes every part of the package into a temporary file first:
// one that could not be made or written is told with the reason of the
// folder, asked with a file as large as the parts together.
bool temporaryFilesFailed(bool made, const std::string& folder, uint64_t bytes, std::string& error,
                          int* reason) {
#ifdef P_tmpdir
    const fs::path where = folder.empty() ? fs::path(P_tmpdir) : fs::path(folder);
#else
    const fs::path where = folder.empty() ? fs::path(".") : fs::path(folder);
#endif
    const int why = folderReason(where, bytes);
    error = std::string(made ? "cannot write" : "cannot create") + " the workbook's temporary files" +
            reasonText(why) + ": " + where.string();
    if (reason) *reason = why;
    return false;
}

// The library tells a failed write of the package only as a failure of a
// step of its own. Where it wrote the package beside the target and the
// target's folder refuses a file as large as the package had become, the
// failure is told as every save tells it: with the system's reason and the
// file.
bool packageFailed(const PackageFile& package, const fs::path& target, lxw_error failed, std::string& error,
                   int* reason) {
    int why = 0;
    if (package.besideTarget()) {
        std::error_code ec;
        const uintmax_t written = fs::file_size(package.name(), ec);
        why = folderReason(target.parent_path(), ec ? 0 : written);
    }
    error = why != 0 ? "cannot write the file" + reasonText(why) + ": " + target.string()
                     : std::string("the workbook could not be written (") + lxw_strerror(failed) + ")";
    if (reason) *reason = why;
    return false;
}

bool packageWhole(std::FILE* file, std::string& what) {
    const PackageRead read = readPackageBack(file);
    what = read.what;
    errno = read.reason;
    return read.result == PackageRead::Whole;
}
}  // namespace

bool writeWorkbook(const std::vector<SheetLayout>& sheets, const fs::path& target, std::string& error,
                   int* reason) {
    if (reason) *reason = 0;
    // The library writes the package by a file's name and tells a failure of
    // the disk only as a failure of its own step. So it writes the package
    // into memory (a temporary file where the system has no files in memory),
    // and the package is saved from there as every file is: through a
    // temporary file beside the target, a failure told with the system's
    // reason.
    PackageFile package;
    if (!package.open(target, error, reason)) return false;
    std::string scratch = temporaryFolder();
    lxw_workbook_options options{};
    options.tmpdir = scratch.empty() ? nullptr : scratch.data();
    lxw_workbook* book = workbook_new_opt(package.name().string().c_str(), &options);
    if (!book) {
        error = "the workbook could not be started";
        return false;
    }
    const Formats formats(book);
    bool ok = true;
    for (const SheetLayout& sheet : sheets) {
        if (!(ok = writeSheet(book, formats, sheet, error))) break;
    }
    const lxw_error closed = workbook_close(book);
    if (!ok) return false;
    if (closed == LXW_ERROR_CREATING_TMPFILE) return temporaryFilesFailed(false, scratch, 0, error, reason);
    if (closed != LXW_NO_ERROR) return packageFailed(package, target, closed, error, reason);
    // The library takes a part for written whatever became of the writes of
    // its temporary file: a part cut short is one it could not write whole.
    const PackageRead built = readPackageBack(package.file());
    if (built.result == PackageRead::PartCut)
        return temporaryFilesFailed(true, scratch, built.partBytes, error, reason);
    if (built.result != PackageRead::Whole) {
        error = "the workbook could not be read back whole (" + built.what + ")";
        if (reason) *reason = built.reason;
        return false;
    }
    // The file saved takes the place of the user's only once it reads back
    // whole from the disk.
    return FS::writeFileAtomic(
        target, [&package](std::FILE* file) { return FS::copyFileBytes(package.file(), file); }, &error,
        reason, packageWhole);
}
}  // namespace Excel
