#pragma once
// A vertical of the open site read afresh from the store for an export: into
// an object of its own, so that the site's vertical objects, and the unsaved
// changes a work window holds in them, stay as they are. What the readers
// report on the way is collected rather than shown, so that an export of many
// verticals tells the user once, at its end.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Prompter.h"

class cls_VERTICAL;

namespace Export {
// While it lives, message boxes are kept instead of shown (each answered with
// its default button) and input boxes are cancelled; the prompter that was in
// use comes back when it goes.
class CollectedReports : public Prompter {
public:
    CollectedReports();
    ~CollectedReports() override;
    CollectedReports(const CollectedReports&) = delete;
    CollectedReports& operator=(const CollectedReports&) = delete;

    int messageBox(const std::string& text, int style, const std::string& title) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& def) override;

    // The texts kept so far, each on one line.
    const std::vector<std::string>& texts() const { return texts_; }

private:
    Prompter* previous_;
    std::vector<std::string> texts_;
};

enum class StoredParts {
    Dmt,      // the vertical file, the profiles and the DMT test, not interpreted
    Results,  // also the seismic tests, the DMT test interpreted
};

struct StoredVertical {
    std::shared_ptr<cls_VERTICAL> vertical;  // a new object, never one of the site's
    bool readWhole = true;                   // every file asked for was read
    std::string problem;                     // what the readers reported, on one line
};

// Reads the vertical stored in the site folder under the folder of
// `siteVertical` (only its folder name is used).
StoredVertical readStoredVertical(const std::string& siteFolder, const cls_VERTICAL& siteVertical,
                                  StoredParts parts);

// The test name of the list texts: the vertical's name, or its folder when it has none.
std::string verticalLabel(const cls_VERTICAL& vertical);

// One line per vertical, "name: problem", for the message that lists them.
std::string listOfProblems(const std::vector<StoredVertical>& verticals);
}  // namespace Export
