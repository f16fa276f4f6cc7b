/*
 * Composes the graph pages of a report from a private copy of the site's results and carries out
 * the paging, editing and ordering commands on them. rebuild takes the copy and hands it to
 * choices; resetReport and proposeReport then fill the page list and set the switches. The page
 * number text decides the current page: commands change it through assignPageText, and
 * txtPageNumber_Change corrects it and refreshes the preview state. New results pages are built in
 * the process-wide graph state, and appendGraphPage stores detached copies of it. blnPageLock
 * keeps the page handler idle while the graphs are off.
 */
#include "report/ReportComposer.h"

#include <cmath>

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "dissipation/CurrentDissTest.h"
#include "dissipation/cls_DissTEST.h"
#include "dissipation/cls_Dissipations.h"
#include "graph/DataGraph.h"
#include "graph/DrawManager.h"
#include "graph/FileOptions.h"
#include "graph/GraphGlobals.h"

namespace {
// The results of the site as the composer keeps them: copies of the verticals
// with dissipation tests of their own, so the report's choice of tests is the
// composer's alone.
std::shared_ptr<cls_DataGraph> ownResults(const cls_DataGraph* site) {
    auto own = site ? site->copy() : std::make_shared<cls_DataGraph>();
    for (const auto& v : own->allVerticals()) {
        auto* fo = dynamic_cast<cls_FileOptions*>(v.get());
        if (!fo || !fo->Dissipations) continue;
        // Two levels are copied, the collection and then each test in it. With the collection
        // alone copied, marking a test for the report could still change the site's test.
        auto tests = std::make_shared<cls_Dissipations>(*fo->Dissipations);
        for (auto& t : tests->colDissips) t = std::make_shared<cls_DissTEST>(*t);
        fo->Dissipations = tests;
    }
    return own;
}

// The curve style of every vertical, to tell whether a dialog changed one.
struct CurveStyle {
    int16_t lineType, lineStyle, symbol;
    float width;
    int32_t color;
    // Compares all five members, the width exactly, so the smallest change of width counts as a
    // new style.
    bool operator==(const CurveStyle&) const = default;
};
std::vector<CurveStyle> stylesOf(const cls_DataGraph& data) {
    std::vector<CurveStyle> styles;
    for (const auto& v : data.allVerticals())
        styles.push_back({v->intLineType, v->intLineStyle, v->intCodSymbol, v->sngDimWidth, v->lngColor});
    return styles;
}
void setStyles(cls_DataGraph& data, const std::vector<CurveStyle>& styles) {
    // Styles are matched to verticals by position, item being 1-based and the vector 0-based. The
    // shorter of the two ends the loop, so verticals beyond the given styles keep their own.
    for (int16_t i = 1; i <= data.Count() && i <= static_cast<int>(styles.size()); ++i) {
        GraphVertical& v = *data.item(i);
        const CurveStyle& s = styles[static_cast<size_t>(i - 1)];
        v.intLineType = s.lineType;
        v.intLineStyle = s.lineStyle;
        v.intCodSymbol = s.symbol;
        v.sngDimWidth = s.width;
        v.lngColor = s.color;
    }
}

// The model steps that build a results page of the report.
void buildGraphModel() {
    DrawManager::buildBoxLines();
    DrawManager::buildLegend();
    DrawManager::autorangeBoxes();
    DrawManager::setFullZRange();
    DrawManager::setBestZScale();
    DrawManager::layoutGraph();
    DrawManager::applyLineStyles();
    DrawManager::setDefaultLabels();
    // Built a second time because the line styles and labels were set after the first legend.
    DrawManager::buildLegend();
}
}  // namespace

ReportComposer::ReportComposer()
    : reportResGO(std::make_shared<cls_ResultsGraphOptions>()), data_(std::make_shared<cls_DataGraph>()) {
    // choices holds its own pointer to the results, so this call must be repeated wherever data_
    // is replaced, as rebuild does.
    choices.setResults(data_);
}

int16_t ReportComposer::currentPageNumber() const {
    // Page numbers start at 1, so 0 can stand for a field that is empty or not a whole number.
    return Global::parseWholeNumber(txtPageNumber).value_or(0);
}

bool ReportComposer::pageCommandsEnabled() const { return graphControlsEnabled && inRange(currentPageNumber()); }

bool ReportComposer::reportOptionsEnabled() const {
    // The first test also guarantees that the index is inside the list.
    return pageCommandsEnabled() && pages_[static_cast<size_t>(currentPageNumber() - 1)].isZELK();
}

// --- Synchronisation ----------------------------------------------------------------------------

void ReportComposer::rebuild(const cls_DataGraph* site) {
    data_ = ownResults(site);
    choices.setResults(data_);
    choices.fillVerticalLists();
    resetReport();
}

void ReportComposer::resetReport() {
    // Must come before proposeReport, because newPageOptions copies these options into each
    // default page.
    reportResGO = std::make_shared<cls_ResultsGraphOptions>();
    proposeReport();
    showCurrentPage();
}

void ReportComposer::proposeReport() {
    if (data_->checkReportHasSense()) {
        // Set before the pages are added: addDefaultGraphPages makes dissipation pages only for
        // the tests marked with blnTabInclude.
        choices.setDefaultReportChoices();
        blnReportGraphs = true;
        {
            // The automatic curve style of every vertical.
            ResultsPageModel work = workPage(std::make_shared<cls_ResultsGraphOptions>());
            CurrentPage current(work);
            Global::gGraphOptions->setBestRGO();
            // The styles have to be in place before addDefaultGraphPages, since each results page
            // keeps its own copy of the verticals, styles included.
            data_->setAutoStyle();
        }
        addDefaultGraphPages();
        // Comes after the pages are added because the switch stays off when the list is empty.
        showGraphsSwitch();
        choices.proposeSwitches(true);
        reportControlsVisible = true;
    } else {
        reportControlsVisible = false;
        blnReportGraphs = false;
        showGraphsSwitch();
        choices.proposeSwitches(false);
    }
}

// --- Page field and graph switch -----------------------------------------------------------

void ReportComposer::assignPageText(const std::string& text) {
    // An unchanged text runs no handler. A caller whose page changed under the same number must
    // therefore call txtPageNumber_Change itself, as deletePage does.
    if (txtPageNumber == text) return;
    txtPageNumber = text;
    txtPageNumber_Change();
}

void ReportComposer::assignGraphs(bool value) {
    if (chkGraphs.value == value) return;
    chkGraphs.value = value;
    applyGraphsSwitch();
}

void ReportComposer::typePageNumber(const std::string& text) {
    if (graphControlsEnabled) assignPageText(text);
}

void ReportComposer::clickGraphs(bool value) {
    if (chkGraphs.enabled) assignGraphs(value);
}

// Turns the field into a page to show. With pages in the list, "abc" reads as 0, so the text
// becomes "1" and a nested run of this handler shows page 1; the outer run then shows it again,
// and drawCount rises by 2. A number beyond the last page is left in the field and gives an empty
// preview.
void ReportComposer::txtPageNumber_Change() {
    if (blnPageLock) return;
    blnPageLock = true;
    if (currentPageNumber() < 1) {
        if (!pages_.empty()) {
            // Released so that the nested run caused by the next assignment is not turned away by
            // the lock.
            blnPageLock = false;
            assignPageText("1");
        } else {
            // With no page left the graphs are switched off, which also clears blnReportGraphs and
            // so leaves the field locked below.
            assignGraphs(false);
            txtPageNumber.clear();
        }
    }
    showCurrentPage();
    // Switched off meanwhile, the graphs keep the field locked until they are on again.
    blnPageLock = !blnReportGraphs;
}

void ReportComposer::showGraphsSwitch() {
    // Without a page to show the switch stays off: switching it on would only
    // ask for the defaults again.
    const bool on = blnReportGraphs && !pages_.empty();
    chkGraphs.enabled = on;
    assignGraphs(on);
    // assignGraphs does nothing when the box already had this value, so the switch is applied here
    // in any case. A second run is harmless: the field already holds "1", or the controls are
    // already off.
    applyGraphsSwitch();
}

void ReportComposer::applyGraphsSwitch() {
    // Unlocked first, or the change to "1" below would not reach the page handler.
    blnPageLock = false;
    if (!chkGraphs.value) {
        blnReportGraphs = false;
        blnPageLock = true;
        disableGraphControls();
        return;
    }
    blnReportGraphs = true;
    graphControlsEnabled = true;
    if (!pages_.empty()) {
        assignPageText("1");
        return;
    }
    // resetReport comes back to this method through showGraphsSwitch; the flag stops a nested call
    // from starting another reset.
    if (resetting_) return;
    // Every page was deleted: the defaults come back, and with them every
    // default choice of the report.
    resetting_ = true;
    resetReport();
    resetting_ = false;
    if (pages_.empty()) {
        // The defaults gave no page either, so the switch is disabled as well as cleared, and
        // clickGraphs then ignores the user.
        chkGraphs.enabled = false;
        assignGraphs(false);
    }
}

void ReportComposer::disableGraphControls() {
    graphControlsEnabled = false;
    // Cleared directly, without the handler, which would otherwise try to put the number back to
    // 1.
    txtPageNumber.clear();
    shownPage = 0;
    ++drawCount;
}

void ReportComposer::showCurrentPage() {
    const int n = currentPageNumber();
    // A field without a valid number leaves the preview as it was; only a number past the end
    // empties it.
    if (n <= 0 || !pagesExist_) return;
    shownPage = inRange(n) ? n : 0;
    ++drawCount;
}

// --- Paging ------------------------------------------------------------------------------------

void ReportComposer::pageUp() {
    if (!graphControlsEnabled) return;
    const int n = currentPageNumber();
    // An empty field counts as 0 and so moves to page 1.
    if (n < static_cast<int>(pages_.size()))
        assignPageText(std::to_string(n + 1));
    else
        Global::prompter().beep();
}

void ReportComposer::pageDown() {
    if (!graphControlsEnabled) return;
    const int n = currentPageNumber();
    if (n < 2)
        Global::prompter().beep();
    else
        assignPageText(std::to_string(n - 1));
}

void ReportComposer::defaultGraphs() {
    proposeReport();
    if (!pages_.empty()) {
        // The field may already show "1", and assigning "1" again would not draw the new first
        // page. With the graphs on, emptying it runs the handler, which puts back "1" and shows
        // the page.
        assignPageText("");
        assignPageText("1");
    }
}

// --- Page commands -----------------------------------------------------------------------------

std::shared_ptr<cls_ResultsGraphOptions> ReportComposer::newPageOptions() const {
    auto o = std::make_shared<cls_ResultsGraphOptions>();
    o->blnGridY = reportResGO->blnGridY;
    o->blnGridZ = reportResGO->blnGridZ;
    o->isZDepth(reportResGO->isZDepth());
    o->intStyleCod = reportResGO->intStyleCod;
    o->blnLargeLabels = reportResGO->blnLargeLabels;
    o->lngBackColor = reportResGO->lngBackColor;
    o->lngForeColor = reportResGO->lngForeColor;
    return o;
}

ResultsPageModel ReportComposer::workPage(std::shared_ptr<cls_ResultsGraphOptions> options) const {
    ResultsPageModel work;
    work.options = std::move(options);
    // The page shares data_ and does not copy it, so a selection or style set through it changes
    // the composer's own results. The options are shared in the same way.
    work.data = data_;
    return work;
}

bool ReportComposer::appendGraphPage() {
    // With no vertical to draw nothing is added, so callers can request a graph type without first
    // checking that it has data.
    if (!Global::gDataGraph || Global::gDataGraph->colDraw.empty() || !Global::gGraphOptions) return false;
    buildGraphModel();
    auto page = std::make_shared<ResultsPageModel>();
    page->options = std::make_shared<cls_ResultsGraphOptions>();
    // Options and verticals are copied after the model is built, so the stored page has the
    // finished state and later work on the shared state cannot reach it.
    page->options->clone(*Global::gGraphOptions);
    page->boxes = Global::gGraphBoxes;
    page->data = Global::gDataGraph->copy();
    pages_.push_back({page, nullptr});
    return true;
}

void ReportComposer::appendDissipationPage(const std::shared_ptr<cls_DissTEST>& test) {
    pages_.push_back({nullptr, test});
}

void ReportComposer::addPage(const ComposerDialogs& dialogs) {
    const int n = currentPageNumber();
    if (!pageCommandsEnabled()) return;
    // Taken by value, because appending a page can move the list's storage and leave a reference
    // dangling.
    const ReportGraph current = pages_[static_cast<size_t>(n - 1)];
    if (!current.isZELK()) {
        addDissipationPage(dialogs, current);
        return;
    }
    bool appended;
    {
        ResultsPageModel work = workPage(newPageOptions());
        CurrentPage page(work);
        data_->setVelmorsSelectedVertical();
        Global::gGraphOptions->setGraphTypeCode("C", 1);
        appended = appendGraphPage();
    }
    if (!appended) return;
    // Cancel in the editor keeps the page as it was appended.
    if (dialogs.editGraph) dialogs.editGraph(pages_.back().results);
    // The new last number differs from the current one, so the handler runs and the new page is
    // shown.
    assignPageText(std::to_string(pages_.size()));
}

void ReportComposer::addDissipationPage(const ComposerDialogs& dialogs, const ReportGraph& current) {
    auto test = std::make_shared<cls_DissTEST>();
    // The new page starts from the file of the current test, not from a copy of the test as edited
    // on that page.
    const DissFileStatus read = test->parseFile(current.dissTest->filename);
    // A file that is gone or damaged was reported by the reading; no page is added.
    if (read != DissFileStatus::Loaded && read != DissFileStatus::NoReadings) return;
    test->calculate();
    test->setAutoDissOptions();
    DMTGlobal::gCurrentDissTest = test;
    appendDissipationPage(test);
    assignPageText(std::to_string(pages_.size()));
    if (dialogs.refresh) dialogs.refresh();
    modifyDissipationPage(dialogs, static_cast<int>(pages_.size()));
}

void ReportComposer::modifyPage(const ComposerDialogs& dialogs) {
    if (!pageCommandsEnabled()) return;
    const int n = currentPageNumber();
    ReportGraph& page = pages_[static_cast<size_t>(n - 1)];
    if (!page.isZELK()) {
        modifyDissipationPage(dialogs, n);
        return;
    }
    // The editor works on a copy and hands it back on OK alone.
    if (dialogs.editGraph && dialogs.editGraph(page.results)) txtPageNumber_Change();
}

void ReportComposer::modifyDissipationPage(const ComposerDialogs& dialogs, int n) {
    // This reference is used again after the edit window closes, so the window must not add or
    // remove pages.
    ReportGraph& page = pages_[static_cast<size_t>(n - 1)];
    DMTGlobal::gCurrentDissTest = page.dissTest;
    if (dialogs.editDissipation) dialogs.editDissipation();
    // The edit window may have opened another test.
    if (DMTGlobal::gCurrentDissTest) page.dissTest = DMTGlobal::gCurrentDissTest;
    showCurrentPage();
}

void ReportComposer::deletePage() {
    if (!pageCommandsEnabled()) return;
    const int n = currentPageNumber();
    const int answer = Strings::msgBoxString(2201, Prompt::OkCancel + Prompt::Exclamation, Strings::getString(2202));
    if (answer != Prompt::Ok) return;
    pages_.erase(pages_.begin() + (n - 1));
    // After a deletion inside the list the same number means the following page, which needs a
    // direct redraw. Deleting page 3 of 3 goes to "2"; deleting the only page gives "0", and the
    // handler then switches the graphs off.
    if (n <= static_cast<int>(pages_.size()))
        txtPageNumber_Change();
    else
        assignPageText(std::to_string(n - 1));
}

void ReportComposer::movePage() {
    if (!pageCommandsEnabled()) return;
    const int n = currentPageNumber();
    const std::string range = " (1-" + std::to_string(pages_.size()) + ")";
    const auto answer =
        Global::prompter().inputBox(Strings::getString(2203) + range, Strings::getString(2204), std::to_string(n));
    // Cancel, or an answer that is no number, moves nothing and says nothing.
    const auto number = answer ? Global::readNumber(*answer) : std::nullopt;
    if (!number) return;
    // Any number outside the list, however large, is out of range.
    const double to = Rounding::halfEven(*number);
    // Checked as a double, before the conversion to int, because converting a value too large for
    // int is undefined.
    if (to < 1 || to > static_cast<double>(pages_.size())) {
        Global::msgBox(Strings::getString(2205) + range, Prompt::Critical, Strings::getString(101));
        return;
    }
    const int newPos = static_cast<int>(to);
    if (newPos == n) {
        Strings::msgBoxString(2206);
        return;
    }
    moveGraphPage(newPos, n);
    assignPageText(std::to_string(newPos));
}

// newPos is the position in the finished list. With pages A B C D, moving 1 to 3 leaves B C D,
// then inserts at index 2, giving B C A D.
bool ReportComposer::moveGraphPage(int newPos, int oldPos) {
    if (!inRange(oldPos) || newPos < 1) return false;
    const ReportGraph page = pages_[static_cast<size_t>(oldPos - 1)];
    pages_.erase(pages_.begin() + (oldPos - 1));
    if (static_cast<int>(pages_.size()) < newPos)
        pages_.push_back(page);
    else
        pages_.insert(pages_.begin() + (newPos - 1), page);
    return true;
}

void ReportComposer::reportOptions(const ComposerDialogs& dialogs) {
    if (!reportOptionsEnabled() || !dialogs.graphOptions) return;
    auto model = std::make_shared<ResultsPageModel>(workPage(reportResGO));
    // Read before the dialog opens, since the model shares data_ and the dialog may change the
    // styles in place.
    const auto stylesBefore = stylesOf(*data_);
    if (!dialogs.graphOptions(model) || !model->options) return;
    reportResGO = model->options;
    const auto styles = model->data ? stylesOf(*model->data) : stylesBefore;
    const bool stylesChanged = styles != stylesBefore;
    // Needed when the dialog put other results in the model; when it kept data_, the same values
    // are written again.
    setStyles(*data_, styles);
    const cls_ResultsGraphOptions& r = *reportResGO;
    // The options of the report are results-page options: a dissipation page
    // keeps its own.
    for (ReportGraph& page : pages_) {
        if (!page.isZELK() || !page.results || !page.results->options) continue;
        ResultsPageModel& m = *page.results;
        cls_ResultsGraphOptions& o = *m.options;
        o.blnGridY = r.blnGridY;
        o.blnGridZ = r.blnGridZ;
        o.blnLargeLabels = r.blnLargeLabels;
        bool rebuilt = false;
        if (o.isZDepth() != r.isZDepth()) {
            o.isZDepth(r.isZDepth());
            // Directs the model steps at this stored page. It ends with the block, before the
            // second CurrentPage below is made.
            CurrentPage current(m);
            DrawManager::buildLegend();
            DrawManager::setFullZRange();
            DrawManager::setWindowZScale();
            DrawManager::layoutGraph();
            rebuilt = true;
        }
        if (o.intStyleCod != r.intStyleCod || stylesChanged) {
            o.intStyleCod = r.intStyleCod;
            // Each page has its own copy of the verticals, so styles set on data_ do not reach it
            // by themselves.
            if (m.data) setStyles(*m.data, styles);
            rebuilt = true;
        }
        if (rebuilt) {
            CurrentPage current(m);
            DrawManager::applyLineStyles();
            DrawManager::buildLegend();
        }
    }
    txtPageNumber_Change();
}

// --- Default graph pages -----------------------------------------------------------------------

void ReportComposer::addDefaultGraphPages() {
    pages_.clear();
    // Set even if no page follows, which tells an empty default set from one never made.
    pagesExist_ = true;
    cls_DataGraph& data = *data_;
    ResultsPageModel work = workPage(newPageOptions());
    CurrentPage current(work);
    const auto single = [&](const char* type, int16_t code) {
        // Fresh options for every graph, so no setting of the previous one carries over. The
        // vertical drawn is the one the caller selected.
        Global::gGraphOptions = newPageOptions();
        Global::gGraphOptions->setGraphTypeCode(type, code);
        appendGraphPage();
    };
    const auto superimposed = [&](const char* type, int16_t code) {
        Global::gGraphOptions = newPageOptions();
        Global::gGraphOptions->isSuperimposed(true);
        Global::gGraphOptions->setGraphTypeCode(type, code);
        data.selectVerticalsToPlot();
        appendGraphPage();
    };
    const auto crossSection = [&](int16_t code) {
        Global::gGraphOptions = newPageOptions();
        cls_ResultsGraphOptions& o = *Global::gGraphOptions;
        o.isSuperimposed(false);
        o.setGraphTypeCode("P", code);
        data.selectVerticalsToPlot();
        const int16_t pageCount = o.maxPageProfile;
        for (int16_t p = 1; p <= pageCount; ++p) {
            // The page index is 0-based: a pageCount of 3 gives 0, 1 and 2. The same options serve
            // all of them because appendGraphPage clones them each time.
            o.curPageProfile = static_cast<int16_t>(p - 1);
            appendGraphPage();
        }
    };
    // The counts come from process-wide statistics while the verticals come from data_, so both
    // must describe the same site when this runs.
    const cls_ZELKStatistics& statistics = DMTGlobal::gStatistics;

    for (int16_t i = 1; i <= data.Count(); ++i) {
        data.selectVerticalIndex(i);
        const GraphVertical& v = *data.item(i);
        const bool phi = statistics.isPhiTotPercent(0.15f, v.strVertName).value_or(false);
        // DMT and Vs together give one joint page instead of two. A vertical with DMT, Vs, Vp, phi
        // and C readings gets C 1, S 15, S 2 and C 9, in that order, then its marked dissipation
        // tests.
        if (v.isDMT() && v.isVs())
            single("C", 1);
        else if (v.isDMT())
            single("C", 0);
        else if (v.isVs())
            single("S", 13);
        if (v.isVp()) single("S", 15);
        if (v.isDMT()) {
            if (phi) single("S", 2);
            if (v.hasCReadings()) single("C", 9);
        }
        const auto tests = v.isDissip() ? dissipationsOf(v) : nullptr;
        if (!tests) continue;
        for (const auto& test : tests->colDissips) {
            if (!test->blnTabInclude) continue;
            // The page holds a test of its own: editing or drawing it leaves the choice alone.
            auto own = std::make_shared<cls_DissTEST>(*test);
            own->setAutoGraphOptions();
            appendDissipationPage(own);
        }
    }

    // The remaining pages set verticals side by side, so a site with a single one is finished
    // here.
    if (data.Count() <= 1) return;
    const bool sitePhi = statistics.isPhiTotPercent(0.15f, "").value_or(false);
    const int16_t dmt = statistics.countDmt, vs = statistics.countVs, vp = statistics.countVp;
    // One vertical of each kind is enough here, while the other groups need two of their kind.
    // With dmt 2, vs 1 and vp 0, C 1 is superimposed, then come the cross sections 0, 1 and 4 and
    // the superimposed S 0, 1 and 4, with code 2 ending each group if sitePhi holds.
    if (vs >= 1 && dmt >= 1)
        superimposed("C", 1);
    else if (dmt > 1)
        superimposed("C", 0);
    if (dmt > 1) {
        for (int16_t code : {0, 1, 4}) crossSection(code);
        if (sitePhi) crossSection(2);
    }
    if (vs > 1) {
        crossSection(13);
        crossSection(14);
    }
    if (vp > 1) crossSection(15);
    if (dmt > 1) {
        for (int16_t code : {0, 1, 4}) superimposed("S", code);
        if (sitePhi) superimposed("S", 2);
    }
    if (vs > 1) {
        superimposed("S", 13);
        superimposed("S", 14);
    }
    if (vp > 1) superimposed("S", 15);
}
