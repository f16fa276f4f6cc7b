#pragma once
// A shear-wave true-interval test of three depths, written as the store
// writes it: the seismograms 1.zlk ... 6.zlk in the folder and the test file.
//   1.00 m: good 1 (best) and 2, bad 3
//   2.00 m: good 4, noise 5
//   3.00 m: good 6
// Each blow is a 150 Hz wavelet that reaches receiver 2 `delay` samples after
// receiver 1 (1000 samples every 100 us, receivers 0.5 m apart, hammer 1.4 m
// away, external trigger); the noise blow is an immediate-trigger recording.
#include <filesystem>
#include <memory>
#include <string>

#include "seismic/SeismicTestSupport.h"
#include "seismic/interval/cls_VTEST.h"

namespace ElabFixture {
struct Blow {
    const char* number;
    float z;
    int delay;        // samples
    char list;        // 'g', 'b' or 'n'
};
inline constexpr Blow kBlows[] = {{"1", 1.0f, 20, 'g'}, {"2", 1.0f, 22, 'g'}, {"3", 1.0f, 30, 'b'},
                                  {"4", 2.0f, 24, 'g'}, {"5", 2.0f, 0, 'n'},  {"6", 3.0f, 26, 'g'}};

inline cls_SEISMOGRAM blow(float z, int delay, int16_t trigger = 1, int16_t wave = 0) {
    cls_SEISMOGRAM s = SeismicTest::delayedWavelet(1000, 100, delay, 150, 300, 60);
    s.Z(z);
    s.intTypeTrig = trigger;
    s.intWaveType(wave);
    s.TrigDelay(1);
    s.Data("5 MAR 2024");
    s.strTime = "10:00:00";
    return s;
}

// Writes the blows and the test file of the wave ("S" or "P") and returns the
// test as read back from them.
inline cls_VTEST write(const std::filesystem::path& folder, const std::filesystem::path& testFile,
                       const std::string& wave = "S") {
    std::filesystem::create_directories(folder);
    cls_VTEST test;
    test.setStrWave(wave, folder, testFile);
    for (const Blow& b : kBlows) {
        cls_SEISMOGRAM s = blow(b.z, b.delay, b.list == 'n' ? 2 : 1, wave == "P" ? 1 : 0);
        s.saveFile(folder / (std::string(b.number) + ".zlk"));
        int16_t index = test.STRIKES.getIndex_byZ(b.z);
        if (index <= 0) {
            auto record = std::make_shared<cls_zSTRIKES>();
            record->Z(b.z);
            index = test.STRIKES.add(record);
        }
        auto record = test.STRIKES.item(index);
        if (b.list == 'n') {
            record->addNoise(b.number, s.get_elabString());
            continue;
        }
        s.setDefaultElabParameters();
        s.evalV();
        if (b.list == 'g')
            record->addGood(b.number, s.V(), s.get_elabString());
        else
            record->addBad(b.number, s.get_elabString());
    }
    test.saveInfo();
    cls_VTEST loaded;
    loaded.setStrWave(wave, folder, testFile);
    loaded.loadInfo();
    return loaded;
}
}  // namespace ElabFixture
