// The inclination log: a file that reads is written, read back and written again.
#include "FuzzSupport.h"
#include "inclination/cls_Inclination.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = Fuzz::freshFolder();
    cls_Inclination read;
    read.setPathFile(Fuzz::write("Inclination_1.dat", data, size));
    if (!read.loadFile()) return 0;
    // The angle is not checked; the call runs the calculation over readings taken straight from
    // the input.
    read.maxAngle();
    // The save goes to a new file, so what is read back below is the program's own output and not
    // the fuzz input.
    read.setPathFile(folder / "a.dat");
    if (!read.saveInclination()) return 0;

    cls_Inclination back;
    back.setPathFile(folder / "a.dat");
    Fuzz::require(back.loadFile(), "a log the program wrote reads back");
    Fuzz::require(back.NItems() == read.NItems(), "every reading comes back");
    back.setPathFile(folder / "b.dat");
    Fuzz::require(back.saveInclination(), "a log read back is written again");
    Fuzz::requireSameSaves(folder / "a.dat", folder / "b.dat");
    return 0;
}
