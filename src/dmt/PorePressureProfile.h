#pragma once
// The pore pressure profile of a vertical (U_n.dat): hydrostatic below the
// water table (method 0) or a user table (method 1). Depths in m, kPa.
#include <cstdint>
#include <filesystem>

#include "dmt/ProfileTable.h"

class cls_U {
public:
    // Water table depth of the hydrostatic method (m).
    float Zw = 0;

    void setPath(const std::filesystem::path& path) { path_ = path; }
    const std::filesystem::path& path() const { return path_; }
    int16_t Method() const { return method_; }
    void Method(int16_t m) { method_ = m; }
    bool Active() const { return active_; }
    void Active(bool a) { active_ = a; }

    bool setZi(int16_t i, float z) { return table_.setDepth(i, z); }
    bool setUi(int16_t i, float u) { return table_.setValue(i, u); }
    float getZi(int16_t i) const { return table_.depth(i); }
    float getUi(int16_t i) const { return table_.value(i); }
    int16_t N() const { return table_.count(); }
    void N(int16_t n) { table_.resize(n); }

    // Pore pressure at depth z.
    float getUz(float z) const;

    // -1 when the file does not exist, 0 when read, 1 when it cannot be read
    // or its first line is not a method code (reported; nothing changed).
    int16_t loadInfo();
    // Writes the file; false (reported) when it cannot be written. A file that
    // could not be read is left as it is until replaceUnreadableFile.
    bool saveInfo() const;
    // The person has set this profile in its editor: the next save may
    // replace a file that could not be read.
    void replaceUnreadableFile() { file_.accept(); }

private:
    // The hydrostatic line g x z + c, not below 0.
    static float hydrostaticFrom(float z, float c);

    std::filesystem::path path_;
    int16_t method_ = 0;
    bool active_ = false;
    ProfileTable table_;
    ProfileFile file_;
};
