#pragma once
// What the two seismic acquisition windows share: the settings of the next
// strike (trigger, gain, sampling, samples per channel), the hammer distance
// and notes, the Acquire and Test commands with the strike exchange and its
// wait and download windows, the gain advice after a strike, and the working
// seismogram with the strike it holds until it is saved.
//
// A strike that was acquired and not saved stays saveable until the next
// Acquire or a change of the depth, also when the window is left and comes
// back; leaving the window, or unloading it, with such a strike asks first.
//
// A strike or test has the unit to itself while it runs (UnitUse.h): nothing
// else reaches the unit meanwhile. The strike is taken, and filed, at the
// depth the box gave at Acquire: the box cannot be edited while the strike
// runs, and the window shown again meanwhile keeps what the strike took.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "acquisition/seismic/StrikeExchange.h"
#include "base/ui/WindowSlots.h"
#include "seismic/Seismogram.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class cls_VERTICAL;

class SeismicAcqWindow : public QWidget, protected SeismicAcq::StrikeView, public startup::UnloadingAware {
    Q_OBJECT
public:
    ~SeismicAcqWindow() override;

    virtual void setStrWave(const std::string& strw, std::shared_ptr<cls_VERTICAL> vert) = 0;
    Q_INVOKABLE virtual void loadStrings() = 0;

    // The toolbar asks before the window is left: true when it may be (no
    // unsaved strike, or the user leaves it for later).
    Q_INVOKABLE bool checkUnsavedStrike();
    // Asked before the window is unloaded (another vertical, the site or the
    // program closing): the user may save the strike first, lose it, or stay
    // (false).
    Q_INVOKABLE bool mayUnloadStrike();
    bool hasUnsavedStrike() const { return strikeUnsaved_; }
    // Told as the window is unloaded, closed or deleted: a strike or test
    // waiting for the unit ends its wait first.
    void unloading() override;
    const cls_SEISMOGRAM& workingSeismogram() const { return seismogram; }

    // The settings members of both windows.
    void setGainCombo();
    void GUI_sincTrigFrames();
    SeismicAcq::AcquireSettings acquireSettings() const;
    void Set_AcquireSettings() const;
    void GUI_StartAcquire();
    void GUI_StopAcquire();
    void cmd_Acquire_Click();
    void cmd_Test_Click();
    void cmd_Options_Click();
    virtual void cmd_Save_Click() = 0;

protected:
    explicit SeismicAcqWindow(QWidget* parent);

    // The settings, commands and shared boxes, in frames of the window.
    QWidget* buildCommandFrame();
    QWidget* buildLevelBars();
    void fillTriggerList();
    void loadSharedStrings();
    bool isAutoGain() const;
    void initSampleSlider();
    void setGainIndex(int index);
    // Depth box edited by the user: the strike held was taken at the old depth.
    void dropUnsavedStrike();
    void strikeSaved();
    // The strike taken at the depth of the box, for the questions.
    std::string unsavedDepthText() const;
    // A strike or test of this window is under way (waiting for the unit
    // included): its activation then changes nothing of what the command
    // took from the window.
    bool commandRuns() const { return running_ != nullptr; }

    // What each window does differently.
    virtual SeismicAcq::StrikeOptions strikeOptions() const = 0;
    virtual void clearStrikeDisplay() = 0;
    virtual bool mayNoticeExternalTrigger() const { return !isLoading; }
    virtual void PlotG() = 0;

    // StrikeView
    void showStrikeWait(bool automaticTrigger) override;
    void closeStrikeWait() override;
    void openDownload(int32_t samples) override;
    void showDownloadByte(int channel, int32_t index, uint8_t value) override;
    void hideDownload() override;
    void closeDownload() override;
    void plotStrike() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    std::string strWave;
    int16_t waveType = 0;
    int16_t numSamples = SeismicAcq::kFewestSamples;
    cls_SEISMOGRAM seismogram;
    SeismicAcq::StrikeResult strikeResult;
    bool isBusy = false;
    bool depthChanged = false;
    bool isLoading = false;
    bool strikeUnsaved_ = false;
    bool insideWait_ = false;
    // The strike file a save wrote and could not file, kept at the user's
    // choice: the window's next save writes its strike to it (0 for none).
    int16_t keptStrikeFile = 0;

    QLineEdit *txtZ, *txt_Notes, *txt_HammerDist;
    QPushButton *cmd_nextZ, *cmd_Test, *cmd_Acquire, *cmd_Save, *cmd_Options;
    QComboBox *cmb_TriggerType, *cmb_Gain, *cmb_S;
    QCheckBox *chk_autoGain, *chk_autoDelay;
    QFrame *frame_Commands, *frame_TrigAuto, *frame_TrigExt;
    QSlider *sld_trigSensibility, *sld_trigShift, *sld_trigDelay, *sldNumSamples;
    QLabel *lbl_Sensibility, *lbl_timeshift, *lbl_timeLeft, *lbl_timeRight, *lbl_trigDelay, *lbl_Gain,
        *lbl_SampleTime, *lbl_SampleN, *lbl_Notes, *lblHammerDist, *lbl_waveType, *lbl_G1Med, *lbl_G2Med,
        *lblG1, *lblG2;
    QProgressBar *prg_G1, *prg_G2;

private:
    class RunningCommand;
    RunningCommand* running_ = nullptr;

    // Runs `work`, which lets the windows run (a wait for the unit, a
    // message): this window may go meanwhile (another vertical selected, the
    // site or the window closed), and it then ends the wait as it goes. False
    // when it went or is going: the caller then touches nothing of it.
    bool stillHereAfter(const std::function<void()>& work);
    // The caption of this window's toolbar button.
    std::string toolbarName() const;
    SeismicAcq::StrikeHeader strikeHeader() const;

    void cmb_TriggerType_Click();
    void sld_trigDelay_Change();
    void chk_autoGain_Click();
    void cmb_S_LostFocus();
    void sldNumSamples_LostFocus();
    void txt_HammerDist_LostFocus();
    float& sharedHammerDistance() const;
};

namespace SeismicAcqUi {
// Puts the two acquisition windows into the window set of every vertical that
// becomes current, and the question about an unsaved strike before they go.
// Called once by the start-up.
void connectSeismicAcqWindows();
}  // namespace SeismicAcqUi
