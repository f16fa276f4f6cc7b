#pragma once
// The folder "beside the program", where the site store, the temporary folder
// and the language files are found. It is the executable's folder unless
// `--root DIR` or the environment variable ZELK_ROOT names another one. When
// the executable's folder cannot be written, the user's data folder takes its
// place; a folder the person named is never silently replaced.
#include <QStringList>
#include <filesystem>

namespace Platform {
struct ProgramFolder {
    std::filesystem::path root;       // where the program keeps its data
    std::filesystem::path installed;  // the executable's folder (shipped files)
    bool unwritable = false;          // root was named and cannot be written
};

// `arguments` are the command line (QCoreApplication::arguments()).
ProgramFolder chooseProgramFolder(const QStringList& arguments);

// For a named folder that cannot be written: tells the user so (in the
// language shipped beside the executable) and gives false, and the program
// stops; true otherwise.
bool acceptProgramFolder(const ProgramFolder& folder);

// True when a file can be created in the folder (it is created when missing).
bool isWritableFolder(const std::filesystem::path& folder);

// When the data folder is not the executable's folder, the language files
// shipped beside the executable are copied into its "Language" folder, so the
// table always matches the program (files of other names stay as they are).
// False when a copy failed.
bool provideLanguageFiles(const ProgramFolder& folder);
}  // namespace Platform
