#pragma once
// The folder "beside the program", where the site store, the temporary folder
// and the language files are found. It is the executable's folder unless
// `--root DIR` or the environment variable ZELK_ROOT names another one; when
// the chosen folder cannot be written, the user's data folder takes its place.
#include <QStringList>
#include <filesystem>

namespace Platform {
struct ProgramFolder {
    std::filesystem::path root;       // where the program keeps its data
    std::filesystem::path installed;  // the executable's folder (shipped files)
};

// `arguments` are the command line (QCoreApplication::arguments()).
ProgramFolder chooseProgramFolder(const QStringList& arguments);

// True when a file can be created in the folder (it is created when missing).
bool isWritableFolder(const std::filesystem::path& folder);

// When the data folder is not the executable's folder, the language files
// shipped beside the executable are copied into its "Language" folder, so the
// table always matches the program (files of other names stay as they are).
// False when a copy failed.
bool provideLanguageFiles(const ProgramFolder& folder);
}  // namespace Platform
