#pragma once
// One legend entry of a results graph.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cls_LegendItem {
public:
    std::string filename;  // label of the entry
    int16_t lineType = 0;
    int16_t lineStyle = 0;
    float dimWidth = 0.0f;
    int16_t codSymbol = 0;
    int32_t color = 0;  // red in the low byte
};

using LegendCollection = std::vector<std::shared_ptr<cls_LegendItem>>;
