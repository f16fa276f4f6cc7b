#include "seismic/pseudo/SeismicImport.h"

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "seismic/Seismogram.h"
#include "seismic/interval/SeismogramNames.h"
#include "seismic/interval/StrikeImport.h"

namespace fs = std::filesystem;

namespace {
constexpr int16_t kMsgNoSeismograms = 1402;
constexpr int16_t kMsgSourceIsTarget = 1408;
constexpr int16_t kMsgSourceInStore = 1409;
// "Not every seismogram of XXX could be read ... the stored test is kept."
constexpr int16_t kMsgImportFailed = 6704;
constexpr int16_t kTitleWarning = 101;

fs::path normalised(const fs::path& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? path.lexically_normal() : p;
}

bool isInside(const fs::path& path, const fs::path& root) {
    const fs::path p = normalised(path), r = normalised(root);
    auto pi = p.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri, ++pi) {
        if (ri->empty()) continue;  // a trailing separator
        if (pi == p.end() || *pi != *ri) return false;
    }
    return true;
}

void tellFolder(int16_t message, const fs::path& folder) {
    Strings::msgBoxStringReplaced(message, folder.string(), Prompt::OkOnly + Prompt::Exclamation,
                                  Strings::getString(kTitleWarning));
}

// Puts the filled folder `staged` in the place of `target`. The target is
// renamed aside first and comes back when the exchange fails; anything but
// files it held (folders of the user) moves into the new folder. False
// (reported) when the exchange failed.
bool exchangeFolder(const fs::path& target, const fs::path& staged) {
    std::error_code ec;
    const fs::path aside = staged.parent_path() / (staged.filename().string() + "-replaced");
    const bool hadTarget = fs::exists(fs::symlink_status(target, ec));
    if (hadTarget) {
        fs::rename(target, aside, ec);
        if (ec) {
            DMTGlobal::showError(DMTGlobal::kErrPathAccess, "The folder " + target.string() +
                                                                " cannot be replaced (" + ec.message() + ")");
            return false;
        }
    }
    fs::rename(staged, target, ec);
    if (ec) {
        DMTGlobal::showError(DMTGlobal::kErrPathAccess,
                             "The folder " + target.string() + " cannot be replaced (" + ec.message() + ")");
        std::error_code ignored;
        if (hadTarget) fs::rename(aside, target, ignored);
        return false;
    }
    if (!hadTarget) return true;
    for (fs::directory_iterator it(aside, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::rename(it->path(), target / it->path().filename(), ignored);
    }
    FS::deleteFolder(aside);
    return true;
}
}  // namespace

namespace FS {
int16_t importSeismicPseudo(const fs::path& folder, cls_VPseudo& pseudo, cls_VTEST& vtest,
                            const Seismic::ImportProgress& progress) {
    // The target folder is emptied before the files are written: a source
    // that is that folder, or any folder of the store, would lose its data.
    if (normalised(folder) == normalised(pseudo.strSeismogramFolder)) {
        tellFolder(kMsgSourceIsTarget, folder);
        return -1;
    }
    if (!Global::gSitesFolder.empty() && isInside(folder, Global::gSitesFolder)) {
        tellFolder(kMsgSourceInStore, folder);
        return -1;
    }
    Seismic::SeismogramListing listing = Seismic::listSeismogramFiles(folder);
    Seismic::reportSkippedSeismograms(listing.skipped);
    std::vector<fs::path>& files = listing.files;
    if (files.empty()) return 0;
    sortSeismogramFilesByZ(files, progress);

    // Every file is read and written into a private folder first: the stored
    // test and its seismograms change only once the whole import succeeded.
    const fs::path target = pseudo.strSeismogramFolder;
    // A test folder that is a link would have the exchange move and delete
    // what it leads to, outside the vertical.
    if (const std::string refusal = FS::storeFolderRefusal(target, target, "Not replaced"); !refusal.empty()) {
        DMTGlobal::showError(DMTGlobal::kErrPathAccess, refusal);
        return -1;
    }
    const fs::path staging = FS::makePrivateFolder(target.parent_path(), "import");
    if (staging.empty()) return -1;
    cls_VPseudo fresh;
    fresh.strWaveType = pseudo.strWaveType;
    fresh.strSeismogramFolder = staging;
    fresh.strFileSism = pseudo.strFileSism;
    cls_VTEST freshTrueInterval;
    freshTrueInterval.setStrWave(vtest.strWave(), vtest.strSeismogramFolder, vtest.strSeismogramFile);

    const int total = static_cast<int>(files.size());
    bool whole = true;
    for (int k = 0; k < total && whole; ++k) {
        if (progress) progress(k, total);
        const fs::path& file = files[static_cast<size_t>(k)];
        const std::string name = file.filename().string();
        cls_SEISMOGRAM seism;
        seism.intFilenumber = *Seismic::fileNumberOf(name.substr(0, name.size() - 4));
        const auto stored = Seismic::seismogramPath(staging, std::to_string(seism.intFilenumber));
        whole = seism.loadFile(file) == 0 && stored && seism.saveFile(*stored) == 0;
        if (!whole) break;
        const char* sel = seism.intTypeTrig == 1 ? "S" : seism.intTypeTrig == 2 ? "N" : "D";
        fresh.addSeismogram(seism, sel);
    }
    if (progress) progress(total, total);
    if (!whole || !exchangeFolder(target, staging)) {
        FS::deleteFolder(staging);
        tellFolder(kMsgImportFailed, folder);
        return -1;
    }
    fresh.strSeismogramFolder = target;
    pseudo = fresh;
    vtest = freshTrueInterval;
    pseudo.saveData();
    vtest.saveInfo();
    return static_cast<int16_t>(total);
}
}  // namespace FS

namespace Seismic {
int16_t runSeismicImport(int16_t mode, const fs::path& folder, const ImportTargets& targets,
                         const ImportProgress& progress) {
    int16_t result = 0;
    if (mode == 0 && targets.vsTest != nullptr)
        result = FS::importSeismicStrikes(folder, *targets.vsTest, progress);
    else if (mode == 1 && targets.vpPseudo != nullptr && targets.vpTest != nullptr)
        result = FS::importSeismicPseudo(folder, *targets.vpPseudo, *targets.vpTest, progress);
    else
        return 0;
    if (result == 0) tellFolder(kMsgNoSeismograms, folder);
    return result;
}
}  // namespace Seismic
