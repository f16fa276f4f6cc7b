#include "seismic/interval/BatchTools.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "seismic/Seismogram.h"
#include "seismic/interval/SeismogramNames.h"
#include "seismic/interval/StrikeRows.h"

namespace fs = std::filesystem;

namespace Seismic {
namespace {
// "These seismograms could not be read ..." followed by the names.
constexpr int16_t kMsgUnread = 2421;
// "The number of samples to shift must be positive ..."
constexpr int16_t kMsgShiftNotPositive = 2422;
// "A copy is never written into the folder XXX it is read from ..."
constexpr int16_t kMsgSameFolder = 2425;
// "Copies are never written into the folder XXX: it lies inside the site folders ..."
constexpr int16_t kMsgStoreFolder = 6874;

constexpr float kGroupDistance = 0.05f;

// Files of the test in the order of its rows, as they stand when the
// operation starts: the operation itself reorders the lists.
std::vector<std::string> rowFiles(const cls_VTEST& test) {
    std::vector<std::string> files;
    for (const StrikeRow& row : strikeRows(test)) files.push_back(row.fileNumber);
    return files;
}

// Loads the strike's file into seism; a file that cannot be read (reported by
// the reader) is noted in the result.
bool loadStrike(const cls_VTEST& test, const std::string& f, cls_SEISMOGRAM& seism, BatchResult& result) {
    const auto path = seismogramPath(test.strSeismogramFolder, f);
    seism = cls_SEISMOGRAM();
    if (!path || seism.loadFile(*path) != 0) {
        result.unread.push_back(f + ".zlk");
        result.files.push_back({f, false, 0, {}});
        return false;
    }
    return true;
}

void noteDone(BatchResult& result, const std::string& f, const cls_SEISMOGRAM& seism) {
    result.files.push_back({f, true, seism.V(), seism.returnElabString()});
}

// Calls the progress after a file; true when the operation is to stop.
bool stopAfter(const BatchProgress& progress, int done, int total, BatchResult& result) {
    if (progress && !progress(done, total)) result.stopped = true;
    return result.stopped;
}

// Runs body(f, seism) on each file of the list that reads, in order, with
// the progress called after every file. Files that can't be read are noted.
template <class Body>
void forEachStrikeFile(const cls_VTEST& test, const std::vector<std::string>& files, const BatchProgress& progress,
                       BatchResult& result, Body body) {
    const int total = static_cast<int>(files.size());
    cls_SEISMOGRAM seism;
    for (int k = 0; k < total; ++k) {
        const std::string& f = files[static_cast<size_t>(k)];
        if (loadStrike(test, f, seism, result)) body(f, seism);
        if (stopAfter(progress, k + 1, total, result)) break;
    }
}

// The same over the files a record of the test holds, with their record; a
// file no record holds is passed over unread, and noted when noteUnfiled.
template <class Body>
void forEachFiledStrike(cls_VTEST& test, const std::vector<std::string>& files, const BatchProgress& progress,
                        BatchResult& result, bool noteUnfiled, Body body) {
    const int total = static_cast<int>(files.size());
    cls_SEISMOGRAM seism;
    for (int k = 0; k < total; ++k) {
        const std::string& f = files[static_cast<size_t>(k)];
        const auto record = recordOfFile(test.STRIKES, f);
        if (record && loadStrike(test, f, seism, result))
            body(f, seism, *record);
        else if (!record && noteUnfiled)
            result.files.push_back({f, false, 0, {}});
        if (stopAfter(progress, k + 1, total, result)) break;
    }
}

// Removes the file from its record and files it again at the end of the same
// list, a good one with the seismogram's velocity; then stores its processing.
void refileByQuality(cls_zSTRIKES& record, const std::string& f, const cls_SEISMOGRAM& seism,
                     const std::string& elab) {
    const std::string list = record.getListTypeFromFilename(f);
    if (list.empty()) return;
    record.Remove(f);
    if (list == "g")
        record.addGood(f, seism.V(), elab);
    else if (list == "b")
        record.addBad(f, elab);
    else
        record.addNoise(f, elab);
    record.updateSeismogram(seism, f);
}

void saveTest(cls_VTEST& test, BatchResult& result) { result.saved = test.saveInfo(); }

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec1, ec2;
    const fs::path ca = fs::weakly_canonical(a, ec1), cb = fs::weakly_canonical(b, ec2);
    if (ec1 || ec2) return a.lexically_normal() == b.lexically_normal();
    return ca == cb;
}

// A copy goes into a folder of its own: never into the folder of the test's
// seismograms, nor into any other folder that `others` names, nor anywhere in
// the site folders, where it would replace the seismograms of another test.
bool outputAllowed(const fs::path& output, std::initializer_list<fs::path> others) {
    for (const fs::path& other : others) {
        if (!other.empty() && sameFolder(output, other)) {
            Strings::msgBoxStringReplaced(kMsgSameFolder, output.string(), Prompt::OkOnly + Prompt::Exclamation,
                                          Strings::getString(101));
            return false;
        }
    }
    if (FS::isInsideSitesFolder(output)) {
        Strings::msgBoxStringReplaced(kMsgStoreFolder, output.string(), Prompt::OkOnly + Prompt::Exclamation,
                                      Strings::getString(101));
        return false;
    }
    std::error_code ec;
    fs::create_directories(output, ec);
    return true;
}

// Files the strike, whose file now holds the group depth, in the record of
// that depth (made when missing), evaluated with its processing text; its
// former record goes when it is left empty.
void moveToGroup(cls_VTEST& test, const std::string& f, cls_SEISMOGRAM& seism, float group) {
    const auto former = recordOfFile(test.STRIKES, f);
    const std::string elab = former ? former->getElab_byFName(f) : std::string();
    seism.set_elabString(elab);
    seism.evalV();
    int16_t index = test.STRIKES.getIndex_byZ(group);
    if (index < 1) {
        auto fresh = std::make_shared<cls_zSTRIKES>();
        fresh->Z(group);
        index = test.STRIKES.add(fresh);
    }
    const auto target = test.STRIKES.item(index);
    if (!former) return;
    const std::string list = former->getListTypeFromFilename(f);
    former->Remove(f);
    if (list == "g")
        target->addGood(f, seism.V(), elab);
    else if (list == "b")
        target->addBad(f, elab);
    else
        target->addNoise(f, elab);
    if (former->isEmpty()) {
        for (int32_t i = 1; i <= test.STRIKES.Count(); ++i) {
            if (test.STRIKES.item(i) == former) {
                test.STRIKES.Remove(i);
                break;
            }
        }
    }
    target->updateSeismogram(seism, f);
}

bool hasZlkExtension(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".zlk";
}
}  // namespace

void reportUnreadSeismograms(const std::vector<std::string>& names) {
    if (names.empty()) return;
    Strings::msgBoxList(Strings::getString(kMsgUnread) + Global::vbCrLf, names,
                        Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
}

BatchResult reevaluateAllSeismograms(cls_VTEST& test, const BatchProgress& progress) {
    BatchResult result;
    forEachFiledStrike(test, rowFiles(test), progress, result, false,
                       [&](const std::string& f, cls_SEISMOGRAM& seism, cls_zSTRIKES& record) {
                           const std::string elab = record.getElab_byFName(f);
                           seism.set_elabString(elab);
                           seism.evalV();
                           refileByQuality(record, f, seism, elab);
                           DMTGlobal::debugTrace(f + "  (Z=" + Global::formatNumber(seism.Z()) + ")");
                           noteDone(result, f, seism);
                       });
    saveTest(test, result);
    reportUnreadSeismograms(result.unread);
    return result;
}

BatchResult filterSeismograms(cls_VTEST& test, const std::vector<std::string>& files, int16_t filterCode,
                              const ElabList& filterParams, const BatchProgress& progress) {
    BatchResult result;
    // The automatic window of the test's own wave.
    const int16_t cutCode = test.strWave() == "P" ? 5 : 4;
    forEachFiledStrike(test, files, progress, result, true,
                       [&](const std::string& f, cls_SEISMOGRAM& seism, cls_zSTRIKES& record) {
                           seism.elab_filterCode = filterCode;
                           seism.elab_filterParams = filterParams;
                           seism.elab_cutCode = cutCode;
                           seism.elab_cutParams = {};
                           seism.elab_rephaseCode = 0;
                           seism.elab_rephaseParams = {int16_t{0}};
                           seism.evalV();
                           refileByQuality(record, f, seism, seism.get_elabString());
                           noteDone(result, f, seism);
                       });
    saveTest(test, result);
    reportUnreadSeismograms(result.unread);
    return result;
}

BatchResult reevaluateWithSourceOffset(cls_VTEST& test, float sourceOffset, const BatchProgress& progress) {
    BatchResult result;
    forEachFiledStrike(test, rowFiles(test), progress, result, false,
                       [&](const std::string& f, cls_SEISMOGRAM& seism, cls_zSTRIKES& record) {
                           const std::string elab = record.getElab_byFName(f);
                           seism.set_elabString(elab);
                           seism.prepareForEvalv();
                           seism.evalV();
                           const int16_t v1 = seism.V();
                           seism.sngDHammer = sourceOffset;
                           seism.prepareForEvalv();
                           seism.evalV();
                           DMTGlobal::debugTrace(Global::padRight(f, 3) + "   " +
                                                 Global::padRight(Global::formatNumber(v1, "0"), 4) + "  " +
                                                 Global::padRight(Global::formatNumber(seism.V(), "0"), 4));
                           // The file carries the new offset; only a file written whole is
                           // filed with the velocity it gives.
                           if (seism.saveFile(*seismogramPath(test.strSeismogramFolder, f)) == 0) {
                               refileByQuality(record, f, seism, elab);
                               noteDone(result, f, seism);
                           }
                       });
    saveTest(test, result);
    reportUnreadSeismograms(result.unread);
    return result;
}

BatchResult markDeepSeismogramsBad(cls_VTEST& test, float depthLimit, const BatchProgress& progress) {
    BatchResult result;
    forEachFiledStrike(test, rowFiles(test), progress, result, false,
                       [&](const std::string& f, cls_SEISMOGRAM& seism, cls_zSTRIKES& record) {
                           if (seism.Z() >= depthLimit) {
                               seism.set_elabString(record.getElab_byFName(f));
                               record.Remove(f);
                               record.addBad(f, seism.get_elabString());
                               record.updateSeismogram(seism, f);
                               DMTGlobal::debugTrace(f + "  (Z=" + Global::formatNumber(seism.Z()) + ")");
                           }
                           noteDone(result, f, seism);
                       });
    saveTest(test, result);
    reportUnreadSeismograms(result.unread);
    return result;
}

BatchResult exportDepthShiftedCopies(const cls_VTEST& test, float depthLimit, float depthOffset,
                                     const fs::path& outputFolder, const BatchProgress& progress) {
    BatchResult result;
    if (!outputAllowed(outputFolder, {test.strSeismogramFolder})) {
        result.refused = true;
        return result;
    }
    forEachStrikeFile(test, rowFiles(test), progress, result, [&](const std::string& f, cls_SEISMOGRAM& seism) {
        if (seism.Z() > depthLimit) {
            seism.Z(seism.Z() + depthOffset);
            if (seism.saveFile(outputFolder / (f + ".zlk")) == 0)
                DMTGlobal::debugTrace("Z = " + Global::formatNumber(seism.Z()));
        }
        noteDone(result, f, seism);
    });
    reportUnreadSeismograms(result.unread);
    return result;
}

BatchResult exportShiftedSeries(const cls_VTEST& test, const fs::path& compressionFolder, int16_t fileCount,
                                float depthOffset, const fs::path& outputFolder, const BatchProgress& progress) {
    BatchResult result;
    Global::msgBox("-" + test.strSeismogramFolder.string() + "--" + compressionFolder.string() + "-",
                   Prompt::OkOnly);
    if (!outputAllowed(outputFolder, {compressionFolder, test.strSeismogramFolder})) {
        result.refused = true;
        return result;
    }
    const int total = std::max<int>(fileCount, 0);
    for (int n = 1; n <= total; ++n) {
        const std::string name = std::to_string(n) + ".zlk";
        cls_SEISMOGRAM seism;
        // Numbers without a file are passed over silently: the series may
        // have gaps.
        if (FS::fileExists(compressionFolder / name)) {
            if (seism.loadFile(compressionFolder / name) == 0) {
                seism.Z(seism.Z() - depthOffset);
                if (seism.saveFile(outputFolder / name) == 0) noteDone(result, std::to_string(n), seism);
            } else {
                result.unread.push_back(name);
            }
        }
        if (stopAfter(progress, n, total, result)) break;
    }
    reportUnreadSeismograms(result.unread);
    return result;
}

BatchResult saveInvertedChannel2(const cls_VTEST& test, const fs::path& outputFolder, const BatchProgress& progress) {
    BatchResult result;
    if (!outputAllowed(outputFolder, {test.strSeismogramFolder})) {
        result.refused = true;
        return result;
    }
    forEachStrikeFile(test, rowFiles(test), progress, result, [&](const std::string& f, cls_SEISMOGRAM& seism) {
        seism.invertChannel2();
        if (seism.saveFile(outputFolder / (f + ".zlk")) == 0) noteDone(result, f, seism);
    });
    reportUnreadSeismograms(result.unread);
    return result;
}

BatchResult groupCloseDepths(cls_VTEST& test, const BatchProgress& progress) {
    BatchResult result;
    float group = 0;
    forEachStrikeFile(test, rowFiles(test), progress, result, [&](const std::string& f, cls_SEISMOGRAM& seism) {
        if (std::fabs(seism.Z() - group) > kGroupDistance) {
            group = static_cast<float>(Rounding::toDecimals(seism.Z(), 2));
            seism.Z(group);
        } else {
            seism.Z(group);
            if (seism.saveFile(*seismogramPath(test.strSeismogramFolder, f)) == 0) {
                moveToGroup(test, f, seism, group);
                if (!test.saveInfo()) result.saved = false;
            }
        }
        noteDone(result, f, seism);
    });
    reportUnreadSeismograms(result.unread);
    return result;
}

void shiftChannelSamples(cls_SEISMOGRAM& seism, int16_t channel, int16_t nShiftSamples, int16_t amplitude,
                         std::mt19937& random) {
    if (nShiftSamples <= 0) {
        Strings::msgBoxString(kMsgShiftNotPositive, Prompt::OkOnly + Prompt::Exclamation,
                              Strings::getString(101));
        return;
    }
    const bool first = channel == 1;
    const std::vector<float>& old = first ? seism.vG1r() : seism.vG2r();
    const float mean = first ? seism.mediaG1r() : seism.mediaG2r();
    const size_t n = old.size();
    const size_t shift = std::min(static_cast<size_t>(nShiftSamples), n);
    std::vector<float> shifted(n, 0.0f);
    for (size_t k = 0; k + shift < n; ++k) shifted[k] = old[k + shift];
    std::uniform_real_distribution<float> r(0.0f, 1.0f);
    for (size_t k = n; k > n - shift; --k)
        shifted[k - 1] = mean - static_cast<float>(amplitude) * 0.5f + static_cast<float>(amplitude) * r(random);
    if (first)
        seism.vG1r(shifted);
    else
        seism.vG2r(shifted);
}

BatchResult resaveSeismogramFolder(const fs::path& folder, const BatchProgress& progress) {
    BatchResult result;
    std::vector<fs::path> paths;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (hasZlkExtension(it->path()) && it->is_regular_file(ec)) paths.push_back(it->path());
    }
    std::sort(paths.begin(), paths.end());
    const int total = static_cast<int>(paths.size());
    for (int k = 0; k < total; ++k) {
        const fs::path& p = paths[static_cast<size_t>(k)];
        cls_SEISMOGRAM seism;
        // A file that was not read whole is never written back over itself.
        if (seism.loadFile(p) != 0) {
            result.unread.push_back(p.filename().string());
        } else if (seism.saveFile(p) == 0) {
            noteDone(result, p.stem().string(), seism);
        }
        if (stopAfter(progress, k + 1, total, result)) break;
    }
    reportUnreadSeismograms(result.unread);
    return result;
}
}  // namespace Seismic
