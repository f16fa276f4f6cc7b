// The DMT test file (DMT_n.dat) and the exchange file ("DMTUNI92").
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/SeismicSetup.h"
#include "base/Strings.h"
#include "base/TextFile.h"
#include "dmt/DmtTest.h"
#include "dmt/FieldReader.h"

namespace {
// What went wrong while reading: a DMTGlobal error number and its text. The path of the file is
// added only when the failure is reported.
struct FileError {
    int number = 0;
    std::string description;
};

// A value rounded to `decimals` places (halves to even) in its shortest text.
std::string rounded(double x, int decimals) {
    return Global::shortestText(static_cast<float>(Rounding::toDecimals(x, decimals)));
}

// The depth step rounded to 3 decimals, in the text it reads back from: the
// rows of the layouts without depths lie at multiples of it, so a step the 7
// significant digits of an item cannot carry (beyond 9999.999 m) is written
// with the few more digits that give the same single back.
std::string stepText(double step) {
    const auto held = static_cast<float>(Rounding::toDecimals(step, 3));
    std::string text = Global::shortestText(held);
    // Tries 8 and then 9 digits, and 9 are enough to identify any single. For 12345.678 the
    // 7-digit text 12345.68 reads back as another single, while 8 digits give the same one. A step
    // that is not finite skips the loop, since no number of digits would help.
    for (int digits = 8; digits <= 9 && std::isfinite(held) && Global::readNumber(text) != held; ++digits) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(held),
                                          std::chars_format::general, digits);
        text.assign(buffer, result.ptr);
        for (char& c : text) {
            if (c == 'e') c = 'E';
        }
    }
    return text;
}

// The comma depends on the line being non-empty so far, so the first item must not be an empty
// text or its separator is lost.
std::string joinItems(const std::vector<std::string>& items) {
    std::string line;
    for (const std::string& item : items) line += (line.empty() ? "" : ",") + item;
    return line;
}

// A whole number of a 16-bit field; false when it does not fit.
bool toInteger(double value, int16_t& out) {
    const double whole = std::nearbyint(value);
    // The negated test also refuses NaN, and `out` keeps its old value on failure.
    if (!(whole >= INT16_MIN && whole <= INT16_MAX)) return false;
    out = static_cast<int16_t>(whole);
    return true;
}

const FileError kPastEnd{DMTGlobal::kErrInputPastEnd, "Input past end of file"};
const FileError kOverflow{DMTGlobal::kErrOverflow,
                          "Overflow: a value of the test file does not fit its field"};

// The fields of the test file read one by one as numbers, whole numbers of a
// 16-bit field or texts; the first failure is kept in `error`.
class DmtFileReader {
public:
    explicit DmtFileReader(const std::vector<std::string>& lines) : fields_(lines) {}

    // A field that is no number would read as 0 and let an empty test be saved
    // over the readings, so it fails the reading.
    bool number(float& v) {
        std::string f;
        if (!fields_.next(f)) return fail(kPastEnd);
        const auto value = Global::readNumber(f);
        if (!value) {
            // Long fields are cut to 40 characters to keep the message readable, for instance when
            // a whole line of text stands where a number is expected.
            const std::string shown = f.size() > 40 ? f.substr(0, 40) + "..." : f;
            return fail({DMTGlobal::kErrTypeMismatch,
                         "Type mismatch: the field \"" + shown + "\" of the test file is not a number"});
        }
        v = *value;
        return true;
    }
    // Reads through number(), so a field with decimals is accepted and rounded: 250.5 gives 250. A
    // text that is no number reports a type mismatch, one outside 16 bits an overflow.
    bool integer(int16_t& v) {
        float f = 0;
        if (!number(f)) return false;
        if (!toInteger(static_cast<double>(f), v)) return fail(kOverflow);
        return true;
    }
    // A value that leaves single precision once scaled (bar to kPa, t/m3 to
    // kN/m3, a row's depth from the step) overflows as a field too large does.
    bool fits(float v) { return std::isfinite(v) || fail(kOverflow); }
    bool text(std::string& t) { return fields_.next(t) || fail(kPastEnd); }
    bool atEnd() { return fields_.atEnd(); }
    // Returns false so that a caller can record the error and leave in one expression.
    bool fail(const FileError& e) {
        error = e;
        return false;
    }

    FileError error;

private:
    FieldReader fields_;
};
}  // namespace

// Must run after selectColumnFormat, because the depth check depends on the layout. Rows are
// counted and indexed with 16-bit integers, and a written depth is a 16-bit number of centimetres,
// so 327.67 m fits and 327.68 m does not. Evenly stepped tests write no depths and skip that
// check.
bool cls_DmtTEST::checkFileLimits() const {
    if (vZ_.size() > static_cast<size_t>(INT16_MAX)) {
        Strings::msgBoxString(3851, Prompt::Exclamation);
        return false;
    }
    if (layout_.find('Z') == std::string::npos) return true;
    for (float z : vZ_) {
        int16_t cm = 0;
        if (!toInteger(static_cast<double>(z * 100.0f), cm)) {
            Strings::msgBoxStringReplaced(3852, Global::formatNumber(z, "0.00"), Prompt::Exclamation);
            return false;
        }
    }
    return true;
}

int16_t cls_DmtTEST::saveFile(ThrustFile thrustFile) {
    // The refusal covers only the path whose load failed. The record can still be saved under
    // another path, or once the unreadable file is gone.
    if (!unreadableFile_.empty() && unreadableFile_ == datPath_ && FS::fileExists(datPath_)) {
        Strings::msgBoxStringReplaced(3850, datPath_.string(), Prompt::Exclamation);
        return 1;
    }
    // An empty test has no rows to judge by, so it keeps the layout and step it already had.
    if (!vZ_.empty()) selectColumnFormat();
    if (!checkFileLimits()) return 1;
    const bool withC = layout_.find('C') != std::string::npos;
    const bool withZ = layout_.find('Z') != std::string::npos;
    const int32_t n = static_cast<int32_t>(vZ_.size());
    // The sign tells the reader whether C readings follow. 51 rows give 50 without C and -50 with
    // C. One row with C would give 0 and lose the sign, so the value is held at -1 or below.
    const int32_t flag = withC ? std::min(1 - n, -1) : std::max(n - 1, 0);
    const float g = Global::gravity();

    std::vector<std::string> lines;
    // The order of these items must match the reads in readFileInto. Pressures go from kPa to bar
    // and the unit weight from kN/m3 to t/m3. The gauge zero item is the difference between the AB
    // and calibration zeros.
    lines.push_back(joinItems(
        {Global::shortestText(Zi()), Global::shortestText(Zf()), std::to_string(flag),
         rounded(deltaA_ / 100.0, 3), rounded(deltaB_ / 100.0, 3), rounded(static_cast<double>(factorEd_), 2),
         rounded(static_cast<double>((sngZMAB - sngZMCal) / 100.0f), 3), rounded(static_cast<double>(zw_), 2),
         rounded(static_cast<double>(ZAbs), 3), rounded(static_cast<double>(gammaTop_ / g), 5),
         stepText(static_cast<double>(step_))}));
    // This line exists only with a negative flag; the reader expects it under the same condition.
    if (withC) {
        lines.push_back(joinItems({rounded(static_cast<double>(sngZMCal / 100.0f), 3),
                                   rounded(static_cast<double>(sngZMAB / 100.0f), 3),
                                   rounded(static_cast<double>(sngZMc / 100.0f), 3)}));
    }
    lines.push_back(joinItems({FieldText::quoted(firm_), FieldText::quoted(customer_)}));
    lines.push_back(
        joinItems({FieldText::quoted(job_), FieldText::quoted(site_), FieldText::quoted(remark_)}));
    lines.push_back(joinItems({FieldText::quoted(date_), FieldText::quoted(testName_)}));
    for (size_t i = 0; i < vZ_.size(); ++i) {
        std::vector<std::string> row{std::to_string(vA_[i]), std::to_string(vB_[i])};
        if (withC) row.push_back(std::to_string(vC_[i]));
        // Without depths a row of zeros must still be written, since its position in the file
        // gives the depth of the rows after it. With depths, empty rows can be left out.
        if (withZ) {
            // A row holding only a C reading is written too: the reader keeps it.
            if (vZ_[i] == 0 || !(vA_[i] > 0 || vB_[i] > 0 || vC_[i] > 0)) continue;
            row.push_back(std::to_string(static_cast<int>(std::nearbyint(vZ_[i] * 100.0f))));
        }
        lines.push_back(joinItems(row));
    }
    if (!Global::writeLines(lines, datPath_)) return 1;
    // The thrust file comes second, so a failure here returns 1 although the test file has already
    // been written.
    if (blnIsThrust && thrustFile == ThrustFile::Write && !saveThrust()) return 1;
    return 0;
}

// Fills only `fresh`, so a failure halfway leaves this record as it was; the caller discards
// `fresh` when the result is false. The fields are taken in sequence, header first and then rows
// until the end of the file.
bool cls_DmtTEST::readFileInto(cls_DmtTEST& fresh, int& errorNumber, std::string& error) const {
    std::vector<std::string> lines;
    if (!FS::fileExists(datPath_) || !Global::readLines(datPath_, lines)) {
        errorNumber = DMTGlobal::kErrFileNotFound;
        error = "File not found: " + datPath_.string();
        return false;
    }
    DmtFileReader in(lines);
    float zi = 0, ignored = 0, da = 0, db = 0, factor = 0, zmDiff = 0, zw = 0, zabs = 0, gamma = 0, step = 0;
    int16_t flag = 0;
    const auto report = [&]() {
        errorNumber = in.error.number;
        error = in.error.description + " (" + datPath_.string() + ")";
        return false;
    };
    // The second item, the last depth, is read only to step over it, because the rows determine
    // it.
    if (!in.number(zi) || !in.number(ignored) || !in.integer(flag) || !in.number(da) || !in.number(db) ||
        !in.number(factor) || !in.number(zmDiff) || !in.number(zw) || !in.number(zabs) || !in.number(gamma) ||
        !in.number(step))
        return report();
    // toInteger records no error itself, so the overflow is set by hand before reporting.
    if (!toInteger(static_cast<double>(da * 100.0f), fresh.deltaA_) ||
        !toInteger(static_cast<double>(db * 100.0f), fresh.deltaB_)) {
        in.fail(kOverflow);
        return report();
    }
    // Goes through the setter so that the p0 coefficients follow the factor.
    fresh.factorEd(factor);
    fresh.zw_ = zw;
    fresh.ZAbs = zabs;
    // Rounding to 2 decimals removes the error of the 5-decimal t/m3 value. With a gravity of
    // 9.81, 17 kN/m3 is written as 1.73293, which multiplies back to 17.00004 and becomes 17.00.
    fresh.gammaTop_ =
        static_cast<float>(Rounding::toDecimals(static_cast<double>(gamma * Global::gravity()), 2));
    if (!in.fits(fresh.gammaTop_)) return report();
    fresh.step_ = step;
    if (flag < 0) {
        float zmCal = 0, zmAB = 0, zmC = 0;
        if (!in.number(zmCal) || !in.number(zmAB) || !in.number(zmC)) return report();
        fresh.sngZMCal = zmCal * 100.0f;
        fresh.sngZMAB = zmAB * 100.0f;
        fresh.sngZMc = zmC * 100.0f;
        fresh.layout_ = "ABC";
    } else {
        fresh.sngZMCal = 0;
        // Without C only the difference of the two zeros is in the file. Zeros of 15 and 5 kPa
        // come back as 10 and 0, which keeps their difference.
        fresh.sngZMAB = zmDiff * 100.0f;
        fresh.sngZMc = 0;
        fresh.layout_ = "AB";
    }
    if (!in.fits(fresh.sngZMCal) || !in.fits(fresh.sngZMAB) || !in.fits(fresh.sngZMc)) return report();
    if (step <= 0) fresh.layout_ += "Z";
    if (!in.text(fresh.firm_) || !in.text(fresh.customer_) || !in.text(fresh.job_) || !in.text(fresh.site_) ||
        !in.text(fresh.remark_) || !in.text(fresh.date_) || !in.text(fresh.testName_))
        return report();

    const bool withC = flag < 0;
    int32_t kept = 0;
    if (step > 0) {
        int32_t k = 0;  // line counter: a skipped line still counts one depth step
        while (!in.atEnd()) {
            int16_t a = 0, b = 0, c = 0;
            if (!in.integer(a) || !in.integer(b) || (withC && !in.integer(c))) return report();
            // The two limits differ: k counts lines including skipped ones, kept counts stored
            // rows. The row count must stay within INT16_MAX for N() to hold it.
            if (k > INT16_MAX || kept >= INT16_MAX) {
                in.fail(kOverflow);
                return report();
            }
            if (a != 0 || b != 0 || c != 0) {
                // Computed from the first depth rather than by repeated addition, so rounding does
                // not build up. With zi and step both 0.2, the third line (k = 2) lies at 0.6 m
                // even if the second was skipped.
                const float z = zi + static_cast<float>(k) * step;
                if (!in.fits(z)) return report();
                const int16_t i = static_cast<int16_t>(kept++);
                fresh.growReadingArrays(i);
                fresh.vZ_[ix(i)] = z;
                fresh.vA_[ix(i)] = a;
                fresh.vB_[ix(i)] = b;
                fresh.vC_[ix(i)] = c;
            }
            ++k;
        }
    } else {
        while (!in.atEnd()) {
            int16_t a = 0, b = 0, c = 0, zcm = 0;
            if (!in.integer(a) || !in.integer(b) || (withC && !in.integer(c)) || !in.integer(zcm))
                return report();
            // Unlike the stepped layout, which keeps any non-zero value, a row here needs a
            // positive depth and at least one positive reading.
            const bool keep = zcm > 0 && (a > 0 || b > 0 || (withC && c > 0));
            if (!keep) continue;
            if (kept >= INT16_MAX) {
                in.fail(kOverflow);
                return report();
            }
            const int16_t i = static_cast<int16_t>(kept++);
            fresh.growReadingArrays(i);
            fresh.vZ_[ix(i)] = static_cast<float>(zcm / 100.0);
            fresh.vA_[ix(i)] = a;
            fresh.vB_[ix(i)] = b;
            fresh.vC_[ix(i)] = c;
            // Runs after every added row, so the rows before i are already in order and the file
            // may list depths in any order.
            fresh.keepDepthOrder(i);
        }
    }
    if (kept > 0) {
        // Cuts the spare rows left by block growth; the argument is the last index, hence the
        // minus one. With nothing kept, trimming would leave one zero row, so N(0) is used
        // instead.
        fresh.trimReadingArrays(static_cast<int16_t>(kept - 1));
    } else {
        fresh.N(0);
    }
    // The flags and the step come from the kept rows, not from the header. Depths of 0.2, 0.4 and
    // 0.8 left by a skipped line count as uneven, so the next save writes depths.
    fresh.checkCeditable();
    fresh.checkZeditable();
    return true;
}

// Moves over only what the file holds. The paths, the thrust flag and the interpretation results
// stay those of this record, so a new file field must be added here as well. The thrust vector
// arrives as zeros sized to the new rows, which drops earlier thrust values.
void cls_DmtTEST::adoptFileContent(cls_DmtTEST&& fresh) {
    firm_ = std::move(fresh.firm_);
    customer_ = std::move(fresh.customer_);
    job_ = std::move(fresh.job_);
    site_ = std::move(fresh.site_);
    remark_ = std::move(fresh.remark_);
    date_ = std::move(fresh.date_);
    testName_ = std::move(fresh.testName_);
    deltaA_ = fresh.deltaA_;
    deltaB_ = fresh.deltaB_;
    factorEd_ = fresh.factorEd_;
    c1_ = fresh.c1_;
    c2_ = fresh.c2_;
    sngZMCal = fresh.sngZMCal;
    sngZMAB = fresh.sngZMAB;
    sngZMc = fresh.sngZMc;
    zw_ = fresh.zw_;
    ZAbs = fresh.ZAbs;
    gammaTop_ = fresh.gammaTop_;
    step_ = fresh.step_;
    layout_ = std::move(fresh.layout_);
    vZ_ = std::move(fresh.vZ_);
    vA_ = std::move(fresh.vA_);
    vB_ = std::move(fresh.vB_);
    vC_ = std::move(fresh.vC_);
    vTH_ = std::move(fresh.vTH_);
    isCeditable = fresh.isCeditable;
    isZeditable = fresh.isZeditable;
}

int16_t cls_DmtTEST::loadFile() {
    cls_DmtTEST fresh;
    int errorNumber = 0;
    std::string error;
    if (!readFileInto(fresh, errorNumber, error)) {
        // An existing file that could not be read must not be replaced by what
        // this record holds: saveFile refuses it until a load succeeds.
        if (FS::fileExists(datPath_)) unreadableFile_ = datPath_;
        DMTGlobal::showError(errorNumber, error);
        return 1;
    }
    adoptFileContent(std::move(fresh));
    unreadableFile_.clear();
    // Comes after the new rows are adopted, because thrust values are matched to readings by
    // depth.
    if (thrustFileExists()) loadThrust();
    return 0;
}

bool cls_DmtTEST::readReadings(std::string* error) {
    cls_DmtTEST fresh;
    int errorNumber = 0;
    std::string reason;
    if (!readFileInto(fresh, errorNumber, reason)) {
        if (error) *error = reason;
        return false;
    }
    adoptFileContent(std::move(fresh));
    // A successful read lifts the block on saving, but a failed one does not set it, unlike
    // loadFile.
    unreadableFile_.clear();
    return true;
}

int16_t cls_DmtTEST::generateUNI(const std::filesystem::path& dirFileName) const {
    std::vector<std::string> lines;
    // The lines are built before anything is written, so a test without results does not touch the
    // file at the path.
    if (!uniLines(dirFileName, lines)) return 1;
    return Global::writeLines(lines, dirFileName) ? 0 : 1;
}

bool cls_DmtTEST::uniLines(const std::filesystem::path& dirFileName, std::vector<std::string>& out) const {
    const size_t n = vZ_.size();
    const std::vector<const std::vector<float>*> results{
        &vecPo_, &vecP1_, &vecGamma_, &vecSigmaEff_, &vecUo_, &vecId_,  &vecKd_,
        &vecEd_, &vecKo_, &vecOCR_,   &vecM_,        &vecCu_, &vecSoil_};
    // Each result vector must cover every row, because the loop below indexes them unchecked. A
    // test without rows passes and gives a file with a count of 0.
    for (const std::vector<float>* v : results) {
        if (v->size() < n) {
            DMTGlobal::showError(
                DMTGlobal::kErrSubscript,
                "Subscript out of range: the test has not been interpreted, so it has no results "
                "to write");
            return false;
        }
    }
    std::string name = dirFileName.filename().string();
    // Drops the last four characters as a dot and a three-letter extension: "SITE1.uni" gives
    // SITE1. A shorter name becomes empty.
    name = name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
    std::vector<std::string> lines{"DMTUNI92", "\"DBSM\"", FieldText::quoted(name),
                                   joinItems({Global::shortestText(Zi()), Global::shortestText(Zf()),
                                              Global::shortestText(zw_), Global::shortestText(ZAbs)})};
    for (const std::string* t : {&firm_, &customer_, &job_, &site_, &remark_, &date_, &testName_})
        lines.push_back(FieldText::quoted(*t));
    lines.push_back(std::to_string(n));
    const auto d = [](float v) { return static_cast<double>(v); };
    for (size_t i = 0; i < n; ++i) {
        // The column order is fixed by position, as no names are written. Kd is written without
        // its sign.
        lines.push_back(
            joinItems({rounded(d(vZ_[i]), 2), rounded(d(vecPo_[i]), 0), rounded(d(vecP1_[i]), 0),
                       rounded(d(vecGamma_[i]), 1), rounded(d(vecSigmaEff_[i]), 0), rounded(d(vecUo_[i]), 0),
                       rounded(d(vecId_[i]), 2), rounded(std::fabs(d(vecKd_[i])), 2),
                       rounded(d(vecEd_[i]), 1), rounded(d(vecKo_[i]), 2), rounded(d(vecOCR_[i]), 2),
                       rounded(d(vecM_[i]), 1), rounded(d(vecCu_[i]), 0), rounded(d(vecSoil_[i]), 0)}));
    }
    // `out` is replaced only here, so a refused test leaves the caller's lines unchanged.
    out = std::move(lines);
    return true;
}
