/*
 * Checks how a record's processing choices are set, written as text, read back and then obeyed.
 * The text joins a filter, a cut and a delay part with semicolons, and each part is a code
 * followed by its parameters after commas. Presets, direct field changes and parsed text all end
 * up in the same fields, which filtering, delay evaluation and the description read later. Parsing
 * therefore checks only the form, and a parameter that a stage needs is missed only when that
 * stage runs.
 */
#include "base/Global.h"
#include "base/Strings.h"
#include "seismic/SeismicTestSupport.h"
#include "seismic/Seismogram.h"
#include "support/TestSupport.h"

namespace {
class ProcessingSet : public ZelkTest {};

TEST_F(ProcessingSet, DefaultSetsAndTheirTextForm) {
    cls_SEISMOGRAM rec;
    EXPECT_EQ(rec.get_elabString(), "6;0;-1");
    rec.setDefaultElabParametersVs();
    EXPECT_EQ(rec.get_elabString(), "5,180;4;0,0");
    rec.setDefaultElabParametersVp();
    EXPECT_EQ(rec.get_elabString(), "5,180;5;0,0");
    rec.setDefaultElabParametersVsPseudo();
    EXPECT_EQ(rec.get_elabString(), "5,180;4;0,0");
    rec.setNoiseParameters();
    EXPECT_EQ(rec.get_elabString(), "6;0;-1");
    rec.setSismElabParametersTemplate(5, 180, 2, 100, 400, 3, 0);
    EXPECT_EQ(rec.get_elabString(), "5,180;2,100,400;3,0");
    // Only the parameter changes here: the delay code 3 stays, and the text follows the fields as
    // they now are.
    rec.elab_rephaseParams = {1.25f};
    EXPECT_EQ(rec.get_elabString(), "5,180;2,100,400;3,1.25");
}

TEST_F(ProcessingSet, DefaultsFollowTheWaveTypeButSpareNoiseRecords) {
    struct Case {
        int16_t trigger, wave;
        const char* text;
    };
    // Trigger 2 outweighs the wave type, and wave 3 has no preset of its own; these cases end with
    // the same text as a fresh record.
    for (const Case c : {Case{0, 0, "5,180;4;0,0"}, Case{1, 1, "5,180;5;0,0"}, Case{2, 0, "6;0;-1"},
                         Case{2, 1, "6;0;-1"}, Case{0, 3, "6;0;-1"}}) {
        cls_SEISMOGRAM rec;
        rec.intTypeTrig = c.trigger;
        rec.intWaveType(c.wave);
        rec.setDefaultElabParameters();
        EXPECT_EQ(rec.get_elabString(), c.text) << c.trigger << " " << c.wave;
    }
}

TEST_F(ProcessingSet, TextFormReadsBackAsTexts) {
    cls_SEISMOGRAM rec;
    ASSERT_TRUE(rec.set_elabString("5,180;4,123,456;0,0"));
    EXPECT_EQ(rec.get_elabString(), "5,180;4,123,456;0,0");
    ASSERT_EQ(rec.elab_cutParams.size(), 2u);
    // Parsed parameters stay strings, and iEP1 gives the first one as a number.
    EXPECT_TRUE(std::holds_alternative<std::string>(rec.elab_cutParams[0]));
    EXPECT_EQ(rec.iEP1(), 123);
    // A fourth part is dropped, and filter 3 is accepted without its cut-off.
    ASSERT_TRUE(rec.set_elabString("3;2,10,300;-1;ignored"));
    EXPECT_EQ(rec.elab_filterCode, 3);
    EXPECT_TRUE(rec.elab_filterParams.empty());
    // Empty text counts as success and keeps the current set.
    EXPECT_TRUE(rec.set_elabString(""));
    EXPECT_EQ(rec.get_elabString(), "3;2,10,300;-1");
    EXPECT_TRUE(prompter.shown.empty());
}

// A malformed text used to be applied by half.
TEST_F(ProcessingSet, MalformedTextChangesNothingAndIsReported) {
    for (const char* text : {"5,180;4", "5,180;;0", "x;4;0", "5,180;4;", ";4;0"}) {
        prompter.shown.clear();
        cls_SEISMOGRAM rec;
        // Starting from a set other than the fresh "6;0;-1" makes a reset to it show as a failure
        // too.
        rec.setDefaultElabParametersVs();
        EXPECT_FALSE(rec.set_elabString(text)) << text;
        EXPECT_EQ(rec.get_elabString(), "5,180;4;0,0") << text;
        EXPECT_EQ(prompter.shown.size(), 1u) << text;
    }
}

TEST_F(ProcessingSet, MissingCutOffIsReportedAndLeavesTheFilteredChannels) {
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(200, 100, 10);
    // Fills the filtered channels first, so that there is something to compare after the failure.
    ASSERT_TRUE(rec.filterSeismogramManager());  // noise set: copies
    const std::vector<float> before = rec.vG1f();
    ASSERT_TRUE(rec.set_elabString("3;2,10,300;-1"));
    EXPECT_FALSE(rec.filterSeismogramManager());
    EXPECT_EQ(rec.vG1f(), before);
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(ProcessingSet, FirstOrderCodesResetTheCutOffTo180) {
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(200, 100, 10);
    rec.setFilter(1, 250);
    ASSERT_TRUE(rec.filterSeismogramManager());
    EXPECT_EQ(rec.sngFilterFreq(), 180.0f);
    // Filtering writes 180 back into the parameters, so the text loses the 250 as well.
    EXPECT_EQ(rec.get_elabString().substr(0, 6), "1,180;");
    rec.setFilter(0, 250);
    ASSERT_TRUE(rec.filterSeismogramManager());
    EXPECT_EQ(rec.get_elabString().substr(0, 6), "0,180;");
}

TEST_F(ProcessingSet, ManualAndDisabledDelays) {
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(400, 100, 20);
    rec.setDefaultElabParametersVs();
    rec.elab_rephaseCode = 3;
    // The wavelet's true delay is 20 samples of 100 us, or 2 ms, so 1.25 can only come from the
    // parameter, here given as text.
    rec.elab_rephaseParams = {std::string("1.25")};
    ASSERT_TRUE(rec.evalV());
    EXPECT_EQ(rec.DeltaT(), 1.25f);
    rec.elab_rephaseParams = {int16_t{0}};
    ASSERT_TRUE(rec.evalV());
    EXPECT_EQ(rec.DeltaT(), 0.0f);
    // A zero delay gives velocity 0 and still succeeds, while an empty parameter list fails.
    EXPECT_EQ(rec.V(), 0);
    rec.elab_rephaseParams = {};
    EXPECT_FALSE(rec.evalV());
    rec.elab_rephaseCode = -1;
    ASSERT_TRUE(rec.evalV());
    EXPECT_FALSE(rec.isDelayEvaluated());
}

TEST_F(ProcessingSet, AnyOtherDelayCodeRunsTheAutomaticDelay) {
    for (int16_t code : {0, 1, 2, 7}) {
        cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(600, 100, 20);
        rec.elab_rephaseCode = code;
        ASSERT_TRUE(rec.evalV());
        // 20 samples x 100 us = 2000 us, and DeltaT is in milliseconds.
        EXPECT_FLOAT_EQ(rec.DeltaT(), 2.0f) << code;
    }
}

TEST_F(ProcessingSet, FilterDescription) {
    Global::setAppPath(ZELK_SOURCE_DIR);
    Strings::parseLanguageFile("English");
    // The literal shows that the language file was read; the expectations below take their text
    // from the same table.
    EXPECT_EQ(Strings::getString(4021), "Butterworth low-pass filter, 4th order");
    cls_SEISMOGRAM rec;
    EXPECT_EQ(rec.returnElabString(), "-");
    rec.setFilter(5, 180);
    EXPECT_EQ(rec.returnElabString(), Strings::getString(4021) + " (180)");
    rec.setFilter(4, 90);
    EXPECT_EQ(rec.returnElabString(), Strings::getString(4020) + " (90)");
    rec.setFilter(1, 90);
    // The description gives 180 for code 1 without any filtering having run.
    EXPECT_EQ(rec.returnElabString(), Strings::getString(4019) + " 1 (180)");
    rec.setFilter(3, 250);
    EXPECT_EQ(rec.returnElabString(), Strings::getString(4019) + " 2 (250)");
    rec.setFilter(9, 250);
    // An unknown code gives an empty text, unlike the "-" of code 6.
    EXPECT_EQ(rec.returnElabString(), "");
}
}  // namespace
