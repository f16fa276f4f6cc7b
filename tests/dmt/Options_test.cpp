// The options the dialog edits, without a window: the correlation presets and
// their bands, the keys a coefficient box takes, the ranges of the typed
// numbers, and what one confirmation changes, writes and marks out of date.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "DmtFixture.h"
#include "OptionsDefaults.h"
#include "base/AppSettings.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/Refresh.h"
#include "base/TextHelpers.h"
#include "dmt/Correlations.h"
#include "dmt/ProgramOptions.h"

using options::KeyVerdict;
using options::Param;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {
struct PresetCase {
    Param param;
    int16_t entry;
    const char* name;
    const char* m;  // nullptr: the boxes keep what they hold
    const char* n;
    const char* k;
    std::array<bool, 3> editable;
};

const PresetCase kPresets[] = {
    {Param::K0, 0, "Orvalde 1980", "0.826", "0.47", "-0.6", {false, false, false}},
    {Param::K0, 1, "Lacasse 1988", "0.34", "0.54", "0.0", {false, true, false}},
    {Param::K0, 2, "Lunne 1989 (young clay)", "0.34", "0.54", "0.0", {false, false, false}},
    {Param::K0, 3, "Lunne 1989 (old clay)", "0.68", "0.54", "0.0", {false, false, false}},
    {Param::K0, 4, "Personal", nullptr, nullptr, nullptr, {true, true, true}},
    {Param::OCR, 0, "Orvalde 1980", "0.34", "1.56", "0.0", {false, false, false}},
    {Param::OCR, 1, "Lacasse 1988", "0.225", "1.51", "0.0", {false, true, false}},
    {Param::OCR, 2, "Lunne 1989 (young clay)", "0.3", "1.17", "0.0", {false, false, false}},
    {Param::OCR, 3, "Lunne 1989 (old clay)", "2.7", "1.17", "0.0", {false, false, false}},
    {Param::OCR, 4, "Chang 1991 (marine clay)", "0.56", "0.84", "0.0", {false, false, false}},
    {Param::OCR, 5, "Personal", nullptr, nullptr, nullptr, {true, true, true}},
    {Param::RM, 0, "Orvalde 1980", nullptr, nullptr, nullptr, {false, false, false}},
    {Param::RM, 1, "Chang 1991 (marine clay)", "0.02", "3.5", "0.0", {false, false, false}},
    {Param::RM, 2, "Personal", nullptr, nullptr, nullptr, {true, true, true}},
    {Param::Cu, 0, "Orvalde 1980", "0.0925", "1.25", "0.0", {false, false, false}},
    {Param::Cu, 1, "Lunne 1989", "0.084", "1.25", "0.0", {false, false, false}},
    {Param::Cu, 2, "Chang 1991 (marine clay)", "0.074", "1.25", "0.0", {false, false, false}},
    {Param::Cu, 3, "Personal", nullptr, nullptr, nullptr, {true, true, true}},
};

// Types the keys one by one at the end of the text, as a user does.
struct Typed {
    std::string text;
    int refused = 0;
};
Typed typeKeys(const std::string& keys, std::string text = {}) {
    Typed t{std::move(text)};
    for (char key : keys) {
        const int caret = static_cast<int>(t.text.size());
        switch (options::filterNumericKey(static_cast<unsigned char>(key), t.text, caret, 0)) {
            case KeyVerdict::Accept:
                if (key == 8)
                    t.text.pop_back();
                else
                    t.text += key;
                break;
            case KeyVerdict::Refuse:
                ++t.refused;
                break;
            case KeyVerdict::Ignore:
                break;
        }
    }
    return t;
}
}  // namespace

class Options : public DmtFixture {
protected:
    void SetUp() override {
        DmtFixture::SetUp();
        resetOptionValues();
        Strings::gLanguage = "English";
        Strings::scanLanguages();
    }
    void TearDown() override {
        Global::gDecimalSeparator = ".";
        useShippedEnglish();
        Strings::scanLanguages();
        DmtFixture::TearDown();
    }
    static options::ProgramOptions now() { return options::currentOptions("9600,N,8,1"); }
};

TEST_F(Options, EveryCorrelationOffersItsPresetsAndEditableBoxes) {
    for (const auto& c : kPresets) {
        SCOPED_TRACE(c.name);
        const auto& entries = options::correlationEntries(c.param);
        ASSERT_LT(static_cast<size_t>(c.entry), entries.size());
        const auto& e = entries[static_cast<size_t>(c.entry)];
        EXPECT_STREQ(e.name, c.name);
        ASSERT_EQ(e.presets.has_value(), c.m != nullptr);
        if (c.m) {
            EXPECT_STREQ((*e.presets)[0], c.m);
            EXPECT_STREQ((*e.presets)[1], c.n);
            EXPECT_STREQ((*e.presets)[2], c.k);
        }
        EXPECT_EQ(e.editable, c.editable);
        EXPECT_EQ(e.boxesShown, !(c.param == Param::RM && c.entry == 0));
    }
    for (Param p : options::kParams) {
        EXPECT_STREQ(options::correlationEntries(p)[static_cast<size_t>(options::personalEntry(p))].name, "Personal");
    }
}

TEST_F(Options, TheDefaultsAreTheFirstEntriesPresets) {
    // After start-up the page shows the first entry of every list with the
    // coefficients in effect: both must agree.
    const auto v = options::currentInterpretation();
    for (Param p : {Param::K0, Param::OCR, Param::Cu}) {
        const auto& presets = *options::correlationEntries(p)[0].presets;
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Global::parseNumber(presets[i]), v[p].coef[i]);
        EXPECT_EQ(v[p].choice, 0);
    }
    EXPECT_FALSE(v.rmUseFormula);
    EXPECT_EQ(options::formulaCaption(Param::RM, 0), "see Orvalde 1980");
    EXPECT_EQ(options::formulaCaption(Param::RM, 2), "Rm = m x Kd ^ n + k");
    EXPECT_FALSE(options::rmUsesFormula(0));
    EXPECT_TRUE(options::rmUsesFormula(1));
    EXPECT_TRUE(options::rmUsesFormula(2));
}

TEST_F(Options, BandedExponentsKeepTheirEntryOnlyInsideTheBand) {
    struct Case {
        Param p;
        int16_t entry;
        float n;
        bool outside;
    };
    const Case cases[] = {
        {Param::K0, 1, 0.44f, false}, {Param::K0, 1, 0.64f, false}, {Param::K0, 1, 0.54f, false},
        {Param::K0, 1, 0.439f, true}, {Param::K0, 1, 0.7f, true},   {Param::K0, 1, 0.0f, true},
        {Param::OCR, 1, 1.35f, false}, {Param::OCR, 1, 1.67f, false}, {Param::OCR, 1, 1.34f, true},
        {Param::OCR, 1, 1.68f, true},
        // Entries without a band never switch.
        {Param::K0, 0, 0.7f, false}, {Param::K0, 4, 5.0f, false}, {Param::OCR, 2, 9.0f, false},
        {Param::RM, 1, 9.0f, false}, {Param::Cu, 1, 9.0f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(options::outsideBand(c.p, c.entry, c.n), c.outside) << static_cast<int>(c.p) << " " << c.n;
    }
}

TEST_F(Options, BandMessagesNameTheValueInTheLocalesForm) {
    EXPECT_EQ(options::bandChosenMessage(Param::K0),
              Strings::getString(1823) + "\r\n\r\n" + Strings::getString(1824));
    EXPECT_EQ(options::bandChosenMessage(Param::OCR),
              Strings::getString(1827) + "\r\n\r\n" + Strings::getString(1824));
    Global::gDecimalSeparator = ",";
    EXPECT_EQ(options::bandLeftMessage(Param::K0, 0.7f),
              Global::replaceAll(Strings::getString(1825), "XXX", "0,7") + "\r\n\r\n" + Strings::getString(1826));
    EXPECT_THAT(options::bandLeftMessage(Param::OCR, 1.3f), HasSubstr("n = 1,3 "));
}

TEST_F(Options, CoefficientBoxesTakeDigitsOnePointAndALeadingMinus) {
    struct Case {
        const char* keys;
        const char* text;
        int refused;
    };
    const Case cases[] = {
        {"1.2.3", "1.23", 1},
        {"--5", "-5", 1},
        {"1-", "1", 1},          // a minus only in front
        {"1/2", "12", 1},        // a slash would make the box read as 0
        {"a", "", 1},
        {"0.5\b\b7", "07", 0},   // backspace is always taken
        {"-.5", "-.5", 0},
        {"\r\t", "", 0},         // Enter and Tab: no change, no sound
    };
    for (const auto& c : cases) {
        const Typed t = typeKeys(c.keys);
        EXPECT_EQ(t.text, c.text) << c.keys;
        EXPECT_EQ(t.refused, c.refused) << c.keys;
    }
    // The caret and the selection count: a minus typed at the start, a point
    // typed over the point that is selected.
    EXPECT_EQ(options::filterNumericKey('-', "12", 0, 0), KeyVerdict::Accept);
    EXPECT_EQ(options::filterNumericKey('-', "12", 1, 0), KeyVerdict::Refuse);
    EXPECT_EQ(options::filterNumericKey('.', "1.2", 1, 1), KeyVerdict::Accept);
    EXPECT_EQ(options::filterNumericKey('-', "-5", 0, 2), KeyVerdict::Accept);
    EXPECT_EQ(options::filterNumericKey('1', "12", 3, 0), KeyVerdict::Refuse);  // beyond the text
}

TEST_F(Options, TypedNumbersAreCheckedAgainstTheirRanges) {
    struct Case {
        const options::NumberRule* rule;
        const char* text;
        bool accepted;
        const char* message;  // part of the message shown when refused
    };
    const Case cases[] = {
        {&options::kLatencyRule, "1", true, ""},
        {&options::kLatencyRule, "32767", true, ""},
        {&options::kLatencyRule, "32768", false, "must not be greater than 32767"},
        {&options::kLatencyRule, "100000", false, "must not be greater than 32767"},
        {&options::kLatencyRule, "0", false, "must be greater than 0"},
        {&options::kLatencyRule, "ten", false, "is not a valid number."},
        {&options::kIdLimitRule, "1.2", true, ""},
        {&options::kIdLimitRule, "1.8", true, ""},
        {&options::kIdLimitRule, "1.19", false, "must not be less than 1.2"},
        {&options::kIdLimitRule, "1.81", false, "must not be greater than 1.8"},
        {&options::kPositiveRule, "0.001", true, ""},
        {&options::kPositiveRule, "0", false, "must be greater than 0"},
        {&options::kPositiveRule, "-1", false, "must be greater than 0"},
        {&options::kPositiveRule, "", false, "is not a valid number."},
        {&options::kFilterRule, "0", true, ""},
        {&options::kFilterRule, "5.0", true, ""},
        {&options::kFilterRule, "-0.1", false, "must not be less than 0"},
        {&options::kCoefficientRule, "-0.6", true, ""},
        {&options::kCoefficientRule, "1/2", false, "is not a valid number."},
        {&options::kCoefficientRule, "-", false, "is not a valid number."},
        {&options::kCoefficientRule, "1234567890123456789012345678901234567890123", false, "is too large."},
        {&options::kCoefficientRule, "-1234567890123456789012345678901234567890123", false,
         "is too large a negative number."},
        {&options::kPositiveRule, "1234567890123456789012345678901234567890123", false, "is too large."},
    };
    for (const auto& c : cases) {
        prompter.shown.clear();
        EXPECT_EQ(options::checkNumber(c.text, "Field", *c.rule), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_TRUE(prompter.shown.empty()) << c.text;
        } else {
            ASSERT_EQ(prompter.shown.size(), 1u) << c.text;
            EXPECT_THAT(prompter.shown[0].text, HasSubstr("Field"));
            EXPECT_THAT(prompter.shown[0].text, HasSubstr(c.message)) << c.text;
        }
    }
    EXPECT_EQ(options::latencyOf("10.5"), 10);
    EXPECT_EQ(options::latencyOf("11.5"), 12);
    EXPECT_EQ(options::latencyOf("32767"), 32767);
    EXPECT_EQ(options::latencyOf("1000000"), 32767);
}

TEST_F(Options, UnchangedValuesStillWriteTheSettingsInTheirOrder) {
    const auto plan = options::planOptions(now(), now());
    EXPECT_TRUE(plan.changed.empty());
    EXPECT_EQ(plan.dmtChanges, 0);
    EXPECT_FALSE(plan.unitChanged);
    EXPECT_FALSE(plan.languageChanged);
    using W = options::SettingWrite;
    EXPECT_THAT(plan.writes, ElementsAre(W{"General", "Pressure Unit", "0"}, W{"SerPort", "Settings", "9600,N,8,1"},
                                         W{"SerPort", "versionWarning", "0"}, W{"Geometry", "dCenters", "0.5"},
                                         W{"Geometry", "seismicDeltaZ", "0.5"}, W{"Graphics", "PaperName", "A4"},
                                         W{"Graphics", "PaperHeight", "29.70"}, W{"Graphics", "PaperWidth", "21.00"},
                                         W{"Graphics", "ZELKImageResolution", "1250"},
                                         W{"Graphics", "SISMImageResolution", "1250"}));
}

TEST_F(Options, EveryChangedValueIsNamedAndEveryInterpretationChangeMarksTheResults) {
    struct Case {
        const char* what;
        std::function<void(options::ProgramOptions&)> change;
        std::vector<std::string> changed;
        int dmtChanges;
    };
    const Case cases[] = {
        {"a published K0 correlation",
         [](auto& o) { o.interpretation[Param::K0] = {3, {0.68f, 0.54f, 0.0f}}; },
         {"gK0Coef[0]", "gK0Coef[1]", "gK0Coef[2]", "gK0Choice"},
         4},
        {"one personal OCR coefficient",
         [](auto& o) {
             o.interpretation[Param::OCR].choice = 5;
             o.interpretation[Param::OCR].coef[1] = 1.6f;
         },
         {"gOcrCoef[1]", "gOcrChoice"},
         2},
        {"the RM rule to a formula with the same coefficients",
         [](auto& o) {
             o.interpretation[Param::RM].choice = 1;
             o.interpretation.rmUseFormula = true;
         },
         {"gRmChoice", "gRmUseFormula"},
         2},
        {"the p0 method alone", [](auto& o) { o.interpretation.feeler = false; }, {"gIFeeler"}, 1},
        {"two data filters",
         [](auto& o) {
             o.interpretation.filters[0] = 0.12f;
             o.interpretation.filters[3] = 5.0f;
         },
         {"gFilterLimits[0]", "gFilterLimits[3]"},
         2},
        {"factor, water and Id limit",
         [](auto& o) {
             o.interpretation.idLimit = 1.5f;
             o.interpretation.waterDensity = 1.03f;
             o.interpretation.ocrFactor = 0.85f;
         },
         {"gOcrFactor", "gWaterDensity", "gIdLimitCuK0Ocr"},
         3},
        {"settings only",
         [](auto& o) {
             o.versionWarning = true;
             o.dCenters = 0.75f;
             o.resultsResolution = 700;
         },
         {"gVersionWarning", "gGeometry[0]", "gResultsImageResolution"},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto after = now();
        c.change(after);
        const auto plan = options::planOptions(now(), after);
        EXPECT_EQ(plan.changed, c.changed);
        EXPECT_EQ(plan.dmtChanges, c.dmtChanges);
    }
}

TEST_F(Options, NumbersAreWrittenAsParsedAndTheUnitAndPaperAsListed) {
    auto after = now();
    after.pressureUnit = 1;
    after.dCenters = 0.75f;
    after.seismicDeltaZ = 1.0f;
    after.paperName = "Letter";
    after.seismicResolution = 1500;
    const auto plan = options::planOptions(now(), after);
    EXPECT_TRUE(plan.unitChanged);
    EXPECT_EQ(plan.changed, (std::vector<std::string>{"gPressureUnit", "gGeometry[0]", "gGeometry[6]", "gPaperName",
                                                      "gPaperHeight", "gPaperWidth", "gSeismicImageResolution"}));
    options::commitOptions(after, plan);
    EXPECT_EQ(settings.get("ZELK", "General", "Pressure Unit", ""), "1");
    EXPECT_EQ(settings.get("ZELK", "Geometry", "dCenters", ""), "0.75");
    EXPECT_EQ(settings.get("ZELK", "Geometry", "seismicDeltaZ", ""), "1");
    EXPECT_EQ(settings.get("ZELK", "Graphics", "PaperName", ""), "Letter");
    EXPECT_EQ(settings.get("ZELK", "Graphics", "PaperHeight", ""), "27.94");
    EXPECT_EQ(settings.get("ZELK", "Graphics", "PaperWidth", ""), "21.59");
    EXPECT_EQ(settings.get("ZELK", "Graphics", "SISMImageResolution", ""), "1500");
    EXPECT_EQ(DMTGlobal::gPressureUnit, 1);
    EXPECT_EQ(Global::gGeometry[0], 0.75f);
    EXPECT_EQ(Global::gGeometry[6], 1.0f);
    EXPECT_EQ(Global::gPaperName, "LETTER");
    EXPECT_EQ(Global::gPaperHeight, 27.94f);
    EXPECT_EQ(Global::gPaperWidth, 21.59f);
    EXPECT_EQ(Global::gSeismicImageResolution, 1500);
    EXPECT_FALSE(settings.has("ZELK", "General", "Language"));
}

TEST_F(Options, APaperTheListDoesNotOfferIsLeftAsItIs) {
    Global::gPaperName = "B5";
    Global::gPaperHeight = 25.0f;
    const auto before = now();
    EXPECT_EQ(before.paperName, "");
    const auto plan = options::planOptions(before, before);
    for (const auto& w : plan.writes) EXPECT_NE(w.section + "/" + w.key, "Graphics/PaperHeight");
    options::commitOptions(before, plan);
    EXPECT_EQ(Global::gPaperName, "B5");
    EXPECT_EQ(Global::gPaperHeight, 25.0f);
    EXPECT_FALSE(settings.has("ZELK", "Graphics", "PaperName"));
}

TEST_F(Options, CommitSetsTheInterpretationAndMarksTheResultsOutOfDate) {
    DMTGlobal::gRefresh.isSyncGraphSync("options test");
    const auto unchanged = now();
    options::commitOptions(unchanged, options::planOptions(unchanged, unchanged));
    EXPECT_EQ(DMTGlobal::gRefresh.isSyncGraphSync("options test"), true);

    auto after = now();
    after.interpretation[Param::Cu] = {3, {0.1f, 1.3f, 2.0f}};
    after.interpretation.feeler = false;
    after.interpretation.filters = {0.12f, 0.9f, 0.2f, 5.0f};
    options::commitOptions(after, options::planOptions(now(), after));
    EXPECT_EQ(DMTGlobal::gCuChoice, 3);
    EXPECT_EQ(DMTGlobal::gCuCoef, (std::array<float, 3>{0.1f, 1.3f, 2.0f}));
    EXPECT_FALSE(DMTGlobal::gIFeeler);
    EXPECT_EQ(DMTGlobal::gFilterLimits, (std::array<float, 4>{0.12f, 0.9f, 0.2f, 5.0f}));
    EXPECT_EQ(DMTGlobal::gRefresh.isSyncGraphSync("options test"), false);
    EXPECT_EQ(options::currentInterpretation(), after.interpretation);
}

TEST_F(Options, OnlyALanguageWithItsFileIsTaken) {
    Global::setAppPath(tempDir);
    std::filesystem::create_directories(tempDir / "Language");
    std::filesystem::copy_file(std::filesystem::path(ZELK_SOURCE_DIR) / "Language" / "English.h",
                               tempDir / "Language" / "English.h");
    writeFile("Language/Deutsch.h", "1800 \"Allgemein\"\r\n");
    Strings::scanLanguages();
    Strings::loadLanguage();

    for (const char* name : {"", "Klingon", "../English"}) {
        auto after = now();
        after.language = name;
        const auto plan = options::planOptions(now(), after);
        EXPECT_FALSE(plan.languageChanged) << name;
        EXPECT_TRUE(plan.changed.empty()) << name;
    }

    DMTGlobal::gRefresh.isSyncVsElab("options test");
    auto after = now();
    after.language = "Deutsch";
    const auto plan = options::planOptions(now(), after);
    EXPECT_TRUE(plan.languageChanged);
    EXPECT_EQ(plan.writes.back(), (options::SettingWrite{"General", "Language", "Deutsch"}));
    options::commitOptions(after, plan);
    EXPECT_EQ(Strings::gLanguage, "Deutsch");
    EXPECT_EQ(Strings::getString(1800), "Allgemein");
    EXPECT_EQ(Strings::getString(121), "OK");  // completed from English
    EXPECT_EQ(settings.get("ZELK", "General", "Language", ""), "Deutsch");
    EXPECT_FALSE(DMTGlobal::gRefresh.isSyncVsElab("options test"));  // every view out of date
}
