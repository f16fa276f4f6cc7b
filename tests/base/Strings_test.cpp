/*
 * Checks the program's language tables: reading files of numbered, quoted texts, looking entries
 * up, building messages from them, and choosing and completing a translation. A test usually
 * writes small language files below a temporary application path, loads them, and then compares
 * both the texts and the boxes and beeps that the prompter recorded. The table and gLanguage are
 * global to Strings, so a lookup answers from whatever was read last. Tests that choose or load a
 * language call scanLanguages first, because only names found there are accepted.
 */
#include "base/Strings.h"

#include <gtest/gtest.h>

#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/TextFile.h"
#include "support/TestSupport.h"

namespace {
const std::string kCrLf = "\r\n";

// A language table read from a folder of language files.
class LanguageTable : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        Global::setAppPath(tempDir);
        // gLanguage is global and would otherwise carry the language of the test before into this
        // one.
        Strings::gLanguage.clear();
    }

    // Writes a language file as the program's files are stored: Windows-1252, CR LF.
    void writeLanguage(const std::string& name, const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& line : lines) bytes += line + kCrLf;
        writeFile("Language/" + name + ".h", bytes);
    }

    // An English file with the entries first to last, each "English n".
    void writeEnglish(int first, int last) {
        std::vector<std::string> lines = {"// English"};
        for (int n = first; n <= last; ++n)
            lines.push_back(std::to_string(n) + " \"English " + std::to_string(n) + "\"");
        writeLanguage("English", lines);
    }

    // Replaces the temporary folder set in SetUp, so a test that calls this reads the stored
    // fixture files and not those made by writeLanguage.
    void useFixtureFolder() { Global::setAppPath(testData("base/grammar")); }
};

TEST_F(LanguageTable, ReadsEntriesCommentsAndMultiLineTexts) {
    useFixtureFolder();
    Strings::gLanguage = "English";
    // The result counts entries that were kept although their closing quote is missing. Entry 30,
    // still open at the end of the file, is dropped and not counted.
    EXPECT_EQ(Strings::parseLanguageFile("English"), 1);  // entry 12 lost its closing quote
    EXPECT_EQ(Strings::getString(1), "One");
    EXPECT_EQ(Strings::getString(2), "Two \"quoted\" words");
    EXPECT_EQ(Strings::getString(3), "Three, indented");
    // Inside an open quote the line breaks belong to the text, and an indented line with slashes
    // is text as well, not a comment.
    EXPECT_EQ(Strings::getString(10), "Line one" + kCrLf + "line two" + kCrLf +
                                          "   // indented: part of the text" + kCrLf + "line three");
    EXPECT_EQ(Strings::getString(11), "Caf\xC3\xA9 cr\xC3\xA8me");
    EXPECT_EQ(Strings::getString(12), "Lost its closing quote");
    EXPECT_EQ(Strings::getString(13), "Thirteen");
    EXPECT_EQ(Strings::getString(14), "Blanks after the closing quote");
    EXPECT_EQ(Strings::getString(20), "Kept \"inner\" quotes and a last one\"");
    // Has to stand before the lookup of entry 30, since a missing entry puts up a box of its own.
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(Strings::getString(30), "");  // still open at the end of the file: dropped
    EXPECT_EQ(prompter.beeps, 1);
}

TEST_F(LanguageTable, MissingEntryBeepsAndNamesTheFile) {
    writeLanguage("English", {"1 \"a\"", "2 \"b\"", "3 \"c\""});
    Strings::gLanguage = "English";
    Strings::parseLanguageFile("English");
    EXPECT_EQ(Strings::getString(3), "c");
    EXPECT_EQ(Strings::getString(4), "");
    EXPECT_EQ(prompter.beeps, 1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Unable to find string number 4 in language file:" + kCrLf + kCrLf +
                                          (tempDir / "Language" / "English.h").string());
    EXPECT_EQ(prompter.shown[0].style, Prompt::OkOnly);
}

TEST_F(LanguageTable, FindsEveryEntryOfALongTable) {
    std::vector<std::string> lines;
    // Only odd numbers are written, so there is a gap between each pair of neighbours for the
    // failing lookups below.
    for (int n = 1; n <= 999; n += 2) lines.push_back(std::to_string(n) + " \"t" + std::to_string(n) + "\"");
    writeLanguage("English", lines);
    Strings::parseLanguageFile("English");
    for (int n = 1; n <= 999; n += 2)
        ASSERT_EQ(Strings::getString(static_cast<int16_t>(n)), "t" + std::to_string(n));
    EXPECT_TRUE(prompter.shown.empty());
    // The four misses lie before the first entry, between the first two, in the middle (between
    // 499 and 501) and after the last, which are the places where a search can run past its
    // bounds.
    for (int16_t n : {0, 2, 500, 1000}) EXPECT_EQ(Strings::getString(n), "");
    EXPECT_EQ(prompter.beeps, 4);
}

// One broken language file, with the words its report must contain and the texts that lookups must
// give after it was read over the English table.
struct BadFileCase {
    const char* language;
    const char* where;  // in the report
    std::vector<std::pair<int16_t, std::string>> texts;
};

// A file that breaks off is reported; its entries replace the table's first
// ones, and the entries of the previous table beyond the last one it reached
// stay, so that their captions are still found.
TEST_F(LanguageTable, ABadLineIsReportedAndKeepsWhatTheFileDidNotReach) {
    useFixtureFolder();
    for (const BadFileCase& c : {
             BadFileCase{
                 "Blank", "line 3", {{1, "One"}, {2, "Two"}, {3, "Three, indented"}, {13, "Thirteen"}}},
             BadFileCase{"EmptyText",
                         "line 2",
                         {{1, "One"}, {2, "Two \"quoted\" words"}, {12, "Lost its closing quote"}}},
             BadFileCase{"Nowhere", "Nowhere.h", {{1, "One"}, {2, "Two \"quoted\" words"}, {13, "Thirteen"}}},
         }) {
        SCOPED_TRACE(c.language);
        // Read again for each case, because the entries merged from the case before would
        // otherwise count as the previous table.
        Strings::parseLanguageFile("English");  // the previous table
        prompter.shown.clear();
        Strings::parseLanguageFile(c.language);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].style, Prompt::Critical);
        // Searching backwards from position 0 can only match at the start, so this tests how the
        // text begins.
        EXPECT_EQ(prompter.shown[0].text.rfind("Error: ", 0), 0u);
        EXPECT_NE(prompter.shown[0].text.find(c.where), std::string::npos) << prompter.shown[0].text;
        for (const auto& [n, text] : c.texts) EXPECT_EQ(Strings::getString(n), text) << n;
        EXPECT_EQ(prompter.shown.size(), 1u);  // every lookup found its entry
    }
    EXPECT_EQ(Strings::getString(5), "");  // neither table holds it
}

// A translation that breaks off is reported once: what it gave is merged, and
// English stands for the rest without a list of missing entries.
TEST_F(LanguageTable, TranslationBrokenHalfWayKeepsEnglishForTheRest) {
    writeEnglish(1, 30);
    // The blank third line ends the reading, so "Drei" is never reached and entry 3 stays English.
    writeLanguage("Deutsch", {"1 \"Eins\"", "2 \"Zwei\"", "   ", "3 \"Drei\""});
    Strings::scanLanguages();
    Strings::gLanguage = "Deutsch";
    EXPECT_TRUE(Strings::loadLanguage());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].style, Prompt::Critical);
    EXPECT_EQ(Strings::getString(2), "Zwei");
    EXPECT_EQ(Strings::getString(3), "English 3");
    EXPECT_EQ(Strings::getString(30), "English 30");
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(LanguageTable, RangesReplacementsAndAbbreviations) {
    writeLanguage("English",
                  {"10 \"ten\"", "11 \"eleven XXX\"", "12 \"twelve XXX XXX\"", "13 \"0123456789\""});
    Strings::parseLanguageFile("English");
    // The number after the range is the count of line breaks between two entries, so 2 leaves a
    // blank line. A third argument takes the place of the line break.
    EXPECT_EQ(Strings::getStringRange("10-12", 2),
              "ten" + kCrLf + kCrLf + "eleven XXX" + kCrLf + kCrLf + "twelve XXX XXX");
    EXPECT_EQ(Strings::getStringRange("10-11", 1), "ten" + kCrLf + "eleven XXX");
    EXPECT_EQ(Strings::getStringRange("10-11", 1, "; "), "ten; eleven XXX");
    EXPECT_EQ(Strings::getStringReplaced(12, "z"), "twelve z z");
    // The limit includes the closing point: 5 leaves four characters and the point. A text of
    // exactly the limit, as on the next line, is not cut.
    EXPECT_EQ(Strings::getStringAbbreviated(13, 5), "0123.");
    EXPECT_EQ(Strings::getStringAbbreviated(13, 10), "0123456789");
    // A range needs both ends; a single number gives an empty text and a critical box.
    EXPECT_EQ(Strings::getStringRange("10", 1), "");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].style, Prompt::Critical);
    prompter.shown.clear();

    // Answers are used up in order by the first two boxes; the third finds none left and returns
    // Ok.
    prompter.answers = {Prompt::No, Prompt::Yes};
    EXPECT_EQ(Strings::msgBoxRangeReplaced("11-12", 1, "Q", Prompt::YesNo, "Title"), Prompt::No);
    EXPECT_EQ(Strings::msgBoxStringReplaced(11, "R", Prompt::YesNo + Prompt::Exclamation), Prompt::Yes);
    EXPECT_EQ(Strings::msgBoxString(10), Prompt::Ok);
    ASSERT_EQ(prompter.shown.size(), 3u);
    EXPECT_EQ(prompter.shown[0].text, "eleven Q" + kCrLf + "twelve Q Q");
    EXPECT_EQ(prompter.shown[0].title, "Title");
    EXPECT_EQ(prompter.shown[1].text, "eleven R");
    EXPECT_EQ(prompter.shown[1].style, Prompt::YesNo + Prompt::Exclamation);
    EXPECT_EQ(prompter.shown[2].text, "ten");
}

TEST_F(LanguageTable, ALongListInAMessageIsCutAndGoesWholeWithTheBox) {
    // The closing line of a cut list is itself a table entry, so the table must hold number 6700;
    // its XXX becomes the count of names left out.
    writeLanguage("English", {"6700 \"... and XXX more\""});
    Strings::parseLanguageFile("English");
    std::vector<std::string> names;
    for (int i = 1; i <= 200; ++i) names.push_back("name " + std::to_string(i));
    struct Case {
        size_t count;
        size_t linesShown;  // list lines in the box
        bool cut;
    };
    // The cases sit on both sides of the limit of 10. With 11 names the box shows ten of them and
    // "... and 1 more", so linesShown is again 11, the same as for 200 names, where the last line
    // counts 190.
    for (const Case& c : {Case{0, 0, false}, Case{1, 1, false}, Case{Strings::kListShown, 10, false},
                          Case{Strings::kListShown + 1, 11, true}, Case{200, 11, true}}) {
        prompter.shown.clear();
        const std::vector<std::string> items(names.begin(), names.begin() + static_cast<long>(c.count));
        DMTGlobal::showErrorList(75, "These were left out:", items);
        ASSERT_EQ(prompter.shown.size(), 1u);
        const PromptRecord& box = prompter.shown[0];
        EXPECT_EQ(box.style, Prompt::Critical);
        EXPECT_EQ(box.text.rfind("Error: 75" + kCrLf + kCrLf + "These were left out:", 0), 0u);
        const auto lines = FS::splitLines(box.text);
        EXPECT_EQ(lines.size(), 3 + c.linesShown) << c.count;  // error line, blank line, description
        if (c.cut) {
            EXPECT_EQ(lines.back(), "... and " + std::to_string(c.count - 10) + " more");
            // The details carry the whole list, including the names already shown, and are filled
            // only when the list was cut.
            EXPECT_EQ(FS::splitLines(box.details), items);
        } else {
            EXPECT_EQ(box.details, "");
        }
    }
}

TEST_F(LanguageTable, AQuestionAboutALongListFollowsTheCutListAndGetsTheAnswer) {
    writeLanguage("English", {"6700 \"... and XXX more\""});
    Strings::parseLanguageFile("English");
    std::vector<std::string> files;
    for (int i = 1; i <= 30; ++i) files.push_back("T" + std::to_string(i) + ".uni");
    prompter.answers = {Prompt::No};
    EXPECT_EQ(Strings::msgBoxList("These exist:" + kCrLf, files, Prompt::YesNo + Prompt::Question, "Title",
                                  kCrLf + kCrLf + "Replace them?"),
              Prompt::No);
    ASSERT_EQ(prompter.shown.size(), 1u);
    const auto lines = FS::splitLines(prompter.shown[0].text);
    // Two lines for the heading and the blank line after it, ten names, then three more: the line
    // with the count, a blank line and the question. That is 15 in all, with the first name at
    // index 2.
    ASSERT_EQ(lines.size(), 2 + Strings::kListShown + 3);
    EXPECT_EQ(lines[2], "T1.uni");
    EXPECT_EQ(lines[lines.size() - 3], "... and 20 more");
    EXPECT_EQ(lines.back(), "Replace them?");
    EXPECT_EQ(FS::splitLines(prompter.shown[0].details), files);
}

TEST_F(LanguageTable, AFileSavedWithAByteOrderMarkReadsItsFirstEntry) {
    // The literal is split after the mark because a hex escape takes all hex digits that follow,
    // and the 1 would become part of \xBF. With the mark the file is read as UTF-8, so the two
    // bytes of the degree sign come out unchanged, whereas files without it are stored as
    // Windows-1252.
    writeFile("Language/English.h",
              "\xEF\xBB\xBF"
              "1 \"one\"\r\n2 \"two \xC2\xB0\"\r\n");
    EXPECT_EQ(Strings::parseLanguageFile("English"), 0);
    EXPECT_EQ(Strings::getString(1), "one");
    EXPECT_EQ(Strings::getString(2), "two \xC2\xB0");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(LanguageTable, ParameterLabelsInEveryForm) {
    // Each parameter has four entries in a row: symbol, two parts of the name, and unit. KD starts
    // at 3640 and ED at 3660, and the empty unit in 3643 is there to test a label without one.
    writeLanguage("English",
                  {"1305 \"results\"", "3640 \"Kd\"", "3641 \"Horizontal stress\"", "3642 \"index\"",
                   "3643 \"\"", "3660 \"Ed\"", "3661 \"Dilatometer\"", "3662 \"modulus\"", "3663 \"MPa\""});
    Strings::parseLanguageFile("English");
    // With an empty unit the brackets are left out, but the blank after the symbol stays.
    EXPECT_EQ(Strings::getParameterLabel("KD", 4), "Kd ");
    EXPECT_EQ(Strings::getParameterLabel("ED", 1), "Dilatometer modulus: Ed (MPa)");
    EXPECT_EQ(Strings::getParameterLabel("ED", 2), "Dilatometer");
    EXPECT_EQ(Strings::getParameterLabel("ED", 3), "modulus");
    EXPECT_EQ(Strings::getParameterLabel("ED", 4), "Ed (MPa)");
    // Form 5 puts entry 1305 in front, in capitals, and has no colon before the symbol, unlike
    // form 1.
    EXPECT_EQ(Strings::getParameterLabel("ED", 5), "RESULTS Dilatometer modulus Ed (MPa)");
    // A form beyond 5 gives an empty text and, as the next line shows, no report.
    EXPECT_EQ(Strings::getParameterLabel("ED", 6), "");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(LanguageTable, TranslationMissingAFewEntriesIsCompletedAndReportedInABox) {
    writeEnglish(1, 10);
    // Entries 3 and 4 are absent, 5 has no closing quote and 99 is unknown to English. Only the
    // first three belong in the report.
    writeLanguage("French", {"1 \"Un\"", "2 \"Deux\"", "5 \"Cinq", "6 \"Six\"", "7 \"Sept\"", "8 \"Huit\"",
                             "9 \"Neuf\"", "10 \"Dix\"", "99 \"Inconnu\""});
    Strings::scanLanguages();
    Strings::gLanguage = "French";
    EXPECT_TRUE(Strings::loadLanguage());
    EXPECT_EQ(Strings::getString(1), "Un");
    EXPECT_EQ(Strings::getString(3), "English 3");
    // When a translation is completed, an entry without its closing quote gives way to the English
    // one, whereas a file read directly by parseLanguageFile keeps such a text.
    EXPECT_EQ(Strings::getString(5), "English 5");  // lost its quote in the translation
    EXPECT_EQ(Strings::getString(10), "Dix");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].style, Prompt::OkOnly);
    EXPECT_EQ(prompter.shown[0].text,
              "The following strings in English will be used for the incorrect or missing ones in French "
              "language:" +
                  kCrLf + kCrLf + "3  English 3" + kCrLf + "4  English 4" + kCrLf + "5  English 5" + kCrLf);
    prompter.shown.clear();
    EXPECT_EQ(Strings::getString(99), "");  // a number English does not have is ignored
}

TEST_F(LanguageTable, TranslationMissingManyEntriesIsReportedInATextWindow) {
    writeEnglish(1, 30);
    // Entries 6 to 30 are missing, 25 in all, too many for the box used for a few. \xFC is the
    // Windows-1252 byte of the umlaut, which the table returns as the two UTF-8 bytes C3 BC.
    writeLanguage("Deutsch", {"1 \"Eins\"", "2 \"Zwei\"", "3 \"Drei\"", "4 \"Vier\"", "5 \"F\xFCnf\""});
    Strings::scanLanguages();
    Strings::gLanguage = "Deutsch";
    EXPECT_TRUE(Strings::loadLanguage());
    EXPECT_EQ(Strings::getString(5), "F\xC3\xBCnf");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].style, 0);
    EXPECT_NE(prompter.shown[0].text.find("6  English 6" + kCrLf), std::string::npos);
    EXPECT_NE(prompter.shown[0].text.find("30  English 30" + kCrLf), std::string::npos);
}

TEST_F(LanguageTable, CompleteTranslationAndItalianoAreLoadedWithoutReport) {
    writeEnglish(1, 3);
    // Entry 2 is unterminated and entry 3 is missing, which would be reported for French; for
    // Italiano no box may appear.
    writeLanguage("Italiano", {"1 \"Uno\"", "2 \"Due"});
    writeLanguage("Espanol", {"1 \"Uno\"", "2 \"Dos\"", "3 \"Tres\""});
    Strings::scanLanguages();
    Strings::gLanguage = "Espanol";
    EXPECT_TRUE(Strings::loadLanguage());
    EXPECT_EQ(Strings::getString(3), "Tres");
    Strings::gLanguage = "Italiano";
    EXPECT_TRUE(Strings::loadLanguage());
    EXPECT_EQ(Strings::getString(1), "Uno");
    EXPECT_TRUE(prompter.shown.empty());
    // A name that is not one of the files found never becomes a path.
    writeFile("secret.h", "1 \"secret\"\r\n");
    // Seen from the Language folder this name leads to the secret.h just written, so entry 1 would
    // read "secret" if it were used as a path. Instead gLanguage falls back to English.
    Strings::gLanguage = "../secret";
    EXPECT_TRUE(Strings::loadLanguage());
    EXPECT_EQ(Strings::gLanguage, "English");
    EXPECT_EQ(Strings::getString(1), "English 1");
}

TEST_F(LanguageTable, MissingLanguageFolderEndsTheProgramWithAMessage) {
    Strings::scanLanguages();
    Strings::gLanguage = "English";
    EXPECT_FALSE(Strings::loadLanguage());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "Error");
    EXPECT_EQ(prompter.shown[0].style, Prompt::Exclamation);
    // This text cannot come from a language entry, since the file that would hold it is the one
    // not found.
    EXPECT_EQ(prompter.shown[0].text, "File: " + (tempDir / "Language" / "English.h").string() +
                                          " containing program strings is not available." + kCrLf + kCrLf +
                                          "Program will be shut down");
}

TEST_F(LanguageTable, ListsTheLanguageFilesFound) {
    writeEnglish(1, 1);
    writeLanguage("Italiano", {"1 \"Uno\""});
    // A file without the .h extension must not turn up in the list.
    writeFile("Language/readme.txt", "not a language");
    Strings::scanLanguages();
    EXPECT_EQ(Strings::getLanguages(), (std::vector<std::string>{"English", "Italiano"}));
}

// The stored setting as found at start, and the name that must be both in use and written back
// afterwards.
struct ChoiceCase {
    const char* stored;
    const char* chosen;
};

TEST_F(LanguageTable, ChoiceAtStartUpIsNormalisedAndSaved) {
    writeEnglish(1, 1);
    writeLanguage("Italiano", {"1 \"Uno\""});
    writeLanguage("Deutsch", {"1 \"Eins\""});
    // The old numeric settings 20 and 11 stand for Italiano and English, and names match in any
    // case but take the spelling of the file. French falls back to English because no French.h was
    // written here.
    for (const ChoiceCase& c : {ChoiceCase{"20", "Italiano"}, ChoiceCase{"italiano", "Italiano"},
                                ChoiceCase{"11", "English"}, ChoiceCase{"ENGLISH", "English"},
                                ChoiceCase{"Deutsch", "Deutsch"}, ChoiceCase{"DEUTSCH", "Deutsch"},
                                ChoiceCase{"Klingon", "English"}, ChoiceCase{"../../etc/passwd", "English"},
                                ChoiceCase{"/tmp/x", "English"}, ChoiceCase{"French", "English"}}) {
        settings.set("ZELK", "General", "Language", c.stored);
        Strings::scanLanguages();
        Strings::chooseLanguage();
        EXPECT_EQ(Strings::gLanguage, c.chosen) << c.stored;
        EXPECT_EQ(Global::getSetting("General", "Language", ""), c.chosen) << c.stored;
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(LanguageTable, FrancaisFileIsRenamedToFrench) {
    writeEnglish(1, 1);
    // Split so that the a of "ais" is not read as a further hex digit of \xA7.
    writeLanguage(
        "Fran\xC3\xA7"
        "ais",
        {"1 \"Un\""});
    // The setting holds the old name in lower case, and it must still lead to the renamed file.
    settings.set("ZELK", "General", "Language",
                 "fran\xC3\xA7"
                 "ais");
    Strings::scanLanguages();
    Strings::chooseLanguage();
    EXPECT_EQ(Strings::gLanguage, "French");
    EXPECT_TRUE(std::filesystem::exists(tempDir / "Language" / "French.h"));
    EXPECT_EQ(Strings::getLanguages(), (std::vector<std::string>{"English", "French"}));
}

TEST_F(LanguageTable, FirstStartLoadsEnglishAndAsksForTheLanguage) {
    writeEnglish(1, 2);
    writeLanguage("Italiano", {"1 \"Uno\"", "2 \"Due\""});
    Strings::scanLanguages();
    std::string captionSeen;
    // With no language stored, the callback is asked to choose. English is already loaded by then,
    // so the callback can show captions, and the name it leaves in gLanguage is what gets saved.
    Strings::chooseLanguage([&] {
        captionSeen = Strings::getString(2);
        // The list is English, Italiano, so the last one differs from the language loaded for the
        // question.
        Strings::gLanguage = Strings::getLanguages().back();
    });
    EXPECT_EQ(captionSeen, "English 2");
    EXPECT_EQ(Strings::gLanguage, "Italiano");
    EXPECT_EQ(Global::getSetting("General", "Language", ""), "Italiano");
}
}  // namespace
