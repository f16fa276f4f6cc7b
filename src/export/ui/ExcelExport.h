#pragma once
// The export of the open site to a workbook, as the main window's command
// runs it: where to save it is asked, the workbook is written with a bar of
// progress, and it is then opened with the desktop's program for workbooks.
// Also the joining of the tables and export windows to the main window.
#include <QWidget>
#include <filesystem>
#include <functional>

namespace exportui {
// The file the workbook is saved as, asked of the user (the suggestion first);
// an empty path when cancelled. A test puts its own answer here.
extern std::function<std::filesystem::path(QWidget* owner, const std::filesystem::path& suggested)>
    chooseWorkbookFile;
// Opens the written workbook; false when no program could. A test puts its own here.
extern std::function<bool(const std::filesystem::path&)> openWorkbook;

void exportSiteToExcel();

// Links the main window's export commands and the tables window's slot. Called
// once by the start-up.
void connectExportWindows();
}  // namespace exportui
