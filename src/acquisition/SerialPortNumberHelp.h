#pragma once
// The texts of the help dialog shown when the unit's USB serial adapter sits on
// a port number the link cannot use (17 or more).
#include <filesystem>
#include <string>

namespace zelkCOMM {
// The help document on changing the adapter's port number, beside the program.
std::filesystem::path serialPortHelpDocument();
// The explanation: the adapter's port, the usable range, what to do, and the
// path of the help document.
std::string serialPortNumberExplanation();
}  // namespace zelkCOMM
