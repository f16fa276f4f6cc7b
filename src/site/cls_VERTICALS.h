#pragma once
// The ordered collection of a site's verticals, 1-based. Its order is the order
// of the verticals everywhere: site file, lists, graphs, tables and reports.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "site/cls_VERTICAL.h"

class cls_VERTICALS {
public:
    using Vertical = std::shared_ptr<cls_VERTICAL>;

    // Appends a vertical at the end; nothing is written to disk.
    void load(Vertical vert);

    // Takes the vertical at a 1-based position out of the list; nothing on disk.
    bool unLoad(int32_t index);

    // Deletes the vertical's folder tree from the store, then takes it out of
    // the list (the caller rewrites the site file). The folder must be a store
    // folder lying inside the sites root; when it cannot be deleted the
    // vertical stays in the list, the failure is reported and false returned.
    // A folder that does not exist (a vertical never saved) is no obstacle.
    bool Remove(int32_t index, const std::string& siteFolder);

    // The vertical at a 1-based position; empty outside 1 to Count.
    Vertical item(int32_t index) const;
    int32_t Count() const { return static_cast<int32_t>(list_.size()); }

    // Walks the verticals in order.
    std::vector<Vertical>::const_iterator begin() const { return list_.begin(); }
    std::vector<Vertical>::const_iterator end() const { return list_.end(); }

    // Empties the list; nothing on disk.
    void Clear() { list_.clear(); }

    // Loads the tests of the vertical at `index` (cls_VERTICAL::loadData), marks
    // it active and makes it the current vertical; every other vertical becomes
    // inactive. With an index outside the list none is active and the current
    // vertical is left as it was. `siteFolder` is not used. Always 0.
    int16_t activate(int32_t index, const std::string& siteFolder);

    // Rebuilds the list so that the vertical now at position sequence[i] stands
    // at position i + 1. A sequence that is not a permutation of 1 to Count
    // changes nothing (false): a repeated position would drop a vertical from
    // the site.
    bool reOrder(const std::vector<int16_t>& sequence);

    // Puts `vert` in the place of the vertical at `index`; false outside the list.
    bool overWriteVertical(int32_t index, Vertical vert);

private:
    std::vector<Vertical> list_;
};
