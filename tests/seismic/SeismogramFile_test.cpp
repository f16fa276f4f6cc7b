#include <filesystem>

#include "SizeRefusals.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "seismic/Seismogram.h"
#include "support/TestSupport.h"

namespace {
class SeismogramFile : public ZelkTest {
protected:
    // The three-sample autotrigger record of the stored example file.
    static cls_SEISMOGRAM exampleRecord() {
        cls_SEISMOGRAM rec;
        rec.Z(3.5f);
        rec.sngDZG = 0.5f;
        rec.sngDHammer = 1.4f;
        rec.sngTcamp(200);
        rec.Gain(80);
        rec.intTypeTrig = 0;
        rec.LoopS(50);
        rec.intSensTrig = 3;
        rec.Data("5 MAR 2019");
        rec.strTime = "9:05:00";
        rec.intSoftUp = 31;
        rec.intSoftDown = 12;
        rec.lngHardUp = 10;
        rec.lngHardDown = 11;
        rec.intN(3);
        const float g1[] = {128, 130, 7}, g2[] = {127, 125, 255};
        for (int16_t i = 0; i < 3; ++i) {
            rec.storeG1(g1[i], i);
            rec.storeG2(g2[i], i);
        }
        rec.calcMeansAndVoltage();
        return rec;
    }

    // A header with the given lines, an empty line and two samples.
    std::filesystem::path headerFile(const std::string& lines,
                                     const std::string& samples = "1 2\r\n3 4\r\n") {
        return writeFile("h.zlk", lines + "\r\n" + samples);
    }
};

TEST_F(SeismogramFile, WritesTheStoredExampleByteForByte) {
    const auto path = tempDir / "1.zlk";
    ASSERT_EQ(exampleRecord().saveFile(path), 0);
    EXPECT_EQ(readFile(path), readFile(testData("seismic/example.zlk")));
}

TEST_F(SeismogramFile, ReadsTheStoredExample) {
    cls_SEISMOGRAM rec;
    ASSERT_EQ(rec.loadFile(testData("seismic/example.zlk")), 0);
    EXPECT_EQ(rec.Z(), 3.5f);
    EXPECT_EQ(rec.strWaveType(), "Vs");
    EXPECT_EQ(rec.sngDZG, 0.5f);
    EXPECT_EQ(rec.sngDHammer, 1.4f);
    EXPECT_EQ(rec.sngTcamp(), 200.0f);
    EXPECT_EQ(rec.intN(), 3);
    EXPECT_EQ(rec.Gain(), 80.0f);
    EXPECT_EQ(rec.intTypeTrig, 0);
    EXPECT_EQ(rec.LoopS(), 50);
    EXPECT_EQ(rec.intSensTrig, 3);
    EXPECT_EQ(rec.Data(), "5 MAR 2019");
    EXPECT_EQ(rec.strTime, "9:05:00");
    EXPECT_EQ(rec.intSoftUp, 31);
    EXPECT_EQ(rec.intSoftDown, 12);
    EXPECT_EQ(rec.lngHardUp, 10);
    EXPECT_EQ(rec.lngHardDown, 11);
    EXPECT_EQ(rec.vG1r(), (std::vector<float>{128, 130, 7}));
    EXPECT_EQ(rec.vG2r(), (std::vector<float>{127, 125, 255}));
    EXPECT_FLOAT_EQ(rec.mediaG1r(), 265.0f / 3);
    EXPECT_FLOAT_EQ(rec.mediaG2r(), 507.0f / 3);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SeismogramFile, RoundTripKeepsTheHeaderAtItsPrecision) {
    cls_SEISMOGRAM out = exampleRecord();
    out.Z(12.3456f);
    out.sngDZG = 0.5004f;
    out.sngDHammer = 1.456f;
    out.sngTcamp(99.6f);
    out.sngDelayCh2 = 12.4f;
    out.Gain(80.4f);
    out.intWaveType(1);
    out.intTypeTrig = 1;
    out.TrigDelay(7);
    out.strNotes = "hammer on the left plate, second try";
    const auto path = tempDir / "2.zlk";
    ASSERT_EQ(out.saveFile(path), 0);
    const std::string text = readFile(path);
    EXPECT_NE(text.find("Trigger Type = External\r\nTrigger Delay = 7\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Loop Samples"), std::string::npos);
    EXPECT_NE(text.find("Delay Sample G2 [us] = 12 \r\n"), std::string::npos);

    cls_SEISMOGRAM in;
    ASSERT_EQ(in.loadFile(path), 0);
    EXPECT_EQ(in.Z(), 12.346f);
    EXPECT_EQ(in.sngDZG, 0.5f);
    EXPECT_EQ(in.sngDHammer, 1.46f);
    EXPECT_EQ(in.sngTcamp(), 100.0f);
    EXPECT_EQ(in.sngDelayCh2, 12.0f);
    EXPECT_EQ(in.Gain(), 80.0f);
    EXPECT_EQ(in.intWaveType(), 1);
    EXPECT_EQ(in.intTypeTrig, 1);
    EXPECT_EQ(in.TrigDelay(), 7);
    EXPECT_EQ(in.strNotes, out.strNotes);
    EXPECT_EQ(in.vG1r(), out.vG1r());
    EXPECT_EQ(in.vG2r(), out.vG2r());
    EXPECT_EQ(in.mediaG1r(), out.mediaG1r());
}

TEST_F(SeismogramFile, ImmediateRecordWritesOnlyItsTriggerType) {
    cls_SEISMOGRAM rec = exampleRecord();
    rec.intTypeTrig = 2;
    const auto path = tempDir / "3.zlk";
    ASSERT_EQ(rec.saveFile(path), 0);
    const std::string text = readFile(path);
    EXPECT_NE(text.find("Trigger Type = Immediate\r\nDate = "), std::string::npos);
    EXPECT_EQ(text.find("Delay Sample G2"), std::string::npos);
    EXPECT_EQ(text.find("Notes"), std::string::npos);
}

// A line break in a free text used to end the header early and make the blow
// unreadable.
TEST_F(SeismogramFile, LineBreaksInFreeTextsAreWrittenAsBlanks) {
    cls_SEISMOGRAM out = exampleRecord();
    out.strNotes = "first line\r\nsecond = line";
    out.Data("5 MAR\n2019");
    out.strTime = "9:05\r00";
    const auto path = tempDir / "4.zlk";
    ASSERT_EQ(out.saveFile(path), 0);
    cls_SEISMOGRAM in;
    ASSERT_EQ(in.loadFile(path), 0);
    EXPECT_EQ(in.strNotes, "first line  second = line");
    EXPECT_EQ(in.Data(), "5 MAR 2019");
    EXPECT_EQ(in.strTime, "9:05 00");
    EXPECT_EQ(in.vG2r(), out.vG2r());
}

// A failed write used to be reported as stored, losing the blow.
TEST_F(SeismogramFile, FailedWriteReturnsFailureAndKeepsThePreviousFile) {
    const auto blocker = writeFile("blocker", "x");
    EXPECT_EQ(exampleRecord().saveFile(blocker / "5.zlk"), 1);
    EXPECT_FALSE(prompter.shown.empty());

    const auto path = writeFile("6.zlk", "previous\r\n");
    cls_SEISMOGRAM rec = exampleRecord();
    rec.strNotes = "\xE4\xB8\xAD";  // no Windows-1252 form: the write fails
    EXPECT_EQ(rec.saveFile(path), 1);
    EXPECT_EQ(readFile(path), "previous\r\n");
}

TEST_F(SeismogramFile, ASampleTimeWrittenAsZeroIsRefusedAndKeepsThePreviousFile) {
    // A file may hold a fraction of a microsecond; written back in whole
    // microseconds it would read 0, which no reader takes.
    cls_SEISMOGRAM rec;
    ASSERT_EQ(rec.loadFile(headerFile("Sample Time [us] = 0.36\r\nNSamples = 2\r\n")), 0);
    const auto path = writeFile("8.zlk", "previous\r\n");
    prompter.shown.clear();
    EXPECT_EQ(rec.saveFile(path), 1);
    EXPECT_EQ(readFile(path), "previous\r\n");
    EXPECT_TRUE(prompter.anyContains("0.36 us cannot be stored"));
}

TEST_F(SeismogramFile, RawArrayShorterThanTheSampleCountIsNotWritten) {
    cls_SEISMOGRAM rec = exampleRecord();
    rec.vG2r({1, 2});
    EXPECT_EQ(rec.saveFile(tempDir / "7.zlk"), 1);
    EXPECT_FALSE(std::filesystem::exists(tempDir / "7.zlk"));
    EXPECT_TRUE(prompter.anyContains("Error: 9"));
}

TEST_F(SeismogramFile, HeaderLinesAreAppliedInFileOrder) {
    cls_SEISMOGRAM rec;
    rec.sngDelayCh2 = 33;
    ASSERT_EQ(rec.loadFile(headerFile("Sample Time [us] = 100\r\nNSamples = 2\r\nGain = 0\r\n"
                                      "Hardware = 10 - 11\r\nDevice Type = 1\r\nFirmware = 31 - 12\r\n"
                                      "Colour = red\r\nNotes = a = b\r\nZcenter = 7.25\r\n")),
              0);
    EXPECT_EQ(rec.Gain(), 1.0f);
    EXPECT_EQ(rec.intDeviceType, 1);
    EXPECT_EQ(rec.lngHardDown, 0);  // cleared by the later "Device Type" line
    EXPECT_EQ(rec.intSoftUp, 31);   // set after it
    EXPECT_FLOAT_EQ(rec.K4mV(), 3300.0f / 256);
    EXPECT_EQ(rec.strNotes, "a = b");
    EXPECT_EQ(rec.Z(), 7.25f);
    EXPECT_EQ(rec.sngDelayCh2, 33.0f);  // no delay line: unchanged
    EXPECT_EQ(rec.strWaveType(), "Vs");
}

TEST_F(SeismogramFile, SampleLinesTolerateBlanksEmptyLinesAndDecimals) {
    cls_SEISMOGRAM rec;
    ASSERT_EQ(rec.loadFile(headerFile("Sample Time [us] = 100\r\nNSamples = 3\r\n",
                                      "   7     255\r\n\r\n127.5   0.25\r\n  \r\n1 2\r\n")),
              0);
    EXPECT_EQ(rec.vG1r(), (std::vector<float>{7, 127.5f, 1}));
    EXPECT_EQ(rec.vG2r(), (std::vector<float>{255, 0.25f, 2}));
}

// Every form a sample line takes reads as one value per receiver, or fails the
// file: the plain lines the store writes and the forms other writers give.
TEST_F(SeismogramFile, EachSampleLineFormReadsOrFailsAsItShould) {
    struct Case {
        const char* line;
        bool read;
        float g1, g2;
    };
    for (const Case& c : {Case{"128     127  ", true, 128, 127}, Case{"\t 12  34", true, 12, 34},
                          Case{"-3 -0.5", true, -3, -0.5f}, Case{"1.25   2.5\t ", true, 1.25f, 2.5f},
                          Case{"+4 5", true, 4, 5}, Case{".5 6", true, 0.5f, 6}, Case{"5. 6", true, 5, 6},
                          Case{"1e2 3", true, 100, 3}, Case{"7,8 9", false, 0, 0}, Case{"12\t 34", true, 12, 34},
                          Case{"12\t34", false, 0, 0}, Case{"1 2 3", false, 0, 0}, Case{"1 x", false, 0, 0},
                          Case{"1", false, 0, 0}, Case{"1.2.3 4", false, 0, 0}, Case{"- 4", false, 0, 0}}) {
        cls_SEISMOGRAM rec;
        const bool read =
            rec.loadFile(headerFile("Sample Time [us] = 100\r\nNSamples = 1\r\n", std::string(c.line) + "\r\n")) == 0;
        EXPECT_EQ(read, c.read) << c.line;
        if (read && c.read) {
            EXPECT_EQ(rec.vG1r()[0], c.g1) << c.line;
            EXPECT_EQ(rec.vG2r()[0], c.g2) << c.line;
        }
    }
}

// Samples are written with at most three decimals and read back the same.
TEST_F(SeismogramFile, SamplesAreWrittenAsTheNumberFormatWritesThem) {
    const std::vector<float> values = {0, 1, 7, 128, 255, 99999, 100000, 1234567, -1, -0.5f, 0.25f, 127.5f, 0.0004f,
                                       2.0005f, 255.999f};
    cls_SEISMOGRAM rec = exampleRecord();
    rec.intN(static_cast<int16_t>(values.size()));
    rec.vG1r(values);
    rec.vG2r(values);
    ASSERT_EQ(rec.saveFile(tempDir / "s.zlk"), 0);
    const std::string text = readFile(tempDir / "s.zlk");
    for (float v : values) {
        const std::string cell = Global::padRight(Global::formatNumber(v, "0.###"), 5);
        EXPECT_NE(text.find("\r\n" + cell + "   " + cell + "\r\n"), std::string::npos) << v;
    }
}

// A file cut short is read (its missing samples 0, counting in the means) but
// reported, and never saved, not even as a copy, where it would look whole.
TEST_F(SeismogramFile, FewerSampleLinesAreReportedAndTheRecordIsNeverSaved) {
    useShippedEnglish();
    const auto path = headerFile("Sample Time [us] = 100\r\nNSamples = 4\r\n", "8 8\r\n");
    const std::string stored = readFile(path);
    cls_SEISMOGRAM rec;
    ASSERT_EQ(rec.loadFile(path), 0);
    EXPECT_EQ(rec.mediaG1r(), 2.0f);
    EXPECT_TRUE(rec.isIncomplete());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.anyContains("1 of its 4 samples"));

    cls_SEISMOGRAM copy;
    copy.cloneSeismogram(rec);
    for (const cls_SEISMOGRAM* r : {&rec, &copy}) {
        EXPECT_EQ(r->saveFile(path), 1);
        EXPECT_EQ(r->saveFile(tempDir / "copy.zlk"), 1);
        EXPECT_EQ(prompter.shown.back().text,
                  Global::replaceAll(Strings::getString(6703), "XXX", path.string()));
    }
    EXPECT_EQ(readFile(path), stored);
    EXPECT_FALSE(std::filesystem::exists(tempDir / "copy.zlk"));

    // Read again from a whole file, the record saves as any other.
    ASSERT_EQ(rec.loadFile(headerFile("Sample Time [us] = 100\r\nNSamples = 1\r\n", "8 8\r\n")), 0);
    EXPECT_FALSE(rec.isIncomplete());
    EXPECT_EQ(rec.saveFile(tempDir / "copy.zlk"), 0);
}

// Ids written as "first - second" read back also when the first is negative
// (a converted trace may carry one): the file stays readable.
TEST_F(SeismogramFile, NegativeUnitIdsReadBackFromTheFileTheyWereWrittenTo) {
    cls_SEISMOGRAM rec = exampleRecord();
    rec.intSoftUp = -1;
    rec.intSoftDown = -12;
    rec.lngHardUp = -3;
    ASSERT_EQ(rec.saveFile(tempDir / "ids.zlk"), 0);
    cls_SEISMOGRAM back;
    ASSERT_EQ(back.loadFile(tempDir / "ids.zlk"), 0);
    EXPECT_EQ(back.intSoftUp, -1);
    EXPECT_EQ(back.intSoftDown, -12);
    EXPECT_EQ(back.lngHardUp, -3);
    EXPECT_EQ(back.lngHardDown, 11);
    // Without the blanks the first "-" still divides the two.
    ASSERT_EQ(back.loadFile(headerFile("Sample Time [us] = 100\r\nNSamples = 2\r\nFirmware = 31-12\r\n")), 0);
    EXPECT_EQ(back.intSoftUp, 31);
    EXPECT_EQ(back.intSoftDown, 12);
}

// The gain is at least 1 as the reader takes it, written as such, so a save
// and a read give back the value the record held.
TEST_F(SeismogramFile, TheGainKeepsOneValueThroughASaveAndARead) {
    struct Case {
        const char* gainLine;  // none: no "Gain" line
        float read;
    };
    for (const Case& c : {Case{"", 1.0f}, Case{"Gain = 0\r\n", 1.0f}, Case{"Gain = 0.4\r\n", 1.0f},
                          Case{"Gain = 80\r\n", 80.0f}}) {
        cls_SEISMOGRAM rec;
        ASSERT_EQ(rec.loadFile(headerFile(
                      std::string("Sample Time [us] = 100\r\nNSamples = 1\r\n") + c.gainLine, "8 8\r\n")),
                  0);
        EXPECT_EQ(rec.Gain(), c.read) << c.gainLine;
        ASSERT_EQ(rec.saveFile(tempDir / "back.zlk"), 0);
        cls_SEISMOGRAM back;
        ASSERT_EQ(back.loadFile(tempDir / "back.zlk"), 0);
        EXPECT_EQ(back.Gain(), rec.Gain()) << c.gainLine;
    }
    // A new record that never had a gain is written with the gain it reads back with.
    cls_SEISMOGRAM fresh;
    fresh.sngTcamp(100);
    fresh.intN(1);
    ASSERT_EQ(fresh.saveFile(tempDir / "fresh.zlk"), 0);
    EXPECT_NE(readFile(tempDir / "fresh.zlk").find("Gain = 1\r\n"), std::string::npos);
}

// Values the processing divides by or sizes arrays with are checked before use.
TEST_F(SeismogramFile, UnusableFilesFailWithAMessage) {
    const std::string good = "Sample Time [us] = 100\r\nNSamples = 2\r\n";
    struct Case {
        std::string header, samples;
    };
    const Case cases[] = {
        {"Sample Time [us] = 0\r\nNSamples = 2\r\n", "1 2\r\n"},
        {"Sample Time [us] = -5\r\nNSamples = 2\r\n", "1 2\r\n"},
        {"Sample Time [us] = 100\r\nNSamples = 0\r\n", "1 2\r\n"},
        {"Sample Time [us] = 100\r\nNSamples = 40000\r\n", "1 2\r\n"},
        {"Sample Time [us] = 100\r\nNSamples = two\r\n", "1 2\r\n"},
        {"Sample Time [us] = 100\r\n", "1 2\r\n"},  // no sample count at all
        {good + "Gain = high\r\n", "1 2\r\n"},
        {good + "Firmware = 31\r\n", "1 2\r\n"},
        {good, "1 2\r\n3 4\r\n5 6\r\n"},  // more samples than announced
        {good, "12\r\n"},                 // a sample line without a blank
        {good, "1 x\r\n"},
    };
    for (const Case& c : cases) {
        prompter.shown.clear();
        cls_SEISMOGRAM rec;
        EXPECT_EQ(rec.loadFile(headerFile(c.header, c.samples)), 1) << c.header << c.samples;
        EXPECT_EQ(prompter.shown.size(), 1u) << c.header << c.samples;
    }
    cls_SEISMOGRAM rec;
    EXPECT_EQ(rec.loadFile(tempDir / "missing.zlk"), 1);
    EXPECT_EQ(rec.loadFile(writeFile("noend.zlk", good)), 1);  // the header never ends
}

// A file larger than any seismogram, or than its header promises for its
// samples, is refused by its size: the message gives the size, which only the
// check made before the samples are read knows. A file made large here is
// sparse: it takes no room on the disk.
TEST_F(SeismogramFile, AFileLargerThanItsHeaderPromisesIsRefusedBeforeItsSamplesAreRead) {
    useShippedEnglish();
    const std::string header = "Z [m] = 2.50\r\nSample Time [us] = 100\r\nNSamples = 2\r\n\r\n";
    const std::string samples = "1 2\r\n3 4\r\n";
    // The largest the header allows: its two sample lines, then blanks.
    const uint64_t largest = cls_SEISMOGRAM::largestFileBytes(2, header.size());
    const auto padded = [&](uint64_t size) {
        std::string bytes = header + samples;
        bytes += std::string(size - bytes.size() - 2, ' ') + "\r\n";
        return bytes;
    };
    constexpr uint64_t kHuge = 200u << 20;
    ASSERT_LT(cls_SEISMOGRAM::largestFileBytes(), kHuge);
    const std::string longNotes = "Notes = " + std::string(70000, 'x') + "\r\n";

    SeismicTest::expectReadOrRefused(
        prompter, tempDir / "large.zlk",
        {
            {"at the largest its header allows", padded(largest), 0, nullptr},
            {"a byte beyond it", padded(largest + 1), 0, "more than a seismogram file of 2 samples holds"},
            {"many more sample lines", header + samples + std::string(20000, '7') + " 8\r\n", 0,
             "more than a seismogram file of 2 samples holds"},
            {"200 MB", header + samples, kHuge, "209715200 bytes, more than any seismogram file holds"},
            // Longer than any header written, in a file no larger than the
            // largest: read whole, as ever.
            {"notes longer than the room for a header", longNotes + header + samples, 0, nullptr},
        },
        [](const std::filesystem::path& file) {
            cls_SEISMOGRAM rec;
            return rec.loadFile(file);
        });

    // The header readers read the header alone, whatever follows it.
    const auto path = writeFile("large.zlk", header + samples);
    std::filesystem::resize_file(path, kHuge);
    prompter.shown.clear();
    cls_SEISMOGRAM rec;
    EXPECT_TRUE(rec.loadHeaderSeismogram(path));
    EXPECT_EQ(rec.intN(), 2);
    EXPECT_EQ(cls_SEISMOGRAM::loadZ(path), 2.5f);
    EXPECT_TRUE(prompter.shown.empty());
    // Notes longer than the room for a header: the file is read whole, as ever.
    const auto notes = writeFile("notes.zlk", longNotes + header + samples);
    EXPECT_TRUE(rec.loadHeaderSeismogram(notes));
    EXPECT_EQ(cls_SEISMOGRAM::loadZ(notes), 2.5f);
    EXPECT_TRUE(prompter.shown.empty());
    // A header that does not end there, in a file larger than any seismogram,
    // is refused (loadZ leaves it to the reader to say so).
    std::filesystem::resize_file(writeFile("long.zlk", longNotes), kHuge);
    EXPECT_FALSE(rec.loadHeaderSeismogram(tempDir / "long.zlk"));
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.anyContains("209715200 bytes, more than any seismogram file holds"));
    EXPECT_EQ(cls_SEISMOGRAM::loadZ(tempDir / "long.zlk"), 0.0f);
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(SeismogramFile, HeaderOnlyReadLeavesTheSamplesAlone) {
    cls_SEISMOGRAM rec;
    ASSERT_TRUE(rec.loadHeaderSeismogram(testData("seismic/example.zlk")));
    EXPECT_EQ(rec.Z(), 3.5f);
    EXPECT_EQ(rec.vG1r(), (std::vector<float>{0, 0, 0}));
}

// "Zcenter" used to be ignored here, so folders of such files sorted at depth 0.
TEST_F(SeismogramFile, DepthAloneReadsEitherDepthLabel) {
    EXPECT_EQ(cls_SEISMOGRAM::loadZ(writeFile("a.zlk", "Z [m] = 12.40\r\nNSamples = 3\r\n\r\n1 2\r\n")),
              12.4f);
    EXPECT_EQ(cls_SEISMOGRAM::loadZ(writeFile("b.zlk", "Notes = x\r\nZcenter = 12.40\r\n\r\n")), 12.4f);
    EXPECT_EQ(cls_SEISMOGRAM::loadZ(writeFile("c.zlk", "NSamples = 3\r\n\r\nZ [m] = 5\r\n")), 0.0f);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(cls_SEISMOGRAM::loadZ(tempDir / "none.zlk"), 0.0f);
}

TEST_F(SeismogramFile, FilteredExportHasTheHeaderAndFourDecimals) {
    cls_SEISMOGRAM rec = exampleRecord();
    ASSERT_TRUE(rec.filterSeismogramManager());  // no filter: copies of the raw channels
    const auto path = tempDir / "f.zlk";
    ASSERT_TRUE(rec.saveFileFiltered(path));
    const std::string text = readFile(path);
    EXPECT_NE(text.find("Hardware = 10 - 11\r\n\r\n128.0000   127.0000\r\n"), std::string::npos);
    EXPECT_NE(text.find("7.0000     255.0000\r\n"), std::string::npos);
}
}  // namespace
