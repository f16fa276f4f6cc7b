// The results graph window: the automatic page it opens with, the scale rows,
// the cross-section settings, the picture copy, the rebuild after a change of
// the data, and a page of its own that no other window can release.
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "GraphUiTest.h"
#include "base/NumberText.h"
#include "graph/Graph.h"
#include "graph/ParameterScales.h"
#include "graph/ResultsRebuild.h"

class GraphWindow : public GraphUiTest {};

TEST_F(GraphWindow, OpensWithTheAutomaticPageOfTheCurrentVertical) {
    openSite(1);
    frmGrafici* w = bringUp();
    EXPECT_EQ(w->windowTitle(), ui::caption(900));
    EXPECT_TRUE(w->parentWidget()->isMaximized());
    const ResultsPageModel& page = w->page();
    ASSERT_TRUE(page.exists());
    // DMT and Vs data: the composite page of Id, M, Cu, Kd and Vs.
    EXPECT_EQ(page.options->graphType(), "C");
    EXPECT_EQ(page.options->graphCode(), 1);
    EXPECT_EQ(page.options->strFullProfile, "FULL");
    ASSERT_EQ(page.boxes->size(), 5u);
    EXPECT_EQ(page.data->colDraw.size(), 1u);
    EXPECT_EQ(page.data->colDraw.front()->strVertName, "SDMT 1");
    // Labels of one vertical: its own firm.
    EXPECT_EQ(page.options->strString1, "Geo Lab");

    // The depth row and one row per panel with a scale list (Id has none).
    EXPECT_TRUE(shown(w, "fraScalesNormal"));
    EXPECT_FALSE(shown(w, "fraScalesProfile"));
    EXPECT_EQ(child<QLabel>(w, "lblScale_0")->text(), "Z");
    EXPECT_EQ(child<QLabel>(w, "lblUnit_0")->text(), "m");
    EXPECT_EQ(combo(w, "cmbScale_0")->currentIndex(), page.options->indScalaZ() - 1);
    const char* rows[] = {"M", "CU", "KD", "VS"};
    for (int i = 1; i <= 4; ++i) {
        const auto box = (*page.boxes)[static_cast<std::size_t>(i)];
        EXPECT_EQ(box->boxName(), rows[i - 1]);
        const QString list = QString("cmbScale_%1").arg(i);
        EXPECT_TRUE(shown(w, list.toUtf8().constData()));
        EXPECT_EQ(combo(w, list.toUtf8().constData())->currentIndex(), box->indScalaY() - 1);
        EXPECT_EQ(items(combo(w, list.toUtf8().constData())).size(),
                  static_cast<int>(DMTGlobal::getParameterScale(box->boxName()).colValues.size()));
    }
    // One vertical in depth: labels are its own, shifts may be set.
    EXPECT_FALSE(child<QPushButton>(w, "cmdEditLabels")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "cmdSetOffsets")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "cmdZWindow")->isEnabled());

    const QImage drawn = picture(w);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.size(), child<QWidget>(w, "picDMTGraph")->size());
    EXPECT_NE(drawn.pixel(drawn.width() / 2, drawn.height() / 2) | drawn.pixel(10, 10), 0u);
}

TEST_F(GraphWindow, AVerticalWithoutGraphDataShowsNeitherPageNorControls) {
    openSite(3);
    frmGrafici w;
    w.resize(900, 700);
    w.show();
    settle();
    EXPECT_FALSE(shown(&w, "fraVertical"));
    EXPECT_FALSE(shown(&w, "fraHorizontal"));
    EXPECT_FALSE(shown(&w, "picDMTGraph"));
    EXPECT_FALSE(w.pictureCopy());
}

namespace {
// The texts drawn at a page point (cm, within a millimetre).
std::vector<std::string> textsAt(const PageRecorder& rec, float x, float y) {
    std::vector<std::string> found;
    for (const auto& s : rec.texts())
        if (std::fabs(s.x1 - x) < 0.1f && std::fabs(s.y1 - y) < 0.1f) found.push_back(s.text);
    return found;
}
// The first depth written down the Z axis of the first panel.
std::string firstZLabel(const PageRecorder& rec, const cls_BoxOptions& box) {
    for (const auto& s : rec.texts())
        if (s.align == "r" && s.x1 < box.LX && std::fabs(s.y1 - box.TY) < 0.05f) return s.text;
    return {};
}
}  // namespace

TEST_F(GraphWindow, AUserZWindowIsDrawnAndTheDepthRowReturnsItToTheFullProfile) {
    openSite(1);
    frmGrafici* w = bringUp();
    const float fullBottom = w->page().options->sngZBottom;
    withDialog(w, "cmdZWindow", [&](QWidget* d) {
        EXPECT_TRUE(child<QRadioButton>(d, "optFullProfile")->isChecked());
        EXPECT_FALSE(child<QLineEdit>(d, "txtZTop")->isEnabled());
        EXPECT_FALSE(child<QCheckBox>(d, "chkZbotFinal")->isEnabled());
        press(d, "optAssign");
        EXPECT_EQ(child<QLineEdit>(d, "txtZTop")->text(), "0.00");
        EXPECT_TRUE(child<QCheckBox>(d, "chkZbotFinal")->isChecked());
        EXPECT_FALSE(child<QLineEdit>(d, "txtZBottom")->isEnabled());
        press(d, "chkZbotFinal");
        EXPECT_EQ(child<QLineEdit>(d, "txtZBottom")->text().toStdString(),
                  Global::formatNumber(fullBottom, "0.00"));
        type(d, "txtZBottom", "3");
        type(d, "txtZTop", "1");
        click(d, "cmdOk");
    });
    const auto& o = *w->page().options;
    EXPECT_EQ(o.strFullProfile, "ASSIGN");
    EXPECT_FLOAT_EQ(o.sngZTop, 1);
    EXPECT_FLOAT_EQ(o.sngZBottom, 3);
    const auto& first = *w->page().boxes->front();
    EXPECT_FLOAT_EQ(first.ZTY, 1);
    {
        PageRecorder rec;
        w->pictureCopy();
        EXPECT_EQ(firstZLabel(rec, first), "1");
    }

    // Another depth scale: the window is the full profile again.
    auto* depth = combo(w, "cmbScale_0");
    const int other = depth->currentIndex() == 3 ? 4 : 3;
    depth->setCurrentIndex(other);
    EXPECT_EQ(o.indScalaZ(), other + 1);
    EXPECT_EQ(o.strFullProfile, "FULL");
    EXPECT_FLOAT_EQ(o.sngZTop, 0);
}

TEST_F(GraphWindow, AValueRowRescalesItsPanelAlone) {
    openSite(1);
    frmGrafici* w = bringUp();
    const auto boxes = w->page().boxes;
    const QImage before = picture(w);
    combo(w, "cmbScale_1")->setCurrentIndex(8);  // M: 10 MPa a centimetre
    EXPECT_EQ(w->page().boxes, boxes);
    const auto& m = *(*boxes)[1];
    EXPECT_EQ(m.indScalaY(), 9);
    EXPECT_FLOAT_EQ(m.scalaY, 10);
    EXPECT_NE(picture(w), before);
    PageRecorder rec;
    w->pictureCopy();
    const auto labels = textsAt(rec, m.LX + 2, m.TY - w->page().options->distanceLabelsYTick());
    EXPECT_EQ(labels, std::vector<std::string>{"20"});
}

TEST_F(GraphWindow, AutomaticScalesUndoTheUsersScalesAndZWindow) {
    openSite(1);
    frmGrafici* w = bringUp();
    const auto& page = w->page();
    const int16_t automaticM = (*page.boxes)[1]->indScalaY();
    const int16_t automaticZ = page.options->indScalaZ();
    combo(w, "cmbScale_1")->setCurrentIndex(automaticM == 1 ? 2 : 0);
    withDialog(w, "cmdZWindow", [](QWidget* d) {
        press(d, "optAssign");
        type(d, "txtZTop", "2");
        click(d, "cmdOk");
    });
    ASSERT_EQ(page.options->strFullProfile, "HALF");
    click(w, "cmdAutorange");
    EXPECT_EQ((*w->page().boxes)[1]->indScalaY(), automaticM);
    EXPECT_EQ(combo(w, "cmbScale_1")->currentIndex(), automaticM - 1);
    EXPECT_EQ(w->page().options->strFullProfile, "FULL");
    EXPECT_FLOAT_EQ(w->page().options->sngZTop, 0);
    EXPECT_EQ(w->page().options->indScalaZ(), automaticZ);
}

TEST_F(GraphWindow, ACrossSectionShowsItsSettingsAndPages) {
    openSite(1);
    frmGrafici* w = bringUp();
    withDialog(w, "cmdGraphType", [](QWidget* d) {
        auto* profile = child<QListWidget>(d, "lstProfile");
        profile->setCurrentRow(0);  // M over the verticals
        EXPECT_FALSE(child<QCheckBox>(d, "chkSuperImposed")->isEnabled());
        click(d, "cmdOk");
    });
    const ResultsPageModel& page = w->page();
    ASSERT_TRUE(page.options->isProfile());
    EXPECT_FALSE(page.options->blnGridY);
    EXPECT_FALSE(page.options->blnGridZ);
    // Both verticals with DMT data, one column each.
    EXPECT_EQ(page.data->colDraw.size(), 2u);
    EXPECT_EQ(page.options->intTestsPerPage(), 2);
    EXPECT_EQ(page.boxes->size(), 2u);
    EXPECT_TRUE(shown(w, "fraScalesProfile"));
    EXPECT_FALSE(shown(w, "fraScalesNormal"));
    EXPECT_EQ(child<QLabel>(w, "lblProfileCM")->text(), ui::caption(131) + " M");
    EXPECT_EQ(child<QLineEdit>(w, "txtProfileCM")->text().toStdString(),
              Global::formatNumber(page.options->NSPace(), "0.##"));
    EXPECT_EQ(child<QLabel>(w, "lblProfileMaxUnit")->text(), "MPa");
    EXPECT_TRUE(shown(w, "txtTestsPerPage"));
    EXPECT_FALSE(shown(w, "cmbPageProfile"));
    EXPECT_FALSE(child<QPushButton>(w, "cmdZWindow")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "cmdEditLabels")->isEnabled());

    // A maximum of the user's: every column at 1.15 times it over its width.
    enter(w, "txtProfileMax", "150");
    EXPECT_FLOAT_EQ(page.options->sngProfileMaxYLab, 150);
    for (const auto& box : *page.boxes) EXPECT_FLOAT_EQ(box->scalaY, 172.5f / page.options->NSPace());

    // One vertical a page: two pages, the second showing the second vertical.
    enter(w, "txtTestsPerPage", "1");
    EXPECT_EQ(page.options->intTestsPerPage(), 1);
    EXPECT_NEAR(page.options->NSPace(), 26.5 / (2 * 0.38 + 1), 1e-5);
    ASSERT_TRUE(shown(w, "cmbPageProfile"));
    EXPECT_EQ(items(combo(w, "cmbPageProfile")), (QStringList{"1", "2"}));
    combo(w, "cmbPageProfile")->setCurrentIndex(1);
    EXPECT_EQ(w->page().options->curPageProfile, 1);
    EXPECT_EQ(w->page().boxes->front()->strProfileFilename, "DMT 2");

    // With the page list shown every setting is whole: no label, box or list
    // cut by its frame or narrower than its text, no frame cut by the column.
    settle();
    auto* settings = child<QWidget>(w, "fraScalesProfile");
    for (const char* name : {"lblProfileCM", "txtProfileCM", "lblProfileMax", "txtProfileMax", "lblProfileMaxUnit",
                             "lblTestsPerPage", "txtTestsPerPage", "lblPageProfile", "cmbPageProfile"}) {
        auto* c = child<QWidget>(w, name);
        ASSERT_TRUE(c->isVisible()) << name;
        EXPECT_TRUE(settings->rect().contains(c->geometry())) << name;
        EXPECT_GE(c->width(), c->minimumSizeHint().width()) << name;
    }
    auto* column = child<QWidget>(w, "fraVertical");
    for (const char* name : {"fraScalesProfile", "fraButtons"})
        EXPECT_TRUE(column->rect().contains(child<QWidget>(w, name)->geometry())) << name;
}

// The page comes back drawn at the size of its picture when the main window
// changed size while another window was shown.
TEST_F(GraphWindow, ThePageIsDrawnAgainAtItsPicturesSizeAfterAResizeBehindIt) {
    openSite(1);
    frmGrafici* w = bringUp();
    auto* picture = child<TracePicture>(w, "picDMTGraph");
    ASSERT_FALSE(picture->isBlank());
    EXPECT_EQ(picture->image().size(), picture->size());

    w->parentWidget()->hide();
    frmMain* main = startup::mainForm();
    main->resize(main->width() + 300, main->height() + 200);
    settle();
    action("tlbButton11")->trigger();
    settle();
    ASSERT_TRUE(w->isVisible());
    EXPECT_GE(picture->geometry().right(), w->width() - 60);
    EXPECT_EQ(picture->image().size(), picture->size());
}

TEST_F(GraphWindow, CrossSectionBoxesRefuseWhatTheyCannotHold) {
    openSite(1);
    frmGrafici* w = bringUp();
    withDialog(w, "cmdGraphType", [](QWidget* d) {
        child<QListWidget>(d, "lstProfile")->setCurrentRow(0);
        click(d, "cmdOk");
    });
    const auto& o = *w->page().options;
    enter(w, "txtTestsPerPage", "12");
    ASSERT_EQ(o.intTestsPerPage(), 12);
    const float width = o.NSPace();
    EXPECT_NEAR(width, 26.5 / (13 * 0.38 + 12), 1e-5);

    struct Case {
        const char* box;
        const char* text;
        std::vector<int16_t> entries;  // of the message; none: no message
    };
    const Case cases[] = {
        // Each of the 13 gaps keeps a tenth of a column: under 26.5 / 13.3.
        {"txtProfileCM", "2", {97, 95}},
        {"txtProfileCM", "0", {97, 98}},
        {"txtProfileCM", "abc", {96}},
        {"txtProfileMax", "0", {97, 98}},
        {"txtProfileMax", "-5", {97, 98}},
        {"txtProfileMax", "100000000", {97, 99}},
        {"txtTestsPerPage", "0", {}},
        {"txtTestsPerPage", "-3", {}},
        {"txtTestsPerPage", "abc", {}},
        // At least one vertical a page, and no more than 16 bits count.
        {"txtTestsPerPage", "0.4", {97, 94}},
        {"txtTestsPerPage", "40000", {97, 95}},
    };
    const std::string before = fingerprint(w->page());
    const float maximum = o.sngProfileMaxYLab;
    for (const Case& c : cases) {
        prompter.shown.clear();
        enter(w, c.box, c.text);
        if (c.entries.empty()) {
            EXPECT_TRUE(prompter.shown.empty()) << c.box << ' ' << c.text;
        } else {
            ASSERT_EQ(prompter.shown.size(), 1u) << c.box << ' ' << c.text;
            for (int16_t n : c.entries)
                EXPECT_NE(prompter.shown[0].text.find(Strings::getString(n)), std::string::npos)
                    << c.box << c.text;
        }
        EXPECT_EQ(fingerprint(w->page()), before) << c.box << ' ' << c.text;
        EXPECT_FLOAT_EQ(o.NSPace(), width);
        EXPECT_FLOAT_EQ(o.sngProfileMaxYLab, maximum);
    }
    EXPECT_EQ(child<QLineEdit>(w, "txtProfileCM")->text().toStdString(), Global::formatNumber(width, "0.##"));
    EXPECT_EQ(child<QLineEdit>(w, "txtTestsPerPage")->text(), "12");

    // The widest column is told to the hundredth the box shows, and that
    // hundredth itself is taken.
    prompter.shown.clear();
    enter(w, "txtProfileCM", "1.995");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text.substr(prompter.shown[0].text.size() - 5), " 1.99");
    enter(w, "txtProfileCM", "1.99");
    EXPECT_FLOAT_EQ(o.NSPace(), 1.99f);
    enter(w, "txtProfileCM", "1.9");
    EXPECT_FLOAT_EQ(o.NSPace(), 1.9f);
}

TEST_F(GraphWindow, CopyPicturePutsTheWholeCanvasOnTheClipboardWhateverTheWindowSize) {
    openSite(1);
    frmGrafici* w = bringUp();
    QTest::mouseClick(child<QWidget>(w, "picDMTGraph"), Qt::LeftButton);
    auto* menu = startup::mainFrame()->popupMenu("mnuPicture");
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    // 26.876 x 18.5912 cm at 1250 twips a centimetre, 15 twips a pixel.
    for (const QSize mainSize : {QSize(1200, 900), QSize(900, 700)}) {
        startup::mainWindow()->resize(mainSize);
        settle();
        QApplication::clipboard()->clear();
        action("mnuPictureCopy")->trigger();
        const QImage copied = QApplication::clipboard()->image();
        EXPECT_EQ(copied.size(), QSize(2240, 1549));
    }
    EXPECT_NE(QApplication::clipboard()->image(), QImage());
}

TEST_F(GraphWindow, AChangeOfTheDataStartsTheAutomaticPageAgainAtTheNextPaint) {
    openSite(1);
    frmGrafici* w = bringUp();
    withDialog(w, "cmdGraphType", [](QWidget* d) {
        child<QListWidget>(d, "lstSingle")->setCurrentRow(3);  // Ed alone
        click(d, "cmdOk");
    });
    ASSERT_EQ(w->page().options->graphType(), "S");
    // Asked without a change, the window keeps its page.
    QMetaObject::invokeMethod(w, "checkSyncGraph");
    w->repaint();
    settle();
    EXPECT_EQ(w->page().options->graphType(), "S");

    DMTGlobal::gRefresh.dirtiedDMT();
    w->repaint();
    settle();
    EXPECT_EQ(w->page().options->graphType(), "C");
    EXPECT_EQ(w->page().options->graphCode(), 1);
}

TEST_F(GraphWindow, PaintsWhileTheSiteIsReadAgainDoNotReadItAgain) {
    openSite(1);
    frmGrafici* w = bringUp();
    int rebuilds = 0;
    DMTGlobal::gRefresh.setRebuild([&] {
        ++rebuilds;
        // A message of the rebuild about a file lets the window paint.
        w->repaint();
        settle();
        return GraphModel::rebuildResults(GraphModel::loadSiteResults);
    });
    DMTGlobal::gRefresh.dirtied();
    w->repaint();
    settle();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_TRUE(w->page().exists());
}

TEST_F(GraphWindow, KeepsItsPageWhenAnotherOwnerReleasesTheSharedOne) {
    openSite(1);
    frmGrafici* w = bringUp();
    const std::string before = fingerprint(w->page());
    // What the report composer does after an edit, and a page of its own made current.
    Global::gGraphOptions.reset();
    Global::gGraphBoxes.reset();
    auto other = automaticPage();
    {
        CurrentPage page(*other);
        PageEdits::applyGraphType(PageEdits::TypeChoice{"P", 3}, false);
        PageSteps::fullBuild();
    }
    Global::gGraphOptions = other->options;
    Global::gGraphBoxes = other->boxes;

    EXPECT_EQ(fingerprint(w->page()), before);
    combo(w, "cmbScale_2")->setCurrentIndex(4);
    EXPECT_EQ((*w->page().boxes)[2]->indScalaY(), 5);
    EXPECT_TRUE(w->pictureCopy());
    // The shared page is left as the other owner set it.
    EXPECT_EQ(Global::gGraphOptions, other->options);
    EXPECT_EQ(Global::gGraphOptions->graphType(), "P");
}
