#pragma once
// One dissipation test: the A reading of the membrane repeated at one depth
// while the excess pore pressure around the stopped blade dissipates. The
// record keeps its header values, its readings (A in kPa against minutes since
// the start), the interpretation of the decay curve (flex point, Tflex, Ch, Kh),
// the display options of its graph and the texts written about it. Each test
// is stored in a file of its own, named after its depth, in the vertical's
// dissipation folder.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/DateText.h"
#include "dissipation/cls_DissOptions.h"

// What a new test takes over from its vertical.
struct DissVerticalData {
    std::string vFirm, vCustomer, vJob, vSite, vRemark, vDate, vTestname;
    bool isDMTActive = false;  // the vertical holds a DMT test
    int16_t intDeltaA = 0;     // Delta A and Delta B of that DMT test, kPa
    int16_t intDeltaB = 0;
};

// How reading a dissipation file ended.
enum class DissFileStatus {
    Loaded,      // header and at least one reading
    NoReadings,  // a valid file holding the header only (a test not yet acquired)
    NotValid,    // not a dissipation file; reported, record unchanged
    ReadError,   // unreadable or faulty; reported, record unchanged
};

class cls_DissTEST {
public:
    cls_DissTEST();

    cls_DissOptions dissOptions;
    bool blnTabInclude = false;  // the test goes into the report's dissipation table

    // Header values, stored as given.
    std::string Firm, Customer, Job, Site, Remark;
    std::string Data;     // date text of the test
    std::string TstName;  // test name
    float Zm = 0;         // gauge zero offset, kPa
    int16_t DeltaA = 0;   // membrane calibration corrections, kPa
    int16_t DeltaB = 0;
    float BFinal = 0;  // B reading at the end of the test, kPa; 0 = none
    float U0 = 0;      // equilibrium pore pressure, kPa; 0 = not given
    float Id = 0;      // material index; 0 = not given
    float OCR = 0;     // overconsolidation ratio; 0 = not given
    float Mh = 0;      // horizontal constrained modulus, MPa; 0 = not given
    // Start of the test, the time origin of the readings ("yyyy/m/d", "hh:mm:ss").
    std::string startDate, startTime;
    std::filesystem::path filename;  // full path of the test's file

    // --- depth and file name ---
    float Zd() const { return zd_; }
    // Stores a depth above 0 and names the test's file after it in the given
    // dissipation folder. A depth of 0 or less, or one that gives no valid file
    // name, changes nothing and gives false.
    bool setZd(float value, const std::filesystem::path& dissipationFolder);
    bool isZdSpecified() const { return zdSpecified_; }
    // Depth typed by the user: a non-empty text sets Zd to its value (0 when it is
    // not a number) and marks the depth as given. The file name stays.
    void inputZd(const std::string& text);
    // The file name of a test at depth zd: the depth in cm as at least four
    // digits and ".dis" (7.5 m -> "0750.dis"); none for a depth that cannot name
    // a file.
    static std::optional<std::string> fileNameFor(float zd);

    // --- readings ---
    int32_t N() const { return static_cast<int32_t>(t_.size()); }
    // A count below 1 empties the readings; n >= 1 gives n readings, all 0.
    void setN(int32_t n);
    // Reading i (0-based); 0 for an index outside the readings.
    float vT(int32_t i) const { return i >= 0 && i < N() ? t_[static_cast<size_t>(i)] : 0.0f; }
    int16_t vA(int32_t i) const { return i >= 0 && i < N() ? a_[static_cast<size_t>(i)] : int16_t{0}; }
    const std::vector<float>& vect() const { return t_; }
    const std::vector<int16_t>& vecA() const { return a_; }
    // Building the readings one by one, indices in order from 0: sizeVectors
    // before each store makes room, setFinalSize(last) cuts to 0..last.
    void sizeVectors();
    void storeTAReadings(float t, int16_t a, int32_t i);
    void setFinalSize(int32_t lastIndex);
    void setDissData(const std::vector<float>& t, const std::vector<int16_t>& a);
    // The file keeps a reading's time in minutes to two decimals.
    static constexpr const char* kTimeFormat = "0.00";
    // Appends one reading taken during acquisition, its time rounded as the
    // file keeps it.
    void addAcquireDissReading(float tempo, int16_t letturaA);

    float MinT() const;
    float MaxT() const;
    float MinA() const;  // 0 without readings
    float MaxA() const;
    bool isUoSpecified() const { return U0 != 0; }
    bool isTimeAbsolute() const { return !startDate.empty() && !startTime.empty(); }

    // --- file ---
    // The file content, without the final line end.
    std::string strDisFile() const;
    // Writes the file (atomically, replacing it). Failures are reported; false then.
    bool saveFile() const;
    // Reads the file into the record. Only a file read whole changes the record
    // (and its filename); a file that is not a dissipation file or fails while
    // it is read is reported and leaves the record as it was.
    DissFileStatus parseFile(const std::filesystem::path& fileAndPath);

    // All header values and results cleared, new display options; readings and
    // file name stay.
    void resetData();
    void initializeDissVertData(const DissVerticalData& vertical);

    // --- start of the test ---
    void setTempoInizioProva(DMTGlobal::DateTime valDate);
    // None when the start texts do not form a date and time.
    std::optional<DMTGlobal::DateTime> tempoInizioProva() const;
    bool existsTempoInizioProva() const { return isTimeAbsolute(); }

    // --- interpretation ---
    // Fits log10 T = c0 + c1 x + c2 x^2 + c3 x^3 (x = A / 100) to the readings and
    // finds the flex point. With 3 readings or fewer there is no fit and no flex
    // point. False when the fit cannot be solved (a singular system, c3 = 0, a
    // negative time): the test then has no flex point either.
    bool calculate();
    // The coefficients c0..c3 of this test's last fit (all 0 without a fit).
    const std::array<float, 4>& coefficients() const { return coef_; }
    float FlexT() const { return flexT_; }  // min; -1 when outside 0.01 .. 1e6 min
    float FlexA() const { return flexA_; }  // kPa; -1 with FlexT
    bool isGoodFlex() const { return goodFlex_; }
    float b2minus4ac() const;  // discriminant of the fitted cubic's derivative
    float mflex() const;       // slope of the fitted cubic at its inflection point
    float Po() const;          // corrected lift-off pressure at the end, kPa; 0 without BFinal
    // Result texts; empty when the test has no flex point (and strKh without Mh).
    std::string strCh() const;
    std::string strKh() const;
    std::string ChMinutes() const;

    // --- display options and axes ---
    float MinTAxis() const;
    float MaxTAxis() const;
    float MaxAAxis() const;
    // The display options from the test's data, as a test read from its file
    // gets them.
    void setAutoDissOptions();
    void setAutoScaleOptions();
    void setAutoGraphOptions();
    // After the readings or the interpretation changed: every option still at
    // the value the test set automatically follows the new data; an option the
    // user chose stays (the axis limits count as one option, automatic or
    // chosen together).
    void followReadingsDissOptions();
    void setDefaultTabInclude() { blnTabInclude = N() > 0; }

    // --- texts ---
    std::string reportHeader() const;
    std::string reportData() const;
    std::string reportResults() const;
    std::string strTabularData() const;
    // Diagnostic report of the interpretation and the fit's coefficients.
    std::string test() const;
    std::string returnCoeff() const;

private:
    // The header lines of the file; with units and without the start of the
    // test for the tabular text.
    std::vector<std::string> headerLines(bool tabular) const;
    bool solveLS();
    void autoScaleInto(cls_DissOptions& o) const;
    void autoGraphInto(cls_DissOptions& o) const;
    void setIfGoodFlex();
    void clearFlex();

    float zd_ = 0;
    bool zdSpecified_ = false;
    std::vector<float> t_;    // minutes since the start
    std::vector<int16_t> a_;  // kPa
    float flexT_ = 0;
    float flexA_ = 0;
    bool goodFlex_ = false;
    // Workspace of the last fit: normal matrix, right side, coefficients.
    std::array<std::array<double, 4>, 4> fitA_{};
    std::array<double, 4> fitTpol_{};
    std::array<float, 4> coef_{};
    // The display options as the test last set them automatically.
    cls_DissOptions autoOptions_;
};
