/*
 * Keeps a proposed order of the verticals apart from the site while it is edited. fill gives each
 * entry its position, the sorts and moves rearrange the entries, and apply passes the positions in
 * their new order to the collection and saves the site. The numbers refer to the collection as
 * fill saw it, so it must not change in between.
 */
#include "site/VerticalOrder.h"

#include <utility>

#include "site/cls_SITE.h"

namespace VerticalOrder {
namespace {
// The exchange sort of the dialog: a pair is exchanged only when strictly out
// of order, so equal keys keep their relative order.
template <class OutOfOrder>
void exchangeSort(std::vector<Entry>& e, OutOfOrder outOfOrder) {
    if (e.size() < 2) return;
    for (int i = 1; i <= static_cast<int>(e.size()) - 1; ++i) {
        if (outOfOrder(e[static_cast<size_t>(i)], e[static_cast<size_t>(i - 1)])) {
            std::swap(e[static_cast<size_t>(i)], e[static_cast<size_t>(i - 1)]);
            // Steps back so that the moved entry meets its new predecessor next: after an exchange
            // at i = 3, i becomes 1 and the loop raises it to 2. The floor of 0 makes the loop
            // resume at 1, the first index with a predecessor.
            i = maxValue(i - 2, 0);
        }
    }
}
}  // namespace

std::vector<Entry> fill(const cls_SITE& site) {
    std::vector<Entry> entries;
    int16_t i = 0;
    for (const auto& v : site.VERTICALS) entries.push_back({v->vTestname, ++i});
    return entries;
}

int maxValue(int a, int b) { return a >= b ? a : b; }

void byTestName(std::vector<Entry>& entries) {
    // std::string compares its characters as unsigned codes.
    exchangeSort(entries, [](const Entry& a, const Entry& b) { return a.text < b.text; });
}

void byNumber(std::vector<Entry>& entries) {
    exchangeSort(entries, [](const Entry& a, const Entry& b) { return a.number < b.number; });
}

void moveUp(std::vector<Entry>& entries, int& selected) {
    // Index 0 has no entry above it, and a negative index means no selection.
    if (selected < 1 || selected >= static_cast<int>(entries.size())) return;
    std::swap(entries[static_cast<size_t>(selected)], entries[static_cast<size_t>(selected - 1)]);
    --selected;
}

void moveDown(std::vector<Entry>& entries, int& selected) {
    if (selected < 0 || selected + 1 >= static_cast<int>(entries.size())) return;
    std::swap(entries[static_cast<size_t>(selected)], entries[static_cast<size_t>(selected + 1)]);
    ++selected;
}

bool apply(cls_SITE& site, const std::vector<Entry>& entries) {
    if (entries.size() >= 2) {
        std::vector<int16_t> sequence;
        // A list showing the former positions 3, 1, 2 gives the sequence {3, 1, 2}.
        for (const auto& e : entries) sequence.push_back(e.number);
        site.VERTICALS.reOrder(sequence);
    }
    return site.saveInfo();
}
}  // namespace VerticalOrder
