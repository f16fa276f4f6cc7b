#pragma once
// Stored strikes for the tests of the seismic acquisition: records whose
// samples swing evenly about the middle of the converter's range, so that
// their gain coefficient is known (127.5 / swing, 0.5 once they clip), and
// the true-interval and pseudo-interval tests of one vertical's folder.
#include <filesystem>
#include <string>

#include "base/Global.h"
#include "base/Strings.h"
#include "seismic/Seismogram.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/cls_VPseudo.h"
#include "base/TextFile.h"
#include "support/TestSupport.h"

namespace AcqTest {
// A record of 100 samples on both channels swinging by `swing` counts.
inline cls_SEISMOGRAM swinging(float gain, float swing, int16_t trigger = 1) {
    cls_SEISMOGRAM s;
    s.intN(100);
    s.Gain(gain);
    s.sngTcamp(200);
    s.intTypeTrig = trigger;
    for (int16_t i = 0; i < 100; ++i) {
        const double v = 127.5 + (i % 2 == 0 ? swing : -swing);
        s.storeG1(v, i);
        s.storeG2(v, i);
    }
    s.calcMeansAndVoltage();
    return s;
}

// Writes a record as number.zlk of the folder.
inline void store(const std::filesystem::path& folder, int number, const cls_SEISMOGRAM& s) {
    std::filesystem::create_directories(folder);
    ASSERT_EQ(s.saveFile(folder / (std::to_string(number) + ".zlk")), 0);
}
}  // namespace AcqTest

// The shear-wave true-interval test and the compression-wave pseudo-interval
// test of a vertical in the test's folder.
class StoredTestsTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        useShippedEnglish();
        Global::setAppPath(tempDir / "app");
        Global::gGeometry = Global::kDefaultGeometry;
        vertical = Global::gSitesFolder / "SITE_1" / "VERT_1";
        std::filesystem::create_directories(vertical / "VS_1");
        std::filesystem::create_directories(vertical / "VP_1");
        vs.setStrWave("S", vertical / "VS_1", vertical / "VS_1.dat");
        vp.setStrWave("P", vertical / "VP_1", vertical / "VP_1.dat");
        pseudo.strWaveType = "P";
        pseudo.strSeismogramFolder = vertical / "VP_1";
        pseudo.strFileSism = vertical / "VP_PISISM_1.dat";
    }
    // A depth record of the shear-wave test with its good list.
    void record(float z, const std::string& good) {
        auto r = std::make_shared<cls_zSTRIKES>();
        r->Z(z);
        r->goodList(good);
        vs.STRIKES.add(r);
    }

    std::filesystem::path vertical;
    cls_VTEST vs, vp;
    cls_VPseudo pseudo;
};
