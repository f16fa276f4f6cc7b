/*
 * Loads a vertical from the store into a new object and gathers whatever the readers report into
 * one line of text. readStoredVertical puts a CollectedReports in place as prompter for the length
 * of the read, then combines the readers' return value with the collected texts. The label and
 * list functions turn such results into the text of a message.
 */
#include "export/StoredVertical.h"

#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "site/cls_VERTICAL.h"

namespace Export {
// previous_ is set before the body installs this object, so it holds the prompter to restore.
// Nested instances must therefore end in reverse order.
CollectedReports::CollectedReports() : previous_(&Global::prompter()) { Global::installPrompter(this); }

CollectedReports::~CollectedReports() { Global::installPrompter(previous_); }

// "Error: 5", a blank line and "Text" become "Error: 5 Text". The loop repeats because one pass
// may only shorten a long run of blanks.
int CollectedReports::messageBox(const std::string& text, int style, const std::string&) {
    // The common error report reads "Error: n", a blank line and the
    // description: one line of a list.
    std::string line = Global::replaceAll(Global::replaceAll(text, "\r", " "), "\n", " ");
    while (line.find("  ") != std::string::npos) line = Global::replaceAll(line, "  ", " ");
    texts_.push_back(Global::trimText(line));
    return Prompt::defaultAnswer(style);
}

std::optional<std::string> CollectedReports::inputBox(const std::string&, const std::string&,
                                                      const std::string&) {
    return std::nullopt;
}

StoredVertical readStoredVertical(const std::string& siteFolder, const cls_VERTICAL& siteVertical,
                                  StoredParts parts) {
    StoredVertical out;
    out.vertical = std::make_shared<cls_VERTICAL>();
    cls_VERTICAL& v = *out.vertical;
    v.vTestname = siteVertical.vTestname;
    // Must exist before the first reader runs, or its messages would go to the prompter in use.
    CollectedReports reports;
    // A folder name that is not a store name builds no path: loadInfo then
    // reports it.
    v.setFolders(siteFolder, siteVertical.Folder);
    bool ok = v.loadInfo();
    if (ok && parts == StoredParts::Dmt) {
        // The DMT file is loaded directly here instead of through loadData, so the caller has to
        // run evalDMT before using results.
        v.isVsActive = v.isVpActive = v.isDissActive = v.isInclActive = false;
        if (v.isDMTActive) {
            v.createNewDMTTest();
            ok = v.DmtTEST->loadFile() == 0;
        }
    } else if (ok) {
        // Only what a sheet of results shows.
        v.isDissActive = v.isInclActive = false;
        v.CalibrationFileFolder.clear();
        ok = v.loadData();
    }
    // One report is enough to count the vertical as not read whole, even when the readers returned
    // success.
    out.readWhole = ok && reports.texts().empty();
    for (const std::string& t : reports.texts()) out.problem += (out.problem.empty() ? "" : " ") + t;
    return out;
}

std::string verticalLabel(const cls_VERTICAL& vertical) {
    const std::string name = Global::trimText(vertical.vTestname);
    return name.empty() ? vertical.Folder : name;
}

// Each entry must have its vertical set, as it is dereferenced without a check; an entry without a
// problem gives the name alone.
std::string listOfProblems(const std::vector<StoredVertical>& verticals) {
    std::string text;
    for (const StoredVertical& s : verticals) {
        if (!text.empty()) text += Global::vbCrLf;
        text += verticalLabel(*s.vertical);
        if (!s.problem.empty()) text += ": " + s.problem;
    }
    return text;
}
}  // namespace Export
