// The seismogram file: a file read whole is processed, written, read back and
// written again.
#include "seismic/Seismogram.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = Fuzz::freshFolder();
    cls_SEISMOGRAM read;
    const auto input = Fuzz::write("1.zlk", data, size);
    cls_SEISMOGRAM::loadZ(input);
    if (read.loadFile(input) != 0 || read.isIncomplete()) return 0;
    if (read.saveFile(folder / "a.zlk") != 0) return 0;

    cls_SEISMOGRAM back;
    Fuzz::require(back.loadFile(folder / "a.zlk") == 0 && !back.isIncomplete(),
                  "a seismogram the program wrote reads back whole");
    Fuzz::require(back.intN() == read.intN(), "the sample count comes back");
    Fuzz::require(back.saveFile(folder / "b.zlk") == 0, "a seismogram read back is written again");
    Fuzz::requireSameSaves(folder / "a.zlk", folder / "b.zlk");
    // The processing a loaded seismogram goes through.
    back.setDefaultElabParameters();
    back.prepareForEvalv();
    back.evalV();
    return 0;
}
