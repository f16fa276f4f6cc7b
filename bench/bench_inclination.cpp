// Logging the inclination at a strike into a long log whose file has a line
// that is no reading after every reading (kept and written back each time):
// one reading added and the whole file written, for logs of 5 and 50 MB.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/TextFile.h"
#include "inclination/cls_Inclination.h"

namespace {
namespace fs = std::filesystem;

constexpr size_t kMegabyte = 1000 * 1000;

// The log file: the header, then readings 1 cm apart, each followed by a
// remark line, up to the size asked for. The number of readings it holds.
size_t writeLog(const fs::path& path, size_t bytes) {
    std::string text = "Z(m),I1(\xB0),I2(\xB0),Time,Date,SD,OffsetI1,OffsetI2,SU\r\n";
    size_t readings = 0;
    while (text.size() < bytes) {
        ++readings;
        text += Global::formatNumber(0.01f * static_cast<float>(readings), "0.00#") +
                ",178,127,9:05:41,5 MAR 2008,600,127,127,1234\r\nchecked on site\r\n";
    }
    FS::writeFileAtomic(path, text);
    return readings;
}

void BM_LogAStrikeWithAnUnreadableLineAfterEachReading(benchmark::State& state) {
    const fs::path app = fs::temp_directory_path() / "zelk-bench-inclination";
    fs::remove_all(app);
    fs::create_directories(app);
    const fs::path file = app / "Inclination_1.dat";
    const size_t readings = writeLog(file, static_cast<size_t>(state.range(0)) * kMegabyte);
    cls_Inclination log;
    log.setPathFile(file);
    if (!log.loadFile() || log.NItems() != readings) state.SkipWithError("not read");
    float z = 0.01f * static_cast<float>(readings);
    for (auto _ : state) {
        auto reading = std::make_shared<cls_InclItem>();
        reading->createItem(178, 127, "9:05:41", "5 MAR 2008", 600, 127, 127, 1234);
        z += 0.01f;
        reading->setZ(z);
        log.addInclItem(reading);
        if (!log.saveInclination()) state.SkipWithError("not saved");
    }
    state.counters["readings"] = static_cast<double>(readings);
    fs::remove_all(app);
}
}  // namespace

BENCHMARK(BM_LogAStrikeWithAnUnreadableLineAfterEachReading)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);
