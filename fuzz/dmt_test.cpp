// The DMT test file: a file that reads is interpreted, written, read back and
// written again. Depths are stored to the file's precision (a step to 3
// decimals, a depth to 1 cm) and rows the reader would drop are not written, so
// the first save may differ from the file read; from then on every save of the
// test must come out the same, with the same readings.
#include "FuzzSupport.h"
#include "dmt/DmtTest.h"
#include "dmt/GammaProfile.h"
#include "dmt/PorePressureProfile.h"

namespace {
namespace fs = std::filesystem;

// Writes the test into its own folder (so no thrust file is shared).
bool saveInto(cls_DmtTEST& test, const fs::path& folder) {
    fs::create_directories(folder);
    test.setDatPath(folder / "DMT_1.dat");
    return test.saveFile() == 0;
}

void requireSameReadings(const cls_DmtTEST& a, const cls_DmtTEST& b) {
    Fuzz::require(a.N() == b.N(), "every reading comes back");
    for (int16_t i = 0; i < a.N(); ++i) {
        Fuzz::require(a.getAi(i) == b.getAi(i) && a.getBi(i) == b.getBi(i) && a.getCi(i) == b.getCi(i),
                      "the readings of a row come back");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = Fuzz::freshFolder();
    cls_DmtTEST read;
    read.setDatPath(Fuzz::write("in/DMT_1.dat", data, size));
    if (read.loadFile() != 0) return 0;
    cls_GAMMA userTable;  // no points: 17 kN/m3 at every depth
    userTable.Method(2);
    const cls_U hydrostatic;
    read.evalDMT(userTable, hydrostatic);
    if (!saveInto(read, folder / "a")) return 0;  // a value beyond the file's limits is refused

    cls_DmtTEST back;
    back.setDatPath(folder / "a" / "DMT_1.dat");
    Fuzz::require(back.loadFile() == 0, "a test file the program wrote reads back");
    Fuzz::require(back.N() <= read.N(), "reading back adds no readings");
    if (back.N() == read.N()) requireSameReadings(read, back);
    Fuzz::require(saveInto(back, folder / "b"), "a test read back is written again");

    cls_DmtTEST again;
    again.setDatPath(folder / "b" / "DMT_1.dat");
    Fuzz::require(again.loadFile() == 0, "a test file written twice reads back");
    requireSameReadings(back, again);
    Fuzz::require(saveInto(again, folder / "c"), "a test read back twice is written again");
    Fuzz::requireSameSaves(folder / "b" / "DMT_1.dat", folder / "c" / "DMT_1.dat");
    return 0;
}
