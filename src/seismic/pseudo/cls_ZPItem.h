#pragma once
// One receiver depth of a pseudo-interval test: the depth of the receiver,
// the arrival time picked on the stack of its selected traces, the distance
// of the source from the sounding, and the strikes recorded there, as file
// numbers (seismogram files n.zlk of the test folder) in three lists:
// selected (stacked), discarded and noise. Entries are texts compared
// exactly ("7" is not "07"); the sort after a move compares their values.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "seismic/Seismogram.h"

class cls_ZPItem {
public:
    float Z = 0;         // depth of the receiver (m)
    float tArrival = 0;  // arrival time on the stack (us); 0 = not picked
    // Horizontal distance of the source (m), kept in the test file: set by
    // every strike filed here (the last one's counts) and by a repair of the
    // test's distance. The velocities use it alone; the distances the trace
    // files hold play no part in them.
    float hammerDistance = 1.0f;

    // Plain appends, no check.
    void addSelectedTraces(int16_t iSeism);
    void addDiscardedTraces(int16_t iSeism);
    void addNoiseTraces(int16_t iSeism);

    int16_t NST() const { return static_cast<int16_t>(selected_.size()); }
    int16_t NDT() const { return static_cast<int16_t>(discarded_.size()); }
    int16_t NNT() const { return static_cast<int16_t>(noise_.size()); }
    int16_t N() const { return static_cast<int16_t>(NST() + NDT() + NNT()); }

    // The lists as "," separated texts; writing splits the text (an empty
    // text gives an empty list).
    std::string strSelectedTraces() const;
    void strSelectedTraces(const std::string& text);
    std::string strDiscardedTraces() const;
    void strDiscardedTraces(const std::string& text);
    std::string strNoiseTraces() const;
    void strNoiseTraces(const std::string& text);

    // The largest entry value of the three lists; 0 when empty. Entries that
    // are not whole numbers count for nothing (see hasOnlyWholeNumbers).
    int16_t getMaxFileNumber() const;
    // Whether every entry of the three lists is a whole number.
    bool hasOnlyWholeNumbers() const;

    std::vector<std::string> returnVecAllTraces() const;  // selected, discarded, noise
    std::vector<std::string> returnVecSelectedTraces() const { return selected_; }
    std::string returnStrAllTraces() const;

    bool isTraceSelected(const std::string& iT) const;
    bool isTraceDiscarded(const std::string& iT) const;
    bool isTraceNoise(const std::string& iT) const;

    // Adds the entry unless present, then sorts the list by value.
    void addTraceSelected(const std::string& iTrace);
    void addTraceDiscarded(const std::string& iTrace);
    // Drops every entry equal to the text.
    void removeTraceFromSelected(const std::string& iTrace);
    void removeTraceFromDiscarded(const std::string& iTrace);
    // Moves between selected and discarded.
    void setTraceSelected(const std::string& iTrace);
    void setTraceDiscarded(const std::string& iTrace);

    // The stack of the selected traces read from the folder: the first file
    // that can be read is copied (the stack has its header), every further
    // one stacked onto it. Files that cannot be read, and entries that are no
    // file number, are reported and left out. An empty record when no
    // selected file could be read. Stacking changes nothing on the item, so
    // what is drawn or picked never changes its velocities.
    cls_SEISMOGRAM returnStackedSeismogram(const std::filesystem::path& seismogramFolder) const;

    // Straight path from the source to the receiver (m).
    float travelpath() const;

private:
    std::vector<std::string> selected_, discarded_, noise_;
};
