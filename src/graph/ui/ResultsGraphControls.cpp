/*
 * Builds the controls of a results graph window and turns their events into changes of the page. A
 * handler reads a control or runs a dialog, changes the page within the scope of a CurrentPage,
 * and draws again, syncing the controls first where the change can affect them. syncControls
 * carries the model's state back into the controls while syncing_ is set, so the signals this
 * raises are not taken for the user's. The rows, profile controls and buttons must be created
 * before loadStrings or syncControls runs, since both use them without a null check.
 */
#include "graph/ui/ResultsGraphControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "graph/DrawManager.h"
#include "graph/PageOperations.h"
#include "graph/ParameterScales.h"
#include "graph/draw/DrawZELK.h"
#include "graph/ui/GraphUiSupport.h"
#include "graph/ui/frmEditLabels.h"
#include "graph/ui/frmGraphOptions.h"
#include "graph/ui/frmGraphParameters.h"
#include "graph/ui/frmSelectVerticals.h"
#include "graph/ui/frmZInterval.h"
#include "graph/ui/frmZShift.h"
#include "canvas/ui/TracePicture.h"

using graphui::named;
using ui::caption;

namespace {
constexpr float kFar = 100000000.0f;

// After a dialog that changes what the header names.
bool labelsAndFullBuild() {
    // Passed to rebuild, which runs it within a CurrentPage scope. The labels come first so that
    // the build already finds them renewed.
    DrawManager::setDefaultLabels();
    return PageSteps::fullBuild();
}

void show(std::initializer_list<QWidget*> controls, bool visible) {
    for (QWidget* w : controls) w->setVisible(visible);
}
}  // namespace

// The window is also the QObject parent and so deletes this object. No control exists yet; the
// create functions make them.
ResultsGraphControls::ResultsGraphControls(QWidget* window, Twin twin)
    : QObject(window), window_(window), twin_(twin) {}

// Row 0 holds the depth scale and rows 1 to 4 the scales of the parameter boxes. The grid is
// returned without a parent, so the caller has to place it in a widget or another layout.
QGridLayout* ResultsGraphControls::createScaleRows(QWidget* parent) {
    lblScales = named(new QLabel(parent), "lblScales");
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < 5; ++i) {
        const QString n = QString::number(i);
        lblScale[i] = named(new QLabel(parent), "lblScale_" + n);
        cmbScale[i] = named(new QComboBox(parent), "cmbScale_" + n);
        lblUnit[i] = named(new QLabel(parent), "lblUnit_" + n);
        graphui::ignoreTyping(cmbScale[i]);
        grid->addWidget(lblScale[i], static_cast<int>(i), 0);
        grid->addWidget(cmbScale[i], static_cast<int>(i), 1);
        grid->addWidget(lblUnit[i], static_cast<int>(i), 2);
        // The row number is captured by value, because i no longer exists when the signal arrives.
        connect(cmbScale[i], &QComboBox::currentIndexChanged, this,
                [this, i](int index) { cmbScale_Click(i, index); });
    }
    return grid;
}

// Creates the controls for cross-section pages; as with the scale rows, the caller has to place
// the returned grid. Most texts stay empty until loadStrings or syncControls fills them.
QGridLayout* ResultsGraphControls::createProfileControls(QWidget* parent) {
    lblProfileCM = named(new QLabel(parent), "lblProfileCM");
    txtProfileCM = named(new QLineEdit(parent), "txtProfileCM");
    lblProfileCMUnit = named(new QLabel("cm", parent), "lblProfileCMUnit");
    lblProfileMax = named(new QLabel(parent), "lblProfileMax");
    txtProfileMax = named(new QLineEdit(parent), "txtProfileMax");
    lblProfileMaxUnit = named(new QLabel(parent), "lblProfileMaxUnit");
    lblTestsPerPage = named(new QLabel(parent), "lblTestsPerPage");
    txtTestsPerPage = named(new QLineEdit(parent), "txtTestsPerPage");
    lblPageProfile = named(new QLabel(parent), "lblPageProfile");
    cmbPageProfile = named(new QComboBox(parent), "cmbPageProfile");
    graphui::ignoreTyping(cmbPageProfile);
    for (QLineEdit* box : {txtProfileCM, txtProfileMax, txtTestsPerPage}) graphui::selectOnFocus(box);
    // The boxes are read on Enter or on leaving, not at each keystroke, so a half-typed number is
    // never applied.
    graphui::applyOnLeave(txtProfileCM, [this] { txtProfileCM_Leave(); });
    graphui::applyOnLeave(txtProfileMax, [this] { txtProfileMax_Leave(); });
    graphui::applyOnLeave(txtTestsPerPage, [this] { txtTestsPerPage_Leave(); });
    connect(cmbPageProfile, &QComboBox::currentIndexChanged, this,
            &ResultsGraphControls::cmbPageProfile_Click);

    auto* grid = new QGridLayout;
    grid->addWidget(lblProfileCM, 0, 0);
    grid->addWidget(txtProfileCM, 0, 1);
    grid->addWidget(lblProfileCMUnit, 0, 2);
    grid->addWidget(lblProfileMax, 1, 0);
    grid->addWidget(txtProfileMax, 1, 1);
    grid->addWidget(lblProfileMaxUnit, 1, 2);
    grid->addWidget(lblTestsPerPage, 2, 0);
    grid->addWidget(txtTestsPerPage, 2, 1);
    grid->addWidget(lblPageProfile, 3, 0);
    grid->addWidget(cmbPageProfile, 3, 1);
    return grid;
}

void ResultsGraphControls::createSideButtons(QWidget* parent) {
    cmdEditLabels = named(new QPushButton(parent), "cmdEditLabels");
    cmdZWindow = named(new QPushButton(parent), "cmdZWindow");
    cmdAutorange = named(new QPushButton(parent), "cmdAutorange");
    cmdSetOffsets = named(new QPushButton(parent), "cmdSetOffsets");
    connect(cmdEditLabels, &QPushButton::clicked, this, &ResultsGraphControls::cmdEditLabels_Click);
    connect(cmdZWindow, &QPushButton::clicked, this, &ResultsGraphControls::cmdZWindow_Click);
    connect(cmdAutorange, &QPushButton::clicked, this, &ResultsGraphControls::cmdAutorange_Click);
    connect(cmdSetOffsets, &QPushButton::clicked, this, &ResultsGraphControls::cmdSetOffsets_Click);
}

void ResultsGraphControls::createTopButtons(QWidget* parent) {
    cmdGraphType = named(new QPushButton(parent), "cmdGraphType");
    cmdOptions = named(new QPushButton(parent), "cmdOptions");
    cmdSelectVertical = named(new QPushButton(parent), "cmdSelectVertical");
    connect(cmdGraphType, &QPushButton::clicked, this, &ResultsGraphControls::cmdGraphType_Click);
    connect(cmdOptions, &QPushButton::clicked, this, &ResultsGraphControls::cmdOptions_Click);
    connect(cmdSelectVertical, &QPushButton::clicked, this, &ResultsGraphControls::cmdSelectVertical_Click);
}

// Until this has run, drawPage finds no picture and returns false.
TracePicture* ResultsGraphControls::createPicture(QWidget* parent) {
    picDMTGraph = named(new TracePicture(parent), "picDMTGraph");
    return picDMTGraph;
}

// Sets only the fixed captions. The names and units of the scale rows, and the column texts,
// depend on the page and are written by syncControls.
void ResultsGraphControls::loadStrings() {
    cmdAutorange->setText(caption(901));
    cmdZWindow->setText(caption(902));
    cmdSetOffsets->setText(caption(903));
    cmdEditLabels->setText(caption(904));
    cmdGraphType->setText(caption(905));
    cmdOptions->setText(caption(906));
    cmdSelectVertical->setText(caption(907));
    lblScales->setText(caption(908));
    lblTestsPerPage->setText(caption(909));
    lblPageProfile->setText(caption(910));
}

void ResultsGraphControls::fillScaleRow(std::size_t row, const std::string& code, int16_t index) {
    const ParameterScale scale = DMTGlobal::getParameterScale(code);
    lblScale[row]->setText(ui::qtext(scale.strName));
    lblUnit[row]->setText(ui::qtext(scale.strUnit));
    QComboBox* list = cmbScale[row];
    // Clearing and filling the list emits index changes. cmbScale_Click ignores a disabled list,
    // so these do not set a scale.
    list->setEnabled(false);
    list->clear();
    for (const std::string& value : scale.colValues) list->addItem(ui::qtext(value));
    // Scales are counted from 1 and list entries from 0: scale 3 selects entry 2, and 0 gives -1,
    // which selects nothing.
    list->setCurrentIndex(index - 1);
    list->setEnabled(true);
    show({lblScale[row], list, lblUnit[row]}, true);
}

// Brings the controls in line with the model: scale rows, column boxes, page list, then the
// buttons the kind of page allows. It changes no page data, and does nothing while the model has
// no page.
void ResultsGraphControls::syncControls() {
    if (!model->exists()) return;
    syncing_ = true;
    const auto& o = *model->options;
    const bool editor = twin_ == Twin::Editor;
    const std::initializer_list<QWidget*> widthAndMaximum = {
        lblProfileCM, txtProfileCM, lblProfileCMUnit, lblProfileMaxUnit, txtProfileMax, lblProfileMax};
    fillScaleRow(0, "Z", o.indScalaZ());
    // The next free scale row; row 0 is already taken by depth.
    std::size_t n = 1;
    if (model->boxes) {
        for (const auto& box : *model->boxes) {
            if (o.isProfile()) {
                // In the editor a box without a valid label hides the whole group, but a later box
                // with one shows it again. When several boxes pass through here, the texts of the
                // last one remain.
                if (editor && !box->blnlabelValid) {
                    show(widthAndMaximum, false);
                    continue;
                }
                lblProfileCM->setText(caption(131) + ' ' + ui::qtext(box->strBoxName));
                graphui::setText(txtProfileCM, Global::formatNumber(o.NSPace(), "0.##"));
                show({lblProfileCM, txtProfileCM, lblProfileCMUnit}, true);
                if (box->blnlabelValid) {
                    lblProfileMax->setText(caption(132) + ' ' + ui::qtext(box->strBoxName));
                    graphui::setText(txtProfileMax, Global::formatNumber(o.sngProfileMaxYLab, "0.##"));
                    lblProfileMaxUnit->setText(ui::qtext(box->strUnits));
                    show({lblProfileMax, txtProfileMax, lblProfileMaxUnit, lblProfileCMUnit}, true);
                } else {
                    show({lblProfileMaxUnit, txtProfileMax, lblProfileMax, lblProfileCMUnit}, false);
                }
            } else if (box->blnlabelValid && n < 5) {
                if (editor) show(widthAndMaximum, false);
                fillScaleRow(n, box->boxName(), box->indScalaY());
                show(widthAndMaximum, false);
                // Only boxes with a valid label take a row, so row 2 belongs to the second of
                // them, and cmbScale_Click hands on this same number. The n < 5 test above keeps
                // to the four rows left beside depth.
                ++n;
            }
        }
    }
    // Rows left over from a page with more boxes are hidden. With two boxes shown n is 3, so rows
    // 3 and 4 go.
    for (std::size_t row = n; row < 5; ++row) show({lblScale[row], cmbScale[row], lblUnit[row]}, false);

    const auto drawn = static_cast<int>(model->data->colDraw.size());
    // The page list appears only when the verticals do not fit on one page: 7 verticals at 3 per
    // page show it, 3 at 3 do not.
    if (o.isProfile() && o.intTestsPerPage() < drawn) {
        if (editor) lblPageProfile->setText("Page");
        lblPageProfile->show();
        cmbPageProfile->setEnabled(false);
        cmbPageProfile->clear();
        for (int page = 1; page <= o.maxPageProfile; ++page) cmbPageProfile->addItem(QString::number(page));
        cmbPageProfile->show();
        // curPageProfile counts from 0 while the entries read from 1, so the value 0 selects the
        // entry "1".
        cmbPageProfile->setCurrentIndex(o.curPageProfile);
        cmbPageProfile->setEnabled(true);
    } else {
        show({lblPageProfile, cmbPageProfile}, false);
    }

    if (o.isProfile()) {
        cmdZWindow->setEnabled(false);
        lblTestsPerPage->show();
        // Disabling a box that has the focus moves the focus away, which can run its leave
        // handler; syncing_ makes that handler return at once.
        txtTestsPerPage->setEnabled(false);
        txtTestsPerPage->setText(QString::number(o.intTestsPerPage()));
        txtTestsPerPage->setEnabled(true);
        txtTestsPerPage->show();
    } else {
        show({lblTestsPerPage, txtTestsPerPage}, false);
        cmdZWindow->setEnabled(true);
        cmdSetOffsets->setEnabled(true);
    }
    // The create functions here do not make these two frames. Unless both are set, neither is
    // touched.
    if (fraScalesNormal && fraScalesProfile) {
        fraScalesProfile->setVisible(o.isProfile());
        fraScalesNormal->setVisible(!o.isProfile());
    }
    // The labels dialog edits the texts a page of several verticals shows.
    cmdEditLabels->setEnabled(o.isSuperimposed() || o.isProfile());
    // Set after the branches above, so isZDepth alone decides whether this button is enabled.
    cmdSetOffsets->setEnabled(o.isZDepth());
    syncing_ = false;
    // Emitted after syncing_ is cleared, so a listener that changes a control gets the normal
    // handling.
    emit synced();
}

// Returns false when there is no picture or no page, and otherwise what the drawing reports.
bool ResultsGraphControls::drawPage() {
    if (!picDMTGraph || !model->exists()) return false;
    bool drawn;
    {
        CurrentPage page(*model);
        drawn = DrawZELK::drawResultsGraph(picDMTGraph->canvas());
    }
    // The picture is notified only of a completed drawing, and only once the CurrentPage scope has
    // ended.
    if (drawn) picDMTGraph->drawn();
    return drawn;
}

// Runs the steps, then syncs the controls, then draws; the steps have to come first because the
// other two read what they leave in the model. The result of the steps is not used, so controls
// and picture are refreshed either way.
void ResultsGraphControls::rebuild(const std::function<bool()>& steps) {
    DMTGlobal::hourglassOn(window_);
    {
        CurrentPage page(*model);
        steps();
    }
    syncControls();
    drawPage();
    DMTGlobal::hourglassOff(window_);
}

// ---- Scale and page lists -------------------------------------------------------------

void ResultsGraphControls::cmbScale_Click(std::size_t row, int index) {
    // An index of -1 means the list was emptied or has no selection, which is not a choice of
    // scale.
    if (syncing_ || index < 0 || !cmbScale[row]->isEnabled() || !model->exists()) return;
    bool changed;
    {
        // List entry 0 stands for scale 1, hence the index + 1 in both calls. Row 0 sets the depth
        // scale, the other rows the value scale of their box.
        CurrentPage page(*model);
        // The editor keeps the Z window of the graph it was given.
        changed = row == 0
                      ? PageSteps::depthScale(static_cast<int16_t>(index + 1), twin_ == Twin::Editor)
                      : PageSteps::valueScale(static_cast<int16_t>(row), static_cast<int16_t>(index + 1));
    }
    // The list already shows the choice, so the controls need no sync; a step that reports no
    // change draws nothing.
    if (changed) drawPage();
}

void ResultsGraphControls::cmbPageProfile_Click(int index) {
    if (syncing_ || index < 0 || !cmbPageProfile->isEnabled() || !model->exists()) return;
    // Unlike a scale, a page goes on as its list index: choosing the entry "2" passes 1.
    rebuild([index] { return PageSteps::showPage(static_cast<int16_t>(index)); });
}

// ---- Cross-section boxes ---------------------------------------------------------------

void ResultsGraphControls::txtProfileCM_Leave() {
    if (syncing_ || !model->exists()) return;
    const auto& o = *model->options;
    const std::string typed = graphui::text(txtProfileCM);
    // The widest column in hundredths of a cm, as the box shows widths: the
    // bound told is the bound applied.
    const float widest = std::floor(PageSteps::maxColumnWidth(o.intTestsPerPage()) * 100) / 100;
    // A widest column of 4.567 cm is checked as 4.56. A refused entry is replaced by the width in
    // force, and the page stays as it was.
    if (!DMTGlobal::validateNumber(typed, lblProfileCM->text().toStdString(), 0, widest, "0.##", false, true)) {
        graphui::setText(txtProfileCM, Global::formatNumber(o.NSPace(), "0.##"));
        return;
    }
    const float width = Global::parseNumber(typed);
    // A width equal to the current one ends here without a rebuild.
    if (width == o.NSPace()) return;
    rebuild([width] { return PageSteps::columnWidth(width); });
}

void ResultsGraphControls::txtProfileMax_Leave() {
    if (syncing_ || !model->exists()) return;
    DMTGlobal::hourglassOn(window_);
    const auto& o = *model->options;
    const std::string typed = graphui::text(txtProfileMax);
    // Zero is the lower bound and kFar the upper one; a refused text gives way to the maximum in
    // force.
    if (!DMTGlobal::validateNumber(typed, lblProfileMax->text().toStdString(), 0, kFar, "", false, false)) {
        graphui::setText(txtProfileMax, Global::formatNumber(o.sngProfileMaxYLab, "0.##"));
    } else if (const float maximum = Global::parseNumber(typed); maximum != o.sngProfileMaxYLab) {
        {
            // This scope closes before drawPage opens its own CurrentPage.
            CurrentPage page(*model);
            PageSteps::commonMaximum(maximum);
        }
        drawPage();
    }
    // Reached by the refused, the unchanged and the applied entry alike, so the hourglass switched
    // on above is switched off again.
    DMTGlobal::hourglassOff(window_);
}

void ResultsGraphControls::txtTestsPerPage_Leave() {
    if (syncing_ || !model->exists()) return;
    const std::string typed = graphui::text(txtTestsPerPage);
    const auto n = PageEdits::testsPerPageOf(typed);
    // A text that gives no number is left in the box, and the page keeps its count.
    if (!n) return;
    const auto& o = *model->options;
    // The range is decided here; the result of validateNumber below is not used, and the box
    // returns to the count in force.
    if (*n < 1 || *n > 32767) {
        // A page holds at least one vertical, and the count is kept in 16 bits.
        DMTGlobal::validateNumber(typed, lblTestsPerPage->text().toStdString(), 1, 32767, "0", true, true);
        txtTestsPerPage->setText(QString::number(o.intTestsPerPage()));
        return;
    }
    // The cast is exact only because of the range test above: 40000 would turn into -25536.
    const auto count = static_cast<int16_t>(*n);
    // The count in force needs no rebuild.
    if (count == o.intTestsPerPage() || !txtTestsPerPage->isEnabled()) return;
    rebuild([count] { return PageSteps::testsPerPage(count); });
}

// ---- Graph dialogs ---------------------------------------------------------------------

template <class Dialog>
bool ResultsGraphControls::runDialog() {
    // Without a page no dialog opens, and the caller gets the same false as from a dialog that was
    // not accepted.
    if (!model->exists()) return false;
    Dialog dialog(model, window_);
    dialog.exec();
    // exec() returns once the dialog has closed, and this flag, not the value of exec(), tells the
    // caller whether to go on.
    return dialog.blnButtonCancelOk;
}

void ResultsGraphControls::cmdGraphType_Click() {
    if (runDialog<frmGraphParameters>()) rebuild(labelsAndFullBuild);
}

void ResultsGraphControls::cmdOptions_Click() {
    // Read before the dialog runs, since the dialog can change it. exists() is tested first so
    // that options is not used without a page.
    const bool wasDepth = model->exists() && model->options->isZDepth();
    if (!runDialog<frmGraphOptions>()) return;
    // The window builds its page anew and syncs its controls; the editor goes on below with a
    // narrower step.
    if (twin_ == Twin::Window) {
        rebuild(PageSteps::fullBuild);
        return;
    }
    // The editor keeps the panels, the scales and the Z window it was given.
    {
        CurrentPage page(*model);
        // The argument is true only when the dialog switched between depth and elevation.
        PageSteps::afterEditorOptions(model->options->isZDepth() != wasDepth);
    }
    drawPage();
}

void ResultsGraphControls::cmdSelectVertical_Click() {
    if (runDialog<frmSelectVerticals>()) rebuild(labelsAndFullBuild);
}

void ResultsGraphControls::cmdEditLabels_Click() {
    if (runDialog<frmEditLabels>()) rebuild(labelsAndFullBuild);
}

void ResultsGraphControls::cmdSetOffsets_Click() {
    // The default labels are not set again here, unlike after a change of graph type or verticals.
    if (runDialog<frmZShift>()) rebuild(PageSteps::fullBuild);
}

void ResultsGraphControls::cmdZWindow_Click() {
    if (!runDialog<frmZInterval>()) return;
    {
        CurrentPage page(*model);
        // This step replaces the full build, so rebuild is not used; syncing and drawing follow by
        // hand in the same order.
        PageSteps::afterZWindow();
    }
    syncControls();
    drawPage();
}

void ResultsGraphControls::cmdAutorange_Click() {
    if (!model->exists()) return;
    {
        CurrentPage page(*model);
        PageSteps::automaticScales();
    }
    // Has to follow the automatic scaling, so that the lists are filled from the scales now in the
    // model and agree with the drawing.
    syncControls();
    drawPage();
}
