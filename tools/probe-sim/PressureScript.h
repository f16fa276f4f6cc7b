#pragma once
// What the unit's pressure stream shows while an operator works the control
// line: a timeline of pressures (holds and linear ramps) and the membrane,
// whose contact follows the pressure on it. In free air the membrane is drawn
// flat against its seat by suction below -Delta A and pushed against its stop
// above Delta B. In the soil it stays seated until the pressure lifts it off
// (A), reaches its stop (B), leaves the stop again when the line is vented and
// seats again at C.
#include <cstdint>
#include <optional>
#include <vector>

namespace probesim {

class Membrane {
public:
    static Membrane freeAir(float deltaA, float deltaB);
    static Membrane soil(float a, float b, float c);

    // The contact for the next pressure, in time order (the membrane remembers
    // where it is).
    bool contactAt(float bar);

private:
    enum class Place { Seated, Lifted, AtStop, Leaving };
    bool inSoil_ = false;
    float a_ = 0, b_ = 0, c_ = 0;
    Place place_ = Place::Seated;
};

class PressureScript {
public:
    struct Sample {
        float bar = 0;
        bool contact = false;
        bool signal = true;  // false: the unit sends no signal (two zero bytes)
    };

    // Steps, each starting where the last one ended.
    PressureScript& hold(double seconds);
    PressureScript& holdAt(double seconds, float bar);
    PressureScript& rampTo(double seconds, float bar);
    // From here on the membrane is this one.
    PressureScript& membrane(const Membrane& m);
    // From here on the contact stays as given, whatever the pressure (a
    // membrane that sticks), until the next membrane.
    PressureScript& contactFixed(bool on);
    // From here on for `seconds` the unit sends no signal.
    PressureScript& noSignal(double seconds);
    // Played again from the start when it ends (else the last pressure stays).
    PressureScript& repeat(bool on = true);

    double duration() const;
    // Whether the unit has a signal at time t (s from the start).
    bool signalAt(double t) const;
    // The sample at time t (s) from the start; t must not go back in time.
    Sample sampleAt(double t);

    // One depth of a sounding: the blade pushed and the membrane seated at
    // 0.1 bar, inflated slowly past A to just above B, vented to 0, held.
    static PressureScript soundingDepth(float a, float b, float c);
    // Several depths one after the other, readings growing with depth.
    static PressureScript sounding(int depths);
    // A dissipation test: the blade held at its depth with the membrane seated
    // and the line vented; at each of the lift-off times (s from the start)
    // the operator inflates until the membrane lifts off and vents again. The
    // lift-off pressure A falls from a0 to aEnd along an S-curve in log time
    // whose middle lies at tHalf seconds.
    static PressureScript dissipation(const std::vector<double>& liftOffs, float a0, float aEnd, double tHalf);
    // The lift-off pressure of that S-curve at time t (s).
    static float dissipationA(double t, float a0, float aEnd, double tHalf);
    // A short test on a doubling time scale, its first lift-off 20 s after
    // the start (time to press the start key).
    static PressureScript dissipationTest();

    // A membrane calibration in free air: suction to -1 bar, released, then
    // pressure to above Delta B and back to 0.
    static PressureScript calibration(float deltaA, float deltaB);

private:
    struct Step {
        double seconds = 0;
        float from = 0, to = 0;
        std::optional<Membrane> membrane;
        std::optional<bool> fixedContact;
        bool signal = true;
    };
    float endPressure() const { return steps_.empty() ? 0.0f : steps_.back().to; }

    std::vector<Step> steps_;
    bool repeat_ = false;
    Membrane membrane_ = Membrane::soil(1000, 1000, -1000);
    std::optional<bool> fixedContact_;
    std::size_t current_ = 0;
    double currentStart_ = 0;
    bool entered_ = false;
    double lastT_ = -1;
};

}  // namespace probesim
