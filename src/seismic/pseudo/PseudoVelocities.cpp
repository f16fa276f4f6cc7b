// Velocities between consecutive receiver depths that have selected traces:
// the difference of the straight travel paths from the source over the
// difference of the arrival times picked on the stacks.
#include "base/Rounding.h"
#include "seismic/pseudo/cls_VPseudo.h"

namespace {
// Velocity limits (m/s) of the profiles.
constexpr int16_t kMinVelocity = 200;
constexpr int16_t kMaxVelocity = 5001;
constexpr int16_t kMaxShearVelocityGraph = 3001;
}  // namespace

std::vector<cls_VPseudo::Pair> cls_VPseudo::pairsOf(int16_t canale) const {
    std::vector<Pair> pairs;
    const ItemList* items = collectionCanale(canale);
    if (items == nullptr || items->size() < 2) return pairs;
    Item previous;
    for (const Item& item : *items) {
        if (item->NST() <= 0) continue;
        if (previous) pairs.push_back({previous, item});
        previous = item;
    }
    return pairs;
}

float cls_VPseudo::pairDeltaT(const Pair& p) {
    if (p.a->tArrival > 0 && p.b->tArrival > 0) return (p.b->tArrival - p.a->tArrival) / 1000.0f;
    return 0;
}

std::optional<int16_t> cls_VPseudo::pairVelocity(const Pair& p) {
    const float deltaT = pairDeltaT(p);
    const float dpath = p.b->travelpath() - p.a->travelpath();
    // dpath / 8 >= DeltaT rejects 8000 m/s and more, and a delay that is not
    // positive along a path that is not shorter.
    if (deltaT == 0 || dpath / 8.0f >= deltaT) return std::nullopt;
    const float v = dpath / deltaT * 1000.0f;
    // Items out of depth order give a shorter path to the later arrival: a
    // negative velocity, which is none. A negative delay along a shorter path
    // can leave the 16-bit range: no velocity either.
    if (!(v >= 0 && v <= 32767.0f)) return int16_t{0};
    return Rounding::toInteger(v);
}

int16_t cls_VPseudo::evaluateGraphVectors(int16_t canale) {
    if (N(canale) < 2) return 0;
    Profile profile;
    for (const Pair& p : pairsOf(canale)) {
        const auto accepted = pairVelocity(p);
        if (!accepted) continue;
        int16_t v = *accepted;
        if (isPWave() && (v < kMinVelocity || v > kMaxVelocity)) v = 0;
        if (isSWave() && v > kMaxShearVelocityGraph) v = 0;
        profile.z.insert(profile.z.end(), {p.a->Z, p.b->Z});
        profile.v.insert(profile.v.end(), {static_cast<float>(v), static_cast<float>(v)});
    }
    profile_[static_cast<size_t>(canale - 1)] = profile;
    return vGraphN(canale);
}

int16_t cls_VPseudo::vGraphN(int16_t iCanale) const {
    if (iCanale < 1 || iCanale > numSeismicSensors) return 0;
    return static_cast<int16_t>(profile_[static_cast<size_t>(iCanale - 1)].z.size() / 2);
}

void cls_VPseudo::evalV(int16_t canale) {
    if (canale < 1 || canale > numSeismicSensors) return;
    std::vector<cls_PseudoChannel> intervals;
    for (const Pair& p : pairsOf(canale)) {
        cls_PseudoChannel interval;
        interval.ZCenter = (p.a->Z + p.b->Z) / 2;
        interval.ZTop = p.a->Z;
        interval.ZBot = p.b->Z;
        interval.DeltaT = pairDeltaT(p);
        const int16_t v = pairVelocity(p).value_or(int16_t{0});
        interval.V = v < kMinVelocity || v > kMaxVelocity ? 0.0f : static_cast<float>(v);
        intervals.push_back(interval);
    }
    (canale == 1 ? colPseudoChannel1 : colPseudoChannel2) = intervals;
}

const std::vector<cls_PseudoChannel>* cls_VPseudo::colPseudoCanale(int16_t C) const {
    if (C == 1) return &colPseudoChannel1;
    if (C == 2) return &colPseudoChannel2;
    return nullptr;
}

void cls_VPseudo::evalVectorsBoth() {
    evaluateGraphVectors(1);
    evaluateGraphVectors(2);
    const Profile& p1 = profile_[0];
    const Profile& p2 = profile_[1];
    Profile merged;
    size_t i = 0, j = 0;
    while (i < p1.z.size() && j < p2.z.size()) {
        if (p1.z[i] < p2.z[j]) {
            merged.z.push_back(p1.z[i]);
            merged.v.push_back(p1.v[i++]);
        } else {
            merged.z.push_back(p2.z[j]);
            merged.v.push_back(p2.v[j++]);
        }
    }
    for (; i < p1.z.size(); ++i) merged.z.push_back(p1.z[i]), merged.v.push_back(p1.v[i]);
    for (; j < p2.z.size(); ++j) merged.z.push_back(p2.z[j]), merged.v.push_back(p2.v[j]);
    both_ = merged;
}
