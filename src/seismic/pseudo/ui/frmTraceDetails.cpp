/*
 * Edits one depth item's arrival time on a plot of its trace. The item, stack, filter and limits
 * arrive first. Showing or activating the window then filters the stack, computes the curves and
 * draws them, and a click on the plot turns its position into a time. That pick stays in the
 * window's own copy until Save, or Yes at closing, writes it to the shared item and reports the
 * pseudo test as changed. Times are held in microseconds and shown in milliseconds.
 */
#include "seismic/pseudo/ui/frmTraceDetails.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Refresh.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "seismic/StatTrace.h"
#include "seismic/TraceCurve.h"
#include "seismic/draw/PseudoTracePage.h"
#include "seismic/pseudo/cls_ZPItem.h"
#include "canvas/ui/TracePicture.h"
#include "seismic/pseudo/ui/PseudoControls.h"

using ui::caption;
using ui::qtext;

namespace {
using PseudoUi::newLabel;
using PseudoUi::px;
// The filter code that hides the cut-off frequency row.
constexpr int16_t kNoFilter = 6;
// A pick this close to the stored arrival (us) is no change worth asking about.
constexpr float kArrivalTolerance = 0.001f;
// "Tmin and Tmax cannot be equal ..."
constexpr int16_t kMsgEqualLimits = 5221;
// "The arrival time of this trace has changed." / "Save the new arrival time?"
constexpr const char* kMsgArrivalChanged = "5222-5223";

}  // namespace

frmTraceDetails::frmTraceDetails(QWidget* parent) : QDialog(parent) {
    setObjectName("frmTraceDetails");
    setModal(true);
    fraTraceData = new QGroupBox(this);
    fraTraceData->setObjectName("fraTraceData");
    lblZTrace = newLabel(fraTraceData, "lblZTrace");
    lblvalZTrace = newLabel(fraTraceData, "lblvalZTrace");
    lblSensor = newLabel(fraTraceData, "lblSensor");
    lblValSensor = newLabel(fraTraceData, "lblValSensor");
    lblTArrival = newLabel(fraTraceData, "lblTArrival");
    lblValTArrival = newLabel(fraTraceData, "lblValTArrival");
    lblFilterType = newLabel(fraTraceData, "lblFilterType");
    lblValFilterType = newLabel(fraTraceData, "lblValFilterType");
    lblCutFrequency = newLabel(fraTraceData, "lblCutFrequency");
    lblValCutFrequency = newLabel(fraTraceData, "lblValCutFrequency");

    fraOptions = new QGroupBox(this);
    fraOptions->setObjectName("fraOptions");
    lblTmin = newLabel(fraOptions, "lblTmin");
    lblTmin->setText("Tmin");
    txtTmin = new QLineEdit(fraOptions);
    txtTmin->setObjectName("txtTmin");
    lblU1 = newLabel(fraOptions, "lblU1");
    lblU1->setText("[ms]");
    lblTmax = newLabel(fraOptions, "lblTmax");
    lblTmax->setText("Tmax");
    txtTmax = new QLineEdit(fraOptions);
    txtTmax->setObjectName("txtTmax");
    lblU2 = newLabel(fraOptions, "lblU2");
    lblU2->setText("[ms]");
    lblA = newLabel(fraOptions, "lblA");
    sldScaleA = PseudoUi::newScaleSlider(fraOptions);
    cmdApply = new QPushButton(fraOptions);
    cmdApply->setObjectName("cmdApply");
    // A dialog's buttons are auto-default unless told otherwise, and Enter in a time box would
    // then press one of them. The same holds for Save and Cancel.
    cmdApply->setAutoDefault(false);

    picTrace = new TracePicture(this);
    picTrace->setObjectName("picTrace");
    picTrace->setRedraw([this] { drawTrace(); });
    cmdSave = new QPushButton(this);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setAutoDefault(false);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);

    // Fixed places inside the frames, in twips as the window is laid out. The
    // filter's name may take two lines.
    const int row = px(330);
    QLabel* names[] = {lblZTrace, lblSensor, lblTArrival, lblFilterType, lblCutFrequency};
    QLabel* values[] = {lblvalZTrace, lblValSensor, lblValTArrival, lblValFilterType, lblValCutFrequency};
    // Running top of the rows: 300, 630, 960, 1290 and 1950 twips, the fourth being two rows high.
    // It ends at 2280, so the frame becomes 2400 high.
    int y = px(300);
    for (int i = 0; i < 5; ++i) {
        const int h = values[i] == lblValFilterType ? 2 * row : row;
        names[i]->setGeometry(px(120), y, px(1780), row);
        values[i]->setGeometry(px(1920), y, px(2880), h);
        y += h;
    }
    lblValFilterType->setWordWrap(true);
    lblValFilterType->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fraTraceData->resize(px(4920), y + px(120));
    lblTmin->setGeometry(px(120), px(330), px(600), px(330));
    txtTmin->setGeometry(px(780), px(300), px(1500), px(360));
    lblU1->setGeometry(px(2340), px(330), px(600), px(330));
    lblTmax->setGeometry(px(120), px(780), px(600), px(330));
    txtTmax->setGeometry(px(780), px(750), px(1500), px(360));
    lblU2->setGeometry(px(2340), px(780), px(600), px(330));
    lblA->setGeometry(px(120), px(1230), px(3000), px(330));
    sldScaleA->setGeometry(px(120), px(1560), px(4680), px(420));
    cmdApply->setGeometry(px(1800), px(2100), px(1320), px(420));
    fraOptions->resize(px(4920), px(2640));
    cmdSave->resize(px(1320), px(420));
    cmdCancel->resize(px(1320), px(420));

    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // An edited limit no longer matches the plot, so the plot is removed until the next drawing.
    // Texts set by the code itself run under filling_ and leave it alone.
    for (QLineEdit* box : {txtTmin, txtTmax}) {
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!filling_) clearPlot();
        });
    }
    // Any mouse button picks, and only the horizontal position counts.
    connect(picTrace, &TracePicture::pressed, this,
            [this](Qt::MouseButton, QPointF at, QPoint) { pickArrival(static_cast<float>(at.x())); });
    loadStrings();
    resize(900, 600);
}

frmTraceDetails::~frmTraceDetails() = default;

void frmTraceDetails::loadStrings() {
    setWindowTitle(caption(5220));
    receiverCaption1 = caption(5214);
    receiverCaption2 = caption(5215);
    fraTraceData->setTitle(caption(5216));
    lblZTrace->setText("Z " + caption(5217) + ":");
    lblSensor->setText(caption(5218) + ":");
    lblTArrival->setText(caption(5207) + ":");
    lblFilterType->setText(caption(170) + ":");
    lblCutFrequency->setText(caption(4007) + ":");
    fraOptions->setTitle(caption(906));
    cmdApply->setText(caption(157));
    cmdSave->setText(caption(108));
    cmdCancel->setText(caption(109));
    lblA->setText(caption(64) + " A");
    // The receiver and filter texts are built from captions, so they are built again here once
    // there is an item to show.
    if (currentItem) showParameters();
}

// The item is shared with the caller, so a saved arrival reaches the test directly. The stack is
// kept as a member because prepareCurves filters it in place. Without an item the arrival starts
// at 0. The amplitude scale returns to 1 for each trace.
void frmTraceDetails::setTraceParameters(std::shared_ptr<cls_ZPItem> ZP, cls_SEISMOGRAM Seismogram,
                                         int16_t channel_, int16_t codiceFiltro, int16_t frequenzaDiTaglio,
                                         float Tminimo, float TMassimo) {
    loadStrings();
    currentItem = std::move(ZP);
    stackedSeismogram = std::move(Seismogram);
    channel = channel_;
    filterCode = codiceFiltro;
    cutFrequency = frequenzaDiTaglio;
    sngTmin = Tminimo;
    sngTmax = TMassimo;
    sngArrival = currentItem ? currentItem->tArrival : 0.0f;
    sngScaleA = 1.0f;
    showParameters();
}

// Five decimals of a millisecond show steps of 0.01 us, so 5000.25 us reads 5.00025.
void frmTraceDetails::showArrival() {
    lblValTArrival->setText(qtext(Global::formatNumber(sngArrival / 1000, "0.00000") + " [ms]"));
}

// Fills the controls from the members. The flag keeps the two setText calls from clearing the plot
// through textChanged.
void frmTraceDetails::showParameters() {
    filling_ = true;
    txtTmin->setText(qtext(Global::formatNumber(sngTmin / 1000, "0.###")));
    txtTmax->setText(qtext(Global::formatNumber(sngTmax / 1000, "0.###")));
    filling_ = false;
    // The slider counts hundredths: a scale of 1 is position 100.
    sldScaleA->setValue(Rounding::toInteger(sngScaleA * 100));
    if (currentItem) lblvalZTrace->setText(qtext(Global::formatNumber(currentItem->Z, "0.00##") + " [m]"));
    lblValSensor->setText(channel == 2 ? receiverCaption2 : receiverCaption1);
    showArrival();
    if (filterCode <= 2)
        lblValFilterType->setText(caption(4019) + " (1)");
    else if (filterCode == 3)
        lblValFilterType->setText(caption(4019) + " (2)");
    else if (filterCode == 4)
        lblValFilterType->setText(caption(4020) + " (4)");
    else if (filterCode == 5)
        lblValFilterType->setText(caption(4021) + " (4)");
    else if (filterCode == kNoFilter)
        lblValFilterType->setText(caption(4013));
    // The label shrinks to its text, with 2 pixels to spare, and moves so that its right edge
    // meets that of the receiver's value.
    if (filterCode == kNoFilter) {
        lblValFilterType->resize(
            lblValFilterType->fontMetrics().horizontalAdvance(lblValFilterType->text()) + 2,
            lblValFilterType->height());
        lblValFilterType->move(lblValSensor->x() + lblValSensor->width() - lblValFilterType->width(),
                               lblValFilterType->y());
        lblCutFrequency->hide();
        lblValCutFrequency->hide();
    } else {
        // An earlier trace without a filter may have narrowed and moved the label, so its full
        // column is restored.
        lblValFilterType->setGeometry(px(1920), lblValFilterType->y(), px(2880), lblValFilterType->height());
        lblValCutFrequency->setText(QString::number(cutFrequency) + " [Hz]");
        lblCutFrequency->show();
        lblValCutFrequency->show();
    }
}

// Reverses showParameters: 2.5 ms becomes 2500 us and slider position 150 a scale of 1.5. The
// boxes hold three decimals, so a limit of 1234.6 us, shown as 1.235, comes back as 1235 even if
// nobody edited it.
void frmTraceDetails::readOptions() {
    sngTmin = Global::parseNumber(txtTmin->text().toStdString()) * 1000;
    sngTmax = Global::parseNumber(txtTmax->text().toStdString()) * 1000;
    sngScaleA = static_cast<float>(sldScaleA->value()) / 100;
}

void frmTraceDetails::prepareCurves() {
    if (stackedSeismogram.intN() < 1) {
        // No selected file could be read: nothing to show, not an earlier trace.
        DMTGlobal::gTraceStats = {};
        return;
    }
    // The defaults go in before this trace's own filter code and frequency, so that they cannot
    // replace them. Filtering must come before setData, which takes the receiver's trace from the
    // filtered stack.
    stackedSeismogram.setDefaultElabParameters();
    stackedSeismogram.prepareForEvalv();
    stackedSeismogram.elab_filterCode = filterCode;
    stackedSeismogram.elab_filterParams = {static_cast<float>(cutFrequency)};
    stackedSeismogram.filterSeismogramManager();
    cls_StatTrace trace;
    trace.setData(stackedSeismogram, channel, true);
    trace.evalDerivate();
}

// Draws with the limits last applied, not with text still being typed. The view carries no curve
// data, so prepareCurves has to run first.
void frmTraceDetails::drawTrace() {
    QImage& image = picTrace->canvas();
    DrawSismograms::TraceDetailView view;
    view.channel = channel;
    view.tmin = sngTmin;
    view.tmax = sngTmax;
    view.scaleA = sngScaleA;
    view.arrival = sngArrival;
    view.delayCh2 = stackedSeismogram.sngDelayCh2;
    picTrace->drawn(DrawSismograms::drawTraceDetails(image, view));
    const float W = static_cast<float>(picTrace->width()) * TracePicture::kTwipsPerPixel;
    // Twips per microsecond across the picture: 6000 twips for 2000 to 14000 us give 0.5. Equal
    // limits give 0, which pickArrival takes as no scale.
    sngXScale = sngTmax != sngTmin ? W / (sngTmax - sngTmin) : 0.0f;
    isPlotDrawn = true;
}

void frmTraceDetails::clearPlot() {
    picTrace->clearPicture();
    isPlotDrawn = false;
}

// Inverts the drawing's time axis, including the picture's own origin and scale. At 0.5 twips per
// us, with Tmin 2000, origin 0 and picture scale 1, a click at 1500 gives 1500 / 0.5 + 2000 = 5000
// us.
void frmTraceDetails::pickArrival(float x) {
    const float scale = picTrace->scaleX() * sngXScale;
    if (scale == 0) return;
    const float t = (x - picTrace->originX()) / scale + sngTmin;
    // Clicks beside the time axis are ignored. The negated test also rejects a time that is not a
    // number, and with Tmin above Tmax no time passes.
    if (!(sngTmin <= t && t <= sngTmax)) return;
    sngArrival = t;
    showArrival();
    if (isPlotDrawn) drawTrace();
}

// readOptions overwrites the limits, so the old ones are kept to fall back on. The scale read from
// the slider stays even when the limits are refused.
void frmTraceDetails::cmdApply_Click() {
    const float tmin = sngTmin, tmax = sngTmax;
    readOptions();
    // Equal limits leave the time axis without length.
    if (sngTmin == sngTmax) {
        Strings::msgBoxString(kMsgEqualLimits, Prompt::OkOnly + Prompt::Exclamation);
        sngTmin = tmin;
        sngTmax = tmax;
        filling_ = true;
        txtTmin->setText(qtext(Global::formatNumber(sngTmin / 1000, "0.###")));
        txtTmax->setText(qtext(Global::formatNumber(sngTmax / 1000, "0.###")));
        filling_ = false;
    }
    // Also needed after a refusal, because typing the refused limit had cleared the plot.
    drawTrace();
}

void frmTraceDetails::cmdSave_Click() {
    // The comparison must come before the assignment, which would make both values equal. It is
    // exact, unlike the one in done().
    if (currentItem && sngArrival != currentItem->tArrival) DMTGlobal::gRefresh.dirtiedPseudo();
    if (currentItem) currentItem->tArrival = sngArrival;
    // accept() calls done() before it returns, so the flag is set for just that call and
    // suppresses the question.
    saving_ = true;
    accept();
    saving_ = false;
}

// Any answer but Yes drops the pick, and the window closes either way. The result code is passed
// on unchanged: Cancel followed by Yes stores the arrival yet still returns Rejected, so the code
// does not tell a caller whether the arrival changed.
void frmTraceDetails::done(int result) {
    if (!saving_ && currentItem && std::fabs(sngArrival - currentItem->tArrival) > kArrivalTolerance) {
        const int answer = Strings::msgBoxRange(kMsgArrivalChanged, 2, Prompt::YesNo + Prompt::Question);
        if (answer == Prompt::Yes) {
            DMTGlobal::gRefresh.dirtiedPseudo();
            currentItem->tArrival = sngArrival;
        }
    }
    QDialog::done(result);
}

bool frmTraceDetails::event(QEvent* e) {
    // Shown and whenever it becomes the active window again.
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) {
        // The curves come first, since drawTrace only displays them. The event still goes on to
        // QDialog.
        prepareCurves();
        drawTrace();
    }
    return QDialog::event(e);
}

void frmTraceDetails::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    layoutControls();
}

// The frames keep their size and stack on the left, while the picture takes the remaining space,
// at least 40 pixels each way.
void frmTraceDetails::layoutControls() {
    fraTraceData->move(px(100), px(100));
    fraOptions->move(px(100), fraTraceData->y() + fraTraceData->height() + px(100));
    const int left = fraOptions->x() + fraOptions->width() + px(100);
    const int top = fraTraceData->y() + px(100);
    picTrace->setGeometry(left, top, std::max(40, width() - left - px(500)),
                          std::max(40, height() - top - px(700)));
    // The buttons hang from the picture's lower edge, centred under the options frame. Cancel is
    // placed first because Save is positioned above it.
    cmdCancel->move(fraOptions->x() + (fraOptions->width() - cmdCancel->width()) / 2,
                    picTrace->y() + picTrace->height() - cmdCancel->height() - px(30));
    cmdSave->move(cmdCancel->x(), cmdCancel->y() - px(200) - cmdSave->height());
    // The time scale depends on the picture's width, so without a redraw clicks would be converted
    // with the old one.
    if (isPlotDrawn) drawTrace();
}
