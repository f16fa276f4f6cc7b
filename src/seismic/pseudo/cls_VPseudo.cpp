// Filing strikes into the receiver items, finding items, channel settings.
#include "seismic/pseudo/cls_VPseudo.h"

#include <cmath>

#include "base/DMTGlobal.h"

namespace {
// Depths closer than this are one receiver depth.
constexpr float kSameDepth = 0.0005f;
// A new depth less than this above an existing item lands after it; the
// position lookups use the same bound.
constexpr float kNearDepth = 0.01f;
}  // namespace

cls_VPseudo::cls_VPseudo() = default;

// Copies the lists, which hold shared pointers, and also the value of each item. The lists alone
// would bring back which items exist and their order, but not traces or arrivals changed inside an
// item since.
cls_VPseudo::Snapshot cls_VPseudo::snapshot() const {
    Snapshot s;
    s.lists = colPItems_;
    for (const ItemList& items : colPItems_)
        for (const Item& item : items) s.contents.emplace_back(item, *item);
    s.settings = settings_;
    s.maxFilenumberSeism = maxFilenumberSeism;
    return s;
}

// Assigns the saved values into the existing objects instead of making new ones, so pointers held
// elsewhere see the old contents again. Items created after the snapshot drop out of the lists.
// Velocity profiles are not part of the snapshot and stay as last evaluated.
void cls_VPseudo::restore(const Snapshot& before) {
    colPItems_ = before.lists;
    for (const auto& [item, contents] : before.contents) *item = contents;
    settings_ = before.settings;
    maxFilenumberSeism = before.maxFilenumberSeism;
}

void cls_VPseudo::addSeismogram(const cls_SEISMOGRAM& seism, const std::string& sel) {
    // The strike depth lies midway between the receivers: depth 2.0 with spacing 0.5 files at 1.75
    // in channel 1 and 2.25 in channel 2. The item keeps the source distance of the strike filed
    // last.
    const Item item1 = returnItemFromZ(seism.Z() - seism.sngDZG * 0.5f, 1);
    item1->hammerDistance = seism.sngDHammer;
    const Item item2 = returnItemFromZ(seism.Z() + seism.sngDZG * 0.5f, 2);
    item2->hammerDistance = seism.sngDHammer;
    for (const Item& item : {item1, item2}) {
        if (sel == "S")
            item->addSelectedTraces(seism.intFilenumber);
        else if (sel == "D")
            item->addDiscardedTraces(seism.intFilenumber);
        else if (sel == "N")
            item->addNoiseTraces(seism.intFilenumber);
    }
    maxFilenumberSeism = DMTGlobal::maxOf(maxFilenumberSeism, seism.intFilenumber);
    for (ChannelSettings& s : settings_) {
        s.Tmin = DMTGlobal::minOf(s.Tmin, seism.TMin());
        s.Tmax = DMTGlobal::maxOf(s.Tmax, seism.TMax());
    }
    // Picking comes last, once the number is in both items' lists and the time windows include
    // this strike.
    if (sel == "S") {
        pickArrival(*item1, 1);
        pickArrival(*item2, 2);
    }
}

cls_VPseudo::Item cls_VPseudo::returnItemFromZ(float Z, int16_t iCanale) {
    ItemList* items = collectionCanale(iCanale);
    auto fresh = std::make_shared<cls_ZPItem>();
    fresh->Z = Z;
    // The new item is made before this test so that a bad channel still yields a usable object;
    // addSeismogram dereferences the result without checking.
    if (items == nullptr) return fresh;
    for (size_t i = 0; i < items->size(); ++i) {
        const float itemZ = (*items)[i]->Z;
        const float distance = std::fabs(itemZ - Z);
        if (distance < kSameDepth) return (*items)[i];
        const float below = itemZ - Z;
        // With items at 1.0 and 2.0, a Z of 1.5 goes in before 2.0. A Z of 1.995 is only 0.005
        // above 2.0, neither the same depth nor far enough to go before it, so the search moves on
        // and it lands after.
        if (below >= kNearDepth) {
            items->insert(items->begin() + static_cast<std::ptrdiff_t>(i), fresh);
            return fresh;
        }
    }
    items->push_back(fresh);
    return fresh;
}

int16_t cls_VPseudo::returnItemIndexFromZ(float Z, const ItemList& colZPItem) {
    for (size_t i = 0; i < colZPItem.size(); ++i) {
        const float distance = std::fabs(colZPItem[i]->Z - Z);
        if (distance < kNearDepth) return static_cast<int16_t>(i + 1);
    }
    return 0;
}

cls_VPseudo::Item cls_VPseudo::returnClosestZItem(float Z, int16_t iCanale) const {
    const ItemList* items = collectionCanale(iCanale);
    if (items == nullptr || items->empty()) return nullptr;
    // Depths outside the list are clamped to its ends, which leaves the loop only a Z strictly
    // between first and last.
    if (Z <= items->front()->Z) return items->front();
    if (Z >= items->back()->Z) return items->back();
    for (size_t i = 1; i < items->size(); ++i) {
        const Item& upper = (*items)[i - 1];
        const Item& lower = (*items)[i];
        if (upper->Z < Z && Z <= lower->Z) {
            const float toLower = lower->Z - Z;
            const float toUpper = Z - upper->Z;
            return toLower <= toUpper ? lower : upper;
        }
    }
    // Some neighbouring pair brackets any Z between the ends, so the loop has returned by now
    // unless a depth is not a number.
    return items->back();
}

float cls_VPseudo::returnDeepestZ(int16_t iCanale) const {
    const ItemList* items = collectionCanale(iCanale);
    // Reads the last item without searching, so it relies on the order in which returnItemFromZ
    // inserts.
    return items == nullptr || items->empty() ? 0.0f : items->back()->Z;
}

int16_t cls_VPseudo::N(int16_t iCanale) const {
    const ItemList* items = collectionCanale(iCanale);
    return items == nullptr ? int16_t{0} : static_cast<int16_t>(items->size());
}

const cls_VPseudo::ItemList* cls_VPseudo::collectionCanale(int16_t canale) const {
    if (canale < 1 || canale > numSeismicSensors) return nullptr;
    return &colPItems_[static_cast<size_t>(canale - 1)];
}

cls_VPseudo::ItemList* cls_VPseudo::collectionCanale(int16_t canale) {
    // Borrows the const overload to keep the range check in one place. The cast is allowed because
    // this object is not const here.
    return const_cast<ItemList*>(static_cast<const cls_VPseudo*>(this)->collectionCanale(canale));
}

// i is a 1-based position, as returnItemIndexFromZ gives it. The test on NST matches the one in
// pairsOf, so true means the item can take part in a velocity pair.
bool cls_VPseudo::existsChannelTrace(int16_t i, int16_t ch) const {
    const ItemList* items = collectionCanale(ch);
    if (items == nullptr || i < 1 || i > static_cast<int16_t>(items->size())) return false;
    return (*items)[static_cast<size_t>(i - 1)]->NST() > 0;
}

// The items change before the save is tried, so on false they already carry the new distance in
// memory while the file may still hold the old one.
bool cls_VPseudo::changeHammerDistance(float newHammerDistance) {
    for (ItemList& items : colPItems_)
        for (const Item& item : items) item->hammerDistance = newHammerDistance;
    return saveData();
}

// ---- Channel settings ----

cls_VPseudo::ChannelSettings* cls_VPseudo::settings(int16_t canale) {
    return const_cast<ChannelSettings*>(static_cast<const cls_VPseudo*>(this)->settings(canale));
}

// Unlike collectionCanale, a bad channel is reported here, once for every getter or setter call.
// Those then only need to handle the null.
const cls_VPseudo::ChannelSettings* cls_VPseudo::settings(int16_t canale) const {
    if (canale < 1 || canale > numSeismicSensors) {
        DMTGlobal::showError(DMTGlobal::kErrSubscript,
                             "Subscript out of range: receiver " + std::to_string(canale));
        return nullptr;
    }
    return &settings_[static_cast<size_t>(canale - 1)];
}

float cls_VPseudo::getTmin(int16_t canale) const {
    const auto* s = settings(canale);
    return s ? s->Tmin : 0.0f;
}
float cls_VPseudo::getTmax(int16_t canale) const {
    const auto* s = settings(canale);
    return s ? s->Tmax : 0.0f;
}
float cls_VPseudo::getScaleA(int16_t canale) const {
    const auto* s = settings(canale);
    return s ? s->ScaleA : 0.0f;
}
int16_t cls_VPseudo::getFilterCode(int16_t canale) const {
    const auto* s = settings(canale);
    return s ? s->FilterCode : int16_t{0};
}
int16_t cls_VPseudo::getCutFrequency(int16_t canale) const {
    const auto* s = settings(canale);
    return s ? s->CutFrequency : int16_t{0};
}
// The setters change memory only; a value reaches the file with the next saveData.
void cls_VPseudo::setTmin(int16_t canale, float val) {
    if (auto* s = settings(canale)) s->Tmin = val;
}
void cls_VPseudo::setTmax(int16_t canale, float val) {
    if (auto* s = settings(canale)) s->Tmax = val;
}
void cls_VPseudo::setScaleA(int16_t canale, float val) {
    if (auto* s = settings(canale)) s->ScaleA = val;
}
void cls_VPseudo::setFilterCode(int16_t canale, int16_t val) {
    if (auto* s = settings(canale)) s->FilterCode = val;
}
void cls_VPseudo::setCutFrequency(int16_t canale, int16_t val) {
    if (auto* s = settings(canale)) s->CutFrequency = val;
}
