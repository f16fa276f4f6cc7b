// The pseudo-interval elaboration window on the sample site's test: receiver
// 1 items at 1.25 and 2.25 m, receiver 2 items at 1.75 and 2.75 m, each with
// one selected blow, a time window of -1 to 9 ms.
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <fstream>

#include "canvas/FontCache.h"
#include "seismic/pseudo/ui/PseudoUiTest.h"
#include "seismic/pseudo/ui/frmTraceDetails.h"

namespace fs = std::filesystem;

class PseudoWindow : public PseudoUiTest {
protected:
    // The vertical's window set makes the window when the toolbar asks for it.
    void madeWhenTheToolbarAsks() {
        startup::gPseudoElabWindow.create = [this] {
            pseudoui::connectPseudoWindows();
            window = static_cast<frmPseudoInterval*>(
                startup::windowSetMakers().pseudoElab("P", Global::gCurrentVertical));
            return window;
        };
    }
};

TEST_F(PseudoWindow, OneTabPerReceiverWithItsSettingsPageAndVelocities) {
    openWindow();
    auto* tabs = child<QTabWidget>("tbsPseudo");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), ui::caption(5200));
    EXPECT_EQ(tabs->tabText(1), ui::caption(5201));
    EXPECT_EQ(child<QLabel>("lblPseudoP1")->text(), ui::caption(5300).toUpper());
    EXPECT_TRUE(child<QWidget>("fraP1")->isVisible());
    EXPECT_FALSE(child<QWidget>("fraP2")->isVisible());
    EXPECT_EQ(child<QLineEdit>("txtTmin")->text(), "-1");
    EXPECT_EQ(child<QLineEdit>("txtTmax")->text(), "9");
    EXPECT_EQ(child<QSlider>("sldScaleA")->value(), 100);
    EXPECT_EQ(child<QListWidget>("lstFilterCode")->currentRow(), 4);  // Butterworth, code 5
    EXPECT_EQ(child<QLineEdit>("txtFCut")->text(), "180");
    EXPECT_FALSE(page(1)->isBlank());
    EXPECT_EQ(window->rowItems(1), (std::vector<int16_t>{1, 2}));
    const auto rows1 = gridRows();
    ASSERT_EQ(rows1.size(), 1u);
    EXPECT_EQ(rows1, expectedRows(1));
    EXPECT_EQ(rows1[0][1], "1.250");
    EXPECT_EQ(rows1[0][2], "2.250");
    EXPECT_EQ(rows1[0][3], "1044");  // 0.7305 m in 0.7 ms
    EXPECT_EQ(child<QTableWidget>("gridDelay")->item(0, 3)->text(), "Vp");

    tabs->setCurrentIndex(1);
    EXPECT_FALSE(child<QWidget>("fraP1")->isVisible());
    EXPECT_TRUE(child<QWidget>("fraP2")->isVisible());
    EXPECT_FALSE(page(2)->isBlank());
    const auto rows2 = gridRows();
    EXPECT_EQ(rows2, expectedRows(2));
    EXPECT_EQ(rows2[0][1], "1.750");
    EXPECT_EQ(rows2[0][3], "1158");
    EXPECT_FALSE(window->isDirtiedVp());
}

// A left press sets the arrival of the row's item at the time under the
// pointer, or clears it within 25 twips of the start of the axis; the table
// follows. Presses beside the window or the drawn rows change nothing.
TEST_F(PseudoWindow, APressSetsOrClearsAnArrivalAndRefillsTheTable) {
    openWindow();
    auto& items = *test->collectionCanale(1);
    const std::string before = gridRows()[0][3];

    const QPoint early = at(1, 1, 0.2);
    press(1, early);
    EXPECT_EQ(window->selectedItem(), 1);
    EXPECT_NEAR(items[0]->tArrival, timeAt(1, early), 0.01);
    EXPECT_NEAR(items[0]->tArrival, 1000, 15 * 10000.0 / layout(1).plotWidth);
    EXPECT_TRUE(window->isDirtiedVp());
    ASSERT_EQ(gridRows().size(), 1u);
    EXPECT_EQ(gridRows(), expectedRows(1));
    EXPECT_NE(gridRows()[0][3], before);

    // An arrival after the one below makes no pair: the table keeps its header.
    const QPoint half = at(1, 1, 0.5);
    press(1, half);
    EXPECT_NEAR(items[0]->tArrival, 4000, 15 * 10000.0 / layout(1).plotWidth);
    EXPECT_TRUE(gridRows().empty());

    // Near the start of the axis the pick is cleared: no pair, header only.
    const int nearStart = static_cast<int>(std::lround((layout(1).marginLeft + 10) / 15.0));
    press(1, {nearStart, half.y()});
    EXPECT_EQ(items[0]->tArrival, 0.0f);
    EXPECT_TRUE(gridRows().empty());

    // A pair slower than 200 m/s is shown without its velocity.
    items[0]->tArrival = 1200;
    press(1, at(1, 2, 0.9));
    ASSERT_EQ(gridRows().size(), 1u);
    EXPECT_EQ(gridRows()[0], (std::vector<std::string>{"1 ", "1.250", "2.250", ""}));
    items[1]->tArrival = 1900;

    // Beside the window, and below the drawn rows: nothing.
    press(1, {page(1)->width() - 2, half.y()});
    EXPECT_EQ(items[0]->tArrival, 1200.0f);
    press(1, at(1, 5, 0.5));
    EXPECT_EQ(window->selectedItem(), 0);
    EXPECT_EQ(items[0]->tArrival, 1200.0f);
    EXPECT_EQ(items[1]->tArrival, 1900.0f);
}

TEST_F(PseudoWindow, APressBesideTheTimeWindowLeavesTheWindowUnchanged) {
    openWindow();
    press(1, {page(1)->width() - 2, at(1, 2, 0).y()});
    EXPECT_EQ(window->selectedItem(), 2);
    EXPECT_EQ(test->collectionCanale(1)->at(1)->tArrival, 1900.0f);
    EXPECT_FALSE(window->isDirtiedVp());
}

// Each receiver is drawn on its own time window: after the tab change a press
// half-way across is half-way through receiver 2's window.
TEST_F(PseudoWindow, TheTabChangeBringsTheReceiversOwnTimeScale) {
    test->setTmin(1, 2000);
    test->setTmax(1, 12000);
    test->setTmin(2, 0);
    test->setTmax(2, 20000);
    openWindow();
    child<QTabWidget>("tbsPseudo")->setCurrentIndex(1);
    EXPECT_EQ(child<QLineEdit>("txtTmax")->text(), "20");
    const QPoint half = at(2, 1, 0.5);
    press(2, half);
    EXPECT_NEAR(test->collectionCanale(2)->at(0)->tArrival, 10000, 15 * 20000.0 / layout(2).plotWidth);
    EXPECT_EQ(test->collectionCanale(1)->at(0)->tArrival, 1200.0f);
}

// The velocity table shows the same velocities however often the stacked
// traces are drawn: here the blows' files say the source was 1.40 m away,
// while the test holds 1.60 m at every depth, the distance its velocities
// use (1105 and 1207 m/s with the files' distance).
TEST_F(PseudoWindow, TheVelocityTableDoesNotChangeWhenThePagesAreDrawnAgain) {
    for (const char* blow : {"1.zlk", "2.zlk", "3.zlk"}) {
        const fs::path file = fs::path(test->strSeismogramFolder) / blow;
        std::string text = readFile(file);
        const size_t at = text.find("DistHammer [m] = 1.60");
        ASSERT_NE(at, std::string::npos) << blow;
        text.replace(at, 21, "DistHammer [m] = 1.40");
        std::ofstream(file, std::ios::binary) << text;
    }
    openWindow();
    auto* tabs = child<QTabWidget>("tbsPseudo");
    const std::vector<std::string> velocities = {"1044", "1158"};  // receivers 1 and 2
    const auto expectTable = [&](const char* after) {
        const int r = tabs->currentIndex();
        const auto rows = gridRows();
        ASSERT_EQ(rows.size(), 1u) << after;
        EXPECT_EQ(rows[0][3], velocities[static_cast<size_t>(r)]) << after << ", receiver " << r + 1;
    };
    expectTable("opened");
    for (int r : {0, 1}) {
        tabs->setCurrentIndex(r);
        expectTable("the tab shown");
        click("cmdEval");
        expectTable("Apply");
        tabs->setCurrentIndex(1 - r);
        tabs->setCurrentIndex(r);
        expectTable("the other tab and back");
        window->hide();
        DMTGlobal::gRefresh.dirtiedPseudo();
        window->show();
        QApplication::processEvents();
        expectTable("shown again after a change elsewhere");
        // The details window of the first row, left without a pick.
        press(r + 1, at(r + 1, 1, 0.5), Qt::RightButton);
        ASSERT_EQ(window->selectedItem(), 1);
        whenModal([](QWidget* details) {
            QTest::mouseClick(details->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        });
        window->mnuViewDetailsTrace();
        expectTable("the details window");
    }
}

struct TimeBoxCase {
    const char* name;
    const char* box;
    const char* text;
    const char* other;  // text of the other box first, "" to keep it
    bool accepted;
};

// Tmin at least 0 and below Tmax, Tmax above Tmin and at most 100000000; a
// refused text is replaced by the value the window holds.
TEST_F(PseudoWindow, TimeBoxesAreCheckedWhenLeft) {
    const std::vector<TimeBoxCase> cases = {
        {"Tmin equal to Tmax", "txtTmin", "5", "5", false},
        {"Tmax 0 with Tmin 0", "txtTmax", "0", "0", false},
        {"Tmax at its limit", "txtTmax", "100000000", "", true},
        {"negative Tmin", "txtTmin", "-0.5", "", false},
        {"no number", "txtTmax", "abc", "", false},
        {"a good Tmin", "txtTmin", "2.5", "", true},
    };
    for (const TimeBoxCase& c : cases) {
        delete window;
        openWindow();
        prompter.shown.clear();
        const bool isMin = std::string(c.box) == "txtTmin";
        if (*c.other) child<QLineEdit>(isMin ? "txtTmax" : "txtTmin")->setText(c.other);
        typeAndLeave(c.box, c.text);
        EXPECT_EQ(prompter.shown.empty(), c.accepted) << c.name;
        EXPECT_EQ(child<QLineEdit>(c.box)->text().toStdString(), c.accepted ? c.text : (isMin ? "-1" : "9"))
            << c.name;
    }
}

// A stored window the checks would refuse (a negative Tmin from the trigger
// delay) is not the user's to correct: leaving its box unchanged asks nothing.
TEST_F(PseudoWindow, LeavingAStoredValueUnchangedAsksNothing) {
    test->setTmin(1, -1000);
    openWindow();
    EXPECT_EQ(child<QLineEdit>("txtTmin")->text(), "-1");
    typeAndLeave("txtTmin", "-1");
    EXPECT_TRUE(prompter.shown.empty());
    typeAndLeave("txtTmin", "-2");
    EXPECT_FALSE(prompter.shown.empty());
    EXPECT_EQ(child<QLineEdit>("txtTmin")->text(), "-1");
}

TEST_F(PseudoWindow, ApplyStoresTheSettingsCancelRereadsSaveWrites) {
    const std::string original = readFile(pseudoFile());
    openWindow();
    typeAndLeave("txtTmin", "2");
    EXPECT_TRUE(window->isDirtiedVp());
    EXPECT_TRUE(page(1)->isBlank());  // typed, not applied: the page waits
    child<QSlider>("sldScaleA")->setValue(37);
    click("cmdEval");
    EXPECT_EQ(test->getTmin(1), 2000.0f);
    EXPECT_FLOAT_EQ(test->getScaleA(1), 0.37f);
    EXPECT_FALSE(page(1)->isBlank());
    EXPECT_EQ(readFile(pseudoFile()), original);

    click("cmdCancel");
    EXPECT_EQ(child<QLineEdit>("txtTmin")->text(), "-1");
    EXPECT_EQ(test->getTmin(1), -1000.0f);
    EXPECT_EQ(child<QSlider>("sldScaleA")->value(), 100);
    DMTGlobal::gRefresh.isSyncVpElab("probe");
    click("cmdSave");
    EXPECT_EQ(readFile(pseudoFile()), original);
    EXPECT_FALSE(window->isDirtiedVp());
    EXPECT_FALSE(DMTGlobal::gRefresh.isSyncVpElab("probe"));  // the change was told

    // Another filter clears the page without marking a change.
    delete window;
    openWindow();
    child<QListWidget>("lstFilterCode")->setCurrentRow(0);
    EXPECT_TRUE(page(1)->isBlank());
    EXPECT_FALSE(window->isDirtiedVp());
    click("cmdSave");
    EXPECT_NE(readFile(pseudoFile()).find("Filter Code = 6\r\n"), std::string::npos);
}

TEST_F(PseudoWindow, FilterCodesTheListCannotTellApartAreStoredAsItShowsThem) {
    test->setFilterCode(1, 0);
    openWindow();
    EXPECT_EQ(child<QListWidget>("lstFilterCode")->currentRow(), 1);
    click("cmdSave");
    EXPECT_EQ(test->getFilterCode(1), 2);
}

struct SaveQuestionCase {
    const char* name;
    int answer;
    int result;
    bool written;   // the pick reaches the file
    float arrival;  // of the item in memory afterwards (0: the pick)
    bool dirty;
};

// Yes saves, No rereads the file; Cancel keeps the window and its changes
// marked, so the next switch asks again.
TEST_F(PseudoWindow, TheSaveQuestion) {
    const std::vector<SaveQuestionCase> cases = {
        {"yes", Prompt::Yes, 0, true, 0, false},
        {"no", Prompt::No, 1, false, 1200, false},
        {"cancel", Prompt::Cancel, 2, false, 0, true},
    };
    for (const SaveQuestionCase& c : cases) {
        delete window;
        fs::copy_file(testData("site/SITES/SITE_1/VERT_1/VP_PISISM_1.dat"), pseudoFile(),
                      fs::copy_options::overwrite_existing);
        openSite();
        openWindow();
        press(1, at(1, 1, 0.3));
        const float pick = test->collectionCanale(1)->at(0)->tArrival;
        ASSERT_TRUE(window->isDirtiedVp());
        prompter.shown.clear();
        prompter.answers = {c.answer};
        EXPECT_EQ(window->codeSaveChanges(), c.result) << c.name;
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, Strings::getString(5219) + " ?");
        EXPECT_EQ(Prompt::buttonsOf(prompter.shown[0].style), Prompt::YesNoCancel);
        EXPECT_EQ(window->isDirtiedVp(), c.dirty) << c.name;
        EXPECT_EQ(test->collectionCanale(1)->at(0)->tArrival, c.arrival == 0 ? pick : c.arrival) << c.name;
        const bool written =
            readFile(pseudoFile()).find(Global::formatNumber(pick, "0.00")) != std::string::npos;
        EXPECT_EQ(written, c.written) << c.name;
    }
}

TEST_F(PseudoWindow, ChangesThatCannotBeWrittenKeepTheWindow) {
    openWindow();
    press(1, at(1, 1, 0.3));
    fs::remove(pseudoFile());
    fs::create_directory(pseudoFile());  // the write fails
    prompter.answers = {Prompt::Yes};
    EXPECT_EQ(window->codeSaveChanges(), 2);
    EXPECT_TRUE(window->isDirtiedVp());
    EXPECT_GT(prompter.shown.size(), 1u);  // the failed write was reported
}

// The main window asks before it leaves the window: Cancel keeps it, and the
// changes stay marked.
TEST_F(PseudoWindow, TheMainWindowAsksBeforeLeavingIt) {
    frmMain* main = loadMainWindow();
    startup::gPseudoElabWindow.create = [this] { return openWindow(); };
    startup::gPseudoElabWindow.get();
    Global::gActiveView = startup::kViewPseudoElab;
    press(1, at(1, 1, 0.3));
    prompter.answers = {Prompt::Cancel};
    main->toolbarClick(startup::kViewNotes);
    EXPECT_EQ(Global::gActiveView, startup::kViewPseudoElab);
    EXPECT_TRUE(window->isDirtiedVp());
    prompter.answers = {Prompt::No};
    main->toolbarClick(startup::kViewNotes);
    EXPECT_EQ(Global::gActiveView, startup::kViewNotes);
    EXPECT_EQ(test->collectionCanale(1)->at(0)->tArrival, 1200.0f);
    startup::gPseudoElabWindow.clear();
}

// Brought up from the toolbar, the window fills the frame: the tab strip 50
// twips in, the table at its left as wide as the settings (3300 twips at
// least), the settings below it and the page to their right, following the
// main window.
TEST_F(PseudoWindow, LaysItselfOutInTheFrameAndFollowsTheMainWindow) {
    frmMain* main = loadMainWindow();
    main->show();
    madeWhenTheToolbarAsks();
    main->toolbarClick(startup::kViewPseudoElab);
    QApplication::processEvents();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    const auto expectLaidOut = [&] {
        const QRect frame = main->mdiArea()->viewport()->rect();
        ASSERT_EQ(window->size(), frame.size());
        const double W = window->width() * 15.0, H = window->height() * 15.0;
        const auto px = [](double twips) { return static_cast<int>(std::lround(twips / 15)); };
        EXPECT_EQ(child<QWidget>("tbsPseudo")->geometry(), QRect(px(50), px(50), px(W - 350), px(H - 650)));
        auto* grid = child<QWidget>("gridDelay");
        auto* options = child<QWidget>("fraOptions");
        EXPECT_EQ(grid->x(), px(150));
        // As wide as the settings frame under it (which holds its commands
        // whole), 3300 twips at least.
        EXPECT_EQ(grid->width(), std::max(px(3300), options->width()));
        EXPECT_EQ(options->x(), grid->x());
        EXPECT_NEAR(options->y() + options->height(), px(H - 650 - 100), 1);
        EXPECT_NEAR(grid->y() + grid->height(), options->y() - px(100), 1);
        auto* frame1 = child<QWidget>("fraP1");
        EXPECT_NEAR(frame1->x(), grid->x() + grid->width() + px(200), 1);
        EXPECT_NEAR(frame1->x() + frame1->width(), px(W - 350 + 50 - 160), 1);
        const QRect picture = page(1)->geometry();
        EXPECT_GT(picture.width(), frame1->width() / 2);
        EXPECT_LE(picture.y() + picture.height(), frame1->height());
        EXPECT_FALSE(page(1)->isBlank());
        EXPECT_EQ(page(1)->image().size(), picture.size());  // drawn at its size
    };
    expectLaidOut();
    main->resize(1300, 950);
    QApplication::processEvents();
    QApplication::processEvents();
    expectLaidOut();

    // A right press on a row opens the main window's trace menu, whose item
    // shows that row's details.
    auto* menu = main->popupMenu("mnuPseudoTraces");
    press(1, at(1, 1, 0.5), Qt::RightButton);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(window->selectedItem(), 1);
    QString shown;
    whenModal([&](QWidget* w) {
        shown = w->findChild<QLabel*>("lblvalZTrace")->text();
        w->close();
    });
    menu->findChild<QAction*>("mnuPseudoDetails")->trigger();
    EXPECT_EQ(shown, "1.25 [m]");
    startup::gPseudoElabWindow.clear();
}

// At the main window's first size (1024 x 768) the page's rows are too low
// for two label lines: each row's label is one line in the face's own
// proportions, made smaller to fit the label column, never narrower.
TEST_F(PseudoWindow, OneLineRowLabelsAtTheFirstSizeKeepTheFacesProportions) {
    frmMain* main = loadMainWindow();
    main->resize(1024, 768);
    main->show();
    madeWhenTheToolbarAsks();
    // The labels of the last page drawn (its time axis is drawn before its rows).
    std::vector<DrawPictureBox::DrawnShape> labels;
    DrawPictureBox::setDrawListener([&](const DrawPictureBox::DrawnShape& s) {
        if (s.kind != DrawPictureBox::DrawnShape::Kind::Text) return;
        if (s.text == "[ms]") labels.clear();
        if (s.text.rfind("Z = ", 0) == 0) labels.push_back(s);
    });
    main->toolbarClick(startup::kViewPseudoElab);
    QApplication::processEvents();
    DrawPictureBox::setDrawListener({});
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    ASSERT_EQ(labels.size(), 2u);
    const auto l = layout(1);
    ASSERT_LT(l.plotHeight / DMTGlobal::gPseudoTracesScreen, 550) << "the rows hold two lines";

    auto& fonts = DrawPictureBox::FontCache::forThisThread();
    for (const auto& label : labels) {
        SCOPED_TRACE(label.text);
        EXPECT_NE(label.text.find("   T* = "), std::string::npos) << "one line for the depth and the arrival";
        // The label as drawn against the same face at the same size, unstretched.
        const QFont& drawn = fonts.font(label.font);
        QFont natural = drawn;
        natural.setStretch(QFont::Unstretched);
        const QString text = QString::fromStdString(label.text);
        const double width = QFontMetricsF(drawn).horizontalAdvance(text);
        const double naturalWidth = QFontMetricsF(natural).horizontalAdvance(text);
        EXPECT_NEAR(width / naturalWidth, 1.0, 0.02)
            << "drawn " << width << " px wide, the face's own width " << naturalWidth << " px at "
            << drawn.pixelSize() << " px";
        // Inside the label column, and no smaller than it asks: a pixel
        // higher, the widest label would not fit (to a twip).
        EXPECT_LE(width * 15, 0.8 * l.marginLeft);
        DrawPictureBox::CanvasFont higher = label.font;
        ++higher.height;
        const double widest = QFontMetricsF(fonts.font(higher)).horizontalAdvance("Z = 55.555   T* = 55.555");
        EXPECT_GT(std::ceil(widest) * 15, 0.8 * l.marginLeft - 1) << "smaller than the label column asks";
    }
    startup::gPseudoElabWindow.clear();
}

// Twenty items a receiver: both scroll bars from 1 to 6; position 6 draws
// items 6 to 20. A receiver gets its bar whenever its own items need it.
TEST_F(PseudoWindow, ScrollBarsReachEveryItem) {
    for (int16_t c : {1, 2})
        for (int i = 0; i < 18; ++i) test->returnItemFromZ(3.0f + 0.5f * i, c)->strSelectedTraces("2");
    openWindow();
    for (const char* name : {"VScroll1", "VScroll2"}) {
        auto* bar = child<QScrollBar>(name);
        EXPECT_FALSE(bar->isHidden()) << name;
        EXPECT_EQ(bar->minimum(), 1);
        EXPECT_EQ(bar->maximum(), 6);
    }
    child<QScrollBar>("VScroll1")->setValue(6);
    std::vector<int16_t> items;
    for (int16_t i = 6; i <= 20; ++i) items.push_back(i);
    EXPECT_EQ(window->rowItems(1), items);
    press(1, at(1, 1, 0.5));
    EXPECT_EQ(window->selectedItem(), 6);

    delete window;
    test->collectionCanale(1)->resize(2);
    openWindow();
    EXPECT_TRUE(child<QScrollBar>("VScroll1")->isHidden());
    EXPECT_FALSE(child<QScrollBar>("VScroll2")->isHidden());
    child<QTabWidget>("tbsPseudo")->setCurrentIndex(1);
    child<QScrollBar>("VScroll2")->setValue(6);
    EXPECT_EQ(window->rowItems(2), items);
}

// Blows filed while the window exists (the acquisition shares the test) are
// reached once the window comes back after the change was told.
TEST_F(PseudoWindow, ItemsFiledMeanwhileAreReachedWhenTheWindowComesBack) {
    openWindow();
    EXPECT_TRUE(child<QScrollBar>("VScroll1")->isHidden());
    for (int i = 0; i < 18; ++i) test->returnItemFromZ(3.0f + 0.5f * i, 1)->strSelectedTraces("2");
    QApplication::processEvents();
    window->hide();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->rowItems(1).size(), 15u);  // up to date without being told: redrawn only
    EXPECT_TRUE(child<QScrollBar>("VScroll1")->isHidden());
    DMTGlobal::gRefresh.dirtiedPseudo();
    QApplication::processEvents();
    window->hide();
    window->show();
    QApplication::processEvents();
    auto* bar = child<QScrollBar>("VScroll1");
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->maximum(), 6);
}

TEST_F(PseudoWindow, AReceiverWithoutItemsHasNothingToSet) {
    test->collectionCanale(2)->clear();
    openWindow();
    child<QTabWidget>("tbsPseudo")->setCurrentIndex(1);
    for (const char* name : {"txtTmin", "txtTmax", "txtFCut"}) {
        EXPECT_TRUE(child<QLineEdit>(name)->text().isEmpty()) << name;
        EXPECT_FALSE(child<QLineEdit>(name)->isEnabled()) << name;
    }
    for (const char* name : {"cmdEval", "cmdSave", "cmdCancel"})
        EXPECT_FALSE(child<QWidget>(name)->isEnabled());
    EXPECT_EQ(child<QListWidget>("lstFilterCode")->currentRow(), -1);
    EXPECT_TRUE(page(2)->isBlank());
    EXPECT_TRUE(gridRows().empty());
    EXPECT_TRUE(child<QScrollBar>("VScroll2")->isHidden());

    child<QTabWidget>("tbsPseudo")->setCurrentIndex(0);
    EXPECT_EQ(child<QLineEdit>("txtTmax")->text(), "9");
    EXPECT_TRUE(child<QWidget>("cmdSave")->isEnabled());
    EXPECT_EQ(gridRows().size(), 1u);
}

// The details command opens the trace details window for the item last
// pressed; its Save reaches the item as one more unsaved change of this
// window: the file is not written, and Cancel takes the pick back.
TEST_F(PseudoWindow, TheDetailsWindowPicksForThePressedItem) {
    test->setFilterCode(1, 6);
    openWindow();
    DMTGlobal::gChosenSeismogramView.processed = true;
    window->mnuViewDetailsTrace();  // nothing pressed yet: nothing opens
    EXPECT_FALSE(DMTGlobal::gChosenSeismogramView.processed);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    press(1, at(1, 2, 0.5), Qt::RightButton);  // selects without picking
    ASSERT_EQ(window->selectedItem(), 2);
    EXPECT_EQ(test->collectionCanale(1)->at(1)->tArrival, 1900.0f);
    const std::string stored = readFile(pseudoFile());
    float picked = 0;
    whenModal([&](QWidget* w) {
        ASSERT_EQ(w->objectName(), "frmTraceDetails");
        EXPECT_NEAR(w->width(), window->width() * 0.95, 1);
        auto* picture = w->findChild<TracePicture*>("picTrace");
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(picture->width() / 2, picture->height() / 2));
        picked = static_cast<frmTraceDetails*>(w)->arrival();
        QTest::mouseClick(w->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    });
    window->mnuViewDetailsTrace();
    ASSERT_GT(picked, 2000.0f);
    EXPECT_EQ(test->collectionCanale(1)->at(1)->tArrival, picked);
    EXPECT_EQ(gridRows(), expectedRows(1));
    EXPECT_EQ(readFile(pseudoFile()), stored);
    EXPECT_TRUE(window->isDirtiedVp());

    click("cmdCancel");
    EXPECT_EQ(test->collectionCanale(1)->at(1)->tArrival, 1900.0f);
    EXPECT_EQ(gridRows(), expectedRows(1));
}

// Picks made on the page before the details window was opened stay unsaved
// with the one made in it: Yes to the save question writes them all, No
// takes them all back and leaves the file as it was.
TEST_F(PseudoWindow, PicksMadeBeforeTheDetailsWindowAreWrittenOnlyWhenAsked) {
    for (const int answer : {Prompt::No, Prompt::Yes}) {
        delete window;
        fs::copy_file(testData("site/SITES/SITE_1/VERT_1/VP_PISISM_1.dat"), pseudoFile(),
                      fs::copy_options::overwrite_existing);
        openSite();
        openWindow();
        const std::string stored = readFile(pseudoFile());
        press(1, at(1, 1, 0.3));
        const float pagePick = test->collectionCanale(1)->at(0)->tArrival;
        ASSERT_NE(pagePick, 1200.0f);
        press(1, at(1, 2, 0.5), Qt::RightButton);
        float detailsPick = 0;
        whenModal([&](QWidget* w) {
            auto* picture = w->findChild<TracePicture*>("picTrace");
            QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(picture->width() / 2, picture->height() / 2));
            detailsPick = static_cast<frmTraceDetails*>(w)->arrival();
            QTest::mouseClick(w->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        });
        window->mnuViewDetailsTrace();
        ASSERT_GT(detailsPick, 2000.0f);
        EXPECT_EQ(readFile(pseudoFile()), stored) << answer;

        prompter.answers = {answer};
        EXPECT_EQ(window->codeSaveChanges(), answer == Prompt::Yes ? 0 : 1);
        EXPECT_FALSE(window->isDirtiedVp());
        cls_VPseudo reread;
        reread.strFileSism = pseudoFile();
        ASSERT_TRUE(reread.loadData());
        const float first = reread.collectionCanale(1)->at(0)->tArrival;
        const float second = reread.collectionCanale(1)->at(1)->tArrival;
        if (answer == Prompt::Yes) {
            EXPECT_NEAR(first, pagePick, 0.01);
            EXPECT_NEAR(second, detailsPick, 0.01);
        } else {
            EXPECT_EQ(readFile(pseudoFile()), stored);
            EXPECT_EQ(test->collectionCanale(1)->at(0)->tArrival, 1200.0f);
            EXPECT_EQ(test->collectionCanale(1)->at(1)->tArrival, 1900.0f);
        }
    }
}
