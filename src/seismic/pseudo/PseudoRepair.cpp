/*
 * Recomputes the arrival times of one receiver's depth items, and gives a new source distance to
 * the test's seismogram files and items. The table function walks the list from the top and calls
 * setTArrival for items without a reference row, so each sum reads the arrival stored one step
 * earlier. The distance reset rewrites the listed files first and changes the test last. Both end
 * by saving the test, while setTArrival alone changes only memory.
 */
#include "seismic/pseudo/PseudoRepair.h"

#include <algorithm>
#include <set>
#include <string>

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "seismic/Seismogram.h"
#include "seismic/interval/SeismogramNames.h"

namespace PseudoRepair {
namespace {
// "The source distance is set in the seismogram files of the folder:"
constexpr int16_t kMsgHammerFolder = 5224;
constexpr const char* kDashes = "------------------------------------------------";

bool covers(const DepthRow& row, float z) {
    // The double is narrowed first: 1.1 as a double differs from 1.1f, so without the cast such a
    // depth would not match its item.
    if (row.kind == DepthRow::Kind::Reference) return static_cast<float>(row.depth) == z;
    return z <= row.upperDepth;
}

// The file-number texts the test holds, in any list of any item.
std::set<std::string> listedNumbers(const cls_VPseudo& test) {
    std::set<std::string> numbers;
    for (const cls_VPseudo::ItemList& items : test.colPItems())
        for (const cls_VPseudo::Item& item : items)
            for (const std::string& t : item->returnVecAllTraces()) numbers.insert(t);
    return numbers;
}
}  // namespace

bool setTArrival(cls_VPseudo::ItemList& items, int16_t i, float v) {
    if (i < 2 || i > static_cast<int16_t>(items.size()) || v == 0) return false;
    const cls_ZPItem& above = *items[static_cast<size_t>(i - 2)];
    cls_ZPItem& item = *items[static_cast<size_t>(i - 1)];
    const float dp = item.travelpath() - above.travelpath();
    // Metres over m/s give seconds, and the factor turns them into microseconds: 0.5 m at 250 m/s
    // is 2000 us.
    const float dt = dp * 1000000.0f / v;
    item.tArrival = above.tArrival + dt;
    return true;
}

bool setArrivalsFromDepthTable(cls_VPseudo& test, int16_t canale, const DepthTable& table) {
    cls_VPseudo::ItemList* items = test.collectionCanale(canale);
    if (items == nullptr) return false;
    for (size_t k = 0; k < items->size(); ++k) {
        cls_ZPItem& item = *(*items)[k];
        // The first match wins, so row order matters: a reference at 2 m placed after a band down
        // to 3 m is not reached.
        const auto row = std::find_if(table.rows.begin(), table.rows.end(),
                                      [&](const DepthRow& r) { return covers(r, item.Z); });
        const auto position = static_cast<int16_t>(k + 1);
        if (row != table.rows.end() && row->kind == DepthRow::Kind::Reference) {
            item.tArrival = static_cast<float>(row->arrival);
            continue;
        }
        // The velocity found at the lower item serves for the whole path from the item above, even
        // where a band ends between them.
        const float v = row != table.rows.end() ? row->velocity : table.finalVelocity;
        if (!setTArrival(*items, position, v)) return false;
    }
    return test.saveData();
}

HammerResetResult resetHammerDistance(cls_VPseudo& test, const std::filesystem::path& seismogramFolder,
                                      int16_t n, float d) {
    Global::msgBox(Strings::getString(kMsgHammerFolder) + Global::vbCrLf + kDashes + Global::vbCrLf +
                       seismogramFolder.string() + Global::vbCrLf + kDashes,
                   Prompt::OkOnly);
    HammerResetResult result;
    const std::set<std::string> listed = listedNumbers(test);
    // The counter is wider than n: a 16-bit k could not pass 32767 to end the loop.
    for (int32_t k = 1; k <= n; ++k) {
        const std::string number = std::to_string(k);
        if (listed.count(number) == 0) continue;
        const auto path = Seismic::seismogramPath(seismogramFolder, number);
        cls_SEISMOGRAM seismogram;
        // A file that cannot be read is reported by the reader and never
        // written back: it would lose its samples.
        if (!path || seismogram.loadFile(*path) != 0) {
            result.failed.push_back(static_cast<int16_t>(k));
            continue;
        }
        seismogram.sngDHammer = d;
        if (seismogram.saveFile(*path) != 0) {
            result.failed.push_back(static_cast<int16_t>(k));
            continue;
        }
        result.rewritten.push_back(static_cast<int16_t>(k));
    }
    // Runs even when some files failed, so the caller has to look at both the failed list and
    // testSaved.
    result.testSaved = test.changeHammerDistance(d);
    return result;
}
}  // namespace PseudoRepair
