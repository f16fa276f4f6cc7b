#pragma once
// The soil unit weight profile of a vertical (GAMMA_n.dat): from the DMT test
// (method 0), from the DMT test with a constant below the last reading
// (method 1) or a user table (method 2). Depths in m, unit weights in kN/m3.
#include <cstdint>
#include <filesystem>

#include "dmt/ProfileTable.h"

class cls_GAMMA {
public:
    // Unit weight below the last DMT reading for method 1 ("Gamma bottom").
    float Constant = 0;

    void setPath(const std::filesystem::path& path) { path_ = path; }
    const std::filesystem::path& path() const { return path_; }
    int16_t Method() const { return method_; }
    void Method(int16_t m) { method_ = m; }
    bool Active() const { return active_; }
    void Active(bool a) { active_ = a; }

    bool setZi(int16_t i, float z) { return table_.setDepth(i, z); }
    bool setYi(int16_t i, float y) { return table_.setValue(i, y); }
    float getZi(int16_t i) const { return table_.depth(i); }
    float getYi(int16_t i) const { return table_.value(i); }
    int16_t N() const { return table_.count(); }
    void N(int16_t n) { table_.resize(n); }

    // Unit weight at depth z.
    float getYz(float z) const;

    // -1 when the file does not exist (nothing changed), 0 when read, 1 when
    // it cannot be read, its first line is not a method code or method 1 has
    // no constant (reported; nothing changed); the points read are added to
    // those held.
    int16_t loadInfo();
    // Writes the file; false (reported) when it cannot be written. A file that
    // could not be read is left as it is until replaceUnreadableFile.
    bool saveInfo() const;
    // The person has set this profile in its editor: the next save may
    // replace a file that could not be read.
    void replaceUnreadableFile() { file_.accept(); }

private:
    std::filesystem::path path_;
    int16_t method_ = 0;
    bool active_ = false;
    ProfileTable table_;
    ProfileFile file_;
};
