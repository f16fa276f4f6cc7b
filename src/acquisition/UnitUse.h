#pragma once
// The command that has the acquisition unit to itself while it runs: a strike
// of a seismic acquisition window, from its Acquire (or Test) to its end. The
// unit does one exchange at a time, and a strike waits for its blow without a
// time limit: another exchange started meanwhile (a second strike, a test, the
// stream of the DMT or dissipation window, an inclination reading) would take
// the unit's report of the blow, and the blow would be lost to both.
#include <string>

namespace UnitUse {
// Holds the unit, while it lives, for the command of the window that
// `holderName` names (as its toolbar button names it).
class Claim {
public:
    explicit Claim(std::string holderName);
    ~Claim();
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
};

// True when no command holds the unit; otherwise the operator is told which
// window's command holds it, and false: the caller starts nothing.
bool mayStart();
}  // namespace UnitUse
