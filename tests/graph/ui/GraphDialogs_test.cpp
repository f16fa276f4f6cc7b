// The graph dialogs opened from the results graph window: what each OK does
// to the page and to the drawn picture, what each refuses, and that Cancel
// leaves the page as it was.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include "GraphUiTest.h"
#include "base/NumberText.h"
#include "graph/DrawManager.h"
#include "graph/FakeVertical.h"
#include "graph/ui/frmGraphData.h"
#include "graph/ui/frmSelectVerticals.h"
#include "graph/ui/frmZInterval.h"
#include "graph/ui/frmZShift.h"

// Drives the graph dialogs through the window's own buttons, or builds a dialog straight on a page
// model, and checks what reaches the page. withDialog takes the button's name and a lambda that
// works inside the open dialog; checks on the stored options, verticals and boxes follow once it
// has closed. Several tests take a fingerprint of the page first and compare it after a cancel or
// a refusal. Drawn output is checked with a PageRecorder that is alive while pictureCopy draws.
// The static helpers find rows, build long pages in memory and test scrolling.
class GraphDialogs : public GraphUiTest {
protected:
    // The window on vertical 1 with the verticals of DMT data superimposed.
    frmGrafici* superimposedPage() {
        openSite(1);
        frmGrafici* w = bringUp();
        withDialog(w, "cmdGraphType", [](QWidget* d) {
            press(d, "chkSuperImposed");
            click(d, "cmdOk");
        });
        EXPECT_TRUE(w->page().options->isSuperimposed());
        return w;
    }
    static QCheckBox* row(QWidget* d, int i) {
        // Rows are numbered from 0, so vertical 1 is Check_0. The temporary byte array lives until
        // the full expression ends, which keeps the pointer valid during the lookup.
        return child<QCheckBox>(d, QString("Check_%1").arg(i).toUtf8().constData());
    }
    static std::vector<bool> ticks(QWidget* d, int n) {
        std::vector<bool> t;
        for (int i = 0; i < n; ++i) t.push_back(row(d, i)->isChecked());
        return t;
    }
    // A page of n verticals held in memory, the first one drawn.
    static std::shared_ptr<ResultsPageModel> pageOf(int n) {
        VerticalList all;
        for (int i = 1; i <= n; ++i) all.push_back(fakeVertical("V" + std::to_string(i)));
        auto m = std::make_shared<ResultsPageModel>();
        m->data = std::make_shared<cls_DataGraph>();
        m->data->loadResults(all, 1);
        m->options = std::make_shared<cls_ResultsGraphOptions>();
        // A composite page with code 0, set by hand because no window chooses a graph for this
        // model.
        m->options->setGraphTypeCode("C", 0);
        return m;
    }
    // The last row of a long list scrolled as far as it goes lies whole in the viewport.
    static void lastRowReachable(QWidget* d, const char* lastRow) {
        auto* viewport = child<QScrollArea>(d, "frmCC");
        auto* bar = child<QScrollBar>(d, "VScroll1");
        // A maximum of 0 would mean that the list fits without scrolling, and the check below
        // would then prove nothing about the last row.
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
        QWidget* last = child<QWidget>(d, lastRow);
        // The row's position is relative to its parent, so it is mapped into viewport coordinates,
        // which already include the scrolling, before the two rectangles are compared.
        const QRect shownRect(last->mapTo(viewport->viewport(), QPoint(0, 0)), last->size());
        EXPECT_TRUE(viewport->viewport()->rect().contains(shownRect)) << lastRow;
    }
};

TEST_F(GraphDialogs, CancelOrEscLeavesThePageAsItWas) {
    frmGrafici* w = superimposedPage();
    const std::string before = fingerprint(w->page());
    // Kept beside the fingerprint to compare the box list itself: a cancelled dialog must leave
    // the same list in the page, not put a rebuilt equal one in its place.
    const auto boxes = w->page().boxes;
    struct Case {
        const char* button;
        std::function<void(QWidget*)> change;
    };
    // Each case makes changes that OK would store, so an unchanged page shows that the dialog held
    // them back until then.
    const Case cases[] = {
        {"cmdGraphType", [](QWidget* d) { child<QListWidget>(d, "lstProfile")->setCurrentRow(2); }},
        {"cmdOptions",
         [](QWidget* d) {
             press(d, "optIsolated");
             press(d, "optZAbs");
             press(d, "chkGridZ");
         }},
        {"cmdSelectVertical",
         [](QWidget* d) {
             press(d, "Check_0");
             press(d, "Check_2");
         }},
        {"cmdEditLabels", [](QWidget* d) { click(d, "cmdClear"); }},
        {"cmdSetOffsets",
         [](QWidget* d) {
             // Mixes typing with the reset button, since resetting the rows must not write to the
             // page either.
             type(d, "Text_0", "2");
             click(d, "cmdResetAll");
             type(d, "Text_1", "-1");
         }},
        {"cmdZWindow",
         [](QWidget* d) {
             press(d, "optAssign");
             type(d, "txtZTop", "1");
         }},
    };
    // All twelve runs, six dialogs closed in two ways, share one window and one starting
    // fingerprint. A change that leaked from one run would also show in the runs after it.
    for (bool esc : {false, true}) {
        for (const Case& c : cases) {
            withDialog(w, c.button, [&](QWidget* d) {
                c.change(d);
                if (esc)
                    QTest::keyClick(d, Qt::Key_Escape);
                else
                    click(d, "cmdCancel");
                EXPECT_FALSE(d->isVisible()) << c.button;
            });
            EXPECT_EQ(fingerprint(w->page()), before) << c.button << (esc ? " Esc" : " Cancel");
            EXPECT_EQ(w->page().boxes, boxes) << c.button;
        }
    }
}

TEST_F(GraphDialogs, GraphTypeListsAndTheSuperimposedCheck) {
    openSite(1);
    frmGrafici* w = bringUp();
    const std::string before = fingerprint(w->page());
    withDialog(w, "cmdGraphType", [](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), ui::caption(1300));
        auto* multiple = child<QListWidget>(d, "lstMultiple");
        EXPECT_EQ(multiple->count(), 13);
        // The page opened on the second composite graph. This row is chosen again at the end to
        // return to the starting state.
        EXPECT_EQ(multiple->currentRow(), 1);
        EXPECT_EQ(child<QListWidget>(d, "lstSingle")->item(0)->text(), "M ");
        EXPECT_EQ(child<QListWidget>(d, "lstProfile")->item(12)->text(), "Sigma' H");
        auto* check = child<QCheckBox>(d, "chkSuperImposed");
        // Ticked first, so that choosing a profile graph can be seen to clear the tick as well as
        // disable the box.
        press(d, "chkSuperImposed");
        child<QListWidget>(d, "lstProfile")->setCurrentRow(4);
        EXPECT_FALSE(check->isChecked());
        EXPECT_FALSE(check->isEnabled());
        // The three lists act as one choice: selecting a row in one clears the selection in the
        // others.
        EXPECT_TRUE(multiple->selectedItems().isEmpty());
        child<QListWidget>(d, "lstSingle")->setCurrentRow(4);
        // A single-parameter graph allows superimposing again, but the tick lost to the profile
        // graph does not come back.
        EXPECT_TRUE(check->isEnabled());
        EXPECT_FALSE(check->isChecked());
        EXPECT_TRUE(child<QListWidget>(d, "lstProfile")->selectedItems().isEmpty());
        // Back to the page's own graph: OK changes nothing.
        multiple->setCurrentRow(1);
        click(d, "cmdOk");
    });
    EXPECT_EQ(fingerprint(w->page()), before);
}

TEST_F(GraphDialogs, AGraphWithoutVerticalToDrawIsRefusedAndThePageKept) {
    openSite(2);  // DMT alone
    frmGrafici* w = bringUp();
    const std::string before = fingerprint(w->page());
    withDialog(w, "cmdGraphType", [&](QWidget* d) {
        // Vertical 2 has no Vp values, so this graph would leave the page with nothing to draw.
        child<QListWidget>(d, "lstSingle")->setCurrentRow(15);  // Vp
        click(d, "cmdOk");
        // A refusal keeps the dialog open with one message, so the user can choose another graph
        // without starting over.
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, Strings::getString(1306) + "\r\n\r\n" + Strings::getString(1308));
        EXPECT_EQ(prompter.shown[0].title, Strings::getString(101));
        // The page is as it was, and another OK tries again from it.
        EXPECT_EQ(fingerprint(w->page()), before);
        child<QListWidget>(d, "lstSingle")->setCurrentRow(3);  // Ed
        click(d, "cmdOk");
        EXPECT_FALSE(d->isVisible());
    });
    // Row 3 of the single list becomes type S with code 3, and the first panel is rebuilt as ED.
    EXPECT_EQ(w->page().options->graphType(), "S");
    EXPECT_EQ(w->page().options->graphCode(), 3);
    EXPECT_EQ(w->page().boxes->front()->boxName(), "ED");
}

TEST_F(GraphDialogs, OnAPageOfOneVerticalTheChoiceActsAsOptionButtons) {
    openSite(1);
    frmGrafici* w = bringUp();
    withDialog(w, "cmdSelectVertical", [](QWidget* d) {
        EXPECT_EQ(row(d, 2)->text(), "   Survey point");
        EXPECT_EQ(ticks(d, 4), (std::vector<bool>{true, false, false, false}));
        // Pressing another row moves the tick to it. Pressing the ticked row again must not clear
        // it, or the page would have no vertical.
        press(d, "Check_1");
        EXPECT_EQ(ticks(d, 4), (std::vector<bool>{false, true, false, false}));
        press(d, "Check_1");
        EXPECT_EQ(ticks(d, 4), (std::vector<bool>{false, true, false, false}));
        click(d, "cmdOk");
    });
    const auto& page = w->page();
    ASSERT_EQ(page.data->colDraw.size(), 1u);
    EXPECT_EQ(page.data->colDraw.front()->strVertName, "DMT 2");
    EXPECT_EQ(page.options->intTestsPerPage(), 1);
    // The choice also has to refresh the header label, otherwise the page would show the old name
    // over the new curves.
    EXPECT_EQ(page.options->strString6, "DMT 2");
    // The recorder listens only while it exists, so it is created before the picture is drawn.
    PageRecorder rec;
    w->pictureCopy();
    EXPECT_EQ(rec.texts("DMT 2").size(), 1u);
    EXPECT_TRUE(rec.texts("SDMT 1").empty());
}

TEST_F(GraphDialogs, OnAPageOfSeveralVerticalsOneAtLeastStaysTicked) {
    frmGrafici* w = superimposedPage();
    withDialog(w, "cmdSelectVertical", [](QWidget* d) {
        EXPECT_EQ(ticks(d, 4), (std::vector<bool>{true, true, false, false}));
        press(d, "Check_0");
        // Row 0 is already cleared, so this press would leave nothing ticked and the row has to
        // stay as it is.
        press(d, "Check_1");  // the last one ticked
        EXPECT_EQ(ticks(d, 4), (std::vector<bool>{false, true, false, false}));
        press(d, "Check_2");
        press(d, "Check_3");
        click(d, "cmdOk");
    });
    const auto& page = w->page();
    // Vertical indexes count from 1 while rows count from 0: the ticked rows 1, 2 and 3 give 2, 3
    // and 4.
    EXPECT_EQ(page.data->getVertIndexes(), (std::vector<int16_t>{2, 3, 4}));
    EXPECT_EQ(page.options->intTestsPerPage(), 3);
    // The legend is rebuilt with the choice, one entry for each vertical drawn.
    EXPECT_EQ(page.options->colLegend->size(), 3u);
}

TEST_F(GraphDialogs, TheVerticalChoiceNeedsOneVerticalAndReachesTheLastOfALongList) {
    auto none = pageOf(60);
    // Starts from a page with no vertical drawn, a state that pressing rows cannot reach because
    // the last tick stays.
    none->data->setAllVertsNotDraw();
    none->data->selectCollection();
    const std::string before = fingerprint(*none);
    frmSelectVerticals d(none);
    // show returns at once, where exec would block until the dialog closes, so the test can work
    // on the dialog from here.
    d.show();
    settle();
    click(&d, "cmdOk");
    EXPECT_TRUE(d.isVisible());
    // The flag turns true only after an accepted OK, which is how a caller can tell acceptance
    // from refusal or cancel.
    EXPECT_FALSE(d.blnButtonCancelOk);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(2303));
    EXPECT_EQ(fingerprint(*none), before);
    lastRowReachable(&d, "Check_59");

    // 20 verticals ticked: 12 a page.
    for (int i = 0; i < 20; ++i) row(&d, i)->setChecked(true);
    click(&d, "cmdOk");
    EXPECT_TRUE(d.blnButtonCancelOk);
    EXPECT_EQ(none->data->colDraw.size(), 20u);
    // The number per page follows the number drawn, as with 1 and 3 verticals above, but stops at
    // 12: 20 verticals do not fit on one page.
    EXPECT_EQ(none->options->intTestsPerPage(), 12);
}

TEST_F(GraphDialogs, ZShiftsAreStoredOnlyWhenEveryRowIsANumber) {
    openSite(1);
    frmGrafici* w = bringUp();
    const std::string before = fingerprint(w->page());
    withDialog(w, "cmdSetOffsets", [&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), ui::caption(3202));
        EXPECT_EQ(child<QLabel>(d, "Label_3")->text(), "Vs bad");
        EXPECT_EQ(child<QLineEdit>(d, "Text_2")->text(), "0.00");
        // Two good rows come before two bad ones, so storing row by row would leave the first two
        // shifts in the page when OK is refused.
        type(d, "Text_0", "-2.5");
        type(d, "Text_1", "1");
        type(d, "Text_2", "abc");
        type(d, "Text_3", "100000000");
        click(d, "cmdOk");
        EXPECT_TRUE(d->isVisible());
        // Every bad row gets its own message, one for the text that is no number and one for the
        // value that is too large, instead of stopping at the first.
        ASSERT_EQ(prompter.shown.size(), 2u);
        EXPECT_EQ(prompter.shown[0].text,
                  Strings::getString(3201) + " Survey point " + Strings::getString(96));
        EXPECT_NE(prompter.shown[1].text.find(Strings::getString(99)), std::string::npos);
        // The refused rows fall back to the stored shift, 0.00.
        EXPECT_EQ(child<QLineEdit>(d, "Text_2")->text(), "0.00");
        EXPECT_EQ(child<QLineEdit>(d, "Text_3")->text(), "0.00");
        // Nothing was stored, not even the rows that were numbers.
        EXPECT_EQ(fingerprint(w->page()), before);
        // Rows 0 and 1 are not typed again: they kept -2.5 and 1 through the refusal, and this OK
        // stores them. Row 3 stays at its restored 0.
        type(d, "Text_2", "0.5");
        click(d, "cmdOk");
        EXPECT_FALSE(d->isVisible());
    });
    const auto& all = w->page().data->allVerticals();
    EXPECT_FLOAT_EQ(all[0]->sngZShift, -2.5f);
    EXPECT_FLOAT_EQ(all[1]->sngZShift, 1);
    EXPECT_FLOAT_EQ(all[2]->sngZShift, 0.5f);
    EXPECT_FLOAT_EQ(all[3]->sngZShift, 0);
    // Vertical 1's curves are drawn 2.5 m up.
    for (const auto& box : *w->page().boxes)
        for (const auto& line : *box->colBoxLines) EXPECT_FLOAT_EQ(line->sngLineZShift, -2.5f);

    withDialog(w, "cmdSetOffsets", [](QWidget* d) {
        EXPECT_EQ(child<QLineEdit>(d, "Text_0")->text(), "-2.50");
        // Reset fills the rows only; the OK after it is what stores the zeros.
        click(d, "cmdResetAll");
        click(d, "cmdOk");
    });
    for (const auto& FO : w->page().data->allVerticals()) EXPECT_EQ(FO->sngZShift, 0);
}

TEST_F(GraphDialogs, ZShiftRowsReachTheLastOfALongList) {
    frmZShift d(pageOf(60));
    d.show();
    settle();
    lastRowReachable(&d, "Text_59");
}

TEST_F(GraphDialogs, HeaderLabelsOfSeveralVerticals) {
    frmGrafici* w = superimposedPage();
    EXPECT_TRUE(child<QPushButton>(w, "cmdEditLabels")->isEnabled());
    withDialog(w, "cmdEditLabels", [](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), ui::caption(707));
        EXPECT_EQ(child<QLabel>(d, "lblStr4")->text(), ui::caption(704));
        EXPECT_EQ(child<QLabel>(d, "lblExplanation1")->text(),
                  ui::qtext(Strings::getStringRange("705-706", 2)));
        // The firms differ, the site is common to both verticals.
        EXPECT_EQ(child<QLineEdit>(d, "txtStr1")->text(), "");
        EXPECT_EQ(child<QLineEdit>(d, "txtStr4")->text(), "North quay");
        // The ampersand must come through to the stored label and the drawn text unchanged, not be
        // taken for a shortcut mark.
        type(d, "txtStr1", "Survey & Co");
        click(d, "cmdOk");
    });
    EXPECT_EQ(w->page().options->strString1, "Survey & Co");
    EXPECT_EQ(w->page().options->strString4, "North quay");
    {
        // The block ends the recorder's life here, so drawing caused by the next dialog is not
        // recorded.
        PageRecorder rec;
        w->pictureCopy();
        EXPECT_EQ(rec.texts("Survey & Co").size(), 1u);
    }
    withDialog(w, "cmdEditLabels", [](QWidget* d) {
        click(d, "cmdClear");
        click(d, "cmdOk");
    });
    const auto& o = *w->page().options;
    for (const std::string* s : {&o.strString1, &o.strString2, &o.strString3, &o.strString4})
        EXPECT_EQ(*s, "");
}

TEST_F(GraphDialogs, CurveStylesAndZFrameOfTheOptions) {
    frmGrafici* w = superimposedPage();
    withDialog(w, "cmdOptions", [](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), ui::caption(906));
        EXPECT_TRUE(child<QRadioButton>(d, "optZDepth")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(d, "optLines")->isChecked());
        EXPECT_FALSE(child<QPushButton>(d, "cmdSelectPersonalize")->isEnabled());
        press(d, "optIsolated");
        click(d, "cmdOk");
    });
    const auto& page = w->page();
    EXPECT_EQ(page.options->intStyleCod, 2);
    // The style goes to all verticals of the site, not just the two drawn, so one added to the
    // page later looks the same.
    for (const auto& FO : page.data->allVerticals()) {
        EXPECT_EQ(FO->intLineStyle, 2);
        EXPECT_FLOAT_EQ(FO->sngDimWidth, 1.3f);
    }
    {
        PageRecorder rec;
        w->pictureCopy();
        // Isolated values are drawn as points, so a page that still had lines alone would record
        // none.
        EXPECT_FALSE(rec.points().empty());
    }

    // The personal style: vertical 2 in a colour of the user's.
    const auto savedChooser = frmGraphData::chooseColor;
    // Stands in for the modal colour dialog, which would otherwise wait for a user. The hook is
    // shared by the whole class, so it is saved first and put back after use.
    frmGraphData::chooseColor = [](const QColor&, QWidget*) {
        return std::optional<QColor>(QColor(10, 20, 30));
    };
    withDialog(w, "cmdOptions", [](QWidget* d) {
        press(d, "optPersonalize");
        EXPECT_TRUE(child<QPushButton>(d, "cmdSelectPersonalize")->isEnabled());
        bool styled = false;
        // The handler has to be registered before the click that opens the styles dialog, because
        // that click does not return until the nested dialog has closed.
        whenModal([&](QWidget* styles) {
            styled = styles->objectName() == "frmGraphData";
            child<QListWidget>(styles, "lstFilename")->setCurrentRow(1);
            click(styles, "cmdChange");
            click(styles, "cmdClose");
        });
        click(d, "cmdSelectPersonalize");
        EXPECT_TRUE(styled);
        press(d, "optZAbs");
        click(d, "cmdOk");
    });
    frmGraphData::chooseColor = savedChooser;
    // Colours are stored with red in the low byte: 10 + 20 * 256 + 30 * 65536 = 1971210.
    const int32_t colour = 10 | (20 << 8) | (30 << 16);
    EXPECT_EQ(page.options->intStyleCod, 3);
    EXPECT_FALSE(page.options->isZDepth());
    EXPECT_EQ(page.data->allVerticals()[1]->lngColor, colour);
    // The second vertical's curves take its colour; no shifts on an elevation page.
    EXPECT_EQ((*page.boxes)[1]->colBoxLines->at(1)->lngColor, colour);
    EXPECT_FALSE(child<QPushButton>(w, "cmdSetOffsets")->isEnabled());
}

TEST_F(GraphDialogs, CurveStyleOfEachVertical) {
    openSite(1);
    auto page = automaticPage();
    frmGraphData d(page);
    d.show();
    settle();
    auto* list = child<QListWidget>(&d, "lstFilename");
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(child<QGroupBox>(&d, "fraVertOptions")->title(), "SDMT 1");
    EXPECT_EQ(child<QComboBox>(&d, "cmbLineStyle")->count(), 3);
    const auto& first = page->data->allVerticals()[0];
    struct Case {
        const char* text;
        int16_t entry;  // of the refusal; 0: accepted
    };
    // The width must lie strictly between 0 and 100: the two limits get entries 98 and 99, text
    // that is no number gets 96, and 0.1 and 99.9 are accepted.
    for (const Case& c : {Case{"0", 98}, Case{"100", 99}, Case{"abc", 96}, Case{"0.1", 0}, Case{"99.9", 0}}) {
        // Cleared for each case, so the count below belongs to this entry alone.
        prompter.shown.clear();
        const float widthBefore = first->sngDimWidth;
        enter(&d, "txtLineWidth", c.text);
        if (c.entry) {
            ASSERT_EQ(prompter.shown.size(), 1u) << c.text;
            EXPECT_NE(prompter.shown[0].text.find(Strings::getString(c.entry)), std::string::npos);
            EXPECT_NE(prompter.shown[0].text.find(ui::caption(1006).toStdString()), std::string::npos);
            // A refused entry leaves the vertical as it was and puts the stored width back in the
            // box. An accepted one is stored as soon as the field is left, with no OK.
            EXPECT_FLOAT_EQ(first->sngDimWidth, widthBefore);
            EXPECT_EQ(child<QLineEdit>(&d, "txtLineWidth")->text().toStdString(),
                      Global::formatNumber(widthBefore));
        } else {
            EXPECT_TRUE(prompter.shown.empty()) << c.text;
            EXPECT_FLOAT_EQ(first->sngDimWidth, Global::parseNumber(c.text));
        }
    }
    enter(&d, "txtLineWidth", "1.24");
    EXPECT_FLOAT_EQ(first->sngDimWidth, 1.24f);
    child<QComboBox>(&d, "cmbLineStyle")->setCurrentIndex(1);
    EXPECT_EQ(first->intLineStyle, 1);
    // Moving to another row and back refills the box from the stored value. The width keeps its
    // full 1.24 while the box shows one decimal, 1.2.
    list->setCurrentRow(1);
    list->setCurrentRow(0);
    EXPECT_EQ(child<QLineEdit>(&d, "txtLineWidth")->text(), "1.2");

    // A cancelled colour dialog changes nothing.
    const auto savedChooser = frmGraphData::chooseColor;
    // An empty optional is what the chooser returns when the user cancels.
    frmGraphData::chooseColor = [](const QColor&, QWidget*) { return std::optional<QColor>(); };
    const int32_t colour = first->lngColor;
    click(&d, "cmdChange");
    EXPECT_EQ(first->lngColor, colour);
    frmGraphData::chooseColor = savedChooser;
}

TEST_F(GraphDialogs, AWindowToTheEndMustStartAboveTheBottomOfTheData) {
    openSite(1);
    frmGrafici* w = bringUp();
    withDialog(w, "cmdZWindow", [](QWidget* d) {
        press(d, "optAssign");
        // Unticks the box for a window to the end, so that a bottom of the user's own can be
        // typed.
        press(d, "chkZbotFinal");
        type(d, "txtZBottom", "30");
        type(d, "txtZTop", "1");
        click(d, "cmdOk");
    });
    ASSERT_EQ(w->page().options->strFullProfile, "ASSIGN");
    const std::string before = fingerprint(w->page());
    float dataBottom;
    {
        // zBottomOfVerticals takes no page, so the window's page is made the current one for the
        // call. A copy is used to keep the real page untouched, and the block ends that state at
        // once.
        ResultsPageModel copy = w->page().copy();
        CurrentPage page(copy);
        dataBottom = DrawManager::zBottomOfVerticals();
    }
    withDialog(w, "cmdZWindow", [&](QWidget* d) {
        // Opened with both ends of the window.
        EXPECT_EQ(child<QLineEdit>(d, "txtZTop")->text(), "1.00");
        EXPECT_EQ(child<QLineEdit>(d, "txtZBottom")->text(), "30.00");
        press(d, "chkZbotFinal");
        EXPECT_TRUE(child<QLineEdit>(d, "txtZBottom")->text().isEmpty());
        // Below the data, yet above the stored bottom the box is checked against.
        type(d, "txtZTop", "10");
        click(d, "cmdOk");
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text,
                  Strings::getStringReplaced(3107, Global::formatNumber(dataBottom, "0.00")));
        EXPECT_EQ(fingerprint(w->page()), before);
        type(d, "txtZTop", "2");
        click(d, "cmdOk");
        EXPECT_FALSE(d->isVisible());
    });
    const auto& o = *w->page().options;
    // HALF marks a window that runs to the end: the bottom is taken from the data and replaces the
    // earlier 30.
    EXPECT_EQ(o.strFullProfile, "HALF");
    EXPECT_FLOAT_EQ(o.sngZTop, 2);
    EXPECT_FLOAT_EQ(o.sngZBottom, dataBottom);
}

TEST_F(GraphDialogs, ZWindowBoxesAsThePageShowsZ) {
    openSite(1);
    auto page = automaticPage();
    // OK puts new options in the page.
    auto o = page->options;
    // An elevation page stores z with the sign reversed: the stored -12.5 shows as 12.50, and a
    // typed 10 is stored as -10.
    o->isZDepth(false);
    o->strFullProfile = "HALF";
    o->sngZTop = -12.5f;
    {
        frmZInterval d(page);
        // Registered before exec, which blocks until the dialog closes and would leave no chance
        // to act on it.
        whenModal([&](QWidget* dialog) {
            // Elevations are shown with their sign changed back.
            EXPECT_EQ(child<QLineEdit>(dialog, "txtZTop")->text(), "12.50");
            EXPECT_TRUE(child<QCheckBox>(dialog, "chkZbotFinal")->isChecked());
            EXPECT_FALSE(child<QLineEdit>(dialog, "txtZBottom")->isEnabled());
            type(dialog, "txtZTop", "10");
            click(dialog, "cmdOk");
        });
        d.exec();
        EXPECT_TRUE(d.blnButtonCancelOk);
    }
    // Fetched again because o still points to the options from before OK, where the old top
    // remains.
    o = page->options;
    EXPECT_FLOAT_EQ(o->sngZTop, -10);
    EXPECT_EQ(o->strFullProfile, "HALF");

    // Depth page: the bottom must lie below the top, and leaving it empty is no number.
    o->isZDepth(true);
    o->strFullProfile = "ASSIGN";
    o->sngZTop = 1;
    o->sngZBottom = 4;
    frmZInterval d(page);
    d.show();
    settle();
    EXPECT_TRUE(child<QLineEdit>(&d, "txtZBottom")->isEnabled());
    struct Case {
        const char* box;
        const char* text;
        int16_t entry;
        const char* restored;
    };
    // Equal limits are refused: a bottom of 1 is not below the top of 1, and a top of 4 is not
    // above the bottom of 4. Each refusal restores the old text, so the next case starts again
    // from 1 to 4. A negative top is accepted and stays as typed.
    for (const Case& c : {Case{"txtZBottom", "1", 98, "4.00"}, Case{"txtZBottom", "", 96, "4.00"},
                          Case{"txtZTop", "4", 99, "1.00"}, Case{"txtZTop", "-5", 0, "-5"}}) {
        prompter.shown.clear();
        enter(&d, c.box, c.text);
        if (c.entry) {
            ASSERT_EQ(prompter.shown.size(), 1u) << c.box << ' ' << c.text;
            EXPECT_NE(prompter.shown[0].text.find(Strings::getString(c.entry)), std::string::npos);
        } else {
            EXPECT_TRUE(prompter.shown.empty());
        }
        EXPECT_EQ(child<QLineEdit>(&d, c.box)->text(), c.restored) << c.box << ' ' << c.text;
    }
    click(&d, "cmdOk");
    EXPECT_FLOAT_EQ(page->options->sngZTop, -5);
    EXPECT_FLOAT_EQ(page->options->sngZBottom, 4);
}

TEST_F(GraphDialogs, ASuperimposedPageHasNoWindowToTheEnd) {
    frmGrafici* w = superimposedPage();
    const float bottom = w->page().options->sngZBottom;
    withDialog(w, "cmdZWindow", [&](QWidget* d) {
        press(d, "optAssign");
        auto* toEnd = child<QCheckBox>(d, "chkZbotFinal");
        EXPECT_FALSE(toEnd->isChecked());
        // Superimposed verticals can end at different depths, so the choice is disabled and the
        // bottom box shows the page's present bottom instead.
        EXPECT_FALSE(toEnd->isEnabled());
        EXPECT_EQ(child<QLineEdit>(d, "txtZBottom")->text().toStdString(),
                  Global::formatNumber(bottom, "0.00"));
        click(d, "cmdOk");
    });
    // The bottom offered by the dialog passes its own check, so OK without typing stores an
    // assigned window.
    EXPECT_EQ(w->page().options->strFullProfile, "ASSIGN");
}
