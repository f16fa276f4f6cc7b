// Trace files of the other acquisition unit: a tagged text whose values sit at
// fixed lines, either between ">" and "<" or in double quotes after an
// attribute name. The tags themselves are not compared.
#include <algorithm>
#include <cmath>
#include <optional>

#include "base/DMTGlobal.h"
#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "seismic/SeismicNumbers.h"
#include "seismic/Seismogram.h"
#include "seismic/TraceFileSize.h"

namespace {
// The text after the first ">" up to the next "<".
std::optional<std::string> tagValue(const std::string& line) {
    const size_t open = line.find('>');
    if (open == std::string::npos) return std::nullopt;
    const size_t close = line.find('<', open + 1);
    if (close == std::string::npos) return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}

// The double-quoted text after `from`.
std::optional<std::string> quotedFrom(const std::string& line, size_t from) {
    const size_t open = line.find('"', from);
    if (open == std::string::npos) return std::nullopt;
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}

// The quoted value after an attribute text such as "S1=".
std::optional<std::string> attribute(const std::string& line, const std::string& name) {
    const size_t at = line.find(name);
    if (at == std::string::npos) return std::nullopt;
    return quotedFrom(line, at + name.size());
}

std::optional<double> number(const std::optional<std::string>& text) {
    return text ? Seismic::strictNumber(*text) : std::nullopt;
}

std::optional<int16_t> whole(const std::optional<std::string>& text) {
    const auto v = number(text);
    return v ? Seismic::toInt16(*v) : std::nullopt;
}

// Lines 1 to 14 are the header, the samples follow one a line. Room for a
// header far longer than the unit writes, for sample lines with more than
// their two values, and for the closing tags.
constexpr int kHeaderLines = 14;
constexpr int kSampleCountLine = 12;
constexpr Seismic::TraceFileRoom kRoom{64 * 1024, 256, 16 * 1024};
// "The file XXX is not read: it holds YYY bytes ..."
constexpr Seismic::RefusalTexts kTooLarge{7402, 7403};

std::optional<Seismic::FoundHeader> headerOf(const std::string& head, bool wholeFile) {
    const std::vector<Seismic::RawLine> lines = Seismic::rawLines(head, wholeFile);
    if (lines.size() < kHeaderLines) return std::nullopt;
    Seismic::FoundHeader header;
    header.bytes = lines[kHeaderLines - 1].end;
    // A count that is no count is the reader's to report.
    const std::string counted = Seismic::trimBlanks(std::string(lines[kSampleCountLine - 1].text));
    if (const auto n = whole(tagValue(counted))) header.samples = *n;
    return header;
}
}  // namespace

uint64_t cls_SEISMOGRAM::largestTraceFileBytes() { return kRoom.largest(); }

int16_t cls_SEISMOGRAM::loadFileZELKPro(const std::filesystem::path& dirFileName) {
    // Its size is checked against the sample count of its header before the
    // rest of the file is read.
    const Seismic::SizedRead file = Seismic::readSizedFile(dirFileName, kRoom, headerOf, kTooLarge);
    const auto read = Seismic::linesOf(file, dirFileName);
    if (!read) return 1;
    const std::vector<std::string>& lines = *read;
    const auto fail = [&](int line) {
        DMTGlobal::showError(
            DMTGlobal::kErrTypeMismatch,
            "Unreadable trace file line " + std::to_string(line) + " (" + dirFileName.string() + ")");
        return int16_t{1};
    };
    // Line k, counted from 1; lines from 8 on are taken without their blanks.
    const auto line = [&](int k) -> std::optional<std::string> {
        if (k > static_cast<int>(lines.size())) return std::nullopt;
        const std::string& text = lines[static_cast<size_t>(k - 1)];
        return k >= 8 ? Seismic::trimBlanks(text) : text;
    };

    const auto l6 = line(6);
    const auto hammer = number(l6 ? tagValue(*l6) : std::nullopt);
    if (!hammer) return fail(6);
    sngDHammer = static_cast<float>(*hammer);

    // Line 7: year-month-day "T" time "." fraction.
    const auto l7 = line(7);
    if (!l7) return fail(7);
    const size_t open = l7->find('>');
    const size_t tee = open == std::string::npos ? std::string::npos : l7->find('T', open + 1);
    const size_t dot = tee == std::string::npos ? std::string::npos : l7->find('.', tee + 1);
    if (dot == std::string::npos) return fail(7);
    const std::vector<std::string> date =
        Global::splitText(Seismic::trimBlanks(l7->substr(open + 1, tee - open - 1)), '-');
    if (date.size() < 3) return fail(7);
    Data_ = date[2] + " " + date[1] + " " + date[0];
    strTime = Seismic::trimBlanks(l7->substr(tee + 1, dot - tee - 1));

    // Line 8: attribute pairs name="value" as words 2 to 5.
    const auto l8 = line(8);
    if (!l8) return fail(8);
    const std::vector<std::string> words = Global::splitText(*l8, ' ');
    int16_t ids[4] = {};
    for (size_t w = 1; w <= 4; ++w) {
        if (w >= words.size()) return fail(8);
        const size_t eq = words[w].find('=');
        if (eq == std::string::npos) return fail(8);
        std::string value = words[w].substr(eq + 1);
        std::erase(value, '"');
        const auto id = whole(value);
        if (!id) return fail(8);
        ids[w - 1] = *id;
    }
    lngHardUp = ids[0];
    intSoftUp = ids[1];
    lngHardDown = ids[2];
    intSoftDown = ids[3];

    // Line 9: the trigger.
    const auto l9 = line(9);
    if (!l9) return fail(9);
    if (l9->find("ExternalTrigger") != std::string::npos) {
        const auto delay = whole(quotedFrom(*l9, 0));
        if (!delay) return fail(9);
        intTypeTrig = 1;
        TrigDelay_ = *delay;
    } else if (l9->find("AutomaticTrigger") != std::string::npos) {
        const auto loop = quotedFrom(*l9, 0);
        const auto loopValue = whole(loop);
        if (!loopValue) return fail(9);
        const size_t afterFirst = l9->find('"', l9->find('"') + 1) + 1;
        const auto sensitivity = whole(quotedFrom(*l9, afterFirst));
        if (!sensitivity) return fail(9);
        intTypeTrig = 0;
        LoopS_ = *loopValue;
        intSensTrig = *sensitivity;
    } else if (l9->find("Immediate") != std::string::npos) {
        intTypeTrig = 2;
    }

    const auto l10 = line(10);
    const auto gain = number(l10 ? tagValue(*l10) : std::nullopt);
    if (!gain) return fail(10);
    Gain_ = std::max(1.0f, static_cast<float>(*gain));  // as every reader of the program takes it

    const auto l11 = line(11);
    const auto tcamp = number(l11 ? tagValue(*l11) : std::nullopt);
    // Every later stage divides by the sampling interval.
    if (!tcamp || !(*tcamp > 0) || !std::isfinite(static_cast<float>(*tcamp))) return fail(11);
    if (!sampleTimeFitsFile(static_cast<float>(*tcamp))) {
        DMTGlobal::showError(DMTGlobal::kErrOverflow,
                             "The sample time of " + Global::formatNumber(static_cast<float>(*tcamp)) +
                                 " us cannot be stored: a seismogram file holds whole microseconds from 1 (" +
                                 dirFileName.string() + ")");
        return 1;
    }
    sngTcamp_ = static_cast<float>(*tcamp);

    const auto l12 = line(12);
    const auto n = whole(l12 ? tagValue(*l12) : std::nullopt);
    if (!n || !intN(*n)) return fail(12);

    const auto l13 = line(13);
    const auto z1 = number(l13 ? attribute(*l13, "ZSensor=") : std::nullopt);
    if (!z1) return fail(13);
    const auto l14 = line(14);
    const auto z2 = number(l14 ? attribute(*l14, "ZSensor=") : std::nullopt);
    const auto delay = number(l14 ? attribute(*l14, "DelaySample=") : std::nullopt);
    if (!z2 || !delay) return fail(14);
    sngDelayCh2 = static_cast<float>(*delay);
    const float f1 = static_cast<float>(*z1), f2 = static_cast<float>(*z2);
    Z_ = (f1 + f2) / 2;
    sngDZG = f2 - f1;

    // The samples go straight into the raw channels: the statistics wait for
    // prepareForEvalv.
    for (int k = 0; k < intN_; ++k) {
        const auto text = line(15 + k);
        const auto s1 = number(text ? attribute(*text, "S1=") : std::nullopt);
        const auto s2 = number(text ? attribute(*text, "S2=") : std::nullopt);
        if (!s1 || !s2) return fail(15 + k);
        vG1r_[static_cast<size_t>(k)] = static_cast<float>(*s1);
        vG2r_[static_cast<size_t>(k)] = static_cast<float>(*s2);
    }
    return 0;
}
