#pragma once
// The command that has the acquisition unit to itself while it waits for the
// unit's answer: a strike of a seismic acquisition window, from its Acquire
// (or Test) to its end, or the zero of the inclinometers, which may wait 20 s
// for the probe. The unit does one exchange at a time, and a strike waits for
// its blow without a time limit: another exchange started meanwhile (a second
// strike, a test, the stream of the DMT or dissipation window, an inclination
// reading, the zero of the inclinometers) would take the unit's answer, or
// stop the probe that works on it, and the blow or the zero would be lost.
//
// The serial link asks before every exchange (zelkCOMM, SerialLink.h), so no
// command can reach the unit past a claim. The command that holds the claim
// is its own code; what runs in the windows' events while it waits for the
// unit or for the operator (Global::EventRun: its waits, the loops of the
// boxes it shows) is someone else's, save its own wait window's Abort.
#include <cstdint>
#include <string>

namespace UnitUse {
// What the operator is told of the command that holds the unit: the language
// entry that says what holds it in which window ("XXX"), and the one that says
// what to do.
struct Holding {
    int16_t held;
    int16_t advice;
};
inline constexpr Holding kStrike{476, 477};
inline constexpr Holding kInclinometerZero{478, 479};

// Holds the unit, while it lives, for the command of the window that
// `holderName` names (as its toolbar button names it). Taken by the command
// itself, not from the events its waits run.
class Claim {
public:
    Claim(std::string holderName, Holding holding);
    ~Claim();
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    // The command is over before its code has returned (its window went while
    // it waited): the unit is free from now on.
    void release();

private:
    uint64_t id_;
};

// While it lives, the code running now (run from the windows' events) is the
// holder's own: the Abort of the wait window of the strike that waits.
class HoldersOwn {
public:
    HoldersOwn();
    ~HoldersOwn();
    HoldersOwn(const HoldersOwn&) = delete;
    HoldersOwn& operator=(const HoldersOwn&) = delete;

private:
    int previous_;
};

// True when the code running now may talk to the unit: no command holds it,
// or the code is the holder's own. Otherwise the operator is told which
// window's command holds the unit (once for everything one event of the
// windows tries), and false: the caller sends nothing and changes nothing.
bool mayStart();
// The program ends: the command that holds the unit is over, whatever it
// waits for, and the shut-down stops the unit.
void endHold();
}  // namespace UnitUse
