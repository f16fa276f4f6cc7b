#include "inclination/cls_Inclination.h"

#include <algorithm>
#include <cmath>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/MathHelpers.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"

namespace fs = std::filesystem;

namespace {
// "The inclination file XXX cannot be read. It is kept as it is, and the
// inclination readings are written to the file YYY beside it."
constexpr int16_t kMsgWrittenAside = 7100;
// The header line; I1 and I2 hold raw counts although it marks them in degrees.
constexpr const char* kHeader = "Z(m),I1(\u00B0),I2(\u00B0),Time,Date,SD,OffsetI1,OffsetI2,SU";

bool isThere(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// A name beside the log that no file has yet: the log of an earlier session
// written there is never written over.
fs::path freeNameBeside(const fs::path& log) {
    for (int n = 1;; ++n) {
        const std::string tail = n == 1 ? ".new" : ".new" + std::to_string(n);
        fs::path aside = log.parent_path() / (log.stem().string() + tail + log.extension().string());
        if (!isThere(aside)) return aside;
    }
}
}  // namespace

void cls_Inclination::addInclItem(const Item& curIItem) {
    const float z = curIItem->sngZ;
    auto at = items_.end();
    while (at != items_.begin() && z < (*std::prev(at))->sngZ) --at;
    items_.insert(at, curIItem);
}

bool cls_Inclination::saveInclination() const {
    std::string text = kHeader;
    const auto addKeptAfter = [&](const Item& item) {
        for (const KeptLine& kept : keptLines_) {
            if (kept.after == item) text += Global::vbCrLf + kept.text;
        }
    };
    addKeptAfter(nullptr);
    for (const auto& item : items_) {
        text += Global::vbCrLf + item->dataToString();
        addKeptAfter(item);
    }
    // A file that could not be read would lose all it holds.
    if (unreadFile_.empty() || unreadFile_ != path_ || !isThere(path_))
        return Global::writeTextFile(text, path_);
    const bool first = asideFile_.empty();
    const fs::path aside = first ? freeNameBeside(path_) : asideFile_;
    if (!Global::writeTextFile(text, aside)) return false;
    asideFile_ = aside;
    if (first) {
        Global::msgBox(Global::replaceAll(Strings::getStringReplaced(kMsgWrittenAside, path_.string()), "YYY",
                                          aside.string()),
                       Prompt::Exclamation);
    }
    return true;
}

bool cls_Inclination::loadFile() {
    std::vector<std::string> lines;
    if (!Global::readLines(path_, lines)) {
        const bool found = isThere(path_);
        // What the log holds is not what the file holds: it must not be written over.
        if (found) unreadFile_ = path_;
        DMTGlobal::showError(
            found ? DMTGlobal::kErrPathAccess : DMTGlobal::kErrFileNotFound,
            (found ? "Cannot read the inclination file " : "File not found: ") + path_.string());
        return false;
    }
    if (lines.empty()) {
        DMTGlobal::showError(
            DMTGlobal::kErrInputPastEnd,
            "The inclination file is empty, without even its header line: " + path_.string());
        return false;
    }
    // A line that does not read whole would become a reading at depth 0 or
    // with angles of 0: it is no reading of the log, but the file keeps it,
    // after the reading it followed, whenever the log is written.
    std::vector<Item> read;
    std::vector<KeptLine> kept;
    for (size_t k = 1; k < lines.size(); ++k) {
        if (lines[k].empty()) continue;
        auto item = std::make_shared<cls_InclItem>();
        if (item->stringToData(lines[k])) {
            read.push_back(item);
        } else {
            kept.push_back({read.empty() ? nullptr : read.back(), lines[k]});
        }
    }
    if (!kept.empty()) {
        DMTGlobal::showError(DMTGlobal::kErrTypeMismatch,
                             std::to_string(kept.size()) + " line(s) of the inclination file " +
                                 path_.string() +
                                 " cannot be read as inclination readings. They are left out of the log, and "
                                 "the file keeps them as they are when new readings are added to it.");
    }
    // A file written elsewhere or by hand may list its depths in any order;
    // the table, the profile and the deepest reading all go by depth.
    std::stable_sort(read.begin(), read.end(),
                     [](const Item& a, const Item& b) { return a->sngZ < b->sngZ; });
    unreadFile_.clear();
    asideFile_.clear();
    keptLines_ = std::move(kept);
    items_ = std::move(read);
    return true;
}

cls_Inclination::Item cls_Inclination::getItem(int index) const {
    if (index < 1 || index > static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<size_t>(index - 1)];
}

float cls_Inclination::getMaxZ() const { return items_.empty() ? 0.0f : items_.back()->sngZ; }

std::vector<float> cls_Inclination::vecZ() const {
    std::vector<float> v;
    for (const auto& item : items_) v.push_back(item->sngZ);
    return v;
}

std::vector<float> cls_Inclination::vecA() const {
    std::vector<float> v;
    for (const auto& item : items_) v.push_back(item->angle);
    return v;
}

std::vector<float> cls_Inclination::vecA1() const {
    std::vector<float> v;
    for (const auto& item : items_) v.push_back(item->angle1);
    return v;
}

std::vector<float> cls_Inclination::vecA2() const {
    std::vector<float> v;
    for (const auto& item : items_) v.push_back(item->angle2);
    return v;
}

float cls_Inclination::maxAngle() const {
    float largest = 0;
    for (const auto& item : items_) largest = DMTGlobal::maxOf(largest, std::fabs(item->angle));
    return largest;
}

bool cls_Inclination::existsZ(float Z) const {
    return std::any_of(items_.rbegin(), items_.rend(), [Z](const Item& item) { return item->sngZ == Z; });
}
