// The seismic elaboration window on a shear-wave test of three depths:
// the strike grid, selection and drawing, the marking and depth commands, the
// processing dialogs' OK and Cancel, filtering a block and the picture copy.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTableWidget>

#include "base/Refresh.h"
#include "seismic/interval/ElabFixture.h"
#include "seismic/interval/ListText.h"
#include "seismic/interval/ui/frmSismElab.h"
#include "canvas/ui/TracePicture.h"
#include "site/ui/SiteUiTest.h"

namespace fs = std::filesystem;

namespace {
// Each test starts from a fresh site with one vertical, a shear-wave test on disk and a shown
// window over it. The tests drive the window through its buttons, keys and commands, then compare
// up to three views of the outcome: the grid's cells, the test in memory that `at` reads, and the
// file that `stored` loads anew.
class ElabWindow : public SiteUiTest {
protected:
    // Shared with the window, so `v->VsTEST` is the test in memory that the window's commands
    // change and `at` looks into.
    std::shared_ptr<cls_VERTICAL> v;
    std::unique_ptr<frmSismElab> w;
    // Belongs to the window and dangles once `w` is reset.
    QTableWidget* grid = nullptr;

    // The order matters: the file is written before loadInfo reads it, and the data is flagged as
    // changed before the window first shows. Prompts recorded up to here are dropped, because
    // later tests count them exactly.
    void SetUp() override {
        SiteUiTest::SetUp();
        openNewSite("Quay");
        v = addVertical("SDMT 1");
        v->isVsActive = true;
        v->createNewVsTest();
        ElabFixture::write(v->VsFolder, v->VsTIElabFile);
        ASSERT_TRUE(v->VsTEST->loadInfo());
        DMTGlobal::gRefresh.dirtied();
        w = std::make_unique<frmSismElab>();
        w->setStrWave("S", v);
        w->resize(1200, 760);
        w->show();
        grid = w->findChild<QTableWidget*>("Grid");
        ASSERT_NE(grid, nullptr);
        prompter.shown.clear();
    }
    // The window goes before the site is torn down; left to the fixture's destructor, it would
    // outlive the base class's cleanup.
    void TearDown() override {
        w.reset();
        SiteUiTest::TearDown();
    }

    std::string cell(int row, int column) const {
        return grid->item(row, column) ? grid->item(row, column)->text().toStdString() : std::string("<none>");
    }
    // Selects the row of a file, as a click on it does.
    void select(const std::string& file) {
        // The row is looked up by file name because rebuilding the grid can move a strike to
        // another row. A failed assertion here leaves only this helper; the calling test runs on.
        const int row = w->rowOfFile(file);
        ASSERT_GE(row, 0) << file;
        grid->setCurrentCell(row, 0);
        grid->selectRow(row);
    }
    // The record in memory, not a copy read from disk: removing a strike through it changes what
    // the window works on. The depth must have a record, since callers use the result unchecked.
    cls_STRIKES::Record at(float z) const {
        return v->VsTEST->STRIKES.item(v->VsTEST->STRIKES.getIndex_byZ(z));
    }
    // Loads the test from its file into a separate object, so a change that was made in memory but
    // never written shows up as a difference.
    cls_VTEST stored() const {
        cls_VTEST t;
        t.setStrWave("S", v->VsFolder, v->VsTIElabFile);
        t.loadInfo();
        return t;
    }
    // The good, bad and noise lists as the file holds them, joined by bars. Depth 1.00 of the
    // fixture, with strikes 1 and 2 good, 3 bad and no noise, gives "1,2|3|".
    std::string storedLists(float z) const {
        const cls_VTEST t = stored();
        const auto r = t.STRIKES.item(t.STRIKES.getIndex_byZ(z));
        return r ? r->goodList() + "|" + r->badList() + "|" + r->noiseList : std::string("<none>");
    }
    // The fixture test written again and the window rebuilt from it.
    void reset() {
        ElabFixture::write(v->VsFolder, v->VsTIElabFile);
        ASSERT_TRUE(v->VsTEST->loadInfo());
        // Without this flag Form_Activate would take the window for up to date and keep the old
        // grid and selection.
        DMTGlobal::gRefresh.dirtied();
        w->Form_Activate();
    }
    bool graphDrawn(const char* name) const {
        const auto* pic = w->findChild<TracePicture*>(name);
        return !pic->isBlank();
    }
};
}  // namespace

TEST_F(ElabWindow, TheGridListsEveryDepthGoodThenBadThenNoise) {
    ASSERT_EQ(grid->rowCount(), 6);
    const std::vector<std::string> files = {"1", "2", "3", "4", "5", "6"};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(cell(r, 11), files[static_cast<size_t>(r)]);
    // The record keeps the velocities of its good strikes as one comma-separated text in list
    // order, so entry 0 belongs to file 1 and entry 1 to file 2. The expected cells come from the
    // record, which ties the grid to the test rather than to fixed figures.
    const auto velocities = Seismic::splitList(at(1.0f)->Repeatability, ',');
    struct Row {
        int row;
        std::string z, v, quality, filter, trigger, depthIndex;
    };
    const std::string butterworth = "Butterworth low-pass filter, 4th order (180)";
    // "ok*" marks the best strike of a depth and "ok" with two trailing blanks the other good
    // ones. A bad strike has an empty velocity, a noise one a dash. The last value is the depth's
    // index counted from 1, so rows 0 to 2 share index 1.
    for (const Row& r : {Row{0, "1.00", velocities[0], "ok*", butterworth, "External (1)", "1"},
                         Row{1, "1.00", velocities[1], "ok  ", butterworth, "External (1)", "1"},
                         Row{2, "1.00", "", "bad", "-", "External (1)", "1"},
                         Row{3, "2.00", at(2.0f)->Repeatability, "ok*", butterworth, "External (1)", "2"},
                         Row{4, "2.00", "-", "noise", "-", "Immediate", "2"},
                         Row{5, "3.00", at(3.0f)->Repeatability, "ok*", butterworth, "External (1)", "3"}}) {
        EXPECT_EQ(cell(r.row, 0), r.z) << r.row;
        EXPECT_EQ(cell(r.row, 1), r.v) << r.row;
        EXPECT_EQ(cell(r.row, 2), r.quality) << r.row;
        EXPECT_EQ(cell(r.row, 3), "80") << r.row;
        EXPECT_EQ(cell(r.row, 4), "100") << r.row;
        EXPECT_EQ(cell(r.row, 5), "1000") << r.row;
        EXPECT_EQ(cell(r.row, 6), r.filter) << r.row;
        EXPECT_EQ(cell(r.row, 7), "10:00:00") << r.row;
        EXPECT_EQ(cell(r.row, 8), "5 MAR 2024") << r.row;
        EXPECT_EQ(cell(r.row, 9), r.trigger) << r.row;
        EXPECT_EQ(cell(r.row, 12), r.depthIndex) << r.row;
    }
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text().toStdString(), "Vs\n[m/s]");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text().toStdString(), "Quality");
    EXPECT_TRUE(grid->isColumnHidden(11));
    EXPECT_TRUE(grid->isColumnHidden(12));
    // After a rebuild no strike is selected and nothing is drawn.
    EXPECT_EQ(grid->currentRow(), -1);
    EXPECT_FALSE(graphDrawn("pic_GRAPH1"));
    EXPECT_EQ(w->windowTitle().toStdString(), Strings::getString(177));
    EXPECT_EQ(w->findChild<QLabel*>("lbl_starExplanation")->text().toStdString(),
              "ok* " + Strings::getString(2412));

    // An up-to-date window keeps its grid and selection when activated again;
    // a change of the site's data rebuilds it.
    select("2");
    // No change was flagged since the last build, so row 1, the row of file 2, stays current.
    w->Form_Activate();
    EXPECT_EQ(grid->currentRow(), 1);
    DMTGlobal::gRefresh.dirtied();
    w->Form_Activate();
    EXPECT_EQ(grid->currentRow(), -1);
}

TEST_F(ElabWindow, SelectingAStrikeDrawsItAndNeverWritesTheTest) {
    select("4");
    ASSERT_NE(w->workingSeismogram(), nullptr);
    EXPECT_GT(w->workingSeismogram()->V(), 0);
    EXPECT_TRUE(graphDrawn("pic_GRAPH1"));
    EXPECT_TRUE(graphDrawn("pic_GRAPH2"));

    // A blow whose file now gives a depth no record has is shown, and the
    // test is left as it is: no depth record is added behind the rows.
    cls_SEISMOGRAM moved;
    // loadFile and saveFile return 0 on success. Only the seismogram's own file gets the new
    // depth; the test's file still lists strike 2 under 1.00.
    ASSERT_EQ(moved.loadFile(v->VsFolder / "2.zlk"), 0);
    moved.Z(0.5f);
    ASSERT_EQ(moved.saveFile(v->VsFolder / "2.zlk"), 0);
    const std::string before = readFile(v->VsTIElabFile);
    select("2");
    EXPECT_EQ(readFile(v->VsTIElabFile), before);
    EXPECT_EQ(v->VsTEST->STRIKES.Count(), 3);
    // So a command on a deeper row still acts on its own depth.
    select("4");
    // Rows carry the index of their depth. Had a record for 0.50 slipped in ahead of the others,
    // index 2 on the row of file 4 would have meant 1.00 and the wrong lists would change.
    w->setBad();
    EXPECT_EQ(storedLists(2.0f), "|4|5");
    EXPECT_EQ(storedLists(1.0f), "1,2|3|");
}

TEST_F(ElabWindow, MarkingCommandsWriteTheTestAndShowTheNewQuality) {
    // Bad on the best strike changes that row only.
    select("1");
    w->setBad();
    EXPECT_EQ(cell(0, 1), "");
    EXPECT_EQ(cell(0, 2), "bad");
    EXPECT_EQ(cell(0, 6), "-");
    EXPECT_EQ(cell(1, 2), "ok  ");
    // The strike leaves the good list and joins the end of the bad one: "1,2|3|" becomes "2|3,1|".
    // Row 0 still shows file 1, as the grid was not rebuilt.
    EXPECT_EQ(storedLists(1.0f), "2|3,1|");
    EXPECT_FALSE(DMTGlobal::gRefresh.isSyncVsElab("frmSismElab"));

    // Noise and good rebuild the grid.
    select("2");
    // Strike 2 was the last good one at this depth, so the good list ends up empty. From here on
    // rows are found by file, since the rebuild reorders them.
    w->setNoise();
    EXPECT_EQ(storedLists(1.0f), "|3,1|2");
    EXPECT_EQ(cell(w->rowOfFile("2"), 2), "noise");
    select("3");
    // True makes the strike the best of its depth, shown as "ok*"; false, used for strike 1 below,
    // adds it behind the goods already there, giving "3,1".
    w->setGood(true);
    EXPECT_EQ(storedLists(1.0f), "3|1|2");
    EXPECT_EQ(cell(w->rowOfFile("3"), 2), "ok*");
    select("1");
    w->setGood(false);
    EXPECT_EQ(storedLists(1.0f), "3,1||2");
    EXPECT_EQ(cell(w->rowOfFile("1"), 2), "ok  ");
    select("1");
    // Called by name, as a signal or menu would reach it, so setGood has to stay invokable with a
    // single bool. Strike 1 is already good here; the call only moves the best mark to it.
    ASSERT_TRUE(QMetaObject::invokeMethod(w.get(), "setGood", Qt::DirectConnection, Q_ARG(bool, true)));
    EXPECT_EQ(at(1.0f)->Best, "1");
    EXPECT_EQ(cell(w->rowOfFile("1"), 2), "ok*");

    // The key "i" marks the row bad and keeps it selected and drawn.
    select("6");
    const int row = grid->currentRow();
    QTest::keyClick(grid, Qt::Key_I);
    EXPECT_EQ(grid->currentRow(), row);
    EXPECT_EQ(cell(row, 2), "bad");
    EXPECT_EQ(storedLists(3.0f), "|6|");

    // A row whose strike left the test behind the window's back is told and
    // the grid read again.
    select("4");
    // Taken out of the test in memory without flagging a change, which leaves the grid with a
    // stale row for file 4.
    at(2.0f)->Remove("4");
    w->setBad();
    EXPECT_TRUE(prompter.anyContains("seismogram 4 "));
    EXPECT_EQ(w->rowOfFile("4"), -1);
}

TEST_F(ElabWindow, ChangingTheDepthRewritesTheFileAndTheTest) {
    // The box offers the strike's present depth; taken as offered it changes
    // nothing.
    select("6");
    const std::string unchanged = readFile(v->VsTIElabFile);
    w->change_Z();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].offered, cell(w->rowOfFile("6"), 0));
    EXPECT_EQ(prompter.shown[0].offered, "3.00");
    EXPECT_EQ(readFile(v->VsTIElabFile), unchanged);
    EXPECT_EQ(storedLists(3.0f), "6||");

    // `answer` is what the input box returns, with nullopt for no answer at all; `told` is the
    // message expected after it, or null where none is checked.
    struct Case {
        std::optional<std::string> answer;
        bool moved;
        const char* told;
    };
    // No answer and a blank one leave the test alone, and a decimal comma is refused with a
    // message. Only "2.0" moves the strike.
    for (const Case& c : {Case{std::nullopt, false, nullptr}, Case{std::string("  "), false, nullptr},
                          Case{std::string("2,5"), false, "2,5 is not a plain decimal number."},
                          Case{std::string("2.0"), true, nullptr}}) {
        select("6");
        prompter.shown.clear();
        prompter.inputs = {c.answer};
        const std::string before = readFile(v->VsTIElabFile);
        w->change_Z();
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_TRUE(prompter.shown[0].input);
        EXPECT_EQ(prompter.shown[0].title, Strings::getString(2408));
        if (c.told) {
            EXPECT_TRUE(prompter.anyContains(c.told));
        }
        if (!c.moved) {
            EXPECT_EQ(readFile(v->VsTIElabFile), before);
            continue;
        }
        EXPECT_FLOAT_EQ(cls_SEISMOGRAM::loadZ(v->VsFolder / "6.zlk"), 2.0f);
        // Strike 6 was the only one at 3.00, so that depth's record disappears with the move and
        // two of three remain. It joins the goods of 2.00 behind strike 4.
        EXPECT_EQ(stored().STRIKES.Count(), 2);
        EXPECT_EQ(storedLists(2.0f), "4,6||5");
        EXPECT_EQ(cell(w->rowOfFile("6"), 0), "2.00");
    }
}

TEST_F(ElabWindow, ProcessingDialogsKeepTheirChangeOnOkAndPutTheOldOneBackOnCancel) {
    struct Case {
        int button;
        std::function<void(QWidget*)> change;
        std::string elabStart;  // the processing text after OK begins so
        std::string holds;      // and holds this
    };
    // The filter code is the list row plus 2: row 4 stores "6" here, and row 1 stores "3" in the
    // block test below. The cut entered as 20 and 40 is stored as 200 and 400. The cut and rephase
    // cases keep the fixture's filter "5,180" in front.
    const std::vector<Case> cases = {
        {0, [](QWidget* d) { d->findChild<QListWidget*>("lstFilterCode")->setCurrentRow(4); }, "6;4,", ";0,0"},
        {1,
         [](QWidget* d) {
             d->findChild<QRadioButton*>("optManualSelection")->setChecked(true);
             auto* start = d->findChild<QLineEdit*>("txt_CutStart");
             start->setText("20");
             // Setting the text from code does not count as finished editing in Qt; the Return key
             // does.
             QTest::keyClick(start, Qt::Key_Return);
             auto* end = d->findChild<QLineEdit*>("txt_CutEnd");
             end->setText("40");
             QTest::keyClick(end, Qt::Key_Return);
         },
         "5,180;2,200,400;0", ";0,0"},
        {2,
         [](QWidget* d) {
             d->findChild<QListWidget*>("lstRephaseMode")->setCurrentRow(1);
             QTest::mouseClick(d->findChild<QPushButton*>("cmdMoveLeft"), Qt::LeftButton);
         },
         "5,180;4,", ";3,"},
    };
    for (const Case& c : cases) {
        for (bool ok : {false, true}) {
            // Each run starts from the fixture's test again, so a change kept by OK cannot leak
            // into the next case.
            reset();
            select("2");
            const std::string before = readFile(v->VsTIElabFile);
            const std::string elabBefore = at(1.0f)->getElab_byFName("2");
            const std::string kept = w->workingSeismogram()->get_elabString();
            // Set up before the click, because the click does not return until the modal dialog
            // has closed.
            whenModal([&](QWidget* d) {
                c.change(d);
                QTest::mouseClick(d->findChild<QPushButton*>(ok ? "cmdOk" : "cmdCancel"), Qt::LeftButton);
            });
            QTest::mouseClick(w->findChild<QPushButton*>(QString("cmdElabButton_%1").arg(c.button)),
                              Qt::LeftButton);
            if (!ok) {
                EXPECT_EQ(readFile(v->VsTIElabFile), before) << c.button;
                EXPECT_EQ(w->workingSeismogram()->get_elabString(), kept) << c.button;
                EXPECT_EQ(at(1.0f)->getElab_byFName("2"), elabBefore) << c.button;
            } else {
                // Records count from 1, so item 1 is depth 1.00. Strike 2 is second in its good
                // list, hence row 1 of the grid and entry 1 of the velocities.
                const std::string elab = stored().STRIKES.item(1)->getElab_byFName("2");
                EXPECT_EQ(elab.substr(0, c.elabStart.size()), c.elabStart) << c.button << " " << elab;
                EXPECT_NE(elab.find(c.holds), std::string::npos) << c.button << " " << elab;
                EXPECT_EQ(cell(1, 1), std::to_string(w->workingSeismogram()->V())) << c.button;
                EXPECT_EQ(Seismic::splitList(stored().STRIKES.item(1)->Repeatability, ',')[1],
                          std::to_string(w->workingSeismogram()->V()))
                    << c.button;
            }
        }
    }
}

TEST_F(ElabWindow, ProcessingNeedsAGoodSelectedStrike) {
    // No row selected.
    QTest::mouseClick(w->findChild<QPushButton*>("cmdElabButton_0"), Qt::LeftButton);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getStringRange("2403-2404", 2, ""));
    // A bad and a noise row tell what can be processed and open no dialog.
    for (const char* file : {"3", "5"}) {
        select(file);
        prompter.shown.clear();
        QTest::mouseClick(w->findChild<QPushButton*>("cmdElabButton_2"), Qt::LeftButton);
        ASSERT_EQ(prompter.shown.size(), 1u) << file;
        EXPECT_EQ(prompter.shown[0].style, Prompt::Information);
        EXPECT_EQ(prompter.shown[0].title, Strings::getString(102));
        EXPECT_NE(prompter.shown[0].text.find("(Quality = bad or noise)"), std::string::npos)
            << prompter.shown[0].text;
    }
}

TEST_F(ElabWindow, FilteringABlockProcessesEveryRowOfIt) {
    grid->setCurrentCell(0, 0);
    // The block spans all six rows, good, bad and noise alike, and reaches over the hidden columns
    // 11 and 12.
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 5, 12), true);
    whenModal([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "frmFilterSelected");
        d->findChild<QListWidget*>("lstFilterCode")->setCurrentRow(1);
        QTest::mouseClick(d->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    });
    QTest::mouseClick(w->findChild<QPushButton*>("cmdFilterSelected"), Qt::LeftButton);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(cell(r, 6), "Low-pass filter, order 2 (180)") << r;
        // Row 4 is the noise strike, left out of the velocity check, which needs a number in the
        // cell.
        if (r != 4) {
            EXPECT_GT(std::stoi(cell(r, 1)), 0) << r;  // bad rows get their velocity too
        }
    }
    const cls_VTEST t = stored();
    EXPECT_EQ(t.STRIKES.item(1)->getElab_byFName("3").substr(0, 8), "3,180;4,");
    // Filtering leaves the quality alone: strike 3 now has a filter and a velocity but is still
    // missing from the good list, and 5 stays noise.
    EXPECT_EQ(t.STRIKES.item(1)->goodList(), "1,2");
    EXPECT_EQ(t.STRIKES.item(2)->noiseList, "5");

    // Cancel changes nothing.
    const std::string before = readFile(v->VsTIElabFile);
    whenModal([](QWidget* d) { QTest::mouseClick(d->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton); });
    QTest::mouseClick(w->findChild<QPushButton*>("cmdFilterSelected"), Qt::LeftButton);
    EXPECT_EQ(readFile(v->VsTIElabFile), before);
}

TEST_F(ElabWindow, ThePictureGoesToTheClipboardAtTheSeismogramSize) {
    select("1");
    ASSERT_TRUE(QMetaObject::invokeMethod(w.get(), "pictureCopy", Qt::DirectConnection));
    const QImage copied = QGuiApplication::clipboard()->image();
    // The picture has a fixed size of its own, unlike the window, which was laid out at 1200 by
    // 760.
    EXPECT_EQ(copied.size(), QSize(658, 208));

    // The window joins the window set of a vertical through its maker.
    SeismicUi::connectSeismicElabWindow();
    // The maker hands back a bare pointer to a window without a parent to delete it, so the test
    // takes ownership.
    std::unique_ptr<QWidget> made(startup::windowSetMakers().seismicElab("S", v));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->objectName(), "frmSismElab");
}
