/*
 * Gives the pore pressure at a depth, either from the water table or from a table of points, and
 * loads and saves that choice. Only the table method stores its points; Zw is not written to the
 * file. After a failed read, saveInfo leaves the file alone.
 */
#include "dmt/PorePressureProfile.h"

#include <string>
#include <vector>

#include "base/SeismicSetup.h"
#include "base/TextFile.h"

float cls_U::hydrostaticFrom(float z, float c) {
    const float u = Global::gravity() * z + c;
    return u < 0 ? 0.0f : u;
}

float cls_U::getUz(float z) const {
    const float g = Global::gravity();
    if (method_ == 0) return z > Zw ? (z - Zw) * g : 0.0f;
    if (method_ != 1) return 0.0f;
    const int16_t exact = table_.findExactZIndex(z);
    if (exact >= 0) return table_.value(exact);
    const int16_t n = table_.count();
    if (n == 0) return 0.0f;
    const int16_t last = static_cast<int16_t>(n - 1);
    // Below the table the pressure grows hydrostatically from the last point. With gravity 9.81, a
    // last point of 50 kPa at 10 m gives about 69.6 kPa at 12 m.
    if (z > table_.depth(last)) return hydrostaticFrom(z, table_.value(last) - g * table_.depth(last));
    if (!(z < table_.depth(0))) return table_.interpolateAtZ(z);
    // The same line is run upwards from the first point, and hydrostaticFrom stops it at 0.
    return hydrostaticFrom(z, table_.value(0) - g * table_.depth(0));
}

int16_t cls_U::loadInfo() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return -1;
    const auto content = file_.read(path_);
    if (!content) return 1;
    file_.accept();
    method_ = content->method;
    if (method_ == 1) table_.readPointLines(content->lines, 1);
    return 0;
}

bool cls_U::saveInfo() const {
    if (file_.guards(path_)) return true;  // reported when it was read
    std::vector<std::string> lines{std::to_string(method_)};
    if (method_ == 1) {
        for (std::string& line : table_.pointLines()) lines.push_back(std::move(line));
    }
    return Global::writeLines(lines, path_);
}
