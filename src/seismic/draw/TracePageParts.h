#pragma once
// What the two trace pages of a pseudo-interval test share: their colours
// (0x00BBGGRR) and the size of the picture in twips.
#include <QPaintDevice>
#include <algorithm>
#include <cstdint>

namespace DrawSismograms::pages {
constexpr int32_t kBlack = 0;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kGrey = 0x646464;       // 100, 100, 100
constexpr int32_t kLightGrey = 0xC8C8C8;  // 200, 200, 200
constexpr int32_t kBlue = 0xFF0000;       // receiver 1
constexpr int32_t kRed = 0x0000FF;        // receiver 2
constexpr int32_t kBold = 600;

inline int32_t receiverColor(int16_t canale) { return canale == 2 ? kRed : kBlue; }

inline float twipsWide(const QPaintDevice& p) {
    return static_cast<float>(p.width()) * 1440.0f / static_cast<float>(std::max(1, p.logicalDpiX()));
}
inline float twipsHigh(const QPaintDevice& p) {
    return static_cast<float>(p.height()) * 1440.0f / static_cast<float>(std::max(1, p.logicalDpiY()));
}
}  // namespace DrawSismograms::pages
