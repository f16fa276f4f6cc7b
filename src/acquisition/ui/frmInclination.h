#pragma once
// The inclination window: the current vertical's inclination log as a table
// and as a profile, the live inclination of the probe on two dials ("Acquire",
// "Stop"), and the zero of a newer probe's inclinometers ("change offsets").
#include <QImage>
#include <QWidget>
#include <functional>

#include "acquisition/LiveInclination.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// A picture of the window: an image drawn by the drawing layer at the widget's
// size in device pixels, shown as it is; drawn again by the window's drawing
// when the widget's size changes.
class InclinationPicture : public QWidget {
    Q_OBJECT
public:
    explicit InclinationPicture(QWidget* parent = nullptr) : QWidget(parent) {}
    // The image at the widget's present size, cleared when the size changed.
    QImage& image();
    const QImage& shown() const { return image_; }
    void setRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
    std::function<void()> redraw_;
};

class frmInclination : public QWidget, public Inclinometers::LiveInclinationView {
    Q_OBJECT
public:
    explicit frmInclination(QWidget* parent = nullptr);
    ~frmInclination() override;

    Q_INVOKABLE void loadStrings();
    // The commands of the main window's inclination popup: nothing to do here.
    Q_INVOKABLE void mnuClickChangeZ() {}
    Q_INVOKABLE void mnuClickDelete() {}
    // The diagnostic dump of raw readings, to a file the operator chooses.
    Q_INVOKABLE bool dumpRawReadings() { return live_.dumpRawReadings(); }

    Inclinometers::LiveInclination& live() { return live_; }

    // LiveInclinationView
    void setReading(bool reading) override;
    void prepareDials() override;
    void clearDials() override;
    void showAngles(const cls_InclItem& item) override;
    void showOffsets() override;
    void setChangingOffsets(bool changing) override;
    std::string holderName() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void activate();
    void fillGrid();
    void fitGridWidth();
    void drawProfile();
    void showDial(InclinationPicture* dial, QLineEdit* box, float degrees, int32_t color);
    void gridMouseUp(const QPoint& at);

    Inclinometers::LiveInclination live_;
    QPushButton* cmdAcquire;
    QPushButton* cmdInterrupt;
    QPushButton* cmdChangeOffsets;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    InclinationPicture* PicIncl_1;
    InclinationPicture* PicIncl_2;
    InclinationPicture* PicZIncl;
    QLineEdit* txtI1;
    QLineEdit* txtI2;
    QLineEdit* txtIO1;
    QLineEdit* txtIO2;
    QLineEdit* txtProbe;
    QLabel* lblI1;
    QLabel* lbl_Incl1;
    QLabel* lblI2;
    QLabel* Label1;
    QLabel* lblIO1;
    QLabel* lblIO2;
    QLabel* lblProbeVersion;
    QTableWidget* Grid;
};
