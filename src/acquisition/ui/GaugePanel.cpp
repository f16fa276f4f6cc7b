/*
 * Draws the live pressure dial and lays out the read-out, beeper lamp and buttons around it.
 * GaugePicture keeps the face and the needle as data, not only as pixels: the face is painted into
 * faceImage_, copied to shown_, and the needle goes over the copy, so a new size can be served by
 * replaying what is kept. GaugePanel is the display the gauge calls once bind() has run. On each
 * call it reads mode, scale, smoothed pressure or beeper level from the digitalGuage globals and
 * holds no copy of them.
 */
#include "acquisition/ui/GaugePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "acquisition/draw/GaugeDial.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/ui/Captions.h"
#include "base/ui/PictureCanvas.h"

namespace {
// The packed colour has red in its lowest byte: 0xFF8000 gives red 0, green 128 and blue 255. The
// highlight marker is tested first because it stands for a palette entry and must not be split
// into bytes.
QColor colorOf(int32_t bgr, const QWidget* w) {
    if (bgr == digitalGuage::kSystemHighlight) return w->palette().color(QPalette::Highlight);
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

template <class T>
T* named(T* w, const char* name) {
    // The object name lets findChild and style sheets reach the widget; returning it with its own
    // type lets creation and naming share one assignment.
    w->setObjectName(name);
    return w;
}
}  // namespace

GaugePicture::GaugePicture(QWidget* parent) : QWidget(parent) {
    // Qt no longer erases the background before a paint, so paintEvent has to cover the whole
    // widget itself. That is why it rebuilds an image that does not fit.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 140);
}

// Both kept parts are dropped before the redraw, so only the back colour remains and hasFace()
// turns false. GaugePanel::drawNeedle relies on that to bring the face back with the next sample.
void GaugePicture::clear(const QColor& back) {
    back_ = back;
    face_.reset();
    needle_.reset();
    drawKeptFace();
}

void GaugePicture::drawFace(const digitalGuage::GaugeScale& scale, int16_t mode, const QColor& back,
                            const QColor& fore, bool kPaNote) {
    back_ = back;
    face_ = Face{scale, mode, back, fore, kPaNote};
    // The old needle belongs to the former scale, so it is forgotten; the caller supplies a new
    // one if it wants one shown.
    needle_.reset();
    drawKeptFace();
}

void GaugePicture::drawNeedle(const digitalGuage::GaugeScale& scale, float pressure, const QColor& fore) {
    // Stored before the size test, because both branches draw from needle_. At an unchanged size
    // only the needle is painted again, which keeps the work per sample small.
    needle_ = Needle{scale, pressure, fore};
    if (!ui::fitsWidget(shown_, *this))
        drawKeptFace();
    else
        drawKeptNeedle();
}

// The drawing layer measures the dial in the image's own pixels, so the
// images are marked with the screen's pixel ratio only once drawn.
void GaugePicture::drawKeptFace() {
    faceImage_ = ui::pictureCanvas(*this, back_, QImage::Format_ARGB32);
    if (face_)
        GaugeDial::drawFace(faceImage_, face_->scale, face_->mode, face_->back, face_->fore, face_->kPaNote);
    drawKeptNeedle();
}

void GaugePicture::drawKeptNeedle() {
    // QImage shares its pixels until one copy is painted on, so the needle lands in shown_ alone
    // and faceImage_ stays free of it for the next sample.
    shown_ = faceImage_;
    if (needle_) GaugeDial::drawNeedle(shown_, needle_->scale, needle_->pressure, needle_->color);
    ui::markDrawn(shown_, *this);
    update();
}

void GaugePicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!ui::fitsWidget(shown_, *this)) drawKeptFace();
}

void GaugePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The size is checked here too, so a paint never shows an image made for other dimensions,
    // even when no resizeEvent came before it.
    if (!ui::fitsWidget(shown_, *this)) drawKeptFace();
    p.drawImage(0, 0, shown_);
}

GaugePanel::GaugePanel(QWidget* parent) : QFrame(parent) {
    setObjectName("fraManometerBeeper");
    setFrameShape(QFrame::StyledPanel);
    lblTitleAcquisition = named(new QLabel(this), "lblTitleAcquisition");
    lblTitleAcquisition->setAlignment(Qt::AlignCenter);
    lblTitleAcquisition->setAutoFillBackground(true);
    picManometer = named(new GaugePicture(this), "picManometer");
    fraDigitalManometer = named(new QFrame(this), "fraDigitalManometer");
    lblDigitalPressure = named(new QLabel(fraDigitalManometer), "lblDigitalPressure");
    lblDigitalPressure->setAlignment(Qt::AlignCenter);
    lblDigitalPressure->setAutoFillBackground(true);
    // The read-out is bold and at twice the default point size; the change goes through a copy
    // because a widget's font is replaced as a whole.
    QFont big = lblDigitalPressure->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    lblDigitalPressure->setFont(big);
    auto* digital = new QHBoxLayout(fraDigitalManometer);
    digital->setContentsMargins(0, 0, 0, 0);
    digital->addWidget(lblDigitalPressure);

    fraControlManometer = named(new QFrame(this), "fraControlManometer");
    cmdZeroOffset = named(new QPushButton(fraControlManometer), "cmdZeroOffset");
    cmdResetAcquisition = named(new QPushButton(fraControlManometer), "cmdResetAcquisition");
    fraBeeper = named(new QFrame(fraControlManometer), "fraBeeper");
    shpBeeperRectangle = named(new QFrame(fraBeeper), "shpBeeperRectangle");
    shpBeeperRectangle->setFixedSize(28, 18);
    shpBeeperRectangle->setAutoFillBackground(true);
    lblBeeperON = named(new QLabel(fraBeeper), "lblBeeperON");
    lblBeeperOFF = named(new QLabel(fraBeeper), "lblBeeperOFF");
    auto* lamp = new QHBoxLayout(fraBeeper);
    lamp->addWidget(shpBeeperRectangle);
    lamp->addWidget(lblBeeperON);
    lamp->addWidget(lblBeeperOFF);
    auto* controls = new QHBoxLayout(fraControlManometer);
    controls->addWidget(cmdZeroOffset);
    controls->addStretch();
    controls->addWidget(fraBeeper);
    controls->addStretch();
    controls->addWidget(cmdResetAcquisition);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitleAcquisition);
    // The stretch of 1 gives the dial all the spare height; the title, read-out and buttons keep
    // their own.
    layout->addWidget(picManometer, 1);
    layout->addWidget(fraDigitalManometer, 0, Qt::AlignHCenter);
    layout->addWidget(fraControlManometer);

    cmdZeroOffset->setText(ui::caption(5123));
    cmdResetAcquisition->setText(ui::caption(5113));
    lblBeeperON->setText(ui::caption(161).toUpper());
    lblBeeperOFF->setText(ui::caption(162).toUpper());
    // Without this first call both the ON and the OFF label would be visible until the gauge
    // reports a beeper level.
    showBeeperLamp();
}

// The gauge must stop drawing here before the child widgets are destroyed.
GaugePanel::~GaugePanel() { digitalGuage::releaseGaugeControls(this); }

void GaugePanel::bind() {
    digitalGuage::releaseGaugeControls();
    digitalGuage::bindGaugeControls(this);
}

// Looked up from the present gauge mode at each call, so after a mode change the colours reach the
// screen only when something is recoloured or redrawn.
QColor GaugePanel::back() const {
    return colorOf(digitalGuage::gaugeBackColor(digitalGuage::gGaugeMode), this);
}
QColor GaugePanel::fore() const {
    return colorOf(digitalGuage::gaugeForeColor(digitalGuage::gGaugeMode), this);
}

// The palette's Window colour shows on these labels because the constructor turned on
// autoFillBackground for both. The dial is not touched: it takes its colours when its face is
// drawn.
void GaugePanel::applyGaugeColors() {
    for (QLabel* l : {lblDigitalPressure, lblTitleAcquisition}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, back());
        pal.setColor(QPalette::WindowText, fore());
        l->setPalette(pal);
    }
}

void GaugePanel::captionCalibration() {
    lblTitleAcquisition->setText(ui::caption(5121) + ": Delta A, Delta B");
}
void GaugePanel::captionTest() { lblTitleAcquisition->setText(ui::caption(5122)); }

void GaugePanel::layoutGaugeFrames() {
    // The frames follow the panel's layout and the picture draws itself at
    // its size; the face of the present mode and scale is drawn afresh.
    drawDialFace();
}

void GaugePanel::clearDial() {
    picManometer->clear(back());
    lblDigitalPressure->clear();
}

void GaugePanel::drawDialFace() {
    picManometer->drawFace(digitalGuage::gScale, digitalGuage::gGaugeMode, back(), fore(),
                           DMTGlobal::gPressureUnit == 1);
    // A new face has no needle yet: it is drawn at once where the pressure stands.
    picManometer->drawNeedle(digitalGuage::gScale, digitalGuage::gSmoothedPressure, fore());
}

// The needle is drawn over the face kept aside: nothing to erase.
void GaugePanel::eraseNeedle() {}

void GaugePanel::drawNeedle() {
    // A dial cleared (a reset, a lost signal, a refused stream) while a loop
    // still reads or after a loop started without drawing it: the face comes
    // back with the needle, never a needle on its own.
    if (!picManometer->hasFace())
        drawDialFace();
    else
        picManometer->drawNeedle(digitalGuage::gScale, digitalGuage::gSmoothedPressure, fore());
    // The digits come from the same smoothed value as the needle, so the two agree.
    lblDigitalPressure->setText(
        QString::fromStdString(Global::formatNumber(digitalGuage::gSmoothedPressure, "0.00")));
}

void GaugePanel::showBeeperLamp() {
    // Exactly 0.5 still counts as off; 0.6 lights the lamp red and shows the ON label.
    const bool on = digitalGuage::gShownBeeper > 0.5f;
    lblBeeperON->setVisible(on);
    lblBeeperOFF->setVisible(!on);
    QPalette pal = shpBeeperRectangle->palette();
    pal.setColor(QPalette::Window, on ? QColor(255, 0, 0) : QColor(0, 0, 0));
    shpBeeperRectangle->setPalette(pal);
}
