#include "graph/ui/frmGrafici.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "base/Refresh.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"
#include "base/ui/WindowHelpers.h"
#include "graph/GraphGlobals.h"
#include "graph/PageOperations.h"
#include "graph/draw/DrawZELK.h"
#include "graph/ui/GraphUiSupport.h"
#include "graph/ui/ResultsGraphControls.h"
#include "canvas/ReportPicture.h"
#include "canvas/ui/TracePicture.h"

using graphui::named;
using graphui::px;

namespace {
// The name under which the window asks the change flags.
constexpr const char* kView = "frmGrafici";
// Widths of the left column and of its frames, height of the button strip (twips).
constexpr int kColumnWidth = 3300;
constexpr int kFrameWidth = 3100;
constexpr int kStripHeight = 600;
constexpr int kButtonWidth = 1800;

QFrame* frame(QWidget* parent, const char* name) {
    auto* f = named(new QFrame(parent), name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}
}  // namespace

frmGrafici::frmGrafici(QWidget* parent) : QWidget(parent) {
    setObjectName("frmGrafici");
    controls_ = new ResultsGraphControls(this, ResultsGraphControls::Twin::Window);
    fraVertical = frame(this, "fraVertical");
    fraScalesNormal = frame(fraVertical, "fraScalesNormal");
    fraScalesProfile = frame(fraVertical, "fraScalesProfile");
    fraButtons = frame(fraVertical, "fraButtons");
    fraHorizontal = frame(this, "fraHorizontal");
    controls_->fraScalesNormal = fraScalesNormal;
    controls_->fraScalesProfile = fraScalesProfile;

    fraScalesNormal->setLayout(controls_->createScaleRows(fraScalesNormal));
    controls_->lblScales->setParent(fraVertical);
    fraScalesProfile->setLayout(controls_->createProfileControls(fraScalesProfile));
    controls_->createSideButtons(fraButtons);
    auto* buttons = new QVBoxLayout(fraButtons);
    for (QPushButton* b :
         {controls_->cmdEditLabels, controls_->cmdZWindow, controls_->cmdAutorange, controls_->cmdSetOffsets})
        buttons->addWidget(b);
    controls_->createTopButtons(fraHorizontal);
    controls_->createPicture(this);
    connect(controls_->picDMTGraph, &TracePicture::pressed, this,
            [this](Qt::MouseButton, QPointF, QPoint globalPos) { picDMTGraph_Click(globalPos); });

    fraHorizontal->setFixedHeight(px(this, kStripHeight));
    for (QPushButton* b : {controls_->cmdGraphType, controls_->cmdOptions, controls_->cmdSelectVertical})
        b->setFixedWidth(px(this, kButtonWidth));
    // Nothing is built before the window is shown.
    fraVertical->hide();
    fraHorizontal->hide();
    controls_->picDMTGraph->hide();
    loadStrings();
    DMTGlobal::layOutOnResizeAndShow(this, [this] { layoutControls(); });
    // The rows shown and their texts change the room the left column needs.
    connect(controls_, &ResultsGraphControls::synced, this, &frmGrafici::layoutControls);
    // The page is drawn at the picture's present size whenever that changes
    // or the picture is shown, not while the page is being built.
    DMTGlobal::layOutOnResizeAndShow(controls_->picDMTGraph, [this] {
        const auto& m = *controls_->model;
        if (!building_ && m.exists() && m.data->checkGraphHasSense()) controls_->drawPage();
    });
}

frmGrafici::~frmGrafici() {
    if (Global::gReportPicture == &Picture1) Global::gReportPicture = nullptr;
}

const ResultsPageModel& frmGrafici::page() const { return *controls_->model; }

void frmGrafici::loadStrings() {
    setWindowTitle(ui::caption(900));
    controls_->loadStrings();
}

bool frmGrafici::event(QEvent* e) {
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) {
        loadStrings();
        askFailed_ = false;
        scheduleCheck();
    }
    return QWidget::event(e);
}

void frmGrafici::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    if (!askFailed_) scheduleCheck();
}

// The change flags are asked once the events that brought the paint are done:
// a rebuild may read the site from the store and tell the user of a failure.
void frmGrafici::scheduleCheck() {
    if (checkPending_) return;
    checkPending_ = true;
    QTimer::singleShot(0, this, [this] {
        checkPending_ = false;
        checkSyncGraph();
    });
}

void frmGrafici::checkSyncGraph() {
    // The rebuild of the site's results may tell of a file it cannot read:
    // paints while the message shows do not ask again.
    if (building_) return;
    building_ = true;
    const std::optional<bool> upToDate = DMTGlobal::gRefresh.isSyncGraphSync(kView);
    if (!upToDate) askFailed_ = true;
    // A failed rebuild (already reported) keeps the page shown.
    if (!controls_->model->exists() || !upToDate.value_or(true)) {
        auto model = std::make_shared<ResultsPageModel>();
        if (Global::gDataGraph) {
            model->data = Global::gDataGraph->copy();
            model->data->setVelmorsSelectedVertical();
        }
        controls_->model = model;
        initGraph();
    }
    building_ = false;
}

void frmGrafici::initGraph() {
    fraVertical->hide();
    fraHorizontal->hide();
    Global::doEvents();
    auto& m = *controls_->model;
    if (!m.data || !m.data->checkGraphHasSense()) {
        // Nothing to draw: neither the page nor its controls.
        controls_->picDMTGraph->clearPicture();
        controls_->picDMTGraph->hide();
        Global::doEvents();
        return;
    }
    controls_->picDMTGraph->show();
    m.options = std::make_shared<cls_ResultsGraphOptions>();
    fraVertical->show();
    fraHorizontal->show();
    layoutControls();
    controls_->rebuild(PageSteps::automaticPage);
}

void frmGrafici::layoutControls() {
    const int W = width(), H = height();
    // Each frame of the left column is as large as the rows it shows need,
    // and the column as wide as its widest frame.
    int framesWidth = px(this, kFrameWidth);
    for (QFrame* f : {fraScalesNormal, fraScalesProfile, fraButtons}) {
        if (f->layout()) f->layout()->activate();
        framesWidth = std::max(framesWidth, f->sizeHint().width());
    }
    for (QFrame* f : {fraScalesNormal, fraScalesProfile, fraButtons})
        f->resize(framesWidth, f->sizeHint().height());
    const int columnWidth = std::max(px(this, kColumnWidth), framesWidth + px(this, kColumnWidth - kFrameWidth));
    fraVertical->setGeometry(px(this, 60), px(this, 60), columnWidth, std::max(0, H - px(this, 300)));
    QLabel* heading = controls_->lblScales;
    heading->adjustSize();
    heading->move((fraVertical->width() - heading->width()) / 2, px(this, 250));
    const int framesTop = heading->y() + heading->height() + px(this, 30);
    for (QFrame* f : {fraScalesNormal, fraScalesProfile})
        f->move((fraVertical->width() - f->width()) / 2, framesTop);
    const int framesBottom =
        std::max(fraScalesNormal->geometry().bottom(), fraScalesProfile->geometry().bottom()) + 1;
    fraButtons->move((fraVertical->width() - fraButtons->width()) / 2, framesBottom);

    const int stripLeft = fraVertical->x() + fraVertical->width() + px(this, 50);
    fraHorizontal->setGeometry(stripLeft, px(this, 60), std::max(0, W - stripLeft - px(this, 150)),
                               fraHorizontal->height());
    const int w = fraHorizontal->width() / 6;
    int centre = w;
    for (QPushButton* b : {controls_->cmdGraphType, controls_->cmdOptions, controls_->cmdSelectVertical}) {
        b->move(centre - b->width() / 2, (fraHorizontal->height() - b->height()) / 2);
        centre += 2 * w;
    }
    const int top = fraHorizontal->y() + fraHorizontal->height() + px(this, 50);
    controls_->picDMTGraph->setGeometry(stripLeft, top, std::max(0, W - stripLeft - px(this, 150)),
                                        std::max(0, H - top - px(this, 300)));
}

bool frmGrafici::pictureCopy() {
    auto& m = *controls_->model;
    if (!m.exists() || !m.data->checkGraphHasSense()) return false;
    Report::sizeReportPicture(Picture1, "ZELK");
    bool drawn;
    {
        CurrentPage page(m);
        drawn = DrawZELK::drawResultsGraph(Picture1);
    }
    if (!drawn) return false;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(Picture1);
    return true;
}

void frmGrafici::picDMTGraph_Click(const QPoint& globalPos) {
    MainFrame* main = startup::mainFrame();
    if (QMenu* menu = main ? main->popupMenu("mnuPicture") : nullptr) menu->popup(globalPos);
}
