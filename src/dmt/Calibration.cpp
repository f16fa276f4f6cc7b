/*
 * Keeps a list of calibrations as four parallel lists, where one index picks out the Delta A,
 * Delta B, date and time of one calibration. The path has to be set before loading or saving,
 * since both work on the stored path. Loading parses the text lines into a separate object and
 * takes over its lists at the end, noting in partialFile_ whether anything was left out. Saving
 * looks at that note before it replaces the file with the whole list. The checks and statistics
 * are worked out from the lists at the time of the call.
 */
#include "dmt/Calibration.h"

#include <algorithm>
#include <cmath>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"

namespace {
// "The file XXX was not read whole when it was opened. It is not written again ..."
constexpr int16_t kMsgFileKept = 6870;

// A text of nothing but spaces and tabs has to return early: find_first_not_of gives npos for it,
// and substr from npos throws.
std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

// A stored Delta: the number rounded to a whole kPa, halves to even; none for
// a text that is no number or a value beyond 16 bits.
std::optional<int16_t> wholeKpa(const std::string& text) {
    // The range is tested after rounding and still in double, so the cast never sees a value
    // outside 16 bits. For example 12.5 gives 12, 13.5 gives 14, and 40000 gives no value.
    const auto value = Global::readNumber(text);
    if (!value) return std::nullopt;
    const double v = std::nearbyint(static_cast<double>(*value));
    if (v < INT16_MIN || v > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(v);
}
}  // namespace

void cls_Calibration::setN(int16_t valN, bool blnPreserve) {
    if (valN <= 0) {
        deltaA_.clear();
        deltaB_.clear();
        date_.clear();
        time_.clear();
        return;
    }
    // The inner call takes the branch above and empties the lists, so the resizes below fill every
    // entry with 0 kPa and empty texts. When entries are preserved, a smaller valN cuts them off
    // at the end.
    if (!blnPreserve) setN(0, false);
    const size_t n = static_cast<size_t>(valN);
    deltaA_.resize(n, 0);
    deltaB_.resize(n, 0);
    date_.resize(n);
    time_.resize(n);
}

bool cls_Calibration::loadCalibrations() {
    std::error_code ec;
    // A new load allows the notice in saveToFile to be shown once more.
    toldKept_ = false;
    if (!std::filesystem::exists(path_, ec)) {
        // With no file there is nothing to protect, so a later save may create it.
        partialFile_.clear();
        setN(0, false);
        return true;
    }
    std::vector<std::string> lines;
    if (!Global::readLines(path_, lines)) {
        // The list is not what the file holds: the file must not be written over.
        partialFile_ = path_;
        DMTGlobal::showError(DMTGlobal::kErrFileAccess,
                             "The calibration file cannot be read: " + path_.string());
        return false;
    }
    // A line without a Delta A and a Delta B that read as numbers would become a
    // calibration of 0 kPa: it is left out, and the file is reported once.
    cls_Calibration fresh;
    int skipped = 0;
    for (const std::string& line : lines) {
        if (trimmed(line).empty()) continue;
        int16_t da = 0, db = 0;
        bool hasA = false, hasB = false, readable = true;
        std::string date, time;
        // A line such as "DeltaA = 12, DeltaB = 45, Date = d, Time = t" is cut at the commas and
        // each piece at its equals sign. Keys may come in any order and letter case, and unknown
        // keys are passed over. If a key is repeated the last value counts.
        for (const std::string& piece : Global::splitText(line, ',')) {
            const std::vector<std::string> parts = Global::splitText(piece, '=');
            const std::string key = upper(trimmed(parts.front()));
            const std::string& value = parts.back();
            if (key == "DELTAA" || key == "DELTAB") {
                const auto v = wholeKpa(value);
                // One unreadable Delta spoils the line for good, even if the same key follows with
                // a number. The 0 put in its place below is therefore never added to the list.
                readable = readable && v.has_value();
                (key == "DELTAA" ? da : db) = v.value_or(0);
                (key == "DELTAA" ? hasA : hasB) = true;
            } else if (key == "DATE") {
                date = trimmed(value);
            } else if (key == "TIME") {
                time = trimmed(value);
            }
        }
        if (readable && hasA && hasB) {
            fresh.addCalibration(da, db, date, time);
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        DMTGlobal::showError(DMTGlobal::kErrTypeMismatch,
                             std::to_string(skipped) + " line(s) of the calibration file " + path_.string() +
                                 " hold no Delta A and Delta B that can be read. They were left out, and the "
                                 "file is not written again unless a change to the calibrations is confirmed.");
    }
    // The path itself is kept rather than a flag, so the protection applies to this file and not
    // to another one set later through setPathFile.
    partialFile_ = skipped > 0 ? path_ : std::filesystem::path();
    // Just the four lists are taken over, because path_ and the notes about the file belong to
    // this object and are not set in fresh.
    deltaA_ = std::move(fresh.deltaA_);
    deltaB_ = std::move(fresh.deltaB_);
    date_ = std::move(fresh.date_);
    time_ = std::move(fresh.time_);
    return true;
}

// The lists must grow together: N() counts deltaA_ alone, and the other lists are read with the
// same index.
void cls_Calibration::addCalibration(int16_t DA, int16_t DB, const std::string& dData,
                                     const std::string& dOra) {
    deltaA_.push_back(DA);
    deltaB_.push_back(DB);
    date_.push_back(dData);
    time_.push_back(dOra);
}

// The index is checked first because erasing outside a vector is undefined. Later entries move
// down by one, so a caller removing several should go from the highest index to the lowest.
bool cls_Calibration::deleteCalibration(int16_t item) {
    if (item < 0 || item >= N()) return false;
    const auto at = static_cast<std::ptrdiff_t>(item);
    deltaA_.erase(deltaA_.begin() + at);
    deltaB_.erase(deltaB_.begin() + at);
    date_.erase(date_.begin() + at);
    time_.erase(time_.begin() + at);
    return true;
}

bool cls_Calibration::saveToFile(const std::string&) const {
    // All three conditions are needed to hold back the write. Once replacement is allowed, the
    // path is changed or the file is gone, the list is written as usual.
    if (!readWhole() && partialFile_ == path_ && FS::fileExists(path_)) {
        if (!toldKept_) Strings::msgBoxStringReplaced(kMsgFileKept, path_.string(), Prompt::Exclamation);
        toldKept_ = true;
        return true;
    }
    std::string text;
    for (size_t i = 0; i < deltaA_.size(); ++i) {
        // The key names, commas and equals signs are what loadCalibrations splits on, so both must
        // change together. A date or time holding a comma or an equals sign would not come back
        // whole.
        text += "DeltaA = " + std::to_string(deltaA_[i]) + ", DeltaB = " + std::to_string(deltaB_[i]) +
                ", Date = " + date_[i] + ", Time = " + time_[i] + Global::vbCrLf;
    }
    return Global::writeTextFile(text, path_);
}

bool cls_Calibration::checkStandards(const std::vector<int16_t>& values, int16_t lo, int16_t hi) {
    if (values.empty()) return false;
    for (int16_t v : values) {
        if (v < lo || v > hi) return false;
    }
    // The extremes are reliable here because the loop has already kept the values within lo and
    // hi. For Delta A the range 5 to 30 already limits the spread to 25; for Delta B the test
    // matters, as 10 and 40 are both in range but differ by 30.
    return maxOfList(values) - minOfList(values) <= 25;
}

bool cls_Calibration::checkDeltaAStandards() const { return checkStandards(deltaA_, 5, 30); }
bool cls_Calibration::checkDeltaBStandards() const { return checkStandards(deltaB_, 5, 80); }

int16_t cls_Calibration::minOfList(const std::vector<int16_t>& values) {
    int16_t m = 10000;
    for (int16_t v : values) m = std::min(m, v);
    return m;
}

int16_t cls_Calibration::maxOfList(const std::vector<int16_t>& values) {
    int16_t m = 0;
    for (int16_t v : values) m = std::max(m, v);
    return m;
}

int16_t cls_Calibration::minDeltaA() const { return minOfList(deltaA_); }
int16_t cls_Calibration::maxDeltaA() const { return maxOfList(deltaA_); }
int16_t cls_Calibration::minDeltaB() const { return minOfList(deltaB_); }
int16_t cls_Calibration::maxDeltaB() const { return maxOfList(deltaB_); }

std::optional<int16_t> cls_Calibration::averageCalibration(const std::string& deltaType) const {
    if (deltaType != "DA" && deltaType != "DB") {
        Global::msgBox("Error in calibration selection", Prompt::OkOnly);
        return std::nullopt;
    }
    const std::vector<int16_t>& values = deltaType == "DA" ? deltaA_ : deltaB_;
    if (values.empty()) return std::nullopt;
    // A 32-bit sum of 16-bit values overflows from 65538 calibrations on.
    int64_t sum = 0;
    for (int16_t v : values) sum += v;
    // The limit applies to the sum, not to the mean: 1100 values of 30 add up to 33000 and give no
    // value.
    if (sum < INT16_MIN || sum > INT16_MAX) return std::nullopt;
    // Floor goes down for negative means too, where integer division would go towards zero: -3 and
    // -4 average -3.5 and give -4, while 12 and 13 give 12.
    return static_cast<int16_t>(std::floor(static_cast<double>(sum) / static_cast<double>(values.size())));
}
