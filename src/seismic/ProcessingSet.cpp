// The processing set of a record: filter, window and delay codes with their
// parameter lists, the default sets and the one-line text form that the
// true-interval test stores with each shot.
#include "base/DMTGlobal.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "seismic/SeismicNumbers.h"
#include "seismic/Seismogram.h"

namespace {
std::string segmentText(int16_t code, const Seismic::ElabList& items) {
    std::string text = std::to_string(code);
    for (const Seismic::ElabItem& item : items) text += "," + Seismic::itemText(item);
    return text;
}

// One segment "code,item,item...": the code must be a whole number; the items
// are kept as the texts they are.
bool parseSegment(const std::string& segment, int16_t& code, Seismic::ElabList& items) {
    if (segment.empty()) return false;
    const std::vector<std::string> pieces = Global::splitText(segment, ',');
    const auto c = Seismic::wholeNumber(pieces[0]);
    if (!c) return false;
    code = *c;
    items.clear();
    for (size_t i = 1; i < pieces.size(); ++i) items.emplace_back(pieces[i]);
    return true;
}
}  // namespace

void cls_SEISMOGRAM::setNoiseParameters() {
    elab_filterCode = 6;
    elab_filterParams = {};
    elab_cutCode = 0;
    elab_cutParams = {};
    elab_rephaseCode = -1;
    elab_rephaseParams = {};
}

void cls_SEISMOGRAM::setDefaultElabParametersVs() {
    elab_filterCode = 5;
    elab_filterParams = {int16_t{180}};
    elab_cutCode = 4;
    elab_cutParams = {};
    elab_rephaseCode = 0;
    elab_rephaseParams = {int16_t{0}};
}

void cls_SEISMOGRAM::setDefaultElabParametersVp() {
    elab_filterCode = 5;
    elab_filterParams = {int16_t{180}};
    elab_cutCode = 5;
    elab_cutParams = {};
    elab_rephaseCode = 0;
    elab_rephaseParams = {int16_t{0}};
}

void cls_SEISMOGRAM::setDefaultElabParametersVsPseudo() { setDefaultElabParametersVs(); }

void cls_SEISMOGRAM::setDefaultElabParameters() {
    if (intTypeTrig == 2) return;  // a noise record keeps the noise set
    if (intWaveType_ == 0)
        setDefaultElabParametersVs();
    else if (intWaveType_ == 1)
        setDefaultElabParametersVp();
}

void cls_SEISMOGRAM::setSismElabParametersTemplate(int16_t filterCode, int16_t filterParameter,
                                                   int16_t cutCode, int16_t cutStart, int16_t cutEnd,
                                                   int16_t rephaseCode, int16_t rephaseParams) {
    elab_filterParams = {filterParameter};
    elab_cutParams = {cutStart, cutEnd};
    elab_rephaseParams = {rephaseParams};
    elab_filterCode = filterCode;
    elab_cutCode = cutCode;
    elab_rephaseCode = rephaseCode;
}

std::string cls_SEISMOGRAM::get_elabString() const {
    return segmentText(elab_filterCode, elab_filterParams) + ";" + segmentText(elab_cutCode, elab_cutParams) +
           ";" + segmentText(elab_rephaseCode, elab_rephaseParams);
}

bool cls_SEISMOGRAM::set_elabString(const std::string& elabString) {
    if (elabString.empty()) return true;
    // The whole text is parsed before anything changes: a damaged text stored
    // with a shot must not leave the record with half a processing set.
    const std::vector<std::string> segments = Global::splitText(elabString, ';');
    int16_t filter = 0, cut = 0, rephase = 0;
    Seismic::ElabList filterItems, cutItems, rephaseItems;
    if (segments.size() < 3 || !parseSegment(segments[0], filter, filterItems) ||
        !parseSegment(segments[1], cut, cutItems) || !parseSegment(segments[2], rephase, rephaseItems)) {
        DMTGlobal::showError(DMTGlobal::kErrTypeMismatch, "Invalid processing text: " + elabString);
        return false;
    }
    elab_filterCode = filter;
    elab_filterParams = std::move(filterItems);
    elab_cutCode = cut;
    elab_cutParams = std::move(cutItems);
    elab_rephaseCode = rephase;
    elab_rephaseParams = std::move(rephaseItems);
    return true;
}

std::string cls_SEISMOGRAM::returnElabString() const {
    const std::string fc =
        elab_filterParams.empty() ? std::string() : Seismic::itemText(elab_filterParams[0]);
    switch (elab_filterCode) {
        case 0:
        case 1:
            return Strings::getString(4019) + " 1 (180)";
        case 2:
            return Strings::getString(4019) + " 1 (" + fc + ")";
        case 3:
            return Strings::getString(4019) + " 2 (" + fc + ")";
        case 4:
            return Strings::getString(4020) + " (" + fc + ")";
        case 5:
            return Strings::getString(4021) + " (" + fc + ")";
        case 6:
            return "-";
        default:
            return {};
    }
}
