// The membrane calibrations: a file that reads is written, read back and written again.
#include "dmt/Calibration.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = Fuzz::freshFolder();
    cls_Calibration read;
    read.setPathFile(Fuzz::write("Calibration_1.dat", data, size));
    // A rejected input is a normal outcome; the properties below apply only to files the reader
    // accepts.
    if (!read.loadCalibrations()) return 0;
    if (read.N() > 0) {
        // Nothing is compared here: both calls just run the calculations on whatever values the
        // input held.
        read.averageCalibration("DA");
        read.checkDeltaBStandards();
    }
    read.setPathFile(folder / "a.dat");
    if (!read.saveToFile()) return 0;

    cls_Calibration back;
    back.setPathFile(folder / "a.dat");
    Fuzz::require(back.loadCalibrations(), "a calibration file the program wrote reads back");
    Fuzz::require(back.N() == read.N(), "every calibration comes back");
    // Moving the path between load and save keeps a.dat intact for the comparison.
    back.setPathFile(folder / "b.dat");
    Fuzz::require(back.saveToFile(), "calibrations read back are written again");
    Fuzz::requireSameSaves(folder / "a.dat", folder / "b.dat");
    return 0;
}
