/*
 * Joins four language entries and only then fills the placeholders XXX, YYY and ZZZ, so a
 * translation may place the numbers anywhere in its sentences.
 */
#include "acquisition/SerialPortNumberHelp.h"

#include "acquisition/UnitAvailability.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"

namespace zelkCOMM {
std::filesystem::path serialPortHelpDocument() {
    return Global::gAppPath / "help" / "Change Serial Port Number.doc";
}

std::string serialPortNumberExplanation() {
    std::string text = Strings::getString(2019) + "  " + Strings::getString(2020) + "  " +
                       Strings::getString(2021) + Global::vbCrLf + Global::vbCrLf + Strings::getString(2022);
    // The adapter is looked up anew on each call; without one above port 16 the text shows 0.
    text = Global::replaceAll(text, "XXX", std::to_string(DMTGlobal::usbComPortAbove16()));
    text = Global::replaceAll(text, "YYY", "1");
    text = Global::replaceAll(text, "ZZZ", std::to_string(DMTGlobal::kHighestComPort));
    return text + Global::vbCrLf + serialPortHelpDocument().string();
}
}  // namespace zelkCOMM
