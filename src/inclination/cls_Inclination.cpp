#include "inclination/cls_Inclination.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/MathHelpers.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextCodec.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"

namespace fs = std::filesystem;

namespace {
// "The inclination file XXX cannot be read. It is kept as it is, and the
// inclination readings are written to the file YYY beside it."
constexpr int16_t kMsgWrittenAside = 7100;
// The header line; I1 and I2 hold raw counts although it marks them in degrees.
constexpr const char* kHeader = "Z(m),I1(\u00B0),I2(\u00B0),Time,Date,SD,OffsetI1,OffsetI2,SU";

// A name beside the log that no file has yet: the log of an earlier session
// written there is never written over.
fs::path freeNameBeside(const fs::path& log) {
    for (int n = 1;; ++n) {
        const std::string tail = n == 1 ? ".new" : ".new" + std::to_string(n);
        fs::path aside = log.parent_path() / (log.stem().string() + tail + log.extension().string());
        if (!FS::isThere(aside)) return aside;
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
    static const std::string cp1252Header = *TextCodec::toCp1252(kHeader);
    const bool utf8 = !utf8Mark_.empty();
    // The kept lines that followed one reading are next to each other: where
    // each such group starts, so that the log is written in one pass.
    std::unordered_map<const cls_InclItem*, size_t> keptFrom;
    for (size_t k = keptLines_.size(); k-- > 0;) keptFrom[keptLines_[k].after.get()] = k;
    std::string bytes = utf8 ? utf8Mark_ + kHeader : cp1252Header;
    const auto addLine = [&bytes](const std::string& line) {
        bytes += Global::vbCrLf;
        bytes += line;
    };
    const auto addKeptAfter = [&](const cls_InclItem* item) {
        const auto from = keptFrom.find(item);
        if (from == keptFrom.end()) return;
        for (size_t k = from->second; k < keptLines_.size() && keptLines_[k].after.get() == item; ++k)
            addLine(keptLines_[k].bytes);
    };
    addKeptAfter(nullptr);
    std::string badChar;
    size_t unwritten = 0;
    for (const auto& item : items_) {
        std::string bad;
        if (utf8) {
            addLine(item->dataToString());
        } else if (const auto line = TextCodec::toCp1252(item->dataToString(), &bad)) {
            addLine(*line);
        } else if (unwritten++ == 0) {
            badChar = bad;
        }
        addKeptAfter(item.get());
    }
    bytes += Global::vbCrLf;
    // A file that could not be read would lose all it holds: the log goes beside it.
    const bool aside = !unreadFile_.empty() && unreadFile_ == path_ && FS::isThere(path_);
    const fs::path target = !aside ? path_ : asideFile_.empty() ? freeNameBeside(path_) : asideFile_;
    if (unwritten > 0) {
        const std::string count = std::to_string(unwritten);
        DMTGlobal::showError(DMTGlobal::kErrBadText, "The character \"" + badChar +
                                                         "\" cannot be stored in the file " +
                                                         target.string() + ": " + count +
                                                         " inclination reading(s) are not written to it.");
    }
    std::string error;
    if (!FS::writeFileAtomic(target, bytes, &error)) {
        DMTGlobal::showError(DMTGlobal::kErrFileAccess, error);
        return false;
    }
    if (aside && asideFile_.empty()) {
        asideFile_ = target;
        Global::msgBox(Global::replaceAll(Strings::getStringReplaced(kMsgWrittenAside, path_.string()), "YYY",
                                          target.string()),
                       Prompt::Exclamation);
    }
    return unwritten == 0;
}

bool cls_Inclination::loadFile() {
    std::string bytes;
    if (!FS::readFileBytes(path_, bytes)) {
        const bool found = FS::isThere(path_);
        // What the log holds is not what the file holds: it must not be written over.
        if (found) unreadFile_ = path_;
        DMTGlobal::showError(
            found ? DMTGlobal::kErrPathAccess : DMTGlobal::kErrFileNotFound,
            (found ? "Cannot read the inclination file " : "File not found: ") + path_.string());
        return false;
    }
    // The lines as text and as their bytes in the file: decoding leaves every
    // line end where it was, so the two lists match line for line.
    const std::vector<std::string> lines = FS::splitLines(TextCodec::fromFileBytes(bytes));
    std::string mark = TextCodec::utf8Mark(bytes);
    bytes.erase(0, TextCodec::byteOrderMarkSize(bytes));
    const std::vector<std::string> fileLines = FS::splitLines(bytes);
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
            kept.push_back({read.empty() ? nullptr : read.back(), fileLines[k]});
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
    utf8Mark_ = std::move(mark);
    items_ = std::move(read);
    return true;
}

cls_Inclination::Item cls_Inclination::getItem(size_t index) const {
    if (index < 1 || index > items_.size()) return nullptr;
    return items_[index - 1];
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
