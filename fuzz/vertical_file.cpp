// The vertical file: a file that reads is written, read back and written again.
#include "FuzzSupport.h"
#include "site/VerticalFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = Fuzz::freshFolder();
    VerticalHeader read;
    if (!VerticalFile::read(Fuzz::write("VERT_1.dat", data, size), read)) return 0;
    if (!VerticalFile::write(read, folder / "a.dat")) return 0;

    VerticalHeader back;
    Fuzz::require(VerticalFile::read(folder / "a.dat", back), "a vertical file the program wrote reads back");
    Fuzz::require(VerticalFile::write(back, folder / "b.dat"), "a vertical read back is written again");
    Fuzz::requireSameSaves(folder / "a.dat", folder / "b.dat");
    return 0;
}
