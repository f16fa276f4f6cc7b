// The seismogram file n.zlk: labelled header lines ("label = value"), an empty
// line, then one line per sample with the two raw channels.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/DMTGlobal.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextCodec.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"
#include "seismic/SeismicNumbers.h"
#include "seismic/Seismogram.h"
#include "seismic/TraceFileSize.h"

namespace {
constexpr const char* kSeparator = " = ";

// A line break inside a free text would end the header line early and leave
// the blow unreadable: breaks are written as blanks.
std::string singleLine(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The fields of one line as a sequential-input reader sees them: the line cut
// at every comma, each piece without its leading blanks.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        std::string piece =
            line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        piece.erase(0, piece.find_first_not_of(" \t") == std::string::npos ? piece.size()
                                                                           : piece.find_first_not_of(" \t"));
        fields.push_back(piece);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

std::string notFound(const std::filesystem::path& path) { return "File not found: " + path.string(); }

// A seismogram file holds its header (notes and all) in far less than 64 KB,
// and a sample line in less than 128 bytes (two values of up to 40 characters
// each, as the widest a writer of the values gives them); a few blank lines
// may end it.
constexpr Seismic::TraceFileRoom kRoom{64 * 1024, 128, 4096};
// "The file XXX is not read: it holds YYY bytes ..."
constexpr Seismic::RefusalTexts kTooLarge{7400, 7401};

// The header in a file's first bytes: up to its first whole line without "=";
// its sample count from its last "NSamples" line, or `previous` without one.
std::optional<Seismic::FoundHeader> headerOf(const std::string& head, bool whole, int16_t previous) {
    Seismic::FoundHeader header;
    header.samples = previous;
    for (const Seismic::RawLine& line : Seismic::rawLines(head, whole)) {
        const size_t eq = line.text.find('=');
        if (eq == std::string_view::npos) {
            header.bytes = line.end;
            return header;
        }
        if (Seismic::trimBlanks(std::string(line.text.substr(0, eq))) == "NSamples") {
            const auto n = Seismic::wholeNumber(Seismic::trimBlanks(std::string(line.text.substr(eq + 1))));
            // A count that is no count is the reader's to report.
            header.samples = n ? std::optional<int32_t>(*n) : std::nullopt;
        }
    }
    return std::nullopt;
}

// The text of a raw sample with the pattern "0.###": a whole count (what the
// units record) directly, any other value through the formatter.
std::string sampleText(float v) {
    if (v >= 1 && v < 100000 && v == std::floor(v)) return std::to_string(static_cast<int32_t>(v));
    return Global::formatNumber(v, "0.###");
}

// "a", blanks up to 5 characters, 3 blanks, "b", blanks up to 5 characters.
std::string sampleLine(float g1, float g2) {
    std::string line = sampleText(g1);
    if (line.size() < 5) line.append(5 - line.size(), ' ');
    line += "   ";
    const std::string second = sampleText(g2);
    line += second;
    if (second.size() < 5) line.append(5 - second.size(), ' ');
    return line;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A plain number "-ddd" or "-ddd.ddd" (sign optional) at text[i]; its end, or
// npos when the text there is not one.
size_t plainNumberEnd(const std::string& text, size_t i) {
    if (i < text.size() && text[i] == '-') ++i;
    const size_t digits = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == digits) return std::string::npos;
    if (i < text.size() && text[i] == '.') {
        const size_t decimals = ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == decimals) return std::string::npos;
    }
    return i;
}

// The sample line of two plain numbers as the store writes it: blanks, the
// first number, at least one space, blanks, the second number, blanks. The
// values are those the general reading gives for it; false for any other
// line, which the general reading then takes.
bool readPlainSampleLine(const std::string& line, double& g1, double& g2) {
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    const size_t a = i, aEnd = plainNumberEnd(line, a);
    if (aEnd == std::string::npos || aEnd >= line.size() || line[aEnd] != ' ') return false;
    i = aEnd;
    while (i < line.size() && isBlank(line[i])) ++i;
    const size_t b = i, bEnd = plainNumberEnd(line, b);
    if (bEnd == std::string::npos) return false;
    for (i = bEnd; i < line.size(); ++i)
        if (!isBlank(line[i])) return false;
    const auto x = std::from_chars(line.data() + a, line.data() + aEnd, g1);
    const auto y = std::from_chars(line.data() + b, line.data() + bEnd, g2);
    return x.ec == std::errc() && y.ec == std::errc() && x.ptr == line.data() + aEnd &&
           y.ptr == line.data() + bEnd && std::isfinite(g1) && std::isfinite(g2);
}
}  // namespace

std::string cls_SEISMOGRAM::headerLabel(int16_t index) {
    static const char* const labels[] = {"Z [m]",
                                         "Sample Time [us]",
                                         "NSamples",
                                         "Gain",
                                         "Trigger Type",
                                         "Autotrigger",
                                         "Loop Samples",
                                         "Trigger Sensibility",
                                         "External",
                                         "Trigger Delay",
                                         "Immediate",
                                         "Date",
                                         "Hour",
                                         "Device Type",
                                         "Notes",
                                         "Zcenter",
                                         "DistG1G2 [m]",
                                         "DistHammer [m]",
                                         "Wave Type",
                                         "Firmware",
                                         "Vs",
                                         "Vp",
                                         "Noise",
                                         "Hardware",
                                         "Delay Sample G2 [us]"};
    if (index < 0 || index > 24) return {};
    return labels[index];
}

// ---- Writing ----

bool cls_SEISMOGRAM::sampleTimeFitsFile(float microseconds) {
    return Global::parseNumber(Global::formatNumber(microseconds, "0")) >= 1;
}

std::vector<std::string> cls_SEISMOGRAM::headerLines() const {
    const auto line = [](int16_t label, const std::string& value) {
        return headerLabel(label) + kSeparator + value;
    };
    std::vector<std::string> lines;
    lines.push_back(line(0, Global::formatNumber(Z_, "0.00#")));
    lines.push_back(line(18, strWaveType()));
    lines.push_back(line(16, Global::formatNumber(sngDZG, "0.00#")));
    lines.push_back(line(17, Global::formatNumber(sngDHammer, "0.00")));
    lines.push_back(line(1, Global::formatNumber(sngTcamp_, "0") + " "));
    if (sngDelayCh2 != 0) lines.push_back(line(24, Global::formatNumber(sngDelayCh2, "0") + " "));
    lines.push_back(line(2, std::to_string(intN_)));
    // Written as the reader takes it (at least 1), so one value survives a save.
    lines.push_back(line(3, Global::formatNumber(std::max(1.0f, Gain_), "0")));
    switch (intTypeTrig) {
        case 0:
            lines.push_back(line(4, headerLabel(5)));
            lines.push_back(line(6, std::to_string(LoopS_)));
            lines.push_back(line(7, std::to_string(intSensTrig)));
            break;
        case 1:
            lines.push_back(line(4, headerLabel(8)));
            lines.push_back(line(9, std::to_string(TrigDelay_)));
            break;
        case 2:
            lines.push_back(line(4, headerLabel(10)));
            break;
        default:
            lines.push_back(line(4, ""));
            break;
    }
    lines.push_back(line(11, singleLine(Data_)));
    lines.push_back(line(12, singleLine(strTime)));
    lines.push_back(line(19, std::to_string(intSoftUp) + " - " + std::to_string(intSoftDown)));
    lines.push_back(line(23, std::to_string(lngHardUp) + " - " + std::to_string(lngHardDown)));
    if (!strNotes.empty()) lines.push_back(line(14, singleLine(strNotes)));
    lines.emplace_back();
    return lines;
}

int16_t cls_SEISMOGRAM::saveFile(const std::filesystem::path& dirFileName) const {
    if (isIncomplete()) {
        Global::msgBox(Global::replaceAll(Strings::getString(6703), "XXX", incompleteFile_.string()),
                       Prompt::Exclamation);
        return 1;
    }
    // A sample time read from a file (or a trace) that the whole microseconds
    // of this file would turn into 0. A record that never had one (an empty
    // stack) is written as before.
    if (sngTcamp_ > 0 && !sampleTimeFitsFile(sngTcamp_)) {
        DMTGlobal::showError(DMTGlobal::kErrOverflow,
                             "The sample time of " + Global::formatNumber(sngTcamp_) +
                                 " us cannot be stored: a seismogram file holds whole microseconds from 1 (" +
                                 dirFileName.string() + ")");
        return 1;
    }
    const size_t n = static_cast<size_t>(std::max<int16_t>(intN_, 0));
    if (vG1r_.size() < n || vG2r_.size() < n) {
        DMTGlobal::showError(DMTGlobal::kErrSubscript, "Subscript out of range");
        return 1;
    }
    std::vector<std::string> lines = headerLines();
    lines.reserve(lines.size() + n);
    for (size_t i = 0; i < n; ++i) lines.push_back(sampleLine(vG1r_[i], vG2r_[i]));
    // The writer replaces the file only once the whole text is on disk, and
    // reports a failure: a blow is never believed stored when it is not.
    return Global::writeLines(lines, dirFileName) ? 0 : 1;
}

bool cls_SEISMOGRAM::saveFileFiltered(const std::filesystem::path& dirFileName) const {
    std::vector<std::string> lines = headerLines();
    const size_t n = std::min(vG1f_.size(), vG2f_.size());
    if (vG1f_.size() != vG2f_.size()) {
        DMTGlobal::showError(DMTGlobal::kErrSubscript, "Subscript out of range");
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        lines.push_back(Global::padRight(Global::formatNumber(vG1f_[i], "0.0000"), 8) + "   " +
                        Global::padRight(Global::formatNumber(vG2f_[i], "0.0000"), 8));
    }
    return Global::writeLines(lines, dirFileName);
}

// ---- Reading ----

bool cls_SEISMOGRAM::parseHeaderLine(const std::string& key, const std::string& value, std::string& error) {
    const auto whole = [&](int16_t& target) {
        const auto v = Seismic::wholeNumber(value);
        if (!v) {
            error = "Type mismatch: " + key + " = " + value;
            return false;
        }
        target = *v;
        return true;
    };
    const auto ids = [&](int16_t& first, int16_t& second) {
        // The ids are written around " - "; where that separator stands, a
        // negative first id keeps its sign. Otherwise the first "-" divides them.
        const size_t spaced = value.find(" - ");
        const size_t p = spaced != std::string::npos ? spaced + 1 : value.find('-');
        const auto a = p == std::string::npos ? std::nullopt : Seismic::wholeNumber(value.substr(0, p));
        const auto b = p == std::string::npos ? std::nullopt : Seismic::wholeNumber(value.substr(p + 1));
        if (!a || !b) {
            error = "Type mismatch: " + key + " = " + value;
            return false;
        }
        first = *a;
        second = *b;
        return true;
    };

    if (key == "Z [m]" || key == "Zcenter") {
        Z_ = Global::parseNumber(value);
    } else if (key == "Sample Time [us]") {
        sngTcamp_ = Global::parseNumber(value);
    } else if (key == "NSamples") {
        int16_t n = 0;
        if (!whole(n)) return false;
        if (!intN(n)) {
            error = "Invalid number of samples: " + value;
            return false;
        }
    } else if (key == "Gain") {
        const auto g = Seismic::strictNumber(value);
        if (!g) {
            error = "Type mismatch: " + key + " = " + value;
            return false;
        }
        Gain_ = std::max(1.0f, static_cast<float>(*g));
    } else if (key == "Trigger Type") {
        if (value == headerLabel(5))
            intTypeTrig = 0;
        else if (value == headerLabel(8))
            intTypeTrig = 1;
        else if (value == headerLabel(10))
            intTypeTrig = 2;
    } else if (key == "Loop Samples") {
        return whole(LoopS_);
    } else if (key == "Trigger Sensibility") {
        return whole(intSensTrig);
    } else if (key == "Trigger Delay") {
        return whole(TrigDelay_);
    } else if (key == "Date") {
        Data_ = value;
    } else if (key == "Hour") {
        strTime = value;
    } else if (key == "Device Type") {
        if (!whole(intDeviceType)) return false;
        intSoftUp = intSoftDown = lngHardUp = lngHardDown = 0;
    } else if (key == "Notes") {
        strNotes = value;
    } else if (key == "DistG1G2 [m]") {
        sngDZG = Global::parseNumber(value);
    } else if (key == "DistHammer [m]") {
        sngDHammer = Global::parseNumber(value);
    } else if (key == "Wave Type") {
        setWaveTypeFromText(value);
    } else if (key == "Firmware") {
        return ids(intSoftUp, intSoftDown);
    } else if (key == "Hardware") {
        return ids(lngHardUp, lngHardDown);
    } else if (key == "Delay Sample G2 [us]") {
        sngDelayCh2 = Global::parseNumber(value);
    }
    return true;
}

bool cls_SEISMOGRAM::readHeader(const std::vector<std::string>& lines, size_t& next, std::string& error) {
    for (;;) {
        if (next >= lines.size()) {
            error = "Input past end of file";
            return false;
        }
        const std::string& line = lines[next++];
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return true;
        if (!parseHeaderLine(Seismic::trimBlanks(line.substr(0, eq)),
                             Seismic::trimBlanks(line.substr(eq + 1)), error))
            return false;
    }
}

// Values the processing divides by or sizes arrays with.
bool cls_SEISMOGRAM::checkHeaderValues(std::string& error) const {
    if (!(sngTcamp_ > 0) || !std::isfinite(sngTcamp_)) {
        error = "Invalid sample time: " + Global::formatNumber(sngTcamp_);
        return false;
    }
    if (intN_ < 1) {
        error = "Invalid number of samples: " + std::to_string(intN_);
        return false;
    }
    return true;
}

uint64_t cls_SEISMOGRAM::largestFileBytes(int32_t samples, uint64_t headerBytes) {
    return kRoom.largest(samples, headerBytes);
}

uint64_t cls_SEISMOGRAM::largestFileBytes() { return kRoom.largest(); }

bool cls_SEISMOGRAM::loadHeaderSeismogram(const std::filesystem::path& dirFileName) {
    // Only the header is read: the samples after it are most of the file.
    const Seismic::SizedRead file = Seismic::readFileHeader(
        dirFileName, kRoom,
        [this](const std::string& head, bool whole) { return headerOf(head, whole, intN_); }, kTooLarge);
    const auto read = Seismic::linesOf(file, dirFileName);
    if (!read) return false;
    const std::vector<std::string>& lines = *read;
    size_t next = 0;
    std::string error;
    if (!readHeader(lines, next, error) || !checkHeaderValues(error)) {
        DMTGlobal::showError(DMTGlobal::kErrBadText, error + " (" + dirFileName.string() + ")");
        return false;
    }
    Gain_ = std::max(1.0f, Gain_);  // also without a "Gain" line
    return true;
}

int16_t cls_SEISMOGRAM::loadFile(const std::filesystem::path& dirFileName) {
    // Its size is checked against what its header promises before the rest
    // of the file is read.
    const Seismic::SizedRead file = Seismic::readSizedFile(
        dirFileName, kRoom,
        [this](const std::string& head, bool whole) { return headerOf(head, whole, intN_); }, kTooLarge);
    const auto read = Seismic::linesOf(file, dirFileName);
    if (!read) return 1;
    const std::vector<std::string>& lines = *read;
    const auto fail = [&](const std::string& error) {
        DMTGlobal::showError(DMTGlobal::kErrBadText, error + " (" + dirFileName.string() + ")");
        return int16_t{1};
    };
    size_t next = 0;
    std::string error;
    if (!readHeader(lines, next, error) || !checkHeaderValues(error)) return fail(error);
    Gain_ = std::max(1.0f, Gain_);  // also without a "Gain" line

    resetTraceStatistics();
    incompleteFile_.clear();
    vG1r_.assign(static_cast<size_t>(intN_), 0.0f);
    vG2r_.assign(static_cast<size_t>(intN_), 0.0f);
    int k = 0;
    for (; next < lines.size(); ++next) {
        double plain1 = 0, plain2 = 0;
        if (readPlainSampleLine(lines[next], plain1, plain2)) {
            if (k >= intN_) return fail("More sample lines than NSamples");
            storeG1(plain1, static_cast<int16_t>(k));
            storeG2(plain2, static_cast<int16_t>(k));
            ++k;
            continue;
        }
        for (const std::string& field : fieldsOf(lines[next])) {
            if (field.empty()) continue;
            const size_t p = field.find(' ');
            if (p == std::string::npos) return fail("Type mismatch: sample line " + field);
            const auto g1 = Seismic::strictNumber(field.substr(0, p + 1));
            const auto g2 = Seismic::strictNumber(field.substr(p));
            if (!g1 || !g2) return fail("Type mismatch: sample line " + field);
            if (k >= intN_) return fail("More sample lines than NSamples");
            storeG1(*g1, static_cast<int16_t>(k));
            storeG2(*g2, static_cast<int16_t>(k));
            ++k;
        }
    }
    calcMeansAndVoltage();
    if (k < intN_) {
        incompleteFile_ = dirFileName;
        DMTGlobal::showError(DMTGlobal::kErrInputPastEnd,
                             "Input past end of file: the seismogram file " + dirFileName.string() +
                                 " holds " + std::to_string(k) + " of its " + std::to_string(intN_) +
                                 " samples. It is incomplete: the missing samples read as 0.");
    }
    return 0;
}

float cls_SEISMOGRAM::loadZ(const std::filesystem::path& dirFileName) {
    // Only the header is read: the samples after it are most of the file. A
    // file refused here is told by its reader, when it is read.
    const Seismic::SizedRead file = Seismic::readFileHeader(
        dirFileName, kRoom, [](const std::string& head, bool whole) { return headerOf(head, whole, 0); },
        kTooLarge);
    if (file.outcome == Seismic::SizedRead::Outcome::Unreadable) {
        DMTGlobal::showError(DMTGlobal::kErrFileNotFound, notFound(dirFileName));
        return 0;
    }
    // The header ends at its first line without "=", where the search ends.
    for (const std::string& line : FS::splitLines(TextCodec::fromFileBytes(file.bytes))) {
        for (const std::string& field : fieldsOf(line)) {
            const size_t eq = field.find('=');
            if (eq == std::string::npos) return 0;
            // Both depth labels count, as when the whole file is read, so a
            // folder of such files sorts by depth on import.
            const std::string key = Seismic::trimBlanks(field.substr(0, eq));
            if (key == "Z [m]" || key == "Zcenter")
                return Global::parseNumber(Seismic::trimBlanks(field.substr(eq + 1)));
        }
    }
    return 0;
}
