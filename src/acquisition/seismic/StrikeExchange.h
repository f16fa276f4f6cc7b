#pragma once
// One strike of a seismic acquisition window over the serial link: the header
// written into the window's working seismogram, the configuration sent to the
// unit, the wait for the blow (or the immediate recording), the download of
// both channels with their checksums, and the processing of the new record.
// The strike stays in the working seismogram until the window saves it.
//
// Every failure is told to the user once, by the step that finds it, and ends
// the strike with false. A wait for the blow ends on the abort flag, after
// which the newer generation's probe is reset.
//
// Every wait lets the windows run, and the window of the strike may go
// meanwhile (another vertical selected, the site or the window closed): it
// ends the wait as it goes, and the strike then ends without a word and
// touches neither the window nor the record it held.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "acquisition/seismic/AcquireSettings.h"

class cls_SEISMOGRAM;

namespace SeismicAcq {
// What a window shows while its strike is exchanged.
class StrikeView {
public:
    virtual ~StrikeView() = default;
    // The strike wait window (asks for the blow; its Abort sets the abort flag).
    virtual void showStrikeWait(bool automaticTrigger) = 0;
    virtual void closeStrikeWait() = 0;
    // The download window for that many samples per channel; every byte as it
    // arrives (index from 1); hidden after a time-out; closed at the end.
    virtual void openDownload(int32_t samples) = 0;
    virtual void showDownloadByte(int channel, int32_t index, uint8_t value) = 0;
    virtual void hideDownload() = 0;
    virtual void closeDownload() = 0;
    // Draws the new record (a noise record with the raw traces).
    virtual void plotStrike() = 0;

    // Expires when the view goes; it can be asked after that.
    std::weak_ptr<const void> presence() const { return presence_; }

protected:
    // The view goes, or is about to: a strike running for it ends at its
    // next step without touching it.
    void endPresence() { presence_.reset(); }

private:
    std::shared_ptr<const int> presence_ = std::make_shared<const int>(0);
};

// What the header of a strike takes from the window besides its settings.
struct StrikeHeader {
    std::string depthText;   // blade depth, m
    std::string gainText;    // the gain as the gain list shows it
    std::string wave;        // "S" or "P"
    std::string hammerText;  // hammer distance, m
    std::string notes;
};

// Fills the header fields of the working seismogram (its samples are sized
// afresh) from the settings and the header values.
void fillSeismogramHeader(cls_SEISMOGRAM& s, const AcquireSettings& settings, const StrikeHeader& header);

// The true-interval window checks the receivers before the strike and turns
// round the second channel of the probe whose channel 2 is wired the other
// way; it evaluates the velocity. The pseudo-interval window does neither and
// filters the record for its plots.
struct StrikeOptions {
    bool checkSensors = true;
    bool invertReversedProbe = true;
    bool evaluateVelocity = true;
};
// The probe whose receiver 2 gives its samples with the opposite polarity.
inline constexpr int32_t kReversedChannel2Probe = 867;

struct StrikeResult {
    // The checksum of channel 1 / 2 did not match (told to the user; the
    // strike counts as recorded).
    std::array<bool, 2> checksumFailed = {false, false};
};

// The serial exchange of one strike: true when both channels were received.
bool strikeExchange(cls_SEISMOGRAM& s, const AcquireSettings& settings, StrikeView& view,
                    const StrikeOptions& options, StrikeResult& result);

// One complete strike: port, identification, receivers of the wave, header,
// exchange, processing, plot and inclination; true when a new record is in s.
bool acquireStrike(cls_SEISMOGRAM& s, const AcquireSettings& settings, const StrikeHeader& header,
                   StrikeView& view, const StrikeOptions& options, StrikeResult& result);

// Logs an inclination reading at a strike depth while the probe's inclinometer
// has been detected: the current vertical's inclination log.
extern std::function<void(float Z)> gLogInclinationAtStrike;

// The line of the notes that marks a saved strike whose checksum failed.
std::string checksumNote(const StrikeResult& result);
}  // namespace SeismicAcq
