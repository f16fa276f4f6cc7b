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

namespace fs = std::filesystem;

namespace {
// "The file XXX was not read whole when it was opened. It is not written again ..."
constexpr int16_t kMsgFileKept = 6870;
// The header line; I1 and I2 hold raw counts although it marks them in degrees.
constexpr const char* kHeader = "Z(m),I1(\u00B0),I2(\u00B0),Time,Date,SD,OffsetI1,OffsetI2,SU";
}  // namespace

void cls_Inclination::addInclItem(const Item& curIItem) {
    const float z = curIItem->sngZ;
    auto at = items_.end();
    while (at != items_.begin() && z < (*std::prev(at))->sngZ) --at;
    items_.insert(at, curIItem);
}

bool cls_Inclination::saveInclination() const {
    if (!readWhole() && partialFile_ == path_ && FS::fileExists(path_)) {
        if (!toldKept_) Strings::msgBoxStringReplaced(kMsgFileKept, path_.string(), Prompt::Exclamation);
        toldKept_ = true;
        return true;
    }
    std::string text = kHeader;
    for (const auto& item : items_) text += Global::vbCrLf + item->dataToString();
    return Global::writeTextFile(text, path_);
}

bool cls_Inclination::loadFile() {
    std::vector<std::string> lines;
    if (!Global::readLines(path_, lines)) {
        std::error_code ec;
        const bool exists = fs::exists(path_, ec);
        // What the log holds is not what the file holds: it must not be written over.
        if (exists) partialFile_ = path_;
        DMTGlobal::showError(
            exists ? DMTGlobal::kErrPathAccess : DMTGlobal::kErrFileNotFound,
            (exists ? "Cannot read the inclination file " : "File not found: ") + path_.string());
        return false;
    }
    if (lines.empty()) {
        DMTGlobal::showError(
            DMTGlobal::kErrInputPastEnd,
            "The inclination file is empty, without even its header line: " + path_.string());
        return false;
    }
    // A line that does not read whole would become a reading at depth 0 or
    // with angles of 0: it is left out, and the file reported once.
    std::vector<Item> read;
    int skipped = 0;
    for (size_t k = 1; k < lines.size(); ++k) {
        if (lines[k].empty()) continue;
        auto item = std::make_shared<cls_InclItem>();
        if (item->stringToData(lines[k])) {
            read.push_back(item);
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        DMTGlobal::showError(DMTGlobal::kErrTypeMismatch,
                             std::to_string(skipped) + " line(s) of the inclination file " + path_.string() +
                                 " cannot be read as inclination readings. They were left out, and the file "
                                 "is not written again, so that they are not lost.");
    }
    // A file written elsewhere or by hand may list its depths in any order;
    // the table, the profile and the deepest reading all go by depth.
    std::stable_sort(read.begin(), read.end(),
                     [](const Item& a, const Item& b) { return a->sngZ < b->sngZ; });
    partialFile_ = skipped > 0 ? path_ : fs::path();
    toldKept_ = false;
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
