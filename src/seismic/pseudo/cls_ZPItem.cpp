/*
 * Files strikes by number, as text, in three lists and builds a stacked record from the selected
 * one. The numeric adders append without a check, while setTraceSelected and setTraceDiscarded
 * move an entry between two lists through helpers that prevent a second copy and keep the order by
 * value. Questions about the whole item, such as the largest number, run over the joined copy that
 * returnVecAllTraces makes. The stack is read from disk on each call and not kept.
 */
#include "seismic/pseudo/cls_ZPItem.h"

#include <cmath>

#include "base/DMTGlobal.h"
#include "base/TextHelpers.h"
#include "seismic/SeismicNumbers.h"
#include "seismic/interval/ListText.h"
#include "seismic/interval/SeismogramNames.h"

namespace {
constexpr char kSep = ',';

// The sort runs even when the entry was already there, so a list that came in unsorted from text
// is put in order by the first add. With 2, 10 in the list, adding 9 gives 2, 9, 10.
void addSortedOnce(std::vector<std::string>& list, const std::string& entry) {
    if (Seismic::findEntry(list, entry) < 0) list.push_back(entry);
    Global::sortNumericStrings(list);
}

void removeAll(std::vector<std::string>& list, const std::string& entry) {
    std::vector<std::string> kept;
    for (const std::string& e : list)
        if (e != entry) kept.push_back(e);
    list = kept;
}
}  // namespace

void cls_ZPItem::addSelectedTraces(int16_t iSeism) { selected_.push_back(std::to_string(iSeism)); }
void cls_ZPItem::addDiscardedTraces(int16_t iSeism) { discarded_.push_back(std::to_string(iSeism)); }
void cls_ZPItem::addNoiseTraces(int16_t iSeism) { noise_.push_back(std::to_string(iSeism)); }

std::string cls_ZPItem::strSelectedTraces() const { return Seismic::joinList(selected_, kSep); }
void cls_ZPItem::strSelectedTraces(const std::string& text) { selected_ = Seismic::splitList(text, kSep); }
std::string cls_ZPItem::strDiscardedTraces() const { return Seismic::joinList(discarded_, kSep); }
void cls_ZPItem::strDiscardedTraces(const std::string& text) { discarded_ = Seismic::splitList(text, kSep); }
std::string cls_ZPItem::strNoiseTraces() const { return Seismic::joinList(noise_, kSep); }
void cls_ZPItem::strNoiseTraces(const std::string& text) { noise_ = Seismic::splitList(text, kSep); }

int16_t cls_ZPItem::getMaxFileNumber() const {
    // Starting at 0 gives the result for empty lists and also the floor: a negative entry cannot
    // lower it.
    int16_t largest = 0;
    for (const std::string& entry : returnVecAllTraces())
        if (const auto n = Seismic::wholeNumber(entry)) largest = DMTGlobal::maxOf(largest, *n);
    return largest;
}

bool cls_ZPItem::hasOnlyWholeNumbers() const {
    for (const std::string& entry : returnVecAllTraces())
        if (!Seismic::wholeNumber(entry)) return false;
    return true;
}

std::vector<std::string> cls_ZPItem::returnVecAllTraces() const {
    std::vector<std::string> all = selected_;
    all.insert(all.end(), discarded_.begin(), discarded_.end());
    all.insert(all.end(), noise_.begin(), noise_.end());
    return all;
}

std::string cls_ZPItem::returnStrAllTraces() const { return Seismic::joinList(returnVecAllTraces(), kSep); }

bool cls_ZPItem::isTraceSelected(const std::string& iT) const {
    return Seismic::findEntry(selected_, iT) >= 0;
}
bool cls_ZPItem::isTraceDiscarded(const std::string& iT) const {
    return Seismic::findEntry(discarded_, iT) >= 0;
}
bool cls_ZPItem::isTraceNoise(const std::string& iT) const { return Seismic::findEntry(noise_, iT) >= 0; }

void cls_ZPItem::addTraceSelected(const std::string& iTrace) { addSortedOnce(selected_, iTrace); }
void cls_ZPItem::addTraceDiscarded(const std::string& iTrace) { addSortedOnce(discarded_, iTrace); }
void cls_ZPItem::removeTraceFromSelected(const std::string& iTrace) { removeAll(selected_, iTrace); }
void cls_ZPItem::removeTraceFromDiscarded(const std::string& iTrace) { removeAll(discarded_, iTrace); }

// Removal comes first so the entry ends in one of the two lists only. The noise list is not
// touched, so an entry there stays there as well.
void cls_ZPItem::setTraceSelected(const std::string& iTrace) {
    removeTraceFromDiscarded(iTrace);
    addTraceSelected(iTrace);
}

void cls_ZPItem::setTraceDiscarded(const std::string& iTrace) {
    removeTraceFromSelected(iTrace);
    addTraceDiscarded(iTrace);
}

cls_SEISMOGRAM cls_ZPItem::returnStackedSeismogram(const std::filesystem::path& seismogramFolder) const {
    cls_SEISMOGRAM stack;
    bool first = true;
    for (const std::string& t : Seismic::splitList(strSelectedTraces(), kSep)) {
        const auto path = Seismic::seismogramPath(seismogramFolder, t);
        if (!path) continue;
        cls_SEISMOGRAM strike;
        if (strike.loadFile(*path) != 0) continue;
        // The flag drops only after a successful load: with 3, 5, 8 selected and 3 unreadable, 5
        // is cloned and 8 added to it.
        if (first) {
            stack.cloneSeismogram(strike);
            first = false;
        } else {
            stack.addTracks(strike);
        }
    }
    return stack;
}

float cls_ZPItem::travelpath() const {
    // Worked in double and narrowed at the end; depth 3 and distance 4 give 5.
    const double z = Z, d = hammerDistance;
    return static_cast<float>(std::sqrt(z * z + d * d));
}
