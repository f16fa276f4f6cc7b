#include "acquisition/UnitUse.h"

#include <optional>
#include <utility>

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"

namespace UnitUse {
namespace {
std::optional<std::string>& holder() {
    static std::optional<std::string> name;
    return name;
}
}  // namespace

Claim::Claim(std::string holderName) { holder() = std::move(holderName); }

Claim::~Claim() { holder().reset(); }

bool mayStart() {
    if (!holder()) return true;
    Global::msgBox(Strings::getStringReplaced(476, *holder()) + Global::vbCrLf + Strings::getString(477),
                   Prompt::Exclamation, Strings::getString(102));
    return false;
}
}  // namespace UnitUse
