/*
 * Dispatches on the form an item is stored in to give its number or its text.
 */
#include "seismic/ElabParams.h"

#include "base/NumberText.h"

namespace Seismic {
namespace {
// Joins the lambdas into one overload set, so each stored form picks its exact match.
template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;
}  // namespace

// A single holds 24 significant bits, so the whole number 16777217 reads as 16777216.
float itemValue(const ElabItem& item) {
    return std::visit(Visitor{[](int16_t v) { return static_cast<float>(v); },
                              [](int32_t v) { return static_cast<float>(v); }, [](float v) { return v; },
                              [](const std::string& v) { return Global::parseNumber(v); }},
                      item);
}

std::string itemText(const ElabItem& item) {
    return std::visit(
        Visitor{[](int16_t v) { return std::to_string(v); }, [](int32_t v) { return std::to_string(v); },
                [](float v) { return Global::formatNumber(v); }, [](const std::string& v) { return v; }},
        item);
}
}  // namespace Seismic
