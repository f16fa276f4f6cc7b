// The checks of a reading as the DMT data editor shows them: readings typed
// into the grid of "DMT 2" (Delta A 0.15 bar, Delta B 0.40 bar, pore pressure
// 29.43 kPa at 5 m), the message each commit shows, the Ed and Id cells, and
// the Check Input report. A message tells what is true of the readings typed.
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <initializer_list>
#include <utility>

#include "app/ui/UiTestSupport.h"
#include "base/PressureText.h"
#include "base/TextHelpers.h"
#include "dmt/DmtEditor.h"
#include "dmt/InterpretationOptions.h"
#include "dmt/ui/frmDmt.h"
#include "dmt/ui/DmtEditorTest.h"
#include "site/CurrentVertical.h"

namespace {
using dmtedit::kColA;
using dmtedit::kColEd;
using dmtedit::kColId;
using dmtedit::kColZ;

const std::string kBreak = "\r\n";

std::string entry(int n, std::initializer_list<std::pair<const char*, const char*>> values = {}) {
    std::string t = Strings::getString(static_cast<int16_t>(n));
    for (const auto& [what, with] : values) t = Global::replaceAll(t, what, with);
    return t;
}

// A reading typed as the user types it: a row of the grid (a depth typed
// first when given), its A and B; an empty B is left empty.
struct Case {
    const char* name;
    int row;            // data row of the grid
    const char* depth;  // typed into the row's Z cell first, or empty
    const char* a;
    const char* b;
    const char* ed;  // the Ed and Id cells then
    const char* id;
    // The check message the commit of B shows (none when empty); a part the
    // Check Input report then holds, and a claim it must not make. Composed
    // once the language table is loaded.
    std::string (*message)();
    std::string (*reportPart)();
    std::string (*notInReport)();
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string none() { return {}; }

// B below A: the reading is worked out without its B.
std::string bBelowA(const char* a, const char* b, const char* bMinusA) {
    return entry(656, {{"XXX", a}, {"YYY", b}, {"ZZZ", bMinusA}, {"UUU", "bar"}}) + kBreak + kBreak +
           entry(619);
}
// Ed of the pressures worked out, when B - A does not explain it.
std::string pressures(const char* ed, const char* p0, const char* p1, const char* u0) {
    return entry(657, {{"XXX", ed}, {"YYY", p0}, {"ZZZ", p1}, {"WWW", u0}, {"UUU", "bar"}}) + kBreak +
           kBreak + entry(619);
}

const Case kCases[] = {
    {"BJustBelowA", 1, "", "3.30", "3.20", "0", "0", [] { return bBelowA("3.30", "3.20", "-0.10"); },
     [] { return bBelowA("3.30", "3.20", "-0.10"); }, [] { return entry(634); }},
    {"BFarBelowA", 1, "", "9.99", "3.20", "0", "0", [] { return bBelowA("9.99", "3.20", "-6.79"); },
     [] { return bBelowA("9.99", "3.20", "-6.79"); }, [] { return entry(634); }},
    // B - A = Delta A + Delta B: p1 = p0, so Ed and Id are 0.
    {"BMinusAIsTheCalibration", 1, "", "3.30", "3.85", "0", "0",
     [] {
         return entry(614, {{"XXX", "0.55"}, {"YYY", "bar"}}) + kBreak + kBreak + entry(615) + kBreak +
                kBreak + kBreak + "Id = 0 !!!";
     },
     [] { return entry(634); }, none},
    // A without B: nothing is worked out, nothing to warn about.
    {"NoB", 3, "1.60", "2.00", "", "", "", none, none, none},
    // At 5 m A and B give a p0 below the pore pressure, which lifts it to
    // u0 + 0.11 kPa = 29.54 kPa, above p1 = 28 kPa: Ed < 0 although
    // B - A = 0.58 bar is more than Delta A + Delta B.
    {"P0LiftedToThePorePressure", 3, "5", "0.10", "0.68", "-0.053", "-14.000",
     [] { return pressures("-0.053", "0.30", "0.28", "0.29") + kBreak + kBreak + kBreak + entry(620); },
     [] { return pressures("-0.053", "0.30", "0.28", "0.29"); }, [] { return entry(636); }},
};

class CheckOfAReading : public DmtEditorTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        DmtEditorTest::SetUp();
        DMTGlobal::initInterpretationSettings();
        DMTGlobal::gPressureUnit = 0;
        ASSERT_NO_FATAL_FAILURE(openTestSite());
        startup::gCurrentSite->VERTICALS.activate(1, startup::gCurrentSite->Folder);  // "DMT 2"
        ASSERT_TRUE(Global::gCurrentVertical);
        window = new frmDmt;
        window->resize(900, 600);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, kGiveUpMs));
    }
    void TearDown() override {
        delete window;
        resetFrame();
        DMTGlobal::gDmtEditMode = false;
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        DmtEditorTest::TearDown();
    }

    QTableWidget* grid() const { return window->findChild<QTableWidget*>("Grid"); }
    QLineEdit* editorBox() const { return window->findChild<QLineEdit*>("txtGrid"); }
    QString cell(int row, int col) const { return editorgrid::cellText(grid(), row, col); }
    void clickCell(int row, int col) { editorgrid::clickCell(grid(), row, col); }
    void typeEnter(const QString& text) {
        editorBox()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editorBox(), Qt::Key_Backspace);
        else
            QTest::keyClicks(editorBox(), text);
        QTest::keyClick(editorBox(), Qt::Key_Return);
    }

    frmDmt* window = nullptr;
};

TEST_P(CheckOfAReading, TellsWhatIsTrueOfTheReadingsTyped) {
    const Case& c = GetParam();
    ASSERT_EQ(cell(1, kColZ), "1.20");
    if (*c.depth) {
        clickCell(c.row, kColZ);
        typeEnter(c.depth);
    } else {
        clickCell(c.row, kColA);
    }
    typeEnter(c.a);
    // The reading as a whole is checked when its B is committed.
    prompter.shown.clear();
    typeEnter(c.b);
    EXPECT_EQ(cell(c.row, kColA), c.a);

    const std::string message = c.message();
    const std::vector<PromptRecord> shown = prompter.messages();
    if (message.empty()) {
        EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
    } else {
        ASSERT_FALSE(shown.empty()) << "no check of the reading";
        for (const PromptRecord& m : shown) {
            EXPECT_EQ(m.text, message);
            EXPECT_EQ(m.title, Strings::getString(607));
            EXPECT_EQ(m.style, Prompt::OkOnly + Prompt::Critical);
        }
    }
    EXPECT_EQ(cell(c.row, kColEd), c.ed);
    EXPECT_EQ(cell(c.row, kColId), c.id);

    prompter.shown.clear();
    QTest::mouseClick(window->findChild<QPushButton*>("cmd_CheckInput"), Qt::LeftButton);
    ASSERT_EQ(prompter.shown.size(), 1u);
    const std::string& report = prompter.shown[0].text;
    if (const std::string part = c.reportPart(); !part.empty()) {
        EXPECT_NE(report.find(part), std::string::npos) << report;
    }
    if (const std::string claim = c.notInReport(); !claim.empty()) {
        EXPECT_EQ(report.find(claim), std::string::npos) << report;
    }
}

INSTANTIATE_TEST_SUITE_P(InTheEditor, CheckOfAReading, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });
}  // namespace
