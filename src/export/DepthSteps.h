#pragma once
// The depth-step check of a DMT test: whether every step between consecutive
// readings is a whole multiple of the most frequent step, so that a missing
// reading can be shown as a blank row of the results table.
#include <cstdint>
#include <vector>

namespace Tabular {
struct DepthSteps {
    bool regular = false;     // every distinct step is a whole multiple of the typical one
    float typicalStep = 0;    // the most frequent step (m); the first met on a tie
    std::vector<float> values;    // the distinct steps, in order of first occurrence
    std::vector<int16_t> counts;  // how often each occurs
    std::vector<float> shares;    // each one's share of all steps, percent
};

// True when bigger / smaller, rounded to 3 decimals, is a whole number
// (rounding halves to even). A divisor of 0 or less is no step: false.
bool isMultiple(float bigger, float smaller);

// The check on the depths in reading order. Steps that agree to 3 decimals
// count as one, keeping the value met first. Fewer than 2 depths, or a typical
// step of 0 or less (repeated or unordered depths), give irregular steps.
DepthSteps checkDepthSteps(const std::vector<float>& depths);

// Whether the gap between two consecutive depths leaves out at least one
// reading of regular steps: the gap is at least twice the typical step, both
// taken to 3 decimals.
bool isMissingDepth(float gap, float typicalStep);
}  // namespace Tabular
