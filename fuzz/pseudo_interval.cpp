// The pseudo-interval test file: a file that reads is written, read back and written again.
#include "FuzzSupport.h"
#include "seismic/pseudo/cls_VPseudo.h"

namespace {
// Sets the wave type, the folder and the test file together. It is called before every load and
// save, and passing another file redirects the next save without touching the data held.
void place(cls_VPseudo& test, const std::filesystem::path& folder, const std::filesystem::path& file) {
    test.strWaveType = "P";
    test.strSeismogramFolder = folder;
    test.strFileSism = file;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = Fuzz::freshFolder();
    // freshFolder has just emptied the run folder, so this one is made again for each input and
    // holds no files.
    std::filesystem::create_directories(folder / "VP_1");
    cls_VPseudo read;
    place(read, folder / "VP_1", Fuzz::write("VP_PISISM_1.dat", data, size));
    if (!read.loadData()) return 0;
    place(read, folder / "VP_1", folder / "a.dat");
    if (!read.saveData()) return 0;

    cls_VPseudo back;
    place(back, folder / "VP_1", folder / "a.dat");
    Fuzz::require(back.loadData(), "a test file the program wrote reads back");
    // The two counts are compared separately, so an item that moved from one to the other fails
    // even when the total is unchanged.
    Fuzz::require(back.N(1) == read.N(1) && back.N(2) == read.N(2), "every depth item comes back");
    place(back, folder / "VP_1", folder / "b.dat");
    Fuzz::require(back.saveData(), "a test read back is written again");
    Fuzz::requireSameSaves(folder / "a.dat", folder / "b.dat");
    return 0;
}
