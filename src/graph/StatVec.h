#pragma once
// Summary of one result vector for the automatic axis scales. A value of 0 is
// missing data: it is stored and counted in N, but takes no part in the mean,
// the extremes or nNon0.
#include <cstdint>
#include <string>
#include <vector>

class cls_statVec {
public:
    float media = 0.0f;            // mean of the non-zero values
    float max = 0.0f;              // largest non-zero value; -1e6 when there is none
    float min = 0.0f;              // smallest non-zero value; 1e5 when there is none
    int16_t N = 0;                 // stored values, zeros included
    int16_t nNon0 = 0;             // non-zero values
    int16_t nOltreMedia = 0;       // stored values above the mean
    float mediaOltreMedia = 0.0f;  // mean excess of those values over the mean

    // Appends the values and recalculates; an empty vector is ignored.
    void setVecAndCalculate(const std::vector<float>& vettore, bool blnPlot);
    // Appends the values without recalculating.
    void addVec(const std::vector<float>& vec);
    // Appends the values to those stored, whatever the summary says; the site
    // statistics gather every vertical this way and calculate once at the end.
    void appendValues(const std::vector<float>& vec);
    // Whether any value is stored.
    bool hasValues() const { return !vecValues.empty(); }
    // Recalculates every summary field from the stored values. More values than
    // a 16-bit count holds are reported and the calculation stops there.
    void statCalculate(bool blnPlot);
    // Merges the summary of another statistic into this one (values not copied).
    void add(const cls_statVec& sV);
    // Seven lines describing the summary, for inspection.
    std::string debugPrint() const;

private:
    std::vector<float> vecValues;
};
