// The dissipation edit window: the verticals of the site's result set that
// have dissipation tests, their depths, and the page of the test chosen, read
// afresh from its file.
#include <QListWidget>

#include "DissUiTest.h"
#include "dissipation/cls_Dissipations.h"
#include "dissipation/ui/frmDissipationEdit.h"
#include "dissipation/ui/frmDissipationOptions.h"
#include "graph/DataGraph.h"
#include "graph/FileOptions.h"
#include "graph/GraphGlobals.h"
#include "canvas/ui/TracePicture.h"

namespace {
// The window is built without arguments and finds its verticals and its test through globals, so
// each case sets up the result set, and the current test if it needs one, before calling open().
class DissEditWindow : public DissUiTest {
protected:
    void SetUp() override {
        DissUiTest::SetUp();
        // The cases replace the global result set with their own. The old one is held here and put
        // back in TearDown, so that later tests in the same process do not see these verticals.
        savedGraph_ = Global::gDataGraph;
    }
    void TearDown() override {
        Global::gDataGraph = savedGraph_;
        DissUiTest::TearDown();
    }

    // A result-set vertical with tests at the depths given (readings on the
    // known cubic), stored in a folder of its own.
    std::shared_ptr<cls_FileOptions> vertical(const std::string& name, const std::vector<float>& depths) {
        auto v = std::make_shared<cls_FileOptions>();
        v->strVertName = name;
        // The counter keeps folders apart even when two verticals carry the same name: two called
        // SDMT 1 get DISSIP_1 and DISSIP_2, and neither picks up the other's tests.
        const auto folder = tempDir / ("DISSIP_" + std::to_string(++made_));
        std::filesystem::create_directories(folder);
        // With no depths given the folder stays empty, which makes a vertical without dissipation
        // tests.
        for (float z : depths) {
            cls_DissTEST t = DissTestData::onCubic(DissTestData::cubicWithFlexAt(1), DissTestData::kFiveToThreeBar);
            t.TstName = name;
            t.setZd(z, folder);
            EXPECT_TRUE(t.saveFile());
        }
        v->Dissipations = std::make_shared<cls_Dissipations>();
        v->Dissipations->setDissipationFolder(folder);
        // The tests are found by reading the folder, so they must be saved and the folder set
        // before this call.
        v->Dissipations->loadInfo();
        return v;
    }
    void resultSet(const std::vector<std::shared_ptr<cls_FileOptions>>& verticals) {
        Global::gDataGraph = std::make_shared<cls_DataGraph>();
        VerticalList list(verticals.begin(), verticals.end());
        Global::gDataGraph->loadResults(list, 0);
    }
    // The current test: a copy of the listed test of a vertical, as the report
    // composer sets it.
    std::shared_ptr<cls_DissTEST> current(const std::shared_ptr<cls_FileOptions>& v, int position, float zShift = 0) {
        // Positions count from 1 in depth order, while list rows count from 0: position 2 of the
        // depths 4 and 7.5 is the test at 7.5, in row 1. Being a copy, it can be shifted without
        // touching the listed test.
        auto t = std::make_shared<cls_DissTEST>(*v->Dissipations->item(position));
        t->setZd(t->Zd() + zShift, tempDir);
        DMTGlobal::gCurrentDissTest = t;
        return t;
    }
    std::unique_ptr<frmDissipationEdit> open() {
        auto w = std::make_unique<frmDissipationEdit>();
        w->show();
        // Lets the events that showing the window has queued run before a case looks at the lists
        // or the picture.
        QApplication::processEvents();
        return w;
    }
    static QListWidget* list(QWidget* w, const char* name) { return child<QListWidget>(w, name); }
    static QStringList lines(QListWidget* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    static bool drawn(QWidget* w) { return !child<TracePicture>(w, "picEditDissipation")->isBlank(); }

private:
    std::shared_ptr<cls_DataGraph> savedGraph_;
    int made_ = 0;
};
}  // namespace

TEST_F(DissEditWindow, OnlyVerticalsWithTestsAreListedAndADepthOpensItsTestAfresh) {
    auto none = vertical("No tests", {});
    // The depths are given out of order on purpose, so that the sorted list below is not just the
    // order of creation.
    auto second = vertical("SDMT 2", {7.5f, 3});
    resultSet({none, second});
    auto w = open();
    EXPECT_EQ(lines(list(w.get(), "lstVerticals")), QStringList{"SDMT 2"});
    EXPECT_TRUE(lines(list(w.get(), "lstDissipations")).isEmpty());
    EXPECT_FALSE(drawn(w.get()));

    // Row 0 is the second vertical of the result set, since the one without tests is left out. A
    // row must therefore not be taken for a position in the result set.
    list(w.get(), "lstVerticals")->setCurrentRow(0);
    // Depth order, and the shallowest test opened at once.
    EXPECT_EQ(lines(list(w.get(), "lstDissipations")), (QStringList{"3", "7.5"}));
    ASSERT_TRUE(DMTGlobal::gCurrentDissTest);
    EXPECT_EQ(DMTGlobal::gCurrentDissTest->Zd(), 3);
    list(w.get(), "lstDissipations")->setCurrentRow(1);
    const auto opened = DMTGlobal::gCurrentDissTest;
    EXPECT_EQ(opened->filename, second->Dissipations->item(2)->filename);
    EXPECT_NE(opened, second->Dissipations->item(2));  // a new object, the result set's test untouched
    EXPECT_TRUE(opened->isGoodFlex());
    EXPECT_EQ(opened->dissOptions.codePolyPlot, 1);
    EXPECT_TRUE(drawn(w.get()));
    EXPECT_EQ(w->windowTitle(), "");
    EXPECT_EQ(child<QLabel>(w.get(), "lblDissipation")->text(), ui::caption(2238));
}

TEST_F(DissEditWindow, OpeningSelectsTheLastVerticalOfTheTestsNameAndADepthWithinAMillimetre) {
    auto first = vertical("SDMT 1", {3});
    auto later = vertical("SDMT 1", {4, 7.5f});
    resultSet({first, later});
    // The current test lies at 7.5005 m, half a millimetre from the listed 7.5, and still counts
    // as that test. Both verticals carry its name, and the later one must be chosen.
    auto test = current(later, 2, 0.0005f);
    auto w = open();
    EXPECT_EQ(list(w.get(), "lstVerticals")->currentRow(), 1);
    EXPECT_EQ(list(w.get(), "lstDissipations")->currentRow(), 1);
    EXPECT_TRUE(drawn(w.get()));
    // The test is neither read again nor replaced.
    EXPECT_EQ(DMTGlobal::gCurrentDissTest, test);

    // At 7.502 m the test is 2 mm off. Its vertical is still found, so the depths are listed, but
    // none is selected and the page stays blank.
    current(later, 2, 0.002f);
    auto far = open();
    EXPECT_EQ(lines(list(far.get(), "lstDissipations")), (QStringList{"4", "7.5"}));
    EXPECT_EQ(list(far.get(), "lstDissipations")->currentRow(), -1);
    EXPECT_FALSE(drawn(far.get()));
}

TEST_F(DissEditWindow, ExitWithoutAChoiceKeepsTheCurrentTestAndItsOptions) {
    auto v = vertical("SDMT 1", {3});
    resultSet({v});
    auto test = current(v, 1);
    // A test opened from the list comes with curve choice 1, as the first case shows. A 2 that
    // survives therefore tells that the window did not read the test again.
    test->dissOptions.codePolyPlot = 2;
    auto w = open();
    click(w.get(), "cmdExit");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(DMTGlobal::gCurrentDissTest, test);
    EXPECT_EQ(test->dissOptions.codePolyPlot, 2);
}

TEST_F(DissEditWindow, AFileThatIsNoDissipationFileGivesAPageWithoutReadingsNeverWrittenBack) {
    auto v = vertical("SDMT 1", {3, 4});
    resultSet({v});
    // The file is spoilt only after the result set was loaded, so the depth is still listed and
    // the failure comes when it is opened. The path is made relative because writeFile works from
    // the temporary folder.
    writeFile(v->Dissipations->item(2)->filename.lexically_relative(tempDir).string(), "not a test\r\n");
    auto w = open();
    list(w.get(), "lstVerticals")->setCurrentRow(0);
    list(w.get(), "lstDissipations")->setCurrentRow(1);
    EXPECT_TRUE(prompter.anyContains("File not valid"));
    ASSERT_TRUE(DMTGlobal::gCurrentDissTest);
    EXPECT_EQ(DMTGlobal::gCurrentDissTest->N(), 0);
    // Without a file name the empty test has no path to be saved under, so the unreadable file
    // cannot be overwritten with it.
    EXPECT_TRUE(DMTGlobal::gCurrentDissTest->filename.empty());
    EXPECT_TRUE(drawn(w.get()));
}

TEST_F(DissEditWindow, TheOptionsButtonOpensTheOptionsOfTheCurrentTest) {
    auto v = vertical("SDMT 1", {3});
    resultSet({v});
    auto test = current(v, 1);
    auto w = open();
    // Set up before the click, because the click does not return until the modal options dialog
    // has been closed.
    whenModal([](QWidget* d) {
        ASSERT_NE(qobject_cast<frmDissipationOptions*>(d), nullptr);
        child<QComboBox>(d, "cmbPoly")->setCurrentIndex(2);
        click(d, "cmdOk");
    });
    click(w.get(), "cmdOptions");
    // The choice arrives in the very object made current above, so the options dialog worked on
    // that test and not on a copy.
    EXPECT_EQ(test->dissOptions.codePolyPlot, 2);
    EXPECT_TRUE(drawn(w.get()));
}
