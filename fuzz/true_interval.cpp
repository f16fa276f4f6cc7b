// The true-interval test file: a file that reads is written, read back and written again.
#include <algorithm>

#include "FuzzSupport.h"
#include "base/TextFile.h"
#include "seismic/interval/cls_VTEST.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = Fuzz::freshFolder();
    cls_VTEST read;
    read.setStrWave("S", folder / "VS_1", Fuzz::write("VS_1.dat", data, size));
    if (!read.loadInfo()) return 0;
    read.get_vecV();
    read.nextFileNumber();
    read.setStrWave("S", folder / "VS_1", folder / "a.dat");
    if (!read.saveInfo()) return 0;

    cls_VTEST back;
    back.setStrWave("S", folder / "VS_1", folder / "a.dat");
    Fuzz::require(back.loadInfo(), "a test file the program wrote reads back");
    Fuzz::require(back.STRIKES.Count() == read.STRIKES.Count(), "every depth comes back");
    back.setStrWave("S", folder / "VS_1", folder / "b.dat");
    Fuzz::require(back.saveInfo(), "a test read back is written again");
    // Two lines of one depth load the later in front of the earlier, so they
    // change places at every save: the lines are compared in any order.
    auto first = FS::splitLines(Fuzz::bytes(folder / "a.dat"));
    auto second = FS::splitLines(Fuzz::bytes(folder / "b.dat"));
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    Fuzz::require(first == second, "a test read back is written with the same lines");
    return 0;
}
