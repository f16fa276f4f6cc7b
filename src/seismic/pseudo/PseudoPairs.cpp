// Pseudo pairs: the stacked traces of one receiver at two consecutive depths
// with selected traces, joined into one two-channel seismogram as if a true
// two-receiver module spanned the depth step, evaluated like a true-interval
// strike and filed as a good strike at the middle depth of the step in the
// true-interval test of the same wave. No seismogram file is written for a
// pair: its record keeps its number, velocity and processing text.
//
// A pair exists only where it means something: the two stacks must hold
// samples taken at the same rate and in the same number, since the delay
// between the two channels is read sample by sample, and the pair must give a
// velocity, which it cannot when its traces do not hold the wave whole at both
// depths, nor when a later wave follows the first arrival too closely to be
// told apart from it, nor when the wave moves a trace by a few steps of the
// converter only. A pair that cannot be made is not filed, and the operator
// is told which one and why.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/DMTGlobal.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Refresh.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "seismic/SeismicNumbers.h"
#include "seismic/interval/SeismogramFolder.h"
#include "seismic/interval/SeismogramNames.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/cls_VPseudo.h"

cls_VPseudo::ItemList cls_VPseudo::returnSelectedItems(int16_t canale) const {
    ItemList selected;
    if (const ItemList* items = collectionCanale(canale))
        for (const Item& item : *items)
            if (item->NST() > 0) selected.push_back(item);
    return selected;
}

namespace {
// "These receiver pairs of receiver XXX were not filed ...", then one line a pair.
constexpr int16_t kMsgPairsNotFiled = 6760;
// "XXX m to YYY m: ... not the same sampling (ZZZ at the upper depth, WWW at the lower one) ..."
constexpr int16_t kMsgPairSampling = 6761;
// "XXX samples every YYY µs"
constexpr int16_t kMsgSampling = 6762;
// "XXX m to YYY m: the traces selected at one of the two depths could not be read."
constexpr int16_t kMsgPairNoTraces = 6763;
// "XXX m to YYY m: no delay was found between the two traces ..."
constexpr int16_t kMsgPairNoVelocity = 6764;
// "XXX m to YYY m: the traces do not hold the whole wave at both depths ..."
constexpr int16_t kMsgPairWaveNotWhole = 6765;
// "XXX m to YYY m: the traces at one of the two depths use too little of the converter's range ..."
constexpr int16_t kMsgPairFewSteps = 6766;
// "XXX m to YYY m: a later wave follows the first arrival so closely that the two cannot be told apart ..."
constexpr int16_t kMsgPairArrivalsTooClose = 6767;

using Replacements = std::initializer_list<std::pair<const char*, std::string>>;

std::string replaced(int16_t entry, Replacements with) {
    std::string text = Strings::getString(entry);
    for (const auto& [what, by] : with) text = Global::replaceAll(std::move(text), what, by);
    return text;
}

std::string depthText(float z) { return Global::formatNumber(z, "0.00#"); }

std::string samplingText(const cls_SEISMOGRAM& s) {
    return replaced(kMsgSampling,
                    {{"XXX", std::to_string(s.intN())}, {"YYY", Global::formatNumber(s.sngTcamp(), "0.##")}});
}

void reportUnfiled(int16_t canale, const std::vector<std::string>& unfiled) {
    if (unfiled.empty()) return;
    Strings::msgBoxList(replaced(kMsgPairsNotFiled, {{"XXX", std::to_string(canale)}}) + Global::vbCrLf,
                        unfiled, Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
}
}  // namespace

std::optional<cls_SEISMOGRAM> cls_VPseudo::buildPseudoPair(cls_ZPItem& A, cls_ZPItem& B, int16_t canale,
                                                           std::vector<std::string>& unfiled) {
    cls_SEISMOGRAM SA = A.returnStackedSeismogram(strSeismogramFolder);
    const cls_SEISMOGRAM SB = B.returnStackedSeismogram(strSeismogramFolder);
    if (SA.intN() < 1 || SB.intN() < 1) {
        unfiled.push_back(replaced(kMsgPairNoTraces, {{"XXX", depthText(A.Z)}, {"YYY", depthText(B.Z)}}));
        return std::nullopt;
    }
    // A trace laid beside one of another rate or length would be read at the
    // wrong times, or past its end.
    if (SA.intN() != SB.intN() || SA.sngTcamp() != SB.sngTcamp()) {
        unfiled.push_back(replaced(kMsgPairSampling, {{"XXX", depthText(A.Z)},
                                                      {"YYY", depthText(B.Z)},
                                                      {"ZZZ", samplingText(SA)},
                                                      {"WWW", samplingText(SB)}}));
        return std::nullopt;
    }
    if (usesTooLittleOfConverter(SA, canale) || usesTooLittleOfConverter(SB, canale)) {
        unfiled.push_back(replaced(kMsgPairFewSteps, {{"XXX", depthText(A.Z)}, {"YYY", depthText(B.Z)}}));
        return std::nullopt;
    }
    SA.pairReceiverAcrossDepths(SB, canale);
    return SA;
}

std::set<int32_t> cls_VPseudo::strikeNumbers() const {
    std::set<int32_t> numbers;
    for (int16_t canale = 1; canale <= numSeismicSensors; ++canale)
        if (const ItemList* items = collectionCanale(canale))
            for (const Item& item : *items)
                for (const std::string& entry : item->returnVecAllTraces())
                    if (const auto n = Seismic::fileNumberOf(entry)) numbers.insert(*n);
    return numbers;
}

std::set<int32_t> cls_VPseudo::fileNumbers(const cls_VTEST& vT) const {
    std::set<int32_t> numbers;
    for (const auto& folder : {vT.strSeismogramFolder, strSeismogramFolder})
        for (const auto& file : Seismic::listSeismogramFiles(folder).files)
            if (const auto n = Seismic::fileNumberOf(file.stem().string())) numbers.insert(*n);
    return numbers;
}

int16_t cls_VPseudo::freePairNumber(const cls_VTEST& vT) const {
    const int32_t next = vT.nextFileNumber();
    if (next == 0) return 0;
    int32_t number = std::max(next, static_cast<int32_t>(maxFilenumberSeism) + 1);
    for (const std::set<int32_t>& taken : {strikeNumbers(), fileNumbers(vT)})
        if (!taken.empty()) number = std::max(number, *taken.rbegin() + 1);
    return number > Seismic::kMaxFileNumber ? int16_t{0} : static_cast<int16_t>(number);
}

void cls_VPseudo::renumberPairsOverStrikes(cls_VTEST& vT) {
    const std::set<int32_t> strikes = strikeNumbers();
    for (const auto& record : vT.STRIKES) {
        const auto n = Seismic::fileNumberOf(record->goodList());
        if (!n || strikes.count(*n) == 0 || !record->badList().empty() || !record->noiseList.empty()) continue;
        const int16_t fresh = freePairNumber(vT);
        if (fresh == 0) return;
        const std::string velocity = record->Repeatability, elab = record->gElab;
        record->remove_fromGood(record->goodList());
        record->addGood(std::to_string(fresh), Seismic::wholeNumber(velocity).value_or(0), elab);
    }
}

bool cls_VPseudo::evaluatePair(cls_SEISMOGRAM& pair) {
    pair.setDefaultElabParameters();
    pair.prepareForEvalv();
    return pair.evalV() && pair.V() > 0;
}

void cls_VPseudo::addPseudoPairToVTest(cls_SEISMOGRAM& pair, cls_VTEST& vT) {
    std::string number;
    cls_STRIKES::Record record;
    const int16_t index = vT.STRIKES.getIndex_byZ(pair.Z());
    if (index > 0) {
        record = vT.STRIKES.item(index);
        // The record of the pair's own depth holds the pair alone, as one
        // number that names no seismogram file. A true-interval record at that
        // depth keeps its strikes and the pair joins them under a new number;
        // a pair whose number a strike of this test has taken since gets a new
        // one.
        if (const auto n = Seismic::fileNumberOf(record->goodList())) {
            if (strikeNumbers().count(*n) > 0) {
                record->remove_fromGood(record->goodList());
            } else if (fileNumbers(vT).count(*n) == 0) {
                number = record->goodList();
                record->remove_fromGood(number);
            }
        }
    } else {
        record = std::make_shared<cls_zSTRIKES>();
        record->Z(pair.Z());
        vT.STRIKES.add(record);
    }
    if (number.empty()) {
        const int16_t next = freePairNumber(vT);
        if (next == 0) {
            DMTGlobal::showError(DMTGlobal::kErrOverflow, "No file number is left for the receiver pair at " +
                                                              std::to_string(pair.Z()) + " m");
            return;
        }
        number = std::to_string(next);
    }
    pair.intFilenumber = static_cast<int16_t>(std::stoi(number));
    record->addGood(number, pair.V(), pair.get_elabString());
    vT.saveInfo();
    DMTGlobal::gRefresh.dirtied();
}

namespace {
float midpoint(const cls_ZPItem& a, const cls_ZPItem& b) { return (a.Z + b.Z) / 2; }
}  // namespace

void cls_VPseudo::filePair(cls_ZPItem& A, cls_ZPItem& B, int16_t canale, cls_VTEST& vT,
                           std::vector<std::string>& unfiled) {
    std::optional<cls_SEISMOGRAM> pair = buildPseudoPair(A, B, canale, unfiled);
    if (pair && !evaluatePair(*pair)) {
        const int16_t reason = !pair->waveInWindow()    ? kMsgPairWaveNotWhole
                               : !pair->arrivalsApart() ? kMsgPairArrivalsTooClose
                                                        : kMsgPairNoVelocity;
        unfiled.push_back(replaced(reason, {{"XXX", depthText(A.Z)}, {"YYY", depthText(B.Z)}}));
        pair.reset();
    }
    if (pair)
        addPseudoPairToVTest(*pair, vT);
    else
        removePairRecordAt(midpoint(A, B), vT);
}

void cls_VPseudo::removeRecordAt(float z, cls_VTEST& vT) {
    const int16_t index = vT.STRIKES.getIndex_byZ(z);
    if (index > 0) vT.STRIKES.Remove(index);
}

void cls_VPseudo::removePairRecordAt(float z, cls_VTEST& vT) const {
    const int16_t index = vT.STRIKES.getIndex_byZ(z);
    if (index <= 0) return;
    const auto record = vT.STRIKES.item(index);
    // A pair's record holds its number alone, one that names no strike of
    // this test and no seismogram file; a true-interval record stays.
    const auto n = Seismic::fileNumberOf(record->goodList());
    if (!n || strikeNumbers().count(*n) > 0 || fileNumbers(vT).count(*n) > 0 || !record->badList().empty() ||
        !record->noiseList.empty())
        return;
    vT.STRIKES.Remove(index);
}

void cls_VPseudo::addSeismogramToVTest(float zTrace, int16_t canale, cls_VTEST& vT) {
    renumberPairsOverStrikes(vT);
    const ItemList selected = returnSelectedItems(canale);
    const int16_t k = returnItemIndexFromZ(zTrace, selected);
    if (k == 0) return;
    if (selected[static_cast<size_t>(k - 1)]->NST() >= 2)
        updateZstrikesInVTest(zTrace, canale, vT);
    else
        adjustVTestNewZItemTrace(zTrace, canale, vT);
}

void cls_VPseudo::refilePairsAround(float zTrace, int16_t canale, cls_VTEST& vT, bool itemWasThere) {
    const ItemList S = returnSelectedItems(canale);
    const auto n = static_cast<int16_t>(S.size());
    const int16_t k = returnItemIndexFromZ(zTrace, S);
    if (n < 2 || k == 0) return;
    const auto at = [&](int16_t i) -> cls_ZPItem& { return *S[static_cast<size_t>(i - 1)]; };
    std::vector<std::string> unfiled;
    if (n == 2 || k == 1) {
        filePair(at(1), at(2), canale, vT, unfiled);
    } else if (k < n) {
        // An item that was already there had a pair on each side; a new one
        // splits the single pair that spanned its depth.
        if (itemWasThere) {
            removeRecordAt(midpoint(at(k - 1), at(k)), vT);
            filePair(at(k - 1), at(k), canale, vT, unfiled);
            removeRecordAt(midpoint(at(k), at(k + 1)), vT);
        } else {
            removeRecordAt(midpoint(at(k - 1), at(k + 1)), vT);
            filePair(at(k - 1), at(k), canale, vT, unfiled);
        }
        filePair(at(k), at(k + 1), canale, vT, unfiled);
    } else {
        filePair(at(n - 1), at(n), canale, vT, unfiled);
    }
    // A pair filed is saved with the test; the records taken out for the
    // pairs not filed are saved here.
    if (!unfiled.empty()) {
        vT.saveInfo();
        DMTGlobal::gRefresh.dirtied();
    }
    reportUnfiled(canale, unfiled);
}

void cls_VPseudo::updateZstrikesInVTest(float zTrace, int16_t canale, cls_VTEST& vT) {
    refilePairsAround(zTrace, canale, vT, true);
}

void cls_VPseudo::adjustVTestNewZItemTrace(float zTrace, int16_t canale, cls_VTEST& vT) {
    refilePairsAround(zTrace, canale, vT, false);
}

void cls_VPseudo::adjustVTestZItemNoZTrace(float zTrace, int16_t canale, cls_VTEST& vT) {
    const ItemList S = returnSelectedItems(canale);
    const auto n = static_cast<int16_t>(S.size());
    if (n == 0) return;
    const auto mid = [&](int16_t i) { return (S[static_cast<size_t>(i - 1)]->Z + zTrace) / 2; };
    if (n == 1) {
        removeRecordAt(mid(1), vT);
    } else {
        int16_t f = 0;
        for (int16_t i = 1; i <= n && f == 0; ++i)
            if (S[static_cast<size_t>(i - 1)]->Z > zTrace) f = i;
        if (f == 1) {
            removeRecordAt(mid(1), vT);
        } else if (f == 0) {
            removeRecordAt(mid(n), vT);
        } else {
            removeRecordAt(mid(f), vT);
            removeRecordAt(mid(f - 1), vT);
            std::vector<std::string> unfiled;
            filePair(*S[static_cast<size_t>(f - 2)], *S[static_cast<size_t>(f - 1)], canale, vT, unfiled);
            reportUnfiled(canale, unfiled);
        }
    }
    vT.saveInfo();
    DMTGlobal::gRefresh.dirtied();
}
