/*
 * Turns raw probe counts into inclination angles, and a reading into a comma-separated file line
 * and back. Whether the record is filled from a line or from passed values, the counts, zero
 * offsets and probe id are set first, because the angle calculation reads them all and picks its
 * scale by the probe id. The angles are not in the line, so reading it derives them again.
 */
#include "inclination/cls_InclItem.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "base/MathHelpers.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/TextHelpers.h"

namespace {
// The scale divisor of the probe: (count - 127) / D is the sine of the
// inclination. Probes 530..579 and from 600 up count on the 102 scale.
int scaleDivisor(int16_t probeId) { return probeId >= 600 || (probeId >= 530 && probeId <= 579) ? 102 : 204; }

float rawToRadians(int16_t count, int divisor) {
    return DMTGlobal::arcSin(static_cast<float>((count - 127) / static_cast<double>(divisor)));
}

}  // namespace

void cls_InclItem::computeAngles() {
    const int divisor = scaleDivisor(intSD);
    // The offset is taken off as an angle, not as a count, because the arcsine is not linear. With
    // divisor 204, count 229 gives asin(102/204) = 30 degrees, and an offset of 127 takes off 0.
    angle1 = DMTGlobal::radToDegExact(rawToRadians(intI1_, divisor) - rawToRadians(intOffsetI1, divisor));
    angle2 = DMTGlobal::radToDegExact(rawToRadians(intI2_, divisor) - rawToRadians(intOffsetI2, divisor));
    // The difference of two arcsines can pass 90 degrees; this cuts it to 90 and keeps its sign.
    if (std::fabs(angle1) > 90) angle1 = angle1 * 90 / std::fabs(angle1);
    if (std::fabs(angle2) > 90) angle2 = angle2 * 90 / std::fabs(angle2);
    const double tan1 = std::tan(static_cast<double>(DMTGlobal::degToRadExact(angle1)));
    const double tan2 = std::tan(static_cast<double>(DMTGlobal::degToRadExact(angle2)));
    // The two tilts combine through their tangents: 30 and 30 degrees give atan(sqrt(1/3 + 1/3)),
    // about 39.2.
    angle = DMTGlobal::radToDegExact(static_cast<float>(std::atan(std::sqrt(tan1 * tan1 + tan2 * tan2))));
}

bool cls_InclItem::stringToData(const std::string& strdata) {
    const auto fields = Global::splitText(strdata, ',');
    auto count = [&](size_t index, int16_t& target) {
        if (index >= fields.size()) return false;
        const auto value = Global::parseWholeNumber(fields[index]);
        if (value) target = *value;
        return value.has_value();
    };
    auto text = [&](size_t index, std::string& target) {
        if (index >= fields.size()) return false;
        target = fields[index];
        return true;
    };
    sngZ = Global::parseNumber(fields[0]);
    const bool whole = count(1, intI1_) && count(2, intI2_) && text(3, strTime) && text(4, strDate) &&
                       count(5, intSD) && count(6, intOffsetI1) && count(7, intOffsetI2) && count(8, intSU);
    if (whole) computeAngles();
    // The depth is checked last, so a line with only a bad depth still has its counts and angles
    // set.
    return whole && Global::readNumber(fields[0]).has_value();
}

std::string cls_InclItem::dataToString() const {
    // The field order must match the indexes in stringToData.
    return Global::formatNumber(sngZ, "0.00#") + "," + std::to_string(intI1_) + "," + std::to_string(intI2_) +
           "," + strTime + "," + strDate + "," + std::to_string(intSD) + "," + std::to_string(intOffsetI1) +
           "," + std::to_string(intOffsetI2) + "," + std::to_string(intSU);
}

void cls_InclItem::createItem(int16_t vI1, int16_t vI2, const std::string& t, const std::string& d,
                              int16_t sd, int16_t oI1, int16_t oI2, int16_t su) {
    intOffsetI1 = oI1;
    intOffsetI2 = oI2;
    intI1_ = vI1;
    intI2_ = vI2;
    strTime = t;
    strDate = d;
    intSD = sd;
    intSU = su;
    computeAngles();
}
