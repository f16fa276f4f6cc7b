/*
 * Settles at start-up which folder holds the program's data and makes it ready. A folder is chosen
 * and tested first, a refused one is then reported to the user, and an accepted one gets the
 * shipped language files. The ProgramFolder value carries the outcome from step to step. The
 * application object and its names must be set before the choice, since the executable's folder
 * and the user's data folder depend on them.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <iostream>
#include <system_error>

#include "base/Global.h"
#include "base/Prompter.h"
#include "base/Strings.h"

namespace fs = std::filesystem;

namespace Platform {
namespace {
fs::path requestedRoot(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // A last "--root" with no value after it is passed over, and the environment variable can
        // still apply.
        if (a == "--root" && i + 1 < arguments.size()) return fs::path(arguments.at(i + 1).toStdString());
        if (a.startsWith("--root=")) return fs::path(a.mid(7).toStdString());
    }
    const QByteArray env = qgetenv("ZELK_ROOT");
    if (!env.isEmpty()) return fs::path(env.toStdString());
    return {};
}
}  // namespace

bool isWritableFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return false;
    // Creating a real file is the test; the temporary file is removed again when probe goes out of
    // scope.
    QTemporaryFile probe(QString::fromStdString((folder / "zelk-write-test-XXXXXX").string()));
    return probe.open();
}

ProgramFolder chooseProgramFolder(const QStringList& arguments) {
    ProgramFolder folder;
    folder.installed = fs::path(QCoreApplication::applicationDirPath().toStdString());
    const fs::path requested = requestedRoot(arguments);
    // Made absolute so that a later change of working directory does not move the data.
    folder.root = requested.empty() ? folder.installed : fs::absolute(requested);
    if (!isWritableFolder(folder.root)) {
        // Data the person asked to keep in one place never goes elsewhere.
        if (!requested.empty()) {
            // The root stays set so that acceptProgramFolder can name it in its message.
            folder.unwritable = true;
            return folder;
        }
        folder.root =
            fs::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    }
    return folder;
}

bool acceptProgramFolder(const ProgramFolder& folder) {
    if (!folder.unwritable) return true;
    // The language table is not loaded yet: the shipped English one says it.
    Global::setAppPath(folder.installed);
    Strings::parseLanguageFile("English");
    std::cerr << "The folder " << folder.root.string() << " cannot be written." << std::endl;
    Strings::msgBoxStringReplaced(6706, folder.root.string(), Prompt::Critical);
    return false;
}

bool provideLanguageFiles(const ProgramFolder& folder) {
    std::error_code ec;
    if (fs::equivalent(folder.root, folder.installed, ec)) return true;
    const fs::path shipped = folder.installed / "Language";
    if (!fs::is_directory(shipped, ec)) return true;
    const fs::path target = folder.root / "Language";
    fs::create_directories(target, ec);
    // Kept now, because the directory iterator below reuses ec.
    bool ok = !ec;
    for (fs::directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".h") continue;
        // A separate error code lets the loop go on to the other files after one copy fails.
        std::error_code copyError;
        fs::copy_file(it->path(), target / it->path().filename(), fs::copy_options::overwrite_existing,
                      copyError);
        ok = ok && !copyError;
    }
    return ok && !ec;
}
}  // namespace Platform
