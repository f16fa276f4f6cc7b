#pragma once
// One true-interval seismic test of a vertical, for one wave (shear "S" or
// compression "P"): the folder of its seismogram files (VS_n or VP_n), its
// test file (VS_n.dat or VP_n.dat) and the strike records of every depth.
//
// The test file has no header: one line per depth, eleven fields separated
// by ":" (depth "0.00#", V, Repeatability, sDeviation "0.00", Best, good list,
// gElab, bad list, bElab, noise list, nElab); every line ends with CR LF and a
// test without depths is one empty line.
//
// A file that was not read whole (a faulty line, a read error) is said so
// when it is read, and the test is not written over it until the user agrees:
// the depths that were not read would otherwise be lost with the next save.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "seismic/interval/cls_STRIKES.h"

class cls_VTEST {
public:
    std::filesystem::path strSeismogramFolder;  // folder of the seismogram files
    std::filesystem::path strSeismogramFile;    // the test file
    cls_STRIKES STRIKES;

    // The wave letter, the seismogram folder and the test file; touches no file.
    void setStrWave(const std::string& strw, const std::filesystem::path& strFolder,
                    const std::filesystem::path& strfile);
    const std::string& strWave() const { return wave_; }

    // Replaces the strike records by the file's lines, in depth order. A
    // missing file gives a test without depths, silently. A line with fewer
    // than eleven fields or a velocity that is not a whole number stops the
    // reading there (reported; the depths before it stay): false then, and
    // the test counts as not loaded completely.
    bool loadInfo();
    // Writes the test file atomically. A test not loaded completely first
    // asks the user whether to replace the file (default: no); false when the
    // file was kept or could not be written (reported).
    bool saveInfo();
    // Whether the last loadInfo left lines of the file unread.
    bool isLoadIncomplete() const { return loadIncomplete_; }

    // 1 + the largest file number of any list of any depth; 1 without
    // strikes; 0 when no number up to 32767 is left.
    int16_t nextFileNumber() const;

    // Profiles, one entry per depth in collection order (empty without depths).
    std::vector<float> get_vecZ() const;
    std::vector<float> get_vecV() const;
    std::vector<float> get_vecDevStd() const;
    std::vector<std::string> get_vecRepeatability() const;

    // The line of one record as the test file holds it (without its line end).
    static std::string lineOf(const cls_zSTRIKES& record);

private:
    std::string wave_;
    bool loadIncomplete_ = false;
};
