#include "SizeRefusals.h"
#include "seismic/Seismogram.h"
#include "support/TestSupport.h"

namespace {
class ForeignTrace : public ZelkTest {
protected:
    // The stored trace file with line k (from 1) replaced.
    std::filesystem::path withLine(int k, const std::string& text) {
        std::string bytes = readFile(testData("seismic/foreign_trace.xml"));
        size_t start = 0;
        for (int line = 1; line < k; ++line) start = bytes.find("\r\n", start) + 2;
        bytes.replace(start, bytes.find("\r\n", start) - start, text);
        return writeFile("trace.xml", bytes);
    }
};

TEST_F(ForeignTrace, ReadsHeaderAndSamplesFromTheirLines) {
    cls_SEISMOGRAM rec;
    ASSERT_EQ(rec.loadFileZELKPro(testData("seismic/foreign_trace.xml")), 0);
    EXPECT_EQ(rec.sngDHammer, 1.4f);
    EXPECT_EQ(rec.Data(), "05 03 2019");
    EXPECT_EQ(rec.strTime, "10:22:33");
    EXPECT_EQ(rec.lngHardUp, 10);
    EXPECT_EQ(rec.intSoftUp, 31);
    EXPECT_EQ(rec.lngHardDown, 11);
    EXPECT_EQ(rec.intSoftDown, 12);
    EXPECT_EQ(rec.intTypeTrig, 0);
    EXPECT_EQ(rec.LoopS(), 50);
    EXPECT_EQ(rec.intSensTrig, 3);
    EXPECT_EQ(rec.Gain(), 80.0f);
    EXPECT_EQ(rec.sngTcamp(), 200.0f);
    EXPECT_EQ(rec.intN(), 3);
    EXPECT_EQ(rec.Z(), 10.0f);
    EXPECT_EQ(rec.sngDZG, 0.5f);
    EXPECT_EQ(rec.sngDelayCh2, 12.0f);
    EXPECT_EQ(rec.vG1r(), (std::vector<float>{128, 130, 7.5f}));
    EXPECT_EQ(rec.vG2r(), (std::vector<float>{127, 125, 255}));
    // The statistics wait for prepareForEvalv.
    EXPECT_EQ(rec.mediaG1r(), 0.0f);
    rec.prepareForEvalv();
    EXPECT_FLOAT_EQ(rec.mediaG1r(), 265.5f / 3);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ForeignTrace, ConvertsIntoASeismogramFile) {
    cls_SEISMOGRAM in;
    ASSERT_EQ(in.loadFileZELKPro(testData("seismic/foreign_trace.xml")), 0);
    in.setDefaultElabParameters();
    const auto path = tempDir / "1.zlk";
    ASSERT_EQ(in.saveFile(path), 0);
    cls_SEISMOGRAM out;
    ASSERT_EQ(out.loadFile(path), 0);
    EXPECT_EQ(out.vG1r(), in.vG1r());
    EXPECT_EQ(out.Z(), 10.0f);
    EXPECT_EQ(out.sngDelayCh2, 12.0f);
    EXPECT_EQ(out.Data(), "05 03 2019");
}

TEST_F(ForeignTrace, TriggerLine) {
    struct Case {
        std::string line;
        int16_t trigger, delay;
    };
    const Case cases[] = {
        {"<ExternalTrigger delay=\"7\"/> Immediate", 1, 7}, {"<Immediate/>", 2, 0}, {"<None/>", 0, 0}};
    for (const Case& c : cases) {
        cls_SEISMOGRAM rec;
        ASSERT_EQ(rec.loadFileZELKPro(withLine(9, c.line)), 0) << c.line;
        EXPECT_EQ(rec.intTypeTrig, c.trigger) << c.line;
        EXPECT_EQ(rec.TrigDelay(), c.delay) << c.line;
    }
}

TEST_F(ForeignTrace, DamagedFilesFailWithAMessage) {
    const std::pair<int, std::string> cases[] = {
        {6, "<source_offset>far</source_offset>"},
        {7, "<start>2019-03T10:22:33.000</start>"},
        {7, "<start>2019-03-05 10:22:33</start>"},
        {8, "<units a=\"10\" b=\"31\"/>"},
        {11, "<sample_time>0</sample_time>"},
        {12, "<samples>0</samples>"},
        {12, "<samples>40000</samples>"},
        {14, "<receiver ZSensor=\"10.25\"/>"},
        {17, "</header>"},
    };
    for (const auto& [line, text] : cases) {
        prompter.shown.clear();
        cls_SEISMOGRAM rec;
        EXPECT_EQ(rec.loadFileZELKPro(withLine(line, text)), 1) << text;
        EXPECT_EQ(prompter.shown.size(), 1u) << text;
    }
    cls_SEISMOGRAM rec;
    EXPECT_EQ(rec.loadFileZELKPro(tempDir / "none.xml"), 1);
}

TEST_F(ForeignTrace, ASampleTimeTheSeismogramFileCannotHoldIsRefused) {
    // The seismogram file holds whole microseconds: 0.36 us would be stored as
    // 0, a file no reader takes.
    for (const char* time : {"0.36", "0.49"}) {
        prompter.shown.clear();
        cls_SEISMOGRAM rec;
        EXPECT_EQ(rec.loadFileZELKPro(withLine(11, std::string("<sample_time>") + time + "</sample_time>")), 1);
        ASSERT_EQ(prompter.shown.size(), 1u) << time;
        EXPECT_NE(prompter.shown[0].text.find(std::string(time) + " us cannot be stored"), std::string::npos)
            << prompter.shown[0].text;
    }
    // The shortest time the file holds.
    cls_SEISMOGRAM rec;
    ASSERT_EQ(rec.loadFileZELKPro(withLine(11, "<sample_time>0.5</sample_time>")), 0);
    ASSERT_EQ(rec.saveFile(tempDir / "1.zlk"), 0);
    cls_SEISMOGRAM back;
    ASSERT_EQ(back.loadFile(tempDir / "1.zlk"), 0);
    EXPECT_EQ(back.sngTcamp(), 1.0f);
}

// A trace file larger than any of its format, or than its header promises
// for its samples, is refused by its size before its samples are read (the
// message gives the size, which only that check knows); lines after the
// samples within the room for closing tags are left alone, as before.
TEST_F(ForeignTrace, AFileLargerThanItsHeaderPromisesIsRefusedBeforeItsSamplesAreRead) {
    useShippedEnglish();
    const std::string stored = readFile(testData("seismic/foreign_trace.xml"));
    constexpr uint64_t kHuge = 200u << 20;
    ASSERT_LT(cls_SEISMOGRAM::largestTraceFileBytes(), kHuge);
    const std::string sample = "<s S1=\"1\" S2=\"2\"/>\r\n";
    std::string manySamples;
    for (int i = 0; i < 2000; ++i) manySamples += sample;
    SeismicTest::expectReadOrRefused(
        prompter, tempDir / "trace.xml",
        {
            {"a few lines after its samples", stored + sample + sample, 0, nullptr},
            {"many more sample lines than its 3", stored + manySamples, 0,
             "more than a trace file of 3 samples holds"},
            {"200 MB", stored, kHuge, "209715200 bytes, more than any trace file"},
            // Longer than any header written, in a file no larger than the
            // largest: read whole, its reader says what is wrong.
            {"a first line longer than the room for a header", std::string(70000, 'x') + "\r\n" + stored, 0,
             "Unreadable trace file line"},
        },
        [](const std::filesystem::path& file) {
            cls_SEISMOGRAM rec;
            return rec.loadFileZELKPro(file);
        });
}
}  // namespace
