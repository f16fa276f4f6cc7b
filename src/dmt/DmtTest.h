#pragma once
// One DMT sounding: header, membrane calibration, gauge zeros, the readings
// A, B, C and thrust against depth, and the result vectors of its
// interpretation. Readings are whole kPa, depths m; rows are kept in depth order.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class cls_GAMMA;
class cls_U;
class cls_Calibration;
class DepthDisplay;

class cls_DmtTEST {
public:
    cls_DmtTEST();

    // Gauge zeros read at calibration, for the A and B readings and for the C readings (kPa).
    float sngZMCal = 0;
    float sngZMAB = 0;
    float sngZMc = 0;
    // Absolute level of the top of the test (m), behind sngZabs.
    float ZAbs = 0;
    bool isCeditable = false;  // the test carries C readings
    bool isZeditable = false;  // depths are not evenly stepped
    bool blnIsThrust = false;  // the test has a thrust record
    // Lowest Ed and Id of the last interpretation and their rows (-1: none).
    float EdMin_Value = 0;
    float EdMin_I = 0;
    float IdMin_Value = 0;
    float IdMin_I = 0;
    bool UdOutOfRange = false;  // some unclipped Ud lies outside -0.3 to 1.2

    // --- Files -------------------------------------------------------------
    void setDatPath(const std::filesystem::path& datPath) { datPath_ = datPath; }
    const std::filesystem::path& getDatPath() const { return datPath_; }
    // 0 on success, 1 after an error (reported).
    int16_t loadFile();
    // Reads the header and readings of the file without telling anyone: false,
    // with the reason, when it cannot be read, the record then left as it was.
    // The thrust record is not read, since loading it switches the process-wide
    // thrust mode. For documents that gather the tests of a whole site and list
    // the unreadable ones once.
    bool readReadings(std::string* error = nullptr);
    // What a save does with the thrust file of a test that carries thrust:
    // writes it from the record, or leaves the file on disk as it is.
    enum class ThrustFile { Write, Keep };
    // 0 on success, 1 after an error (reported).
    int16_t saveFile(ThrustFile thrustFile = ThrustFile::Write);
    // The exchange file ("DMTUNI92") of the interpreted test at the path;
    // 0 when written, 1 after an error (reported).
    int16_t generateUNI(const std::filesystem::path& dirFileName) const;
    // Its lines, for a caller that writes them itself; false (reported) when
    // the test has not been interpreted.
    bool uniLines(const std::filesystem::path& dirFileName, std::vector<std::string>& lines) const;

    // --- Interpretation ----------------------------------------------------
    // Recomputes every result vector; 0 on success.
    int16_t evalDMT(const cls_GAMMA& gamma, const cls_U& u);
    void calculateRealEdIdUd();
    // Ed, Id, Ud, soil class and p0 of one reading that is not stored.
    std::vector<float> getColPrecalculate(const cls_U& u, float z, float a, float b, float c) const;
    // The u0 (kPa) that getColPrecalculate takes at depth z.
    float precalcU0(const cls_U& u, float z) const;
    // p1 (kPa) of a reading whose B is not below its A: B corrected by Delta B
    // and the gauge zeros.
    float correctedB(float b) const;

    // --- Row layout --------------------------------------------------------
    void checkCeditable();
    void checkZeditable();
    float CReadingPercentAge() const;
    // The common interval of evenly stepped depths; 0 or less when uneven.
    float depthStep() const { return step_; }

    // --- Header and calibration ---------------------------------------------
    const std::string& strFirm() const { return firm_; }
    void strFirm(const std::string& s) { firm_ = s; }
    const std::string& strCustomer() const { return customer_; }
    void strCustomer(const std::string& s) { customer_ = s; }
    const std::string& strJob() const { return job_; }
    void strJob(const std::string& s) { job_ = s; }
    const std::string& strSite() const { return site_; }
    void strSite(const std::string& s) { site_ = s; }
    const std::string& strRemark() const { return remark_; }
    void strRemark(const std::string& s) { remark_ = s; }
    const std::string& strDate() const { return date_; }
    void strDate(const std::string& s) { date_ = s; }
    const std::string& strTstname() const { return testName_; }
    void strTstname(const std::string& s) { testName_ = s; }
    int16_t intDeltaA() const { return deltaA_; }
    void intDeltaA(int16_t v) { deltaA_ = v; }
    int16_t intDeltaB() const { return deltaB_; }
    void intDeltaB(int16_t v) { deltaB_ = v; }
    float sngZw() const { return zw_; }
    void sngZw(float v) { zw_ = v; }
    float sngZabs() const { return ZAbs; }
    void sngZabs(float v) { ZAbs = v; }
    float sngGammaTop() const { return gammaTop_; }
    void sngGammaTop(float v) { gammaTop_ = v; }
    float factorEd() const { return factorEd_; }
    void factorEd(float v);
    // Membrane displacement in mm implied by the Ed factor.
    float s0() const;
    float p0Coefficient1() const { return c1_; }
    float p0Coefficient2() const { return c2_; }

    // --- Rows ---------------------------------------------------------------
    int16_t N() const { return static_cast<int16_t>(vZ_.size()); }
    // n > 0: n zero rows; n <= 0: no rows.
    void N(int16_t n);
    float Zi() const { return vZ_.empty() ? 0.0f : vZ_.front(); }
    float Zf() const { return vZ_.empty() ? 0.0f : vZ_.back(); }
    // Whole vectors out and in. Every reading array keeps the bounds of the
    // depth vector: a new depth vector sets the row count (readings of new rows
    // 0), and a reading or thrust vector is fitted to it (cut, or padded with 0).
    std::vector<float> vZ() const { return vZ_; }
    void vZ(const std::vector<float>& v);
    std::vector<int16_t> vA() const { return vA_; }
    void vA(const std::vector<int16_t>& v) { fitted(vA_, v); }
    std::vector<int16_t> vB() const { return vB_; }
    void vB(const std::vector<int16_t>& v) { fitted(vB_, v); }
    std::vector<int16_t> vC() const { return vC_; }
    void vC(const std::vector<int16_t>& v) { fitted(vC_, v); }
    std::vector<float> vTH() const { return vTH_; }
    void vTH(const std::vector<float>& v) { fitted(vTH_, v); }
    // Single rows; the caller keeps the index within 0 to N-1.
    float getZi(int16_t i) const { return vZ_.at(ix(i)); }
    void setZi(int16_t i, float z) { vZ_.at(ix(i)) = z; }
    int16_t getAi(int16_t i) const { return vA_.at(ix(i)); }
    int16_t getBi(int16_t i) const { return vB_.at(ix(i)); }
    int16_t getCi(int16_t i) const { return vC_.at(ix(i)); }
    // Store the value rounded to a whole kPa (halves to even); false, and
    // nothing stored, when it does not fit a 16-bit reading.
    bool setAi(int16_t i, float v);
    bool setBi(int16_t i, float v);
    bool setCi(int16_t i, float v);
    float getTHi(int16_t i) const { return vTH_.at(ix(i)); }
    float getGammai(int16_t i) const { return vecGamma_.at(ix(i)); }

    // --- Results ------------------------------------------------------------
    float getEdReal(int16_t i) const { return vecEdReal_.at(ix(i)); }
    float getIdReal(int16_t i) const { return vecIdReal_.at(ix(i)); }
    float getUdReal(int16_t i) const { return vecUdReal_.at(ix(i)); }
    float getSoilType(int16_t i) const { return vecSoil_.at(ix(i)); }
    std::string getDescrSoilReal(int16_t i) const;
    std::vector<int16_t> vecCODREAD() const { return vecCODREAD_; }
    std::vector<float> vecPo() const { return vecPo_; }
    std::vector<float> vecP1() const { return vecP1_; }
    std::vector<float> vecP2() const { return vecP2_; }
    std::vector<float> vecGamma() const { return vecGamma_; }
    std::vector<float> vecSigmaEff() const { return vecSigmaEff_; }
    std::vector<float> vecSigmah() const { return vecSigmah_; }
    std::vector<float> vecSigmaV() const { return vecSigmaV_; }
    std::vector<float> vecEd() const { return vecEd_; }
    std::vector<float> vecEdReal() const { return vecEdReal_; }
    std::vector<float> vecUo() const { return vecUo_; }
    std::vector<float> vecUd() const { return vecUd_; }
    std::vector<float> vecUdReal() const { return vecUdReal_; }
    std::vector<float> vecId() const { return vecId_; }
    std::vector<float> vecIdReal() const { return vecIdReal_; }
    std::vector<float> vecLogId() const { return vecLogId_; }
    std::vector<float> vecKd() const { return vecKd_; }
    std::vector<float> vecKo() const { return vecKo_; }
    std::vector<float> vecOCR() const { return vecOCR_; }
    std::vector<float> vecM() const { return vecM_; }
    std::vector<float> vecDMTVs() const { return vecDMTVs_; }
    std::vector<float> vecCu() const { return vecCu_; }
    std::vector<float> vecPhi() const { return vecPhi_; }

    // --- Soil class chart and lookups at a depth ------------------------------
    static int16_t classSoil(float Id, float Ed);
    static float gammaOfSoilClass(int16_t cl);  // t/m3
    static std::string getDescrGamma(int16_t cl);
    float getMFromZ(float z) const;
    float getEdFromZ(float z) const;
    float getIdFromZ(float z) const;
    float getKdFromZ(float z) const;
    float getOCRFromZ(float z) const;
    float getKoFromZ(float z) const;
    float getSigmaEffVFromZ(float z) const;
    float getMhFromZ(float z) const;

    // --- Results table and catalogue ------------------------------------------
    // `display` says whether depths or absolute levels are shown (nullptr: depths);
    // `reportLinesLeft` is the number of table lines that fit on the first page.
    // A row without a reading, or outside the last interpretation, has no line.
    std::string tabularline(int16_t i, const DepthDisplay* display = nullptr) const;
    std::string tabForWord(int16_t reportLinesLeft, const DepthDisplay* display = nullptr) const;
    std::string writeCatalog() const;

    // --- Reading entry during acquisition --------------------------------------
    float suggestNextZ() const;
    int16_t isZCollision(float ZVal) const;
    int16_t getZnewCorrectIndex(float ZVal) const;
    void addZABCtoData(float Z, float A, float B, float C, bool blnOverwrite);
    void addCReading(float Z, float C, bool blnOverwrite);
    // A reading the operator confirmed at a depth that is not deeper than the
    // last one: filed at its place in depth order (a reading within 0.01 m of
    // Z is replaced). The row index, or -1 when the values do not fit.
    int16_t insertZABCReading(float Z, float A, float B, float C);
    float lastAValue() const;
    float averageAValue() const;
    // Sets Delta A and Delta B from the vertical's calibrations (at least one).
    void setRecommendedCalibrationValues(const cls_Calibration& Calib);
    // Rows inconsistent with the current calibration, as last collected.
    const std::vector<int32_t>& calibrationConflicts() const { return conflicts_; }

    // --- Thrust record ----------------------------------------------------------
    // Thrust mode on, and the shared blade and rod geometry back to its defaults.
    void addThrust();
    // Thrust mode on, the shared blade and rod geometry kept as it is.
    void setThrustMode();
    // Switches the thrust mode off and deletes the thrust file; false (reported)
    // when the file cannot be deleted.
    bool removeThrust();
    std::filesystem::path getThrustPath() const;
    bool thrustFileExists() const;
    void loadThrust();
    // Whether the last loadThrust read every row of the thrust file (or found none).
    bool thrustReadWhole() const { return partialThrustFile_.empty(); }
    // The user has agreed that the next save replaces (or deletes) a thrust
    // file that was not read whole.
    void allowReplacingThrustFile() { partialThrustFile_.clear(); }
    void setThrustParameter(const std::string& key, const std::string& value);
    // Writes the thrust file; one that was not read whole is kept as it is and
    // the user is told (true then: the test itself is saved).
    bool saveThrust() const;
    // Whether any reading carries a thrust: only then do the thrust methods apply.
    bool hasThrustReadings() const;
    static float phiFromThrust(float Z, float TH, float sigmaV, float Kd, float Id, float u0, float p0);
    static float koFromKdPhi(float Id, float Kd, float phi);
    static float adjustPhi(float sigmaV, float phi);
    static float bladeBearingFactor(float phi, float d, float Ko, float ratio);
    static float solveWedgeAngle(float delta, float ratio, float phi);
    static float wedgeAngleTerm(float psi, float phi, float delta);

    // --- Estimates the interpretation does not use ---------------------------------
    // Shear-wave velocity (m/s) from Id, Kd, Ed (MPa) and the unit weight (kN/m3),
    // through a small-strain modulus G0 of three Id ranges (below 0.6, below 1.8,
    // from 1.8); 0 when Id x Kd x Ed is 0 or the values give no velocity.
    static float vsFromDmt(float Id, float Kd, float Ed, float gamma);
    // The chart unit weight (t/m3) read with three Id ranges only (below 0.6,
    // 0.6 to 1.8, from 1.8) and the chart's five Ed bands: the class table
    // holds one row of weights per range, so this differs from the weight of
    // the class only in how the Id band is found.
    static float chartGammaByIdRange(float Id, float Ed);
    // The influence factor of the vertical stress under the corner of a loaded
    // rectangle of sides m and n (in units of the depth).
    static double influenceFactor(double m, double n);
    // The vertical stress added at depth z (m) by two loaded bands 50 m long,
    // 4 to 20 m either side of the sounding, under the load
    // 23 (Zw - Zabs) - 13.2 Zw of this test; 0 at the surface.
    float influenceStressAt(float z) const;

private:
    // The tests reach the private calibration search through it.
    friend struct DmtTestAccess;

    static size_t ix(int16_t i) { return static_cast<size_t>(i); }
    template <class T>
    void fitted(std::vector<T>& target, const std::vector<T>& v) {
        target = v;
        target.resize(vZ_.size(), T{});
    }
    bool setReading(std::vector<int16_t>& v, int16_t i, float value);

    // Reading arrays while rows are read or added.
    void growReadingArrays(int16_t i);
    void trimReadingArrays(int16_t n);
    void ensureReadingCapacity(int16_t n);
    void keepDepthOrder(int16_t i);
    void swapReadingRows(int16_t p, int16_t q);
    void selectColumnFormat();

    // Test file.
    bool readFileInto(cls_DmtTEST& fresh, int& errorNumber, std::string& error) const;
    void adoptFileContent(cls_DmtTEST&& fresh);
    // Tells the user and gives false when a value does not fit the file.
    bool checkFileLimits() const;

    // Interpretation helpers.
    float valueAtDepth(float z, const std::vector<float>& vec, float tolerance) const;

    // Results table.
    std::string tabHeader(const DepthDisplay* display) const;
    int16_t countTableLines() const;

    // Acquisition-time calibration.
    float readingCalibrationMargin(int16_t i) const;
    void collectCalibrationConflicts();
    int16_t countCalibrationConflicts() const { return static_cast<int16_t>(conflicts_.size()); }
    int16_t conflictsForCalibration(int16_t DA, int16_t DB);
    void searchBestCalibration(int16_t target, const cls_Calibration& Calib);

    std::filesystem::path datPath_;
    // Set when loading failed on an existing file, which must not then be replaced.
    std::filesystem::path unreadableFile_;
    // The thrust file that was not read whole (a row that could not be read, or
    // whose depth matches no reading): it is kept as it is at every save.
    std::filesystem::path partialThrustFile_;
    std::string firm_, customer_, job_, site_, remark_, date_, testName_;
    int16_t deltaA_ = 15;
    int16_t deltaB_ = 40;
    float zw_ = 3.0f;
    float gammaTop_ = 17.0f;
    float step_ = 0.2f;
    float factorEd_ = 34.7f;
    float c1_ = 1.05f;
    float c2_ = 0.05f;
    std::string layout_ = "AB";

    std::vector<float> vZ_;
    std::vector<int16_t> vA_, vB_, vC_;
    std::vector<float> vTH_;

    std::vector<int16_t> vecCODREAD_;
    std::vector<float> vecPo_, vecP1_, vecP2_, vecGamma_, vecSigmaEff_, vecSigmah_, vecSigmaV_, vecEd_,
        vecEdReal_, vecUo_, vecUd_, vecUdReal_, vecId_, vecIdReal_, vecLogId_, vecSoil_, vecKd_, vecKo_,
        vecOCR_, vecM_, vecDMTVs_, vecCu_, vecPhi_;
    std::vector<int32_t> conflicts_;
};
