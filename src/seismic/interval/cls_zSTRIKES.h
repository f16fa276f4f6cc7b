#pragma once
// Every strike (seismogram file n.zlk of the test folder) recorded at one depth
// of a true-interval test, sorted into the good list (its velocity counts for
// the depth), the bad list (rejected by the engineer) and the noise list
// (background recordings). Each strike keeps the processing text applied to
// it, each good strike its velocity; from the good velocities the record
// derives the interval velocity of the depth and its scatter.
//
// File numbers and velocities are "," separated texts, processing texts "#"
// separated (a processing text itself holds "," and ";"). Position k of a
// processing-text list and of Repeatability belongs to the file at position k
// of its file list. File numbers are compared as texts: "07" is not "7".
#include <cstdint>
#include <filesystem>
#include <string>

class cls_SEISMOGRAM;

class cls_zSTRIKES {
public:
    std::string noiseList;      // file numbers of the noise strikes
    std::string Repeatability;  // velocities (m/s) of the good strikes, in good-list order
    float sDeviation = 0;       // scatter of the good velocities, % of V; -1 with fewer than two
    std::string Best;           // file number of the best strike; "" without good strikes
    std::string gElab;          // processing texts of the good strikes
    std::string bElab;          // ... of the bad strikes
    std::string nElab;          // ... of the noise strikes
    int16_t V = 0;              // interval velocity of the depth (m/s); 0 without a positive one

    float Z() const { return Z_; }
    void Z(float value) { Z_ = value; }
    const std::string& goodList() const { return goodList_; }
    void goodList(const std::string& value) { goodList_ = value; }
    const std::string& badList() const { return badList_; }
    void badList(const std::string& value) { badList_ = value; }

    // Stores the seismogram's processing text for the file and, for a good
    // file, its velocity; then recomputes V and sDeviation. Best stays.
    void updateSeismogram(const cls_SEISMOGRAM& seism, const std::string& name);
    // "g", "b" or "n" for the list that holds the file (searched in that order); "".
    std::string getListTypeFromFilename(const std::string& filename) const;
    // Recomputes V (mean of the positive good velocities, halves to even) and
    // sDeviation. False, with V and sDeviation unchanged and the fault
    // reported, when a velocity entry is not a whole number.
    bool evaluateData();

    // Appending a strike. addGood also recomputes V and makes the first good
    // file the best one.
    void addGood(const std::string& filenumber, int16_t velocity, const std::string& Elaboration);
    void addNoise(const std::string& filenumber, const std::string& Elaboration);
    void addBad(const std::string& filenumber, const std::string& Elaboration);

    // Moving a strike between the lists with its processing text; a file that
    // is not in a source list changes nothing. Moving a good strike away drops
    // its velocity.
    void setBad(const std::string& name);
    void setNoise(const std::string& name);
    // Moves a bad or noise strike back to the good list: the seismogram file
    // is read and processed with its processing text (the default set when it
    // has none) to get its velocity. False, nothing changed, when the file is
    // in neither list or cannot be read (reported by the seismogram reader).
    bool setGood(const std::filesystem::path& fileFullPath);

    // Removes the strike from whichever list holds it.
    void Remove(const std::string& filenumber);
    // Removes a good strike with its processing text and velocity; a removed
    // best file hands Best to the first remaining one.
    void remove_fromGood(const std::string& filenumber);

    bool isBad(const std::string& filenumber) const;
    bool isNoise(const std::string& filenumber) const;
    bool isGood(const std::string& filenumber) const;

    // Processing texts: of a file (good, then bad, then noise list), or entry
    // `index` (0-based) of list qCode (1 good, 2 bad, 3 noise); "" when none.
    std::string getElab_byFName(const std::string& fName) const;
    std::string getElab(int16_t qCode, int index) const;
    void setElab_byFName(const std::string& fName, const std::string& sElab);
    void setElab(int16_t qCode, int index, const std::string& eString);

    bool isEmpty() const;
    bool existsGood() const { return !goodList_.empty(); }
    bool existsBest() const { return !Best.empty(); }
    // The non-empty lists among good, bad and noise joined by ",".
    std::string fileList() const;
    // The largest file number of the three lists; 0 when empty. Entries that
    // are not whole numbers count for nothing.
    int16_t getMaxFileNumber() const;
    // The last good file number; -1 for an empty good list or one that is no number.
    int16_t getLastGoodIndex() const;
    // The good list, ",", the bad list (no final "," without bad strikes).
    std::string returnPseudableList() const;

private:
    std::string* elabOf(int16_t qCode);
    const std::string* elabOf(int16_t qCode) const;
    // Drops the file from a file list and its processing text from the
    // parallel list; the position it had, -1 when it was not there.
    static int removeFromList(std::string& list, std::string& elab, const std::string& filenumber);

    float Z_ = 0;
    std::string goodList_;
    std::string badList_;
};
