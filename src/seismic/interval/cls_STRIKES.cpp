/*
 * Holds the depth records in a sorted vector and translates depths into positions counted from 1.
 * Lookups by depth go through getIndex_byZ and then item, and a result of 0 or below means no
 * record. Adding or removing a record shifts the positions behind it, so a position should not be
 * kept across such a call. moveFile also rewrites a seismogram file, and does so before it touches
 * the records.
 */
#include "seismic/interval/cls_STRIKES.h"

#include <cmath>

#include "seismic/Seismogram.h"
#include "seismic/interval/SeismogramNames.h"

namespace {
// Depths closer than this are one depth; both the difference and the bound
// are singles, as the records store them.
constexpr float kSameDepth = 0.0005f;
}  // namespace

std::string cls_STRIKES::getQualityOfSeismogram(float Z, const std::string& sName) const {
    const int16_t i = getIndex_byZ(Z);
    return i > 0 ? item(i)->getListTypeFromFilename(sName) : std::string();
}

std::string cls_STRIKES::getElabStringOfSeismogram(float Z, const std::string& sName) const {
    const int16_t i = getIndex_byZ(Z);
    return i > 0 ? item(i)->getElab_byFName(sName) : std::string();
}

bool cls_STRIKES::updateSeismogramElab(const cls_SEISMOGRAM& seism, const std::string& sName) {
    const int16_t i = getIndex_byZ(seism.Z());
    if (i <= 0) return false;
    item(i)->updateSeismogram(seism, sName);
    return true;
}

int16_t cls_STRIKES::add(const Record& zSTRIKES, const std::string& /*sKey*/) {
    const float z = zSTRIKES->Z();
    // Searches from the deep end for the first record strictly shallower and inserts behind it.
    // Adding 2 to depths 1, 2, 3 stops at 1 and gives position 2, in front of the existing 2.
    for (size_t i = records_.size(); i >= 1; --i) {
        if (z > records_[i - 1]->Z()) {
            records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(i), zSTRIKES);
            return static_cast<int16_t>(i + 1);
        }
    }
    // Reached when the collection is empty or no record is shallower than the new one.
    records_.insert(records_.begin(), zSTRIKES);
    return 1;
}

cls_STRIKES::Record cls_STRIKES::item(int32_t vntIndexKey) const {
    if (vntIndexKey < 1 || vntIndexKey > Count()) return nullptr;
    return records_[static_cast<size_t>(vntIndexKey - 1)];
}

int32_t cls_STRIKES::countSignicative() const {
    int32_t n = 0;
    for (const Record& r : records_)
        if (r->existsGood()) ++n;
    return n;
}

bool cls_STRIKES::Remove(int32_t vntIndexKey) {
    if (vntIndexKey < 1 || vntIndexKey > Count()) return false;
    records_.erase(records_.begin() + (vntIndexKey - 1));
    return true;
}

int16_t cls_STRIKES::getIndex_byZ(float Z) const {
    if (records_.empty()) return 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        const float difference = std::fabs(records_[i]->Z() - Z);
        // Takes the first record within the bound, not the nearest: 2.0003 finds a record at 2.
        if (difference < kSameDepth) return static_cast<int16_t>(i + 1);
    }
    return -1;
}

int16_t cls_STRIKES::getIndex_ClosestZ(float Z) const {
    float best = 10000;
    int16_t result = 0;
    for (size_t i = records_.size(); i >= 1; --i) {
        const float z = records_[i - 1]->Z();
        if (z == Z) return static_cast<int16_t>(i);
        const float distance = std::fabs(z - Z);
        // Going from deep to shallow with a strict comparison keeps the deeper record on a tie:
        // for depths 1 and 3 and Z = 2, record 2 is met first and the result is -2.
        if (distance < best) {
            best = distance;
            result = static_cast<int16_t>(-static_cast<int>(i));
        }
    }
    return result;
}

bool cls_STRIKES::moveFile(const std::filesystem::path& fileFullPath, float fromZ, float toZ) {
    const std::string name = Seismic::fileNumberFromPath(fileFullPath.string());
    if (getIndex_byZ(fromZ) <= 0) return false;
    // The file is rewritten with its new depth: one that was not read whole
    // must not be written back over itself.
    cls_SEISMOGRAM seism;
    if (seism.loadFile(fileFullPath) != 0) return false;
    // Held as a pointer, not a position, because adding a record below can shift positions.
    const Record from = item(getIndex_byZ(fromZ));
    seism.Z(toZ);
    const std::string elab = from->getElab_byFName(name);
    // The stored processing text is put in place before evalV, so that the new velocity is
    // computed with the strike's own processing. Noise strikes are not evaluated.
    seism.set_elabString(elab);
    const std::string list = from->getListTypeFromFilename(name);
    if (list == "g" || list == "b") seism.evalV();
    // The last point of failure: up to here no record has changed, so returning false leaves the
    // collection as it was.
    if (seism.saveFile(fileFullPath) != 0) return false;

    int16_t toIndex = getIndex_byZ(toZ);
    if (toIndex <= 0) {
        auto fresh = std::make_shared<cls_zSTRIKES>();
        fresh->Z(toZ);
        toIndex = add(fresh);
    }
    const Record to = item(toIndex);
    if (list == "g") {
        // Removal comes before the addition because both records are the same one when toZ matches
        // the old depth; the reverse order would take out the entry just added.
        from->Remove(name);
        to->addGood(name, seism.V(), elab);
    } else if (list == "b") {
        from->Remove(name);
        to->addBad(name, elab);
    } else if (list == "n") {
        from->Remove(name);
        to->addNoise(name, elab);
    }
    if (from->isEmpty()) {
        // The record is found by identity since its position may have moved: a new record inserted
        // at 1 pushes one from position 2 to 3.
        for (size_t i = 0; i < records_.size(); ++i) {
            if (records_[i] == from) {
                records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    return true;
}
