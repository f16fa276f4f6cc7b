// Automatic arrival pick on the stack of an item's selected traces, run when
// a selected strike is filed. The arrival is looked for after the arrival at
// the previous depth of the same receiver, between the travel times over the
// depth step at 5001 m/s and at 200 m/s.
#include "seismic/StatTrace.h"
#include "seismic/pseudo/cls_VPseudo.h"

namespace {
constexpr float kNoWindow = -1;
// Above this depth (m) a pick has no previous arrival to follow.
constexpr float kShallowDepth = 5;
constexpr double kFastest = 5001;  // m/s
constexpr double kSlowest = 200;   // m/s
}  // namespace

const cls_ZPItem* cls_VPseudo::previousPicked(const cls_ZPItem& item, int16_t canale) const {
    const ItemList* items = collectionCanale(canale);
    if (items == nullptr || item.Z <= kShallowDepth) return nullptr;
    const int16_t k = returnItemIndexFromZ(item.Z, *items);
    if (k < 2) return nullptr;
    const cls_ZPItem* previous = (*items)[static_cast<size_t>(k - 2)].get();
    return previous->tArrival > 0 ? previous : nullptr;
}

float cls_VPseudo::pickWindowStart(const cls_ZPItem& item, int16_t canale) const {
    const cls_ZPItem* previous = previousPicked(item, canale);
    if (previous == nullptr) return kNoWindow;
    const float dZ = item.Z - previous->Z;
    return static_cast<float>(previous->tArrival + dZ * 1e6 / kFastest);
}

float cls_VPseudo::pickWindowEnd(const cls_ZPItem& item, int16_t canale) const {
    const cls_ZPItem* previous = previousPicked(item, canale);
    if (previous == nullptr) return kNoWindow;
    const float dZ = item.Z - previous->Z;
    return static_cast<float>(previous->tArrival + dZ * 1e6 / kSlowest);
}

void cls_VPseudo::pickArrival(cls_ZPItem& item, int16_t canale) {
    cls_SEISMOGRAM stack = item.returnStackedSeismogram(strSeismogramFolder);
    // No selected file could be read, or the traces use too little of the
    // converter for their arrival to be the ground's (their pairs are not
    // filed either).
    if (stack.intN() < 1 || usesTooLittleOfConverter(stack, canale)) {
        item.tArrival = 0;
        return;
    }
    // The pick works on the test's own processing, whatever the page shows.
    if (isSWave())
        stack.setDefaultElabParametersVsPseudo();
    else
        stack.setDefaultElabParametersVp();
    stack.prepareForEvalv();
    stack.filterSeismogramManager();
    cls_StatTrace trace;
    trace.setData(stack, canale, true);
    const float tMin = pickWindowStart(item, canale);
    const float tMax = pickWindowEnd(item, canale);
    float t = 0;
    if (isPWave()) {
        t = trace.returnArrivalTimeP(tMin, tMax).value_or(0.0f);
        if (t > 0 && canale == 2) t += stack.sngDelayCh2;
    } else {
        t = trace.returnArrivalTimeS(tMin, tMax).value_or(0.0f);
    }
    item.tArrival = t;
}
