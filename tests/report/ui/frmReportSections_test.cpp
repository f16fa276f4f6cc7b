// The report composer window on the sample site, headless: its three tabs,
// the graph switch and page field with the commands they enable, the preview,
// the page dialogs, the table and seismogram choices, and the Create command
// that hands the composition to the report driver.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/TextFile.h"
#include "base/TextHelpers.h"
#include "graph/draw/DrawZELK.h"
#include "graph/ui/GraphUiTest.h"
#include "report/DocxParts.h"
#include "report/draw/ReportDocumentWriter.h"
#include "report/ui/frmReportSections.h"
#include "support/ModalAnswer.h"
#include "support/OpenedDocuments.h"

namespace {
class ReportWindow : public GraphUiTest {
protected:
    std::unique_ptr<frmReportSections> w;

    void SetUp() override {
        GraphUiTest::SetUp();
        saved_ = frmReportSections::writerFactory;
        openSite(1);
        frmMain* main = loadMainWindow();
        main->resize(1200, 900);
        main->show();
        w = std::make_unique<frmReportSections>();
        w->resize(1100, 760);
        w->show();
        settle();
    }
    void TearDown() override {
        w.reset();
        frmReportSections::writerFactory = saved_;
        GraphUiTest::TearDown();
    }
    bool enabled(const char* name) { return child<QWidget>(w.get(), name)->isEnabled(); }
    bool checked(const char* name) { return child<QCheckBox>(w.get(), name)->isChecked(); }
    QString text(const char* name) { return child<QLineEdit>(w.get(), name)->text(); }
    void typePage(const QString& page) {
        auto* box = child<QLineEdit>(w.get(), "txtPageNumber");
        box->selectAll();
        QTest::keyClicks(box, page);
        settle();
    }
    int pageOf(bool results) {
        const auto& pages = w->composer().pages();
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].isZELK() == results) return static_cast<int>(i) + 1;
        return 0;
    }
    bool previewBlank() { return child<TracePicture>(w.get(), "picReport")->isBlank(); }

private:
    frmReportSections::WriterFactory saved_;
};

TEST_F(ReportWindow, OpensWithTheDefaultReportAndItsFirstPage) {
    EXPECT_EQ(w->windowTitle(), ui::caption(2222));
    EXPECT_TRUE(checked("chkGraphs"));
    EXPECT_EQ(text("txtPageNumber"), "1");
    EXPECT_FALSE(previewBlank());
    EXPECT_GT(w->composer().pages().size(), 3u);
    // Captions as the language gives them, two of them in their own case.
    EXPECT_EQ(child<QLabel>(w.get(), "lblPage")->text(), ui::caption(2221).toLower());
    EXPECT_EQ(child<QPushButton>(w.get(), "cmdSetDefaultPrintouts")->text(), ui::caption(2236).toUpper());
    auto* tabs = child<QTabBar>(w.get(), "tbsReport");
    EXPECT_EQ(tabs->tabText(0), ui::caption(1709));
    EXPECT_EQ(tabs->tabText(2), ui::caption(177));
}

// Brought up from the toolbar, maximised in the main window's frame, the
// preview is drawn at the size of its picture, which takes the room beside the
// buttons; and again after the main window changed size behind it.
TEST_F(ReportWindow, ThePreviewIsDrawnAtItsPicturesSizeInTheFrame) {
    // A new composer, as the selection of a vertical makes it, with the data
    // marked changed.
    w.reset();
    DMTGlobal::gRefresh.dirtied();
    startup::gReportSectionsWindow.create = [] { return new frmReportSections; };
    frmMain* main = startup::mainForm();
    main->Toolbar_sincButtons();
    action("tlbButton13")->trigger();
    settle();
    QWidget* composer = startup::gReportSectionsWindow.loaded();
    ASSERT_TRUE(composer && composer->isVisible());
    auto* picture = child<TracePicture>(composer, "picReport");
    auto expectDrawnAtItsSize = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_FALSE(picture->isBlank());
        EXPECT_EQ(picture->image().size(), picture->size());
        EXPECT_GT(picture->width(), composer->width() / 2);
        EXPECT_GT(picture->height(), composer->height() / 2);
    };
    expectDrawnAtItsSize("first shown");

    composer->parentWidget()->hide();
    main->resize(main->width() + 300, main->height() + 150);
    settle();
    action("tlbButton13")->trigger();
    settle();
    expectDrawnAtItsSize("shown again after a resize behind it");
}

// A page of five panels has its labels across the top in the preview, as the
// Graphs window draws it, while the shared page model holds a page of one panel.
TEST_F(ReportWindow, ThePreviewLaysOutAPageByItself) {
    const auto& pages = w->composer().pages();
    const auto find = [&](const std::function<bool(const ResultsPageModel&)>& is) {
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].isZELK() && pages[i].results->boxes && is(*pages[i].results))
                return static_cast<int>(i) + 1;
        return 0;
    };
    const int five = find([](const ResultsPageModel& m) { return m.boxes->size() == 5; });
    const int one = find([](const ResultsPageModel& m) { return m.boxes->size() == 1; });
    ASSERT_GT(five, 0);
    ASSERT_GT(one, 0);
    ResultsPageModel& page = *pages[static_cast<size_t>(five - 1)].results;

    auto* picture = child<TracePicture>(w.get(), "picReport");
    typePage(QString::number(one));
    {
        CurrentPage shared(*pages[static_cast<size_t>(one - 1)].results);
        typePage(QString::number(five));
    }
    ASSERT_EQ(text("txtPageNumber"), QString::number(five));
    ASSERT_FALSE(previewBlank());

    QImage graphsWindow = picture->image().copy();
    graphsWindow.fill(Qt::darkCyan);
    {
        CurrentPage shared(page);
        ASSERT_TRUE(DrawZELK::drawResultsGraph(graphsWindow));
    }
    EXPECT_TRUE(picture->image() == graphsWindow);
}

TEST_F(ReportWindow, TheTabsShowOnePaneEach) {
    auto* tabs = child<QTabBar>(w.get(), "tbsReport");
    const char* panes[] = {"fraGraph", "fraTabular", "fraSeismograms"};
    for (int tab : {1, 2, 0}) {
        tabs->setCurrentIndex(tab);
        settle();
        for (int p = 0; p < 3; ++p) EXPECT_EQ(shown(w.get(), panes[p]), p == tab) << tab << panes[p];
    }
}

TEST_F(ReportWindow, PageCommandsNeedAPageOfTheList) {
    const char* commands[] = {"cmdAdd", "cmdModify", "cmdDelete", "cmdMove"};
    for (const char* c : commands) EXPECT_TRUE(enabled(c)) << c;
    EXPECT_TRUE(enabled("cmdReportOptions"));

    // A number beyond the list: an empty preview and no command on it.
    typePage(QString::number(w->composer().pages().size() + 1));
    EXPECT_TRUE(previewBlank());
    for (const char* c : commands) EXPECT_FALSE(enabled(c)) << c;
    EXPECT_FALSE(enabled("cmdReportOptions"));
    EXPECT_TRUE(enabled("txtPageNumber"));

    // A dissipation page: no page options.
    const int dissipation = pageOf(false);
    ASSERT_GT(dissipation, 0);
    typePage(QString::number(dissipation));
    EXPECT_FALSE(previewBlank());
    for (const char* c : commands) EXPECT_TRUE(enabled(c)) << c;
    EXPECT_FALSE(enabled("cmdReportOptions"));

    // Letters go back to page 1.
    typePage("x");
    EXPECT_EQ(text("txtPageNumber"), "1");
    EXPECT_TRUE(enabled("cmdReportOptions"));
}

TEST_F(ReportWindow, TheGraphSwitchDisablesThePageControls) {
    typePage("2");
    press(w.get(), "chkGraphs");
    settle();
    EXPECT_FALSE(checked("chkGraphs"));
    EXPECT_EQ(text("txtPageNumber"), "");
    EXPECT_TRUE(previewBlank());
    for (const char* c : {"cmdDefaultGraphs", "cmdAdd", "cmdModify", "cmdDelete", "cmdMove", "cmdReportOptions",
                          "cmdPageUp", "cmdPageDown", "txtPageNumber"})
        EXPECT_FALSE(enabled(c)) << c;
    press(w.get(), "chkGraphs");
    settle();
    EXPECT_EQ(text("txtPageNumber"), "1");
    EXPECT_FALSE(previewBlank());
    click(w.get(), "cmdPageUp");
    EXPECT_EQ(text("txtPageNumber"), "2");
}

TEST_F(ReportWindow, ModifyCancelledKeepsThePageAndDeleteAsksFirst) {
    const size_t count = w->composer().pages().size();
    ASSERT_GE(count, 2u);
    const auto page = w->composer().pages()[0].results;
    const std::string before = fingerprint(*page);
    withDialog(w.get(), "cmdModify", [](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "frmGraphEdit");
        click(dialog, "cmdCancel");
    });
    ASSERT_EQ(w->composer().pages().size(), count);
    EXPECT_EQ(fingerprint(*w->composer().pages()[0].results), before);

    prompter.answers = {Prompt::Cancel, Prompt::Ok};
    click(w.get(), "cmdDelete");
    EXPECT_EQ(w->composer().pages().size(), count);
    click(w.get(), "cmdDelete");
    ASSERT_EQ(w->composer().pages().size(), count - 1);
    EXPECT_NE(w->composer().pages()[0].results, page);
    EXPECT_EQ(text("txtPageNumber"), "1");
}

TEST_F(ReportWindow, TableChoicesShowTheSelectedVertical) {
    child<QTabBar>(w.get(), "tbsReport")->setCurrentIndex(1);
    settle();
    auto* verticals = child<QListWidget>(w.get(), "lstVerticals");
    ASSERT_EQ(verticals->count(), 2);
    EXPECT_EQ(verticals->currentRow(), 0);
    EXPECT_TRUE(checked("chkVpTabular"));
    EXPECT_EQ(child<QListWidget>(w.get(), "lstVsTab")->count(), 3);
    EXPECT_EQ(child<QListWidget>(w.get(), "lstVsTab")->currentRow(), 1);

    verticals->setCurrentRow(1);  // DMT 2: no Vs, Vp or dissipation
    settle();
    EXPECT_TRUE(enabled("chkDmtTabular"));
    EXPECT_FALSE(enabled("chkVsTabular"));
    EXPECT_FALSE(enabled("chkVpTabular"));
    EXPECT_FALSE(enabled("fraDissipation"));

    // Unticking the tables master disables the tab and keeps the choices.
    press(w.get(), "chkTabular");
    settle();
    EXPECT_FALSE(enabled("lstVerticals"));
    EXPECT_FALSE(enabled("chkDmtTabular"));
    EXPECT_FALSE(enabled("cmdSetDefaultPrintouts"));
    EXPECT_TRUE(w->composer().results()->item(2)->blnTabularDMT);
}

TEST_F(ReportWindow, SeismogramChoices) {
    child<QTabBar>(w.get(), "tbsReport")->setCurrentIndex(2);
    settle();
    EXPECT_TRUE(checked("chkSeismograms"));
    EXPECT_EQ(child<QListWidget>(w.get(), "lstSeismograms")->count(), 1);
    press(w.get(), "chkVsSeismograms");
    EXPECT_TRUE(checked("chkSeismograms"));
    press(w.get(), "chkVpSeismograms");
    settle();
    EXPECT_FALSE(checked("chkSeismograms"));
    EXPECT_FALSE(enabled("chkVsSeismograms"));
    EXPECT_FALSE(enabled("lstSeismograms"));
}

TEST_F(ReportWindow, CreateHandsTheCompositionToTheDriver) {
    struct Recording : Report::ReportWriter {
        std::vector<Report::Section>* sections;
        bool newDocument() override { return true; }
        void addSection() override {}
        void addPageNumbers() override {}
        void writeSection(Report::Section s, const VerticalList&, Report::ReportProgress&) override {
            sections->push_back(s);
        }
        void showDocument() override {}
    };
    std::vector<Report::Section> sections;
    size_t pagesGiven = 0;
    frmReportSections::writerFactory = [&](QImage&, const std::vector<ReportGraph>& pages, const DepthDisplay*) {
        pagesGiven = pages.size();
        auto r = std::make_unique<Recording>();
        r->sections = &sections;
        return r;
    };
    ASSERT_TRUE(enabled("cmdCreateWord"));
    click(w.get(), "cmdCreateWord");
    EXPECT_EQ(pagesGiven, w->composer().pages().size());
    using S = Report::Section;
    EXPECT_EQ(sections, (std::vector<S>{S::Graphs, S::DmtResults, S::Dissipation, S::VsTables, S::VpTables,
                                        S::VsSeismograms, S::VpTraces}));
}
// The written report is offered for saving under the site's name followed by
// " - Report". A site name too long for a file name is cut at the end of a
// word; " - Report" stays whole.
TEST_F(ReportWindow, TheProposedFileNameKeepsItsKindWhenTheSiteNameIsLong) {
    reportui::connectReportWindows();  // the program's own report writer
    struct Case {
        std::string site;
        std::string file;
    };
    const std::string cut =
        "Ground investigation for the extension of the northern container terminal quay, "
        "the access viaducts and the";
    const Case cases[] = {
        {cut + " flood barriers of Porto Nuovo basin", cut + " - Report.docx"},
        {"North Quay", "North Quay - Report.docx"},
        // One word too long for a file name is cut where the room ends.
        {std::string(130, 'Q'), std::string(111, 'Q') + " - Report.docx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        startup::gCurrentSite->siteName = c.site;
        prompter.proposedSaveFiles.clear();
        click(w.get(), "cmdCreateWord");  // asked where to save it, the user cancels
        ASSERT_EQ(prompter.proposedSaveFiles.size(), 1u);
        EXPECT_EQ(std::filesystem::path(prompter.proposedSaveFiles[0]).filename().string(), c.file);
    }
}

// Create pressed twice writes the same document: its velocities do not hang
// on the stacked traces the first report drew. The sample site's Vp test
// holds a source 1.60 m from the sounding at every depth, while its trace
// files were recorded 1.40 m away: the tables work with the test's distance,
// 1044 m/s between the upper receiver's depths 1.25 and 2.25 m (1105 m/s
// with the files' distance).
TEST_F(ReportWindow, TheSameReportCreatedTwiceIsTheSameDocument) {
    std::vector<std::string> written;
    frmReportSections::writerFactory = [&](QImage& picture, const std::vector<ReportGraph>& pages,
                                           const DepthDisplay* display) {
        auto writer = std::make_unique<Report::DocumentReportWriter>(picture, pages, display);
        writer->show = [&](const Word::Document& doc) { written.push_back(doc.packageBytes()); };
        return writer;
    };
    click(w.get(), "cmdCreateWord");
    click(w.get(), "cmdCreateWord");
    ASSERT_EQ(written.size(), 2u);
    const auto first = testdocx::unzip(written[0]), second = testdocx::unzip(written[1]);
    ASSERT_EQ(second.size(), first.size());
    for (const auto& [name, bytes] : first) {
        const auto it = second.find(name);
        ASSERT_NE(it, second.end()) << name;
        EXPECT_TRUE(it->second == bytes) << name;
    }

    const testdocx::Node document = testdocx::parse(second.at("word/document.xml"));
    std::vector<std::vector<std::string>> upperVp;
    for (const testdocx::Node* block : testdocx::bodyBlocks(document))
        if (block->name == "w:tbl")
            for (const auto& row : testdocx::cellTexts(*block))
                if (row.size() == 4 && row[1] == "1.250" && row[2] == "2.250") upperVp.push_back(row);
    ASSERT_EQ(upperVp.size(), 1u);
    EXPECT_EQ(upperVp[0][3], "1044");
}

// The report written and saved as the program does it, on a disk without
// space left: the folder chosen for the document, or the temporary folder
// where the report's pictures wait until it is saved. The user is told the
// system's reason; a report whose pictures cannot be written stops there and
// offers nothing to save.
TEST_F(ReportWindow, ADiskWithoutSpaceIsToldWithTheSystemsReason) {
    reportui::connectReportWindows();
    OpenedDocuments opened;
    const std::filesystem::path chosen = tempDir / "documents";
    std::filesystem::create_directories(chosen);
    std::filesystem::create_directories(Global::gTempFolder);
    const std::string noSpace = std::strerror(ENOSPC);
    struct Case {
        const char* full;
        std::filesystem::path folder;
        std::string told;
        bool saveAsked;
    };
    const Case cases[] = {
        {"the document's folder", chosen,
         "cannot write the file (" + noSpace + "): " + (chosen / "report.docx").string(), true},
        {"the temporary folder", Global::gTempFolder,
         "the pictures of the document could not be written (" + noSpace +
             "): " + Global::gTempFolder.string(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full);
        prompter.shown.clear();
        prompter.proposedSaveFiles.clear();
        prompter.saveFiles = {(chosen / "report.docx").string()};
        FS::standInForDisk([&c](const std::filesystem::path& folder) {
            return folder == c.folder ? ::open("/dev/full", O_RDWR | O_CLOEXEC) : -1;
        });
        click(w.get(), "cmdCreateWord");
        FS::standInForDisk({});
        const auto messages = prompter.messages();
        ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
        EXPECT_EQ(messages[0].text, Global::replaceAll(Strings::getString(3516), "XXX", c.told));
        // Where the folder chosen is full the user may choose another (here: cancels).
        EXPECT_EQ(prompter.proposedSaveFiles.size(), c.saveAsked ? 2u : 0u);
        EXPECT_TRUE(std::filesystem::is_empty(chosen));
        EXPECT_TRUE(std::filesystem::is_empty(Global::gTempFolder));
        EXPECT_TRUE(opened.paths.empty());
    }
}
}  // namespace
