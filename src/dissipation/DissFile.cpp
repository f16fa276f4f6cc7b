// The dissipation file: "DISSIP2002", the header lines KEY = value of the values
// that are set, then one line "T =  0.25, A =  412" per reading. Windows-1252,
// CR LF, numbers with "." whatever the machine's locale.
#include <algorithm>
#include <cctype>

#include "base/DMTGlobal.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"
#include "dissipation/cls_DissTEST.h"

namespace {
constexpr const char* kFileTag = "DISSIP2002";

bool isBlankText(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// A header text on one line: a line break or a tab inside it would start a new
// header key or reading line when the file is read back.
std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
    return text;
}

std::string skipLeadingBlanks(const std::string& text) {
    const size_t b = text.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : text.substr(b);
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

struct Item {
    std::string key;
    std::string value;
};

// KEY = value. A value in double quotes runs to the last quote of the item, so
// a text holding commas or quotes reads back whole; without a closing quote it
// runs to the end of the item. An item without "=" has an empty key and is
// all value.
Item splitItem(const std::string& item) {
    const size_t eq = item.find('=');
    if (eq == std::string::npos) return {{}, item};
    Item out;
    out.key = item.substr(0, eq);
    const size_t b = out.key.find_first_not_of(' ');
    out.key =
        b == std::string::npos ? std::string() : out.key.substr(b, out.key.find_last_not_of(' ') - b + 1);
    const std::string rest = skipLeadingBlanks(item.substr(eq + 1));
    if (!rest.empty() && rest[0] == '"') {
        const size_t close = rest.rfind('"');
        out.value = close == 0 ? rest.substr(1) : rest.substr(1, close - 1);
    } else {
        out.value = rest;
    }
    return out;
}

void fileError(int number, const std::string& why, const std::filesystem::path& path, size_t line) {
    DMTGlobal::showError(
        number, why + " (line " + std::to_string(line) + " of the dissipation file " + path.string() + ")");
}
}  // namespace

std::vector<std::string> cls_DissTEST::headerLines(bool tabular) const {
    std::vector<std::string> lines;
    auto quoted = [&](const char* key, const std::string& value) {
        const std::string single = oneLine(value);
        if (!isBlankText(single)) lines.push_back(std::string(key) + " = \"" + single + "\"");
    };
    // The start date and time are written bare, as every file has them; a text
    // that bare would not read back whole (the reader skips the blanks after
    // "=" and takes a leading quote for an opening one) goes between quotes.
    auto plain = [&](const char* key, const std::string& value) {
        const std::string single = oneLine(value);
        if (isBlankText(single)) return;
        const bool bare = single.front() != ' ' && single.front() != '"';
        lines.push_back(std::string(key) + " = " + (bare ? single : "\"" + single + "\""));
    };
    auto number = [&](const char* key, float value, bool written, const char* unit) {
        if (written)
            lines.push_back(std::string(key) + " = " + Global::formatNumber(value) + (tabular ? unit : ""));
    };
    quoted("FIRM", Firm);
    quoted("CUSTOMER", Customer);
    quoted("JOB", Job);
    quoted("SITE", Site);
    quoted("REMARK", Remark);
    quoted("DATE", Data);
    quoted("TESTNAME", TstName);
    number("ZD", zd_, zd_ > 0, " m");
    number("ZM", Zm, Zm > 0, " kPa");
    number("DELTAA", DeltaA, DeltaA > 0, " kPa");
    number("DELTAB", DeltaB, DeltaB > 0, " kPa");
    number("BFINAL", BFinal, BFinal > 0, " kPa");
    number("U0", U0, U0 != 0, " kPa");
    number("ID", Id, Id > 0, "");
    number("OCR", OCR, OCR > 0, "");
    number(tabular ? "Mh" : "MH", Mh, Mh > 0, " MPa");
    if (!tabular) {
        plain("STARTDATE", startDate);
        plain("STARTTIME", startTime);
    }
    return lines;
}

std::string cls_DissTEST::strDisFile() const {
    std::string text = kFileTag;
    for (const auto& line : headerLines(false)) text += Global::vbCrLf + line;
    for (size_t i = 0; i < t_.size(); ++i) {
        text += std::string(Global::vbCrLf) +
                "T =" + Global::padLeft(Global::formatNumber(t_[i], kTimeFormat), 6) + ", " +
                "A =" + Global::padLeft(std::to_string(a_[i]), 5);
    }
    return text;
}

bool cls_DissTEST::saveFile() const { return Global::writeTextFile(strDisFile(), filename); }

DissFileStatus cls_DissTEST::parseFile(const std::filesystem::path& fileAndPath) {
    std::vector<std::string> lines;
    if (!Global::readLines(fileAndPath, lines)) {
        std::error_code ec;
        const bool exists = std::filesystem::exists(fileAndPath, ec);
        DMTGlobal::showError(
            exists ? DMTGlobal::kErrPathAccess : DMTGlobal::kErrFileNotFound,
            (exists ? "Cannot read the dissipation file " : "File not found: ") + fileAndPath.string());
        return DissFileStatus::ReadError;
    }
    const auto first = lines.empty() ? std::string() : skipLeadingBlanks(lines[0]);
    if (first.substr(0, first.find_last_not_of(' ') + 1) != kFileTag) {
        Global::msgBox("File not valid", Prompt::Critical, "Error");
        return DissFileStatus::NotValid;
    }

    // Everything goes into a copy first: only a file read whole changes the record.
    cls_DissTEST read = *this;
    read.filename = fileAndPath;
    size_t k = 1;
    for (; k < lines.size(); ++k) {
        const Item item = splitItem(skipLeadingBlanks(lines[k]));
        if (item.key == "T") break;
        const std::string key = upper(item.key);
        if (key == "FIRM")
            read.Firm = item.value;
        else if (key == "CUSTOMER")
            read.Customer = item.value;
        else if (key == "JOB")
            read.Job = item.value;
        else if (key == "SITE")
            read.Site = item.value;
        else if (key == "REMARK")
            read.Remark = item.value;
        else if (key == "DATE")
            read.Data = item.value;
        else if (key == "TESTNAME")
            read.TstName = item.value;
        else if (key == "ZD")
            read.inputZd(item.value);
        else if (key == "ZM")
            read.Zm = Global::parseNumber(item.value);
        else if (key == "U0")
            read.U0 = Global::parseNumber(item.value);
        else if (key == "ID")
            read.Id = Global::parseNumber(item.value);
        else if (key == "OCR")
            read.OCR = Global::parseNumber(item.value);
        else if (key == "MH")
            read.Mh = Global::parseNumber(item.value);
        else if (key == "STARTDATE")
            read.startDate = item.value;
        else if (key == "STARTTIME")
            read.startTime = item.value;
        else if (key == "BFINAL") {
            // Files written under a locale with a decimal comma hold BFINAL that way.
            std::string value = item.value;
            std::replace(value.begin(), value.end(), ',', '.');
            read.BFinal = Global::parseNumber(value);
        } else if (key == "DELTAA" || key == "DELTAB") {
            const auto delta = Global::parseWholeNumber(item.value);
            if (!delta) {
                fileError(DMTGlobal::kErrTypeMismatch, key + " is not a whole number of kPa", fileAndPath,
                          k + 1);
                return DissFileStatus::ReadError;
            }
            (key == "DELTAA" ? read.DeltaA : read.DeltaB) = *delta;
        }
    }
    if (k >= lines.size()) {
        *this = std::move(read);
        return DissFileStatus::NoReadings;
    }

    std::vector<float> times;
    std::vector<int16_t> values;
    for (; k < lines.size(); ++k) {
        if (isBlankText(lines[k])) continue;
        const std::string& line = lines[k];
        const size_t comma = line.find(',');
        if (comma == std::string::npos) {
            fileError(DMTGlobal::kErrInputPastEnd, "A reading without its A value", fileAndPath, k + 1);
            return DissFileStatus::ReadError;
        }
        const size_t next = line.find(',', comma + 1);
        const Item time = splitItem(skipLeadingBlanks(line.substr(0, comma)));
        const Item reading = splitItem(skipLeadingBlanks(
            line.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1)));
        const auto a = Global::parseWholeNumber(reading.value);
        if (!a) {
            fileError(DMTGlobal::kErrTypeMismatch, "The A reading is not a whole number of kPa", fileAndPath,
                      k + 1);
            return DissFileStatus::ReadError;
        }
        times.push_back(Global::parseNumber(time.value));
        values.push_back(*a);
    }
    read.setDissData(times, values);
    *this = std::move(read);
    return DissFileStatus::Loaded;
}
