#include "PressureScript.h"

#include <algorithm>
#include <cmath>

namespace probesim {
namespace {
// The membrane leaves its stop once the pressure is this far below B.
constexpr float kStopRelease = 0.1f;
}  // namespace

Membrane Membrane::freeAir(float deltaA, float deltaB) {
    Membrane m;
    m.a_ = deltaA;
    m.b_ = deltaB;
    return m;
}

Membrane Membrane::soil(float a, float b, float c) {
    Membrane m;
    m.inSoil_ = true;
    m.a_ = a;
    m.b_ = b;
    m.c_ = c;
    return m;
}

bool Membrane::contactAt(float p) {
    if (!inSoil_) return p <= -a_ || p >= b_;
    switch (place_) {
        case Place::Seated:
            if (p >= a_) place_ = p >= b_ ? Place::AtStop : Place::Lifted;
            break;
        case Place::Lifted:
            if (p >= b_)
                place_ = Place::AtStop;
            else if (p <= c_)
                place_ = Place::Seated;
            break;
        case Place::AtStop:
            if (p < b_ - kStopRelease) place_ = p <= c_ ? Place::Seated : Place::Leaving;
            break;
        case Place::Leaving:
            if (p >= b_)
                place_ = Place::AtStop;
            else if (p <= c_)
                place_ = Place::Seated;
            break;
    }
    return place_ == Place::Seated || place_ == Place::AtStop;
}

PressureScript& PressureScript::hold(double seconds) { return holdAt(seconds, endPressure()); }

PressureScript& PressureScript::holdAt(double seconds, float bar) {
    steps_.push_back({seconds, bar, bar, std::nullopt, std::nullopt, true});
    return *this;
}

PressureScript& PressureScript::rampTo(double seconds, float bar) {
    steps_.push_back({seconds, endPressure(), bar, std::nullopt, std::nullopt, true});
    return *this;
}

PressureScript& PressureScript::membrane(const Membrane& m) {
    steps_.push_back({0, endPressure(), endPressure(), m, std::nullopt, true});
    return *this;
}

PressureScript& PressureScript::contactFixed(bool on) {
    steps_.push_back({0, endPressure(), endPressure(), std::nullopt, on, true});
    return *this;
}

PressureScript& PressureScript::noSignal(double seconds) {
    steps_.push_back({seconds, endPressure(), endPressure(), std::nullopt, std::nullopt, false});
    return *this;
}

PressureScript& PressureScript::repeat(bool on) {
    repeat_ = on;
    return *this;
}

double PressureScript::duration() const {
    double total = 0;
    for (const Step& s : steps_) total += s.seconds;
    return total;
}

bool PressureScript::signalAt(double t) const {
    const double total = duration();
    if (repeat_ && total > 0) t = std::fmod(t, total);
    double start = 0;
    for (const Step& s : steps_) {
        if (t < start + s.seconds) return s.signal;
        start += s.seconds;
    }
    return steps_.empty() || steps_.back().signal;
}

PressureScript::Sample PressureScript::sampleAt(double t) {
    Sample out;
    if (steps_.empty()) return out;
    const double total = duration();
    if (repeat_ && total > 0) t = std::fmod(t, total);
    if (t < lastT_) {  // a repeat starts over
        current_ = 0;
        currentStart_ = 0;
        entered_ = false;
    }
    lastT_ = t;
    for (;;) {
        const Step& s = steps_[current_];
        if (!entered_) {
            if (s.membrane) {
                membrane_ = *s.membrane;
                fixedContact_.reset();
            }
            if (s.fixedContact) fixedContact_ = s.fixedContact;
            entered_ = true;
        }
        if (t < currentStart_ + s.seconds || current_ + 1 == steps_.size()) break;
        currentStart_ += s.seconds;
        ++current_;
        entered_ = false;
    }
    const Step& s = steps_[current_];
    const double share = s.seconds > 0 ? std::clamp((t - currentStart_) / s.seconds, 0.0, 1.0) : 1.0;
    out.bar = static_cast<float>(s.from + (s.to - s.from) * share);
    out.signal = s.signal;
    out.contact = membrane_.contactAt(out.bar);
    if (fixedContact_) out.contact = *fixedContact_;
    return out;
}

PressureScript PressureScript::soundingDepth(float a, float b, float c) {
    PressureScript s;
    // The push: the membrane is seated by the soil, the line at rest. Its
    // thresholds lie half a reading step beyond the readings, so that the
    // sample that crosses one reads the round value.
    s.holdAt(0, 0.1f).membrane(Membrane::soil(a - 0.005f, b - 0.005f, c + 0.005f)).hold(3.0);
    // Inflation at 0.2 bar/s to a little above B, vented in a few seconds.
    const float top = b + 0.2f;
    s.rampTo((top - 0.1f) / 0.2f, top).rampTo(6.0, 0.0f).hold(4.0);
    return s;
}

PressureScript PressureScript::sounding(int depths) {
    PressureScript s;
    for (int k = 0; k < depths; ++k) {
        const float a = 2.0f + 0.4f * static_cast<float>(k);
        const PressureScript depth = soundingDepth(a, 1.6f * a, 0.4f + 0.1f * static_cast<float>(k));
        s.steps_.insert(s.steps_.end(), depth.steps_.begin(), depth.steps_.end());
    }
    return s;
}

float PressureScript::dissipationA(double t, float a0, float aEnd, double tHalf) {
    return static_cast<float>(aEnd + (a0 - aEnd) / (1.0 + std::pow(std::max(0.0, t) / tHalf, 1.5)));
}

PressureScript PressureScript::dissipation(const std::vector<double>& liftOffs, float a0, float aEnd,
                                           double tHalf) {
    PressureScript s;
    // Seated and vented: the membrane lifts off only when inflated.
    s.holdAt(0, 0.0f).membrane(Membrane::soil(1000, 1000, -1000));
    double now = 0;
    for (double t : liftOffs) {
        // Thresholds half a sample step below the round value, as in a sounding.
        const float a = std::round(dissipationA(t, a0, aEnd, tHalf) * 100.0f) / 100.0f - 0.0025f;
        // A quick inflation to just below A, then 0.1 bar/s so that the
        // membrane lifts off at t; vented in 2 s, when it seats again.
        const double start = t - 5.0;
        if (start > now) s.hold(start - now);
        s.membrane(Membrane::soil(a, a + 50.0f, 0.5f * a)).rampTo(3.0, a - 0.2f).rampTo(3.0, a + 0.1f);
        s.rampTo(2.0, 0.0f);
        now = std::max(now, start) + 8.0;
    }
    return s.hold(1.0);
}

PressureScript PressureScript::dissipationTest() {
    return dissipation({20, 50, 80, 140, 260, 500, 980, 1940, 3860}, 6.0f, 2.5f, 120);
}

PressureScript PressureScript::calibration(float deltaA, float deltaB) {
    PressureScript s;
    s.holdAt(0, 0.0f).membrane(Membrane::freeAir(deltaA, deltaB)).hold(2.0);
    // Suction, held, then released slowly: the contact opens at -Delta A.
    s.rampTo(2.0, -1.0f).hold(1.0).rampTo(10.0, 0.0f).hold(2.0);
    // Pressure raised slowly past Delta B, then back to 0.
    s.rampTo(10.0, deltaB + 0.3f).hold(1.0).rampTo(2.0, 0.0f).hold(3.0);
    return s;
}

}  // namespace probesim
