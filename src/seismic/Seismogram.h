#pragma once
// One hammer blow recorded by the two receivers of the seismic probe at one
// depth: channel 1 is the upper receiver, channel 2 the lower one. The record
// keeps the header of the shot, running statistics of the raw samples, the
// processing set (filter, time window, delay) and what processing made of it:
// filtered and windowed channels, the delay between the receivers and the
// interval velocity.
//
// Properties keep the system's names: a getter is the name without argument,
// a setter the same name with the new value (rec.Z() reads, rec.Z(3.5f) sets).
// Operations that can fail return a status and have reported the failure
// through the common error report; they never throw.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "seismic/Correlation.h"
#include "seismic/ElabParams.h"
#include "seismic/Semionda.h"

class cls_SEISMOGRAM {
public:
    cls_SEISMOGRAM();

    // ---- Header and processing set (public fields) ----
    float sngDZG = 0;           // distance between the receivers (m)
    float sngDHammer = 0;       // horizontal distance of the hammer from the sounding (m)
    float sngDelayCh2 = 0;      // fixed sampling delay of channel 2 behind channel 1 (us)
    int16_t intTypeTrig = 0;    // 0 Autotrigger, 1 External, 2 Immediate (noise)
    int16_t intSensTrig = 0;    // autotrigger sensitivity
    int16_t intDeviceType = 0;  // device type of the unit (selects the ADC reference)
    std::string strTime;        // time of the acquisition
    std::string strNotes;       // free notes
    int16_t intSoftUp = 0;      // firmware version of the surface unit board
    int16_t intSoftDown = 0;    // firmware version of the probe board
    int16_t lngHardUp = 0;      // hardware id of the surface unit board
    int16_t lngHardDown = 0;    // hardware id of the probe board; not 0 selects 3.3 V
    int16_t intFilenumber = 0;  // number n of the file n.zlk, kept for the owner
    int16_t elab_cutCode = 0;
    Seismic::ElabList elab_cutParams;  // item 1, 2: first and last index of the window core
    int16_t elab_filterCode = 6;
    Seismic::ElabList elab_filterParams;  // item 1: cut-off frequency (Hz)
    int16_t elab_rephaseCode = -1;
    Seismic::ElabList elab_rephaseParams;  // item 1: manual delay (ms)
    int16_t N_ENHANCEMENT = 0;             // points inserted between samples by the last up-sampling
    // The correlation peak search of the automatic delay (same result either way).
    Seismic::PeakSearch peakSearch = Seismic::PeakSearch::Fast;

    // ---- Plain properties ----
    float Z() const { return Z_; }
    void Z(float v) { Z_ = v; }
    float Gain() const { return Gain_; }
    void Gain(float v) { Gain_ = v; }
    float sngTcamp() const { return sngTcamp_; }
    void sngTcamp(float v) { sngTcamp_ = v; }
    int16_t intN() const { return intN_; }
    // New zero sample arrays of that length, statistics reset; false (nothing
    // changed) for a value below 1.
    bool intN(int16_t vNewValue);
    const std::string& Data() const { return Data_; }
    void Data(const std::string& v) { Data_ = v; }
    int16_t LoopS() const { return LoopS_; }
    void LoopS(int16_t v) { LoopS_ = v; }
    int16_t TrigDelay() const { return TrigDelay_; }
    void TrigDelay(int16_t v) { TrigDelay_ = v; }
    int16_t intWaveType() const { return intWaveType_; }
    void intWaveType(int16_t v) { intWaveType_ = v; }
    std::string strWaveType() const;

    float K4mV() const { return K4mV_; }
    float maxmVr() const { return maxmVr_; }
    float maxmVf() const { return maxmVf_; }
    float mediaG1r() const { return mediaG1r_; }
    float mediaG2r() const { return mediaG2r_; }
    float mediaG1f() const { return mediaG1f_; }
    float mediaG2f() const { return mediaG2f_; }
    float minG1R() const { return minG1R_; }
    float maxG1R() const { return maxG1R_; }
    float minG2R() const { return minG2R_; }
    float maxG2R() const { return maxG2R_; }
    float minG1F() const { return minG1F_.value; }
    float maxG1F() const { return maxG1F_.value; }
    float minG2F() const { return minG2F_.value; }
    float maxG2F() const { return maxG2F_.value; }

    // Raw channels (counts); the setters copy the array whole and change
    // nothing else (no statistics: run prepareForEvalv).
    const std::vector<float>& vG1r() const { return vG1r_; }
    const std::vector<float>& vG2r() const { return vG2r_; }
    void vG1r(const std::vector<float>& vecNew) { vG1r_ = vecNew; }
    void vG2r(const std::vector<float>& vecNew) { vG2r_ = vecNew; }
    // Filtered channels.
    const std::vector<float>& vG1f() const { return vG1f_; }
    const std::vector<float>& vG2f() const { return vG2f_; }

    // ---- Samples, statistics and derived amplitudes ----
    // One raw sample; false (nothing changed) for an index outside 0..intN-1.
    bool storeG1(double val, int16_t index);
    bool storeG2(double val, int16_t index);
    // Raw means, K4mV and maxmVr from the running sums; false when intN is 0.
    bool calcMeansAndVoltage();
    float maxGr() const;
    float deltaGr() const;
    float maxGf() const;
    float minGf() const;
    float maxGrPseudo(int16_t canale) const;  // mV, at least 1
    float maxGfPseudo(int16_t canale) const;  // mV, at least 0.01
    float minTr() const { return 0; }
    float minTf() const { return 0; }
    float minTcc() const { return 0; }
    float maxTr() const;
    float maxTf() const;

    // ---- Delay and velocity ----
    float DeltaS() const;  // travel-path difference of the receivers (m)
    // Delay from channel 1 to channel 2 (ms), channel-2 sampling delay
    // included; 0 while not evaluated. Setting 0 marks it not evaluated.
    float DeltaT() const;
    void DeltaT(float vNewValue);
    bool isDelayEvaluated() const { return sngStoredDeltaT_ != kNotEvaluated; }
    int16_t V() const;  // interval velocity (m/s); 0 while the delay is not evaluated

    // ---- Gain advice ----
    float bestGainCoefficient() const;
    int16_t bestAssignableGain() const;  // 0 keeps the gain
    static int16_t setClosestLowerGain(int16_t bestGain);

    // ---- Time axis (us) ----
    // The time base of the trigger delay follows the unit that recorded the
    // blow (its ids in the header); the identified unit only for a record
    // that carries none.
    float TMin() const;
    float TMax() const;
    float vTi(int16_t i) const;
    std::vector<float> vect() const;
    // Nearest sample index of time T (not clamped); 0 when the sampling
    // interval is not positive or the index does not fit.
    int16_t returnIndexTvec(float T) const;

    // ---- Seismogram file n.zlk ----
    // Writes the raw file atomically; 0 written, 1 failed (reported). A record
    // read from an incomplete file is never written: its missing samples
    // would be stored as readings (1, told to the user).
    int16_t saveFile(const std::filesystem::path& dirFileName) const;
    // Writes the header and the filtered channels, for export; false on failure.
    bool saveFileFiltered(const std::filesystem::path& dirFileName) const;
    // Reads header and samples; 0 read, 1 failed (reported). A file with fewer
    // sample lines than its sample count is read, the missing samples 0, and
    // reported as incomplete.
    int16_t loadFile(const std::filesystem::path& dirFileName);
    // The record holds samples of an incomplete file (see loadFile).
    bool isIncomplete() const { return !incompleteFile_.empty(); }
    // Reads the header lines only; false on failure (reported).
    bool loadHeaderSeismogram(const std::filesystem::path& dirFileName);
    // The depth of the "Z [m]" (or "Zcenter") header line, 0 without one.
    static float loadZ(const std::filesystem::path& dirFileName);
    // Fills the record from a trace file of the other acquisition unit; 0 read,
    // 1 failed (reported). The raw statistics wait for prepareForEvalv.
    int16_t loadFileZELKPro(const std::filesystem::path& dirFileName);
    // The largest seismogram file of `samples` samples whose header takes
    // `headerBytes`, and the largest of any: room for sample lines wider than
    // any writer makes them and for blank lines at the end. The readers refuse
    // a larger file before they read its samples (the header readers: one
    // larger than any whose header does not end within the room for one).
    static uint64_t largestFileBytes(int32_t samples, uint64_t headerBytes);
    static uint64_t largestFileBytes();
    // The largest trace file of the other acquisition unit.
    static uint64_t largestTraceFileBytes();
    // The file holds the sample time in whole microseconds: a shorter time
    // would be written as 0, which no reader takes.
    static bool sampleTimeFitsFile(float microseconds);

    // ---- Processing set ----
    void setDefaultElabParameters();
    void setDefaultElabParametersVs();
    void setDefaultElabParametersVp();
    void setDefaultElabParametersVsPseudo();
    void setNoiseParameters();
    void setSismElabParametersTemplate(int16_t filterCode, int16_t filterParameter, int16_t cutCode,
                                       int16_t cutStart, int16_t cutEnd, int16_t rephaseCode,
                                       int16_t rephaseParams);
    std::string get_elabString() const;
    // Applies a processing set written by get_elabString. An empty text
    // changes nothing; a text that does not parse whole changes nothing and
    // is reported (false).
    bool set_elabString(const std::string& elabString);
    // Readable description of the filter ("-" for none).
    std::string returnElabString() const;

    // ---- Processing ----
    // Filter, window and delay stages; DeltaT and V are current afterwards.
    // False when a stage could not run (reported).
    bool evalV();
    // The filter stage alone (plots, arrival picking); false when it could
    // not run (reported).
    bool filterSeismogramManager();

    // ---- Time window ----
    // Window limits in ms. Reading first appends a missing limit (start 0,
    // end the last sample), so read the start before the end. Setting needs
    // the other limit present (false otherwise), stores the index as text and
    // turns the cut code to 0 (whole trace) or 2 (given limits).
    float cutLow_ms();
    bool cutLow_ms(float vNewValue);
    float cutHigh_ms();
    bool cutHigh_ms(float vNewValue);
    // Window core from the cut list: first and last index (0 and the last
    // sample while the list lacks them), tail length, and the windowed span.
    int16_t iEP1() const;
    int16_t iEP2() const;
    int16_t tailSamples() const;
    int16_t iMin() const;
    int16_t iMax() const;
    std::vector<float> vG1cc() const;
    std::vector<float> vG2cc() const;
    float maxTcc() const;
    // Windowed channels of the last window stage and their half-waves.
    const std::vector<float>& vG1w() const { return vG1w_; }
    const std::vector<float>& vG2w() const { return vG2w_; }
    int16_t intNw() const { return intNw_; }
    const std::vector<cls_Semionda>& colSemiondeG1() const { return colSemiondeG1_; }
    const std::vector<cls_Semionda>& colSemiondeG2() const { return colSemiondeG2_; }
    // False after an automatic wave window (cut codes 4 and 5) found that the
    // channels do not both hold their wave whole (none at all, one that came
    // before the recording could take it, or one the recording ends within):
    // the window is then the whole trace and no automatic delay is measured.
    // True after any other window stage.
    bool waveInWindow() const { return waveVerdict_ != WaveVerdict::NotWhole; }
    // False after an automatic compression-wave window found a later wave
    // come in within the stretch of a channel's first arrival, too close to
    // tell the two apart: the window is then the whole trace and no automatic
    // delay is measured. True after any other window stage.
    bool arrivalsApart() const { return waveVerdict_ != WaveVerdict::ArrivalsTooClose; }
    // Up-sampled windowed channels of the last automatic delay.
    const std::vector<float>& vG1up() const { return vG1up_; }
    const std::vector<float>& vG2up() const { return vG2up_; }
    float sngTcampUp() const { return sngTcampUp_; }
    // Coefficients of the last fourth-order filter run, and the cut-off of
    // the last first-order one.
    double filterNum(int k) const { return filterNum_[k]; }
    double filterDen(int k) const { return filterDen_[k]; }
    float sngFilterFreq() const { return sngFilterFreq_; }

    // ---- Stacking and channel operations ----
    void cloneSeismogram(const cls_SEISMOGRAM& seism);
    // Stacks the other shot, scaled to this record's gain; false (nothing
    // changed, reported) when it has a gain of 0 or fewer samples.
    bool addTracks(const cls_SEISMOGRAM& seism);
    // How far the samples of a raw channel (1 or 2) reach from the channel's
    // mean, in steps of the converter: counts for a recorded blow; a stack
    // counts each shot's steps as its samples took them, scaled to its gain
    // and averaged. 0 for another channel or one without samples.
    float converterSwing(int16_t canale) const;
    void moveTrace(int16_t iSource, int16_t iDestination);
    void copyTrace(const cls_SEISMOGRAM& seismSource, int16_t iSource, int16_t iDestination);
    void invertChannel2();
    // Lays receiver `canale` (1 upper, 2 lower) of the stack at the next depth
    // beside this stack's own, as if a module of two receivers spanned the
    // depth step: channel 1 this depth's trace, channel 2 the lower depth's.
    // The record then lies at the middle of the receiver's two depths, its
    // spacing is the step, and its channel-2 delay is only what separates the
    // sampling of the two traces.
    void pairReceiverAcrossDepths(const cls_SEISMOGRAM& lower, int16_t canale);
    void prepareForEvalv();
    float ZSensor(int16_t canale) const;
    void setFilter(int16_t code, int16_t param);
    double Evaluate_Frequency(int16_t Chan) const;

    static constexpr float kNotEvaluated = -1000.0f;

private:
    // The tests reach the diagnostics that no stage uses through it.
    friend struct SeismogramAccess;

    struct Extreme {
        float value = 0;
        float index = 0;  // index of the sample where it was reached
    };

    // Record
    void resetTraceStatistics();
    void resetRawStatistics();
    void resetFilteredStatistics();
    int16_t filterWarmUpSamples() const;
    double adcReferenceVolts() const;
    float peakAbsFiltered() const;
    void setWaveTypeFromText(const std::string& text);
    bool storeSample(int channel, double val, int16_t index);
    bool hasUnitIds() const;

    // File
    static std::string headerLabel(int16_t index);
    bool parseHeaderLine(const std::string& key, const std::string& value, std::string& error);
    std::vector<std::string> headerLines() const;
    bool readHeader(const std::vector<std::string>& lines, size_t& next, std::string& error);
    bool checkHeaderValues(std::string& error) const;

    // Filters
    bool filterFirstOrderLowPass();
    bool filterSecondOrderLowPass();
    void setBessel4Coefficients(float fc);
    void setButterworth4Coefficients(float fc);
    void setFourthOrderCoefficients(float fc, const double (&section1)[3], const double (&section2)[3]);
    bool filterFourthOrder();
    void runFourthOrderRecursion(size_t start);
    void copyRawToFiltered();
    bool startFilteredChannels(int order, size_t& start);
    void noteFilteredSample(int channel, int index, float y);
    void finishFilteredStatistics(size_t start);

    // Window
    bool applyCutCode();
    float centredFilteredG1(int i) const;
    float centredFilteredG2(int i) const;
    float centredFiltered(int channel, int i) const;
    int lastFilteredIndex() const;
    void windowWholeTrace();
    bool windowGivenLimits();
    bool windowLargeHalfWaves();
    bool windowSWave();
    bool windowPWave();
    std::vector<cls_Semionda> findHalfWaves(int channel, float level = 0) const;
    void findHalfWavesG1();
    void findHalfWavesG2();
    void findLargeHalfWaves();
    float channelPeakDeviation(int channel) const;
    void dropSmallHalfWaves(float ratio);
    struct WaveSpan {
        int begin = 0, end = 0;  // first and last sample index
        int start = 0;           // first strong sample
        int swing = 0;           // samples of the strong swing it begins
    };
    std::optional<WaveSpan> firstWave(int channel) const;
    // What an automatic wave window found.
    enum class WaveVerdict { Held, NotWhole, ArrivalsTooClose, LowerFirst };
    // The first arrival of a channel: the level of the channel before it,
    // the swings about that level, which of them is its main swing, and the
    // period that swing gives (samples).
    struct Arrival {
        float level = 0;
        std::vector<cls_Semionda> swings;
        size_t main = 0;
        int period = 0;
        bool alone = true;  // no other wave's swing on the way up to the main one
        const cls_Semionda& mainSwing() const { return swings[main]; }
    };
    // The core of one channel's window, when the channels have their own, and
    // the level its values are taken from.
    struct ChannelCore {
        int first = 0, last = 0;
        float level = 0;
    };
    bool windowWithoutWave(WaveVerdict verdict);
    bool waveUnderWayAtStart(int channel) const;
    std::optional<Arrival> firstArrival(int channel) const;
    bool laterWaveWithin(int channel, const Arrival& arrival, int end) const;
    void setCutParamsFromHalfWaves();
    bool applyTaperedWindow();
    void updateCutCodeFromLimits();
    bool hasCutLimits() const { return elab_cutParams.size() >= 2; }
    // Half-wave diagnostics no stage calls: the table of a list written to a
    // file (false when it cannot be written), and two ways of narrowing a list.
    bool halfWaveTable(const std::vector<cls_Semionda>& list, const std::filesystem::path& path) const;
    // Drops the half-waves whose absolute energy is below ratio times the
    // largest absolute energy of the list.
    static void dropLowEnergyHalfWaves(std::vector<cls_Semionda>& list, float ratio);
    // Drops half-waves from the end until n remain.
    static void keepFirstHalfWaves(std::vector<cls_Semionda>& list, int16_t n);

    // Descriptions for inspection, shown nowhere: the trigger setting, and the
    // first six raw samples of both channels, one line each (also handed to
    // the trace sink).
    std::string triggerDescription() const;
    std::vector<std::string> traceFirstSamples() const;

    // Delay
    bool applyRephaseCode();
    void evalAutoDelay();
    void upsampleWindowedTraces();
    int32_t findCorrelationPeakLag(int32_t iFrom, int32_t iTo) const;
    float maxWaveVelocity() const;
    float minWaveVelocity() const;

    // The file whose samples ran out before the sample count; empty when the
    // samples are whole.
    std::filesystem::path incompleteFile_;
    // One step of the converter in this record's counts: 1 for a recorded
    // blow, less for a stack that holds shots of higher gains.
    float converterStep_ = 1;
    float Z_ = 0;
    int16_t intN_ = 0;
    float sngTcamp_ = 0;
    float Gain_ = 0;
    int16_t LoopS_ = 0;
    int16_t TrigDelay_ = 0;
    std::string Data_;
    int16_t intWaveType_ = 0;
    std::vector<float> vG1r_, vG2r_;
    // Not evaluated until a delay has been measured or set.
    float sngStoredDeltaT_ = kNotEvaluated;
    float mediaG1r_ = 0, mediaG2r_ = 0;
    double dblSumG1r_ = 0, dblSumG2r_ = 0;
    float minG1R_ = 0, maxG1R_ = 0, minG2R_ = 0, maxG2R_ = 0;
    std::vector<float> vG1f_, vG2f_;
    float mediaG1f_ = 0, mediaG2f_ = 0;
    double dblSumG1f_ = 0, dblSumG2f_ = 0;
    Extreme minG1F_, maxG1F_, minG2F_, maxG2F_;
    std::vector<float> vG1w_, vG2w_;
    int16_t intNw_ = 0;
    std::vector<cls_Semionda> colSemiondeG1_, colSemiondeG2_;
    WaveVerdict waveVerdict_ = WaveVerdict::Held;
    // Each channel's own window core, inside the cores the cut list spans;
    // none when both channels share that core.
    std::optional<std::array<ChannelCore, 2>> channelCores_;
    // Leading samples the last filter run held at the raw means.
    int filteredFrom_ = 0;
    std::vector<float> vG1up_, vG2up_;
    float sngTcampUp_ = 0;
    float sngFilterFreq_ = 0;
    float K4mV_ = 0;
    float maxmVr_ = 0;
    float maxmVf_ = 0;
    double filterNum_[5] = {};
    double filterDen_[5] = {};
};
