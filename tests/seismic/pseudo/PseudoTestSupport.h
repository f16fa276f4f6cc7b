#pragma once
// Fixture of the pseudo-interval tests: the English language table, the
// program's folders inside the test's private folder, and strike files made
// of a synthetic wavelet written into the test's seismogram folder.
#include <filesystem>

#include "base/Global.h"
#include "base/Strings.h"
#include "seismic/SeismicTestSupport.h"
#include "seismic/pseudo/cls_VPseudo.h"
#include "support/TestSupport.h"

class PseudoTest : public ZelkTest {
protected:
    std::filesystem::path vertical;
    cls_VPseudo pseudo;

    void SetUp() override {
        ZelkTest::SetUp();
        useShippedEnglish();
        Global::setAppPath(tempDir / "app");
        vertical = Global::gSitesFolder / "SITE_1" / "VERT_1";
        std::filesystem::create_directories(vertical / "VP_1");
        pseudo.strWaveType = "P";
        pseudo.strSeismogramFolder = vertical / "VP_1";
        pseudo.strFileSism = vertical / "VP_PISISM_1.dat";
    }

    // A strike at probe depth z: a wavelet centred at sample `centre` on
    // channel 1 and `delay` samples later on channel 2.
    static cls_SEISMOGRAM strike(int16_t number, float z, int16_t trig = 1, int centre = 300, int delay = 20,
                                 double amplitude = 60) {
        cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(1024, 50, delay, 150, centre, amplitude);
        rec.Z(z);
        rec.intTypeTrig = trig;
        rec.intWaveType(1);
        rec.intFilenumber = number;
        return rec;
    }

    // Writes the strike into the test folder as number.zlk and gives it back
    // as read from there.
    cls_SEISMOGRAM stored(const cls_SEISMOGRAM& rec) {
        const auto path = pseudo.strSeismogramFolder / (std::to_string(rec.intFilenumber) + ".zlk");
        EXPECT_EQ(rec.saveFile(path), 0);
        cls_SEISMOGRAM back;
        EXPECT_EQ(back.loadFile(path), 0);
        back.intFilenumber = rec.intFilenumber;
        return back;
    }
};
