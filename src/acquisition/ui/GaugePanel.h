#pragma once
// The live gauge as a window shows it: the dial with its needle, the digital
// read-out, the contact lamp with its ON / OFF labels, the title, and the zero
// and reset buttons. The DMT acquisition and the dissipation windows each hold
// one and bind it to the gauge when they are activated; the buttons are the
// window's to connect.
#include <QFrame>
#include <QImage>
#include <optional>

#include "acquisition/LiveGauge.h"

class QLabel;
class QPushButton;

// The dial picture, drawn at its own size in device pixels of its screen: the
// face kept aside and drawn again at a new size, the needle over it. A resize
// (also one made while the window was hidden) rebuilds both, so the needle
// follows every sample whatever the picture's size.
class GaugePicture : public QWidget {
    Q_OBJECT
public:
    explicit GaugePicture(QWidget* parent = nullptr);
    // No face and no needle: the dial in its back colour.
    void clear(const QColor& back);
    void drawFace(const digitalGuage::GaugeScale& scale, int16_t mode, const QColor& back, const QColor& fore,
                  bool kPaNote);
    void drawNeedle(const digitalGuage::GaugeScale& scale, float pressure, const QColor& fore);
    // What is shown now, and whether a face is part of it.
    const QImage& image() const { return shown_; }
    bool hasFace() const { return face_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Face {
        digitalGuage::GaugeScale scale;
        int16_t mode = 0;
        QColor back, fore;
        bool kPaNote = false;
    };
    struct Needle {
        digitalGuage::GaugeScale scale;
        float pressure = 0;
        QColor color;
    };
    // The face at the present size, then the needle over a copy of it.
    void drawKeptFace();
    void drawKeptNeedle();

    QColor back_ = Qt::white;
    std::optional<Face> face_;
    std::optional<Needle> needle_;
    QImage faceImage_;
    QImage shown_;
};

class GaugePanel : public QFrame, public digitalGuage::GaugeDisplay {
    Q_OBJECT
public:
    explicit GaugePanel(QWidget* parent = nullptr);
    ~GaugePanel() override;

    // The gauge draws here from now on (the display the gauge had is released).
    void bind();
    // Colours of the gauge mode on the read-out, the title and the dial.
    void applyGaugeColors();
    // Title of the mode: the calibration caption (mode 0) or the test caption (mode 1).
    void captionCalibration();
    void captionTest();
    // The dial's geometry follows the picture's size.
    void layoutGaugeFrames();

    QPushButton* zeroButton() const { return cmdZeroOffset; }
    QPushButton* resetButton() const { return cmdResetAcquisition; }

    // GaugeDisplay
    void clearDial() override;
    void drawDialFace() override;
    void eraseNeedle() override;
    void drawNeedle() override;
    void showBeeperLamp() override;

private:
    QColor back() const;
    QColor fore() const;

    GaugePicture* picManometer;
    QLabel* lblDigitalPressure;
    QLabel* lblTitleAcquisition;
    QFrame* fraBeeper;
    QFrame* fraDigitalManometer;
    QFrame* fraControlManometer;
    QPushButton* cmdZeroOffset;
    QPushButton* cmdResetAcquisition;
    QLabel* lblBeeperON;
    QLabel* lblBeeperOFF;
    QFrame* shpBeeperRectangle;
};
