/*
 * Keeps the strikes of one depth as parallel delimited texts and adds, moves, removes and
 * re-evaluates them. The usual path is to split a file list, find the file's position and use that
 * position in the companion texts, so a file list and its companions have to change together.
 * Methods that change the good strikes finish by bringing V and sDeviation up to date through
 * evaluateData, which works from Repeatability. A move between lists fetches the processing text
 * first, then removes the strike, then appends it to the target.
 */
#include "seismic/interval/cls_zSTRIKES.h"

#include <algorithm>
#include <cmath>

#include "base/DMTGlobal.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "seismic/SeismicNumbers.h"
#include "seismic/Seismogram.h"
#include "seismic/interval/ListText.h"
#include "seismic/interval/SeismogramNames.h"

using Seismic::appendEntry;
using Seismic::findEntry;
using Seismic::joinList;
using Seismic::splitList;

namespace {
constexpr char kListSep = ',';
constexpr char kElabSep = '#';
}  // namespace

// ---- Velocity of the depth ----

bool cls_zSTRIKES::evaluateData() {
    // Entries are parsed before any result is stored, which is why a faulty one leaves V and
    // sDeviation alone. Zero and negative velocities are left out of both results: "200,0,210,205"
    // gives n = 3, sum 615 and V 205, then squares 25 + 25 + 0 = 50 and a scatter of 100 * sqrt(50
    // / 2) / 205, about 2.44 %.
    std::vector<int32_t> positive;
    for (const std::string& entry : splitList(Repeatability, kListSep)) {
        const auto v = Seismic::wholeNumber(entry);
        if (!v) {
            DMTGlobal::showError(DMTGlobal::kErrTypeMismatch,
                                 "The velocity \"" + entry + "\" of the strikes at " +
                                     Global::formatNumber(Z_, "0.00#") + " m is not a whole number.");
            return false;
        }
        if (*v > 0) positive.push_back(*v);
    }
    const auto n = static_cast<int32_t>(positive.size());
    // 16-bit velocities overflow a 32-bit sum from 65538 strikes on.
    int64_t sum = 0;
    for (const int32_t v : positive) sum += v;
    // The test on n avoids a division by zero. A mean of 204.5 becomes 204, one of 207.5 becomes
    // 208.
    V = n == 0 ? int16_t{0} : Rounding::toInteger(static_cast<double>(sum) / n);
    // A single velocity would make the divisor n - 1 zero.
    if (n < 2) {
        sDeviation = -1;
        return true;
    }
    // The scatter is taken around the rounded velocity, as the depth reports it.
    int64_t squares = 0;
    for (const int32_t v : positive) squares += static_cast<int64_t>(v - V) * (v - V);
    // V cannot be zero here: the averaged velocities are at least 1, so their rounded mean is too.
    sDeviation = static_cast<float>(100.0 * std::sqrt(static_cast<double>(squares) / (n - 1)) / V);
    return true;
}

// ---- Appending ----

void cls_zSTRIKES::addGood(const std::string& filenumber, int16_t velocity, const std::string& Elaboration) {
    // Taken before the append, because the separator in gElab must depend on whether files were
    // listed, not on whether gElab holds text. With file "3" and an empty text, adding "4" with
    // text "x" gives "#x", which keeps "x" at position 1.
    const bool hadFiles = !goodList_.empty();
    appendEntry(goodList_, filenumber, kListSep, hadFiles);
    if (Best.empty()) Best = filenumber;
    appendEntry(gElab, Elaboration, kElabSep, hadFiles);
    appendEntry(Repeatability, std::to_string(velocity), kListSep, !Repeatability.empty());
    evaluateData();
    // The list has at least the file just added. A different Best is replaced: with "3,5" listed
    // and Best "5", adding "8" sets Best to "3".
    Best = splitList(goodList_, kListSep).front();
}

void cls_zSTRIKES::addNoise(const std::string& filenumber, const std::string& Elaboration) {
    // As in addGood, the state of the file list decides the separator of the text list. Noise and
    // bad strikes have no velocity entry, so V needs no new evaluation.
    const bool hadFiles = !noiseList.empty();
    appendEntry(noiseList, filenumber, kListSep, hadFiles);
    appendEntry(nElab, Elaboration, kElabSep, hadFiles);
}

void cls_zSTRIKES::addBad(const std::string& filenumber, const std::string& Elaboration) {
    const bool hadFiles = !badList_.empty();
    appendEntry(badList_, filenumber, kListSep, hadFiles);
    appendEntry(bElab, Elaboration, kElabSep, hadFiles);
}

// ---- Removing ----

int cls_zSTRIKES::removeFromList(std::string& list, std::string& elab, const std::string& filenumber) {
    const std::vector<std::string> files = splitList(list, kListSep);
    // The position must come from the list before it is rewritten, since it also selects the text
    // to drop. Removing "5" from "3,5,8" with texts "a#b#c" finds position 1 and leaves "3,8" and
    // "a#c".
    const int position = findEntry(files, filenumber);
    std::string kept;
    for (const std::string& file : files)
        if (file != filenumber) appendEntry(kept, file, kListSep, !kept.empty());
    list = kept;
    if (position >= 0) {
        std::vector<std::string> texts = splitList(elab, kElabSep);
        // The text list may be shorter than the file list; then there is no text to erase.
        if (position < static_cast<int>(texts.size())) texts.erase(texts.begin() + position);
        elab = joinList(texts, kElabSep);
    }
    return position;
}

void cls_zSTRIKES::remove_fromGood(const std::string& filenumber) {
    // Good strikes need their own removal because Repeatability is a third parallel list. Removing
    // "3" from "3,5,8" with velocities "200,210,205" and Best "3" leaves "5,8" and "210,205", sets
    // Best to "5" and V to 208, from a mean of 207.5.
    const std::vector<std::string> files = splitList(goodList_, kListSep);
    const std::vector<std::string> velocities = splitList(Repeatability, kListSep);
    std::string keptFiles, keptVelocities;
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i] == filenumber) continue;
        appendEntry(keptFiles, files[i], kListSep, !keptFiles.empty());
        if (Best.empty()) Best = files[i];
        // A file without a velocity entry gets "0", which keeps the positions aligned and is
        // ignored by evaluateData.
        appendEntry(keptVelocities, i < velocities.size() ? velocities[i] : "0", kListSep,
                    !keptVelocities.empty());
    }
    const int position = findEntry(files, filenumber);
    if (position >= 0) {
        std::vector<std::string> texts = splitList(gElab, kElabSep);
        if (position < static_cast<int>(texts.size())) texts.erase(texts.begin() + position);
        gElab = joinList(texts, kElabSep);
    }
    goodList_ = keptFiles;
    Repeatability = keptVelocities;
    // Depends on goodList_ being updated already, otherwise the removed file could be chosen
    // again.
    if (Best == filenumber) Best = goodList_.empty() ? std::string() : splitList(goodList_, kListSep).front();
    evaluateData();
}

void cls_zSTRIKES::Remove(const std::string& filenumber) {
    // The first list that holds the file is the one changed, in the order good, bad, noise. An
    // unknown file is just traced.
    if (isGood(filenumber))
        remove_fromGood(filenumber);
    else if (isBad(filenumber))
        removeFromList(badList_, bElab, filenumber);
    else if (isNoise(filenumber))
        removeFromList(noiseList, nElab, filenumber);
    else
        DMTGlobal::debugTrace(filenumber + " not found in G,B and N list");
}

// ---- Moving between the lists ----

void cls_zSTRIKES::setBad(const std::string& name) {
    // Read while the strike is still listed, since the removal below also deletes its text.
    const std::string elab = getElab_byFName(name);
    if (isGood(name))
        remove_fromGood(name);
    else if (isNoise(name))
        removeFromList(noiseList, nElab, name);
    else
        return;
    // The strike goes to the end of the bad list, whatever its former position.
    addBad(name, elab);
}

void cls_zSTRIKES::setNoise(const std::string& name) {
    // Same order as in setBad: the text has to be fetched before the removal drops it.
    const std::string elab = getElab_byFName(name);
    if (isGood(name))
        remove_fromGood(name);
    else if (isBad(name))
        removeFromList(badList_, bElab, name);
    else
        return;
    addNoise(name, elab);
}

bool cls_zSTRIKES::setGood(const std::filesystem::path& fileFullPath) {
    const std::string name = Seismic::fileNumberFromPath(fileFullPath.string());
    // A file that is already good ends here too, so it cannot be listed twice by this call.
    if (!isBad(name) && !isNoise(name)) return false;
    // A file that cannot be read keeps its place: filing it as good would
    // give the depth a velocity of 0 from an empty record.
    cls_SEISMOGRAM seism;
    if (seism.loadFile(fileFullPath) != 0) return false;
    // Nothing has been changed up to this point, so both earlier returns leave the record as it
    // was.
    const std::string elab = getElab_byFName(name);
    if (isBad(name))
        removeFromList(badList_, bElab, name);
    else
        removeFromList(noiseList, nElab, name);
    // The processing parameters must be in place before evalV, and V() is read after it.
    if (!elab.empty())
        seism.set_elabString(elab);
    else
        seism.setDefaultElabParameters();
    seism.evalV();
    addGood(name, seism.V(), elab);
    return true;
}

void cls_zSTRIKES::updateSeismogram(const cls_SEISMOGRAM& seism, const std::string& name) {
    // The text is stored for a strike of whichever list; the velocity below concerns good strikes
    // alone.
    setElab_byFName(name, seism.get_elabString());
    const std::vector<std::string> files = splitList(goodList_, kListSep);
    const int position = findEntry(files, name);
    if (position >= 0) {
        std::vector<std::string> velocities = splitList(Repeatability, kListSep);
        // A velocity list that is too short is filled with "0" so that the index below is valid.
        if (velocities.size() <= static_cast<size_t>(position))
            velocities.resize(static_cast<size_t>(position) + 1, "0");
        velocities[static_cast<size_t>(position)] = std::to_string(seism.V());
        Repeatability = joinList(velocities, kListSep);
    }
    evaluateData();
}

// ---- Questions ----

bool cls_zSTRIKES::isBad(const std::string& filenumber) const {
    // Splitting first compares whole entries, so "1" is not found in "11,12".
    return findEntry(splitList(badList_, kListSep), filenumber) >= 0;
}
bool cls_zSTRIKES::isNoise(const std::string& filenumber) const {
    return findEntry(splitList(noiseList, kListSep), filenumber) >= 0;
}
bool cls_zSTRIKES::isGood(const std::string& filenumber) const {
    return findEntry(splitList(goodList_, kListSep), filenumber) >= 0;
}

std::string cls_zSTRIKES::getListTypeFromFilename(const std::string& filename) const {
    if (isGood(filename)) return "g";
    if (isBad(filename)) return "b";
    if (isNoise(filename)) return "n";
    return {};
}

bool cls_zSTRIKES::isEmpty() const { return goodList_.empty() && badList_.empty() && noiseList.empty(); }

std::string cls_zSTRIKES::fileList() const {
    std::vector<std::string> lists;
    // Empty lists are skipped to avoid stray commas: good "3,5", no bad and noise "7" give
    // "3,5,7".
    for (const std::string* list : {&goodList_, &badList_, &noiseList})
        if (!list->empty()) lists.push_back(*list);
    return joinList(lists, kListSep);
}

int16_t cls_zSTRIKES::getMaxFileNumber() const {
    int16_t largest = 0;
    for (const std::string* list : {&goodList_, &badList_, &noiseList})
        for (const std::string& entry : splitList(*list, kListSep))
            if (const auto number = Seismic::wholeNumber(entry)) largest = DMTGlobal::maxOf(largest, *number);
    return largest;
}

int16_t cls_zSTRIKES::getLastGoodIndex() const {
    if (goodList_.empty()) return -1;
    // The last entry is the one appended last, not the largest: "9,4" gives 4.
    return Seismic::wholeNumber(splitList(goodList_, kListSep).back()).value_or(int16_t{-1});
}

std::string cls_zSTRIKES::returnPseudableList() const {
    return badList_.empty() ? goodList_ : goodList_ + "," + badList_;
}

// ---- Processing texts ----

std::string* cls_zSTRIKES::elabOf(int16_t qCode) {
    // The cast is sound because this overload runs on a non-const object; it lets one switch serve
    // both overloads.
    return const_cast<std::string*>(static_cast<const cls_zSTRIKES*>(this)->elabOf(qCode));
}

const std::string* cls_zSTRIKES::elabOf(int16_t qCode) const {
    switch (qCode) {
        case 1:
            return &gElab;
        case 2:
            return &bElab;
        case 3:
            return &nElab;
        default:
            // getElab and setElab both test for this null, so an unknown code reads as "" and
            // writes nothing.
            return nullptr;
    }
}

std::string cls_zSTRIKES::getElab(int16_t qCode, int index) const {
    const std::string* elab = elabOf(qCode);
    if (elab != nullptr && !elab->empty() && index >= 0) {
        const std::vector<std::string> texts = splitList(*elab, kElabSep);
        // An empty entry within the list is returned without a trace; a missing one falls through
        // to the trace below.
        if (index < static_cast<int>(texts.size())) return texts[static_cast<size_t>(index)];
    }
    DMTGlobal::debugTrace("qCode=" + std::to_string(qCode) +
                          " has empty elabString at Z=" + Global::formatNumber(Z_));
    return {};
}

void cls_zSTRIKES::setElab(int16_t qCode, int index, const std::string& eString) {
    std::string* elab = elabOf(qCode);
    if (elab == nullptr || index < 0) return;
    // elabOf has already ruled out other codes, so the last branch stands for 3.
    const std::string* files = qCode == 1 ? &goodList_ : qCode == 2 ? &badList_ : &noiseList;
    // The texts follow the file list: a list text shorter than it (an empty
    // text for one file) is completed with empty entries.
    std::vector<std::string> texts = splitList(*elab, kElabSep);
    // With files "3,5,8", an empty text list and index 1, three entries are needed, and storing
    // "x" gives "#x#".
    const size_t needed = std::max(splitList(*files, kListSep).size(), static_cast<size_t>(index) + 1);
    if (texts.size() < needed) texts.resize(needed);
    texts[static_cast<size_t>(index)] = eString;
    *elab = joinList(texts, kElabSep);
}

std::string cls_zSTRIKES::getElab_byFName(const std::string& fName) const {
    // The array order must match the codes in elabOf: code 1 pairs with lists[0].
    const std::string* lists[] = {&goodList_, &badList_, &noiseList};
    for (int16_t code = 1; code <= 3; ++code) {
        const int position = findEntry(splitList(*lists[code - 1], kListSep), fName);
        if (position >= 0) return getElab(code, position);
    }
    return {};
}

void cls_zSTRIKES::setElab_byFName(const std::string& fName, const std::string& sElab) {
    const std::string* lists[] = {&goodList_, &badList_, &noiseList};
    for (int16_t code = 1; code <= 3; ++code) {
        // The first list with the file takes the text; a file in none of them changes nothing.
        const int position = findEntry(splitList(*lists[code - 1], kListSep), fName);
        if (position >= 0) {
            setElab(code, position, sElab);
            return;
        }
    }
}
