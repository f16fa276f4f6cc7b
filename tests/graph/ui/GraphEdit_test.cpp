// The graph editor of the report: the graph shown as received, the steps in
// which it differs from the results graph window, and the page handed in
// changed by OK alone.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "GraphUiTest.h"
#include "base/NumberText.h"
#include "graph/ui/frmGraphEdit.h"

class GraphEdit : public GraphUiTest {
protected:
    // A graph of vertical 1 as the composer keeps it, with a Z window of the
    // user's from 1 to 3 m.
    std::shared_ptr<ResultsPageModel> storedGraph() {
        openSite(1);
        auto page = automaticPage();
        CurrentPage current(*page);
        float refused = 0;
        EXPECT_TRUE(PageEdits::applyZWindow(PageEdits::ZWindowMode::Both, 1, 3, refused));
        EXPECT_TRUE(PageSteps::afterZWindow());
        return page;
    }
    // A cross section of the parameter with one vertical a page.
    std::shared_ptr<ResultsPageModel> crossSection(int16_t code) {
        openSite(1);
        auto page = automaticPage();
        CurrentPage current(*page);
        EXPECT_TRUE(PageEdits::applyGraphType(PageEdits::TypeChoice{"P", code}, false));
        EXPECT_TRUE(PageSteps::testsPerPage(1));
        return page;
    }
};

TEST_F(GraphEdit, ShowsTheGraphAsReceivedAndCancelLeavesIt) {
    auto page = storedGraph();
    const std::string before = fingerprint(*page);
    const auto options = page->options;
    const auto boxes = page->boxes;
    PageRecorder rec;
    frmGraphEdit d(page);
    d.show();
    settle();
    EXPECT_EQ(child<QLabel>(&d, "lblTitle")->text(), ui::caption(1100));
    EXPECT_EQ(child<QLabel>(&d, "lblExplanation2")->text(), ui::caption(1102));
    EXPECT_EQ(child<QPushButton>(&d, "cmdAutorange")->text(), ui::caption(901));
    EXPECT_FALSE(picture(&d).isNull());
    // No build: the window of the stored graph is drawn.
    EXPECT_EQ(d.page().options->strFullProfile, "ASSIGN");
    const auto& first = *d.page().boxes->front();
    EXPECT_FALSE(rec.texts().empty());
    bool topLabelled = false;
    for (const auto& s : rec.texts()) topLabelled |= s.align == "r" && s.x1 < first.LX && s.text == "1";
    EXPECT_TRUE(topLabelled);

    // A new depth scale keeps the window, where the graph window would return to the full profile.
    auto* depth = combo(&d, "cmbScale_0");
    const int other = depth->currentIndex() == 2 ? 3 : 2;
    depth->setCurrentIndex(other);
    EXPECT_EQ(d.page().options->indScalaZ(), other + 1);
    EXPECT_EQ(d.page().options->strFullProfile, "ASSIGN");
    EXPECT_FLOAT_EQ(d.page().options->sngZTop, 1);
    combo(&d, "cmbScale_1")->setCurrentIndex(3);
    click(&d, "cmdCancel");
    EXPECT_FALSE(d.blnButtonCancelOk);
    EXPECT_EQ(fingerprint(*page), before);
    EXPECT_EQ(page->options, options);
    EXPECT_EQ(page->boxes, boxes);
    EXPECT_NE((*page->boxes)[1]->indScalaY(), 4);
}

TEST_F(GraphEdit, OkHandsTheGraphBackAsShown) {
    auto page = storedGraph();
    frmGraphEdit d(page);
    d.show();
    settle();
    combo(&d, "cmbScale_2")->setCurrentIndex(3);  // Cu: 5 kPa a centimetre
    click(&d, "cmdOk");
    EXPECT_TRUE(d.blnButtonCancelOk);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ((*page->boxes)[2]->indScalaY(), 4);
    EXPECT_EQ(page->options->strFullProfile, "ASSIGN");
    EXPECT_EQ(fingerprint(*page), fingerprint(d.page()));
}

TEST_F(GraphEdit, OptionsKeepPanelsAndScalesAndOnlyAChangeOfZFrameTheWindow) {
    auto page = storedGraph();
    frmGraphEdit d(page);
    d.show();
    settle();
    combo(&d, "cmbScale_1")->setCurrentIndex(3);
    const std::size_t panels = d.page().boxes->size();
    const auto panel = [&d](std::size_t i) { return (*d.page().boxes)[i]; };
    withDialog(&d, "cmdOptions", [](QWidget* o) {
        press(o, "chkGridY");
        press(o, "optConnected");
        click(o, "cmdOk");
    });
    EXPECT_EQ(d.page().boxes->size(), panels);
    EXPECT_EQ(panel(1)->indScalaY(), 4);
    EXPECT_EQ(d.page().options->strFullProfile, "ASSIGN");
    EXPECT_FLOAT_EQ(panel(0)->ZTY, 1);
    EXPECT_EQ(panel(1)->colBoxLines->front()->intLineStyle, 1);

    withDialog(&d, "cmdOptions", [](QWidget* o) {
        press(o, "optZAbs");
        click(o, "cmdOk");
    });
    EXPECT_EQ(d.page().boxes->size(), panels);
    EXPECT_EQ(panel(1)->indScalaY(), 4);
    EXPECT_EQ(d.page().options->strFullProfile, "FULL");
    EXPECT_FALSE(d.page().options->isZDepth());
    // The editor is active again afterwards and shows the page as it stands.
    EXPECT_FALSE(d.blnButtonCancelOk);
}

TEST_F(GraphEdit, CrossSectionControlsOfTheEditor) {
    auto page = crossSection(0);  // M
    frmGraphEdit d(page);
    d.show();
    settle();
    EXPECT_TRUE(shown(&d, "cmbScale_0"));
    EXPECT_FALSE(shown(&d, "cmbScale_1"));
    ASSERT_TRUE(shown(&d, "cmbPageProfile"));
    EXPECT_EQ(child<QLabel>(&d, "lblPageProfile")->text(), "Page");
    EXPECT_EQ(items(combo(&d, "cmbPageProfile")), (QStringList{"1", "2"}));
    EXPECT_TRUE(shown(&d, "txtProfileMax"));
    const float width = d.page().options->NSPace();
    for (const char* text : {"0", "-1", "abc"}) {
        prompter.shown.clear();
        enter(&d, "txtProfileCM", text);
        ASSERT_EQ(prompter.shown.size(), 1u) << text;
        EXPECT_FLOAT_EQ(d.page().options->NSPace(), width);
        EXPECT_EQ(child<QLineEdit>(&d, "txtProfileCM")->text().toStdString(),
                  Global::formatNumber(width, "0.##"));
    }
    click(&d, "cmdCancel");

    // Id has no scale of its own: no width and no maximum.
    frmGraphEdit id(crossSection(4));
    id.show();
    settle();
    for (const char* name : {"lblProfileCM", "txtProfileCM", "lblProfileCMUnit", "lblProfileMax",
                             "txtProfileMax", "lblProfileMaxUnit"})
        EXPECT_FALSE(shown(&id, name)) << name;
    id.reject();
}
