// The pore pressure profile file: a file that reads is written, read back and written again.
#include "FuzzSupport.h"
#include "dmt/PorePressureProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = Fuzz::freshFolder();
    cls_U read;
    read.setPath(Fuzz::write("U_1.dat", data, size));
    if (read.loadInfo() != 0) return 0;
    // Evaluates the profile at one depth with whatever points the input gave; the value itself is
    // not checked.
    read.getUz(1.0f);
    read.setPath(folder / "a.dat");
    if (!read.saveInfo()) return 0;

    cls_U back;
    back.setPath(folder / "a.dat");
    Fuzz::require(back.loadInfo() == 0, "a profile file the program wrote reads back");
    // Compared before the second save, so a lost point or changed method is reported as such and
    // not just as differing bytes.
    Fuzz::require(back.Method() == read.Method() && back.N() == read.N(), "method and points come back");
    back.setPath(folder / "b.dat");
    Fuzz::require(back.saveInfo(), "a profile read back is written again");
    Fuzz::requireSameSaves(folder / "a.dat", folder / "b.dat");
    return 0;
}
