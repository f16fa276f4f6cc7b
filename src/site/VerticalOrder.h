#pragma once
// The order of a site's verticals as the order dialog edits it: a list of
// entries, each the vertical's test name and its position in the site when the
// list was filled, sorted and moved in the list alone until it is applied to
// the site (collection and site file together).
#include <cstdint>
#include <string>
#include <vector>

class cls_SITE;

namespace VerticalOrder {
struct Entry {
    std::string text;  // the vertical's test name
    int16_t number;    // its 1-based position in the site when the list was filled
};

// One entry per vertical of the site, in its order.
std::vector<Entry> fill(const cls_SITE& site);

// The larger of a and b.
int maxValue(int a, int b);

// Ascending by test name, character code by character code (capitals before
// small letters); entries with equal names keep their order.
void byTestName(std::vector<Entry>& entries);

// Back to the order of the site when the list was filled.
void byNumber(std::vector<Entry>& entries);

// Moves the selected entry (0-based) one place up or down and follows it with
// the selection; nothing at the top or the bottom, or with no selection.
void moveUp(std::vector<Entry>& entries, int& selected);
void moveDown(std::vector<Entry>& entries, int& selected);

// Gives the site the order of the list (with two entries or more) and writes
// the site file in every case; false when the site file could not be written.
bool apply(cls_SITE& site, const std::vector<Entry>& entries);
}  // namespace VerticalOrder
