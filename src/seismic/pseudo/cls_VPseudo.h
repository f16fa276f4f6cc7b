#pragma once
// The pseudo-interval seismic test of one wave ("S" or "P") of a vertical.
// For each of the two receivers of the seismic module it keeps the depth
// items (cls_ZPItem) into which the strikes are filed, in ascending depth;
// channel 1 is the upper receiver (strike depth - spacing / 2), channel 2 the
// lower one. It picks the arrival on the stacked traces of each depth, gives
// the velocities between consecutive depths of each receiver, files receiver
// pairs into the true-interval test of the same wave, and reads and writes
// its file VS_PISISM_n.dat / VP_PISISM_n.dat.
//
// Both receiver lists always exist, so a strike filed into a receiver the
// file did not hold is kept and saved. A file that was not read whole is
// said so when it is read, and is not written over until the user agrees.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "seismic/Seismogram.h"
#include "seismic/pseudo/cls_PseudoChannel.h"
#include "seismic/pseudo/cls_ZPItem.h"

class cls_VTEST;

class cls_VPseudo {
public:
    using Item = std::shared_ptr<cls_ZPItem>;
    using ItemList = std::vector<Item>;

    static constexpr int16_t numSeismicSensors = 2;

    std::string strWaveType;                    // "S" or "P"
    std::filesystem::path strFileSism;          // the test file
    std::filesystem::path strSeismogramFolder;  // folder of the strike files n.zlk
    int16_t maxFilenumberSeism = 0;             // largest strike number filed so far
    std::vector<cls_PseudoChannel> colPseudoChannel1, colPseudoChannel2;  // as evalV left them

    cls_VPseudo();

    // The filed strikes as they stand, to be put back when a filing cannot be
    // saved: restore gives the items their contents again and keeps their
    // identity, since windows hold them.
    struct Snapshot;
    Snapshot snapshot() const;
    void restore(const Snapshot& before);

    // ---- Filing strikes and finding items ----
    // Files one strike ("S" selected, "D" discarded, "N" noise; any other
    // text in no list) at the depths of both receivers, widens the time
    // windows, and picks the arrivals when it is selected.
    void addSeismogram(const cls_SEISMOGRAM& seism, const std::string& sel);
    // The item of the channel at depth Z (within 0.0005 m), created in depth
    // order when missing; for a channel other than 1 and 2 a new item that no
    // channel keeps.
    Item returnItemFromZ(float Z, int16_t iCanale);
    // 1-based position of the first item within 0.01 m of Z; 0 when none.
    static int16_t returnItemIndexFromZ(float Z, const ItemList& colZPItem);
    // The item nearest to Z (a tie goes to the deeper); none for an empty channel.
    Item returnClosestZItem(float Z, int16_t iCanale) const;
    float returnDeepestZ(int16_t iCanale) const;
    int16_t N(int16_t iCanale) const;
    // The item list of a channel; none for a channel other than 1 and 2.
    const ItemList* collectionCanale(int16_t canale) const;
    ItemList* collectionCanale(int16_t canale);
    // The item lists of both receivers (channel c at index c - 1).
    const std::array<ItemList, numSeismicSensors>& colPItems() const { return colPItems_; }
    bool existsChannelTrace(int16_t i, int16_t ch) const;
    // Sets every item's source distance, then saves the test.
    bool changeHammerDistance(float newHammerDistance);

    // ---- Channel settings of the trace pages: channel 1 or 2; another
    // channel is reported, reads 0 and changes nothing ----
    float getTmin(int16_t canale) const;
    float getTmax(int16_t canale) const;
    float getScaleA(int16_t canale) const;
    int16_t getFilterCode(int16_t canale) const;
    int16_t getCutFrequency(int16_t canale) const;
    void setTmin(int16_t canale, float val);
    void setTmax(int16_t canale, float val);
    void setScaleA(int16_t canale, float val);
    void setFilterCode(int16_t canale, int16_t val);
    void setCutFrequency(int16_t canale, int16_t val);

    // ---- The test file ----
    // Writes the file atomically. A test not read completely first asks the
    // user whether to replace the file (default: no). False when the file was
    // kept or could not be written (reported).
    bool saveData();
    // Reads the file. A missing file changes nothing. A faulty file (a short
    // item line, an entry that is no whole number, a missing setting line, a
    // block that is not the next receiver) is reported; the receivers read
    // before the fault stay, and the test counts as not read completely.
    bool loadData();
    bool isLoadIncomplete() const { return loadIncomplete_; }
    // The file text as saveData writes it (before the final line end).
    std::string fileText() const;

    // ---- Velocities ----
    int16_t evaluateGraphVectors(int16_t canale);
    std::vector<float> vGraphZP1() const { return profile_[0].z; }
    std::vector<float> vGraphVP1() const { return profile_[0].v; }
    std::vector<float> vGraphZP2() const { return profile_[1].z; }
    std::vector<float> vGraphVP2() const { return profile_[1].v; }
    int16_t vGraphN(int16_t iCanale) const;
    int16_t countSignificative(int16_t iCanale) { return evaluateGraphVectors(iCanale); }
    void evalV(int16_t canale);
    const std::vector<cls_PseudoChannel>* colPseudoCanale(int16_t C) const;
    void evalVectorsBoth();
    std::vector<float> vGraphZBoth() const { return both_.z; }
    std::vector<float> vGraphVBoth() const { return both_.v; }

    // ---- Pseudo pairs in the true-interval test of the same wave ----
    // Only a pair of two stacks with the same sampling that gives a velocity
    // is filed; the pairs one call could not file are told to the user in one
    // message.
    void addSeismogramToVTest(float zTrace, int16_t canale, cls_VTEST& vT);
    void updateZstrikesInVTest(float zTrace, int16_t canale, cls_VTEST& vT);
    void adjustVTestNewZItemTrace(float zTrace, int16_t canale, cls_VTEST& vT);
    void adjustVTestZItemNoZTrace(float zTrace, int16_t canale, cls_VTEST& vT);

private:
    // Files again the receiver pairs on either side of the item at zTrace.
    void refilePairsAround(float zTrace, int16_t canale, cls_VTEST& vT, bool itemWasThere);
    struct ChannelSettings {
        float Tmin = 999999;
        float Tmax = 0;
        float ScaleA = 1.0f;
        int16_t FilterCode = 5;
        int16_t CutFrequency = 180;
    };
    struct Profile {
        std::vector<float> z, v;
    };
    struct Pair {
        Item a, b;
    };

    ChannelSettings* settings(int16_t canale);
    const ChannelSettings* settings(int16_t canale) const;

    // Velocities
    std::vector<Pair> pairsOf(int16_t canale) const;
    static float pairDeltaT(const Pair& p);
    // The interval velocity of a pair; none when the pair is rejected.
    static std::optional<int16_t> pairVelocity(const Pair& p);
    bool isPWave() const { return strWaveType == "P"; }
    bool isSWave() const { return strWaveType == "S"; }

    // A receiver's (stacked) trace that the wave moves by fewer steps of the
    // converter than this owes more than an eighth of its wave to the
    // converter's rounding (up to half a step a sample): neither its arrival
    // nor its delay to another depth can be taken for the ground's. It gets
    // no pick and no pair, and the pair's line tells the operator to raise
    // the gain.
    static constexpr float kFewestConverterSteps = 4;
    static bool usesTooLittleOfConverter(const cls_SEISMOGRAM& stack, int16_t canale) {
        return stack.converterSwing(canale) < kFewestConverterSteps;
    }

    // Picking
    void pickArrival(cls_ZPItem& item, int16_t canale);
    float pickWindowStart(const cls_ZPItem& item, int16_t canale) const;
    float pickWindowEnd(const cls_ZPItem& item, int16_t canale) const;
    const cls_ZPItem* previousPicked(const cls_ZPItem& item, int16_t canale) const;

    // Pairs
    ItemList returnSelectedItems(int16_t canale) const;
    // The pair of receiver `canale` at A and B (A above B); none when the two
    // stacks cannot be laid side by side (no samples, or not the same sampling
    // time and sample count) or one of them uses too little of the converter,
    // the reason then added to `unfiled`.
    std::optional<cls_SEISMOGRAM> buildPseudoPair(cls_ZPItem& A, cls_ZPItem& B, int16_t canale,
                                                  std::vector<std::string>& unfiled);
    // Evaluates the pair as a strike of its wave; false when it gives no velocity.
    static bool evaluatePair(cls_SEISMOGRAM& pair);
    // Files an evaluated pair as a good strike of vT.
    void addPseudoPairToVTest(cls_SEISMOGRAM& pair, cls_VTEST& vT);
    // Builds, evaluates and files one pair. A pair that cannot be made or
    // gives no velocity is not filed: its line for the user joins `unfiled`,
    // which the operation that filed the pairs then shows in one message, and
    // the record an earlier filing of the pair left is taken out, so that no
    // velocity stands for it.
    void filePair(cls_ZPItem& A, cls_ZPItem& B, int16_t canale, cls_VTEST& vT,
                  std::vector<std::string>& unfiled);
    static void removeRecordAt(float z, cls_VTEST& vT);
    // Takes out the record at z when it is a pair's (not saved).
    void removePairRecordAt(float z, cls_VTEST& vT) const;
    // Pair numbers share the folder with the strike files: the numbers of
    // this test's strikes, those of the seismogram files of vT's folder and
    // this test's, a free number above both and the lists of vT, and the
    // renumbering of any pair record whose number a strike has taken since.
    std::set<int32_t> strikeNumbers() const;
    std::set<int32_t> fileNumbers(const cls_VTEST& vT) const;
    int16_t freePairNumber(const cls_VTEST& vT) const;
    void renumberPairsOverStrikes(cls_VTEST& vT);

    std::array<ItemList, numSeismicSensors> colPItems_;
    std::array<ChannelSettings, numSeismicSensors> settings_;
public:
    struct Snapshot {
        std::array<ItemList, numSeismicSensors> lists;
        std::vector<std::pair<Item, cls_ZPItem>> contents;
        std::array<ChannelSettings, numSeismicSensors> settings;
        int16_t maxFilenumberSeism = 0;
    };

private:
    std::array<Profile, numSeismicSensors> profile_;
    Profile both_;
    bool loadIncomplete_ = false;
};
