// The thrust file beside a DMT test of readings every 0.2 m down to 4 m: a file
// read whole is written, read back and written again.
#include "FuzzSupport.h"
#include "dmt/DmtTest.h"

namespace {
cls_DmtTEST testIn(const std::filesystem::path& folder) {
    cls_DmtTEST t;
    t.setDatPath(folder / "DMT_1.dat");
    t.N(20);
    for (int16_t i = 0; i < 20; ++i) {
        t.setZi(i, 0.2f * static_cast<float>(i + 1));
        t.setAi(i, 100.0f + i);
        t.setBi(i, 300.0f + i);
    }
    t.checkZeditable();
    return t;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = Fuzz::freshFolder();
    Fuzz::write("in/Thrust.dat", data, size);
    cls_DmtTEST read = testIn(folder / "in");
    read.loadThrust();
    if (!read.thrustReadWhole()) return 0;  // never written back: the file keeps every row
    std::filesystem::create_directories(folder / "a");
    read.setDatPath(folder / "a" / "DMT_1.dat");
    if (!read.saveThrust()) return 0;  // a text with no Windows-1252 form is refused

    cls_DmtTEST back = testIn(folder / "a");
    back.loadThrust();
    Fuzz::require(back.thrustReadWhole(), "a thrust file the program wrote reads whole");
    std::filesystem::create_directories(folder / "b");
    back.setDatPath(folder / "b" / "DMT_1.dat");
    Fuzz::require(back.saveThrust(), "a thrust record read back is written again");
    Fuzz::requireSameSaves(folder / "a" / "Thrust.dat", folder / "b" / "Thrust.dat");
    return 0;
}
