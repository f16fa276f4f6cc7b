/*
 * Reads one test file into strike records, writes the records back in the same eleven-field form,
 * and derives the next file number and the depth profiles from them. setStrWave has to supply the
 * path before loadInfo or saveInfo can use it. The two share loadIncomplete_: a failed read sets
 * it, and a save that finds it set asks before replacing the file.
 */
#include "seismic/interval/cls_VTEST.h"

#include <algorithm>
#include <memory>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextFile.h"
#include "seismic/SeismicNumbers.h"
#include "seismic/interval/ListText.h"
#include "seismic/interval/SeismogramNames.h"

namespace {
// loadInfo indexes f[0] to f[10] after comparing with this count, so the count must follow any
// change to lineOf. Fields past the eleventh are ignored.
constexpr int kFields = 11;
// "The file XXX was not read completely ... replace it?"
constexpr int16_t kMsgReplaceIncompleteFile = 1403;

void lineError(int number, const std::string& why, const std::filesystem::path& path, size_t line) {
    DMTGlobal::showError(number, why + " (line " + std::to_string(line) + " of the test file " +
                                     path.string() + "; this line and the lines after it were not read)");
}
}  // namespace

void cls_VTEST::setStrWave(const std::string& strw, const std::filesystem::path& strFolder,
                           const std::filesystem::path& strfile) {
    wave_ = strw;
    strSeismogramFolder = strFolder;
    strSeismogramFile = strfile;
}

bool cls_VTEST::loadInfo() {
    // Records and flag are reset before the file is looked for, so a missing file leaves an empty
    // test that can be saved without a question.
    STRIKES.Clear();
    loadIncomplete_ = false;
    if (!FS::fileExists(strSeismogramFile)) return true;
    std::vector<std::string> lines;
    if (!Global::readLines(strSeismogramFile, lines)) {
        DMTGlobal::showError(DMTGlobal::kErrPathAccess,
                             "Cannot read the test file " + strSeismogramFile.string());
        loadIncomplete_ = true;
        return false;
    }
    for (size_t k = 0; k < lines.size(); ++k) {
        // Skipped lines still advance k, so a reported line number matches the line's place in the
        // file.
        if (lines[k].empty()) continue;
        const std::vector<std::string> f = Seismic::splitList(lines[k], ':');
        if (f.size() < kFields) {
            lineError(DMTGlobal::kErrSubscript, "A depth line holds fewer than eleven fields",
                      strSeismogramFile, k + 1);
            loadIncomplete_ = true;
            return false;
        }
        // The velocity is checked before the record is made, so a faulty line adds no half-filled
        // depth.
        const auto v = Seismic::wholeNumber(f[1]);
        if (!v) {
            lineError(DMTGlobal::kErrTypeMismatch, "The velocity \"" + f[1] + "\" is not a whole number",
                      strSeismogramFile, k + 1);
            loadIncomplete_ = true;
            return false;
        }
        auto record = std::make_shared<cls_zSTRIKES>();
        record->Z(Global::parseNumber(f[0]));
        record->V = *v;
        record->Repeatability = f[2];
        record->sDeviation = Global::parseNumber(f[3]);
        record->Best = f[4];
        record->goodList(f[5]);
        record->gElab = f[6];
        record->badList(f[7]);
        record->bElab = f[8];
        record->noiseList = f[9];
        record->nElab = f[10];
        STRIKES.add(record);
    }
    return true;
}

// The field order must mirror the indexes in loadInfo. Rounding happens here: a sDeviation of
// 1.3468 is written with two decimals and is read back as 1.35.
std::string cls_VTEST::lineOf(const cls_zSTRIKES& r) {
    return Global::formatNumber(r.Z(), "0.00#") + ":" + std::to_string(r.V) + ":" + r.Repeatability + ":" +
           Global::formatNumber(r.sDeviation, "0.00") + ":" + r.Best + ":" + r.goodList() + ":" + r.gElab +
           ":" + r.badList() + ":" + r.bElab + ":" + r.noiseList + ":" + r.nElab;
}

bool cls_VTEST::saveInfo() {
    if (loadIncomplete_) {
        const int answer =
            Strings::msgBoxStringReplaced(kMsgReplaceIncompleteFile, strSeismogramFile.string(),
                                          Prompt::YesNo + Prompt::Exclamation + Prompt::DefaultButton2);
        // The flag stays set after a refusal, so the next save asks again.
        if (answer != Prompt::Yes) return false;
    }
    std::string text;
    bool first = true;
    for (const auto& record : STRIKES) {
        // The break goes before each record but the first, so the text has no trailing break and
        // is empty without depths.
        if (!first) text += Global::vbCrLf;
        text += lineOf(*record);
        first = false;
    }
    if (!Global::writeTextFile(text, strSeismogramFile)) return false;
    // Cleared only after a successful write, when the file matches the records again.
    loadIncomplete_ = false;
    return true;
}

int16_t cls_VTEST::nextFileNumber() const {
    // Gaps are not reused: files 1, 2 and 5 give 6. The 32-bit type keeps the comparison and the
    // addition clear of 16-bit overflow.
    int32_t largest = 0;
    for (const auto& record : STRIKES) largest = std::max<int32_t>(largest, record->getMaxFileNumber());
    return largest >= Seismic::kMaxFileNumber ? int16_t{0} : static_cast<int16_t>(largest + 1);
}

std::vector<float> cls_VTEST::get_vecZ() const {
    // Entry k of this profile and of the three below belongs to the same record.
    std::vector<float> z;
    for (const auto& record : STRIKES) z.push_back(record->Z());
    return z;
}

std::vector<float> cls_VTEST::get_vecV() const {
    std::vector<float> v;
    for (const auto& record : STRIKES) v.push_back(record->V);
    return v;
}

std::vector<float> cls_VTEST::get_vecDevStd() const {
    std::vector<float> d;
    // The -1 of a depth with too few velocities is passed on as it is, so a caller must not take
    // it for a scatter.
    for (const auto& record : STRIKES) d.push_back(record->sDeviation);
    return d;
}

std::vector<std::string> cls_VTEST::get_vecRepeatability() const {
    std::vector<std::string> r;
    for (const auto& record : STRIKES) r.push_back(record->Repeatability);
    return r;
}
