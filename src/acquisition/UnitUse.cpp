#include "acquisition/UnitUse.h"

#include <optional>
#include <utility>

#include "base/EventRuns.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"

namespace UnitUse {
namespace {
struct Holder {
    uint64_t id = 0;
    std::string name;
    Holding holding;
    // The run depth of the holder's own code.
    int depth = 0;
};
struct State {
    std::optional<Holder> holder;
    uint64_t lastId = 0;
    // The run of the holder's waits in which the operator was last told.
    uint64_t toldIn = 0;
    // The depth at which the holder's own code runs from the windows' events
    // (-1: none does).
    int ownDepth = -1;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

Claim::Claim(std::string holderName, Holding holding) : id_(++state().lastId) {
    state().holder = Holder{id_, std::move(holderName), holding, Global::eventRunDepth()};
}

Claim::~Claim() { release(); }

void Claim::release() {
    State& s = state();
    if (s.holder && s.holder->id == id_) s.holder.reset();
}

HoldersOwn::HoldersOwn() : previous_(state().ownDepth) { state().ownDepth = Global::eventRunDepth(); }

HoldersOwn::~HoldersOwn() { state().ownDepth = previous_; }

void endHold() { state().holder.reset(); }

bool mayStart() {
    State& s = state();
    if (!s.holder) return true;
    const int depth = Global::eventRunDepth();
    if (depth <= s.holder->depth || depth == s.ownDepth) return true;
    // Everything one event of the holder's wait started is told once.
    const uint64_t run = Global::eventRunAt(s.holder->depth + 1);
    if (run != s.toldIn) {
        s.toldIn = run;
        Global::msgBox(
            Strings::getStringReplaced(s.holder->holding.held, s.holder->name) + Global::vbCrLf +
                Strings::getString(s.holder->holding.advice),
            Prompt::Exclamation, Strings::getString(102));
    }
    return false;
}
}  // namespace UnitUse
