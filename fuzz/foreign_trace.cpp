// The trace file of the other acquisition unit: a file that reads becomes a
// seismogram file. The seismogram file stores its texts without blanks around
// them and its samples to 3 decimals, so the first file may hold less than the
// trace; read back, it must be written the same from then on.
#include "FuzzSupport.h"
#include "seismic/Seismogram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = Fuzz::freshFolder();
    cls_SEISMOGRAM read;
    if (read.loadFileZELKPro(Fuzz::write("trace.xml", data, size)) != 0) return 0;
    read.prepareForEvalv();
    if (read.saveFile(folder / "a.zlk") != 0) return 0;

    cls_SEISMOGRAM back;
    Fuzz::require(back.loadFile(folder / "a.zlk") == 0 && !back.isIncomplete(),
                  "a converted trace reads back as a whole seismogram");
    Fuzz::require(back.intN() == read.intN(), "the sample count comes back");
    Fuzz::require(back.saveFile(folder / "b.zlk") == 0, "a seismogram read back is written again");
    cls_SEISMOGRAM again;
    Fuzz::require(again.loadFile(folder / "b.zlk") == 0 && again.saveFile(folder / "c.zlk") == 0,
                  "a seismogram written twice reads back and is written again");
    Fuzz::requireSameSaves(folder / "b.zlk", folder / "c.zlk");
    return 0;
}
