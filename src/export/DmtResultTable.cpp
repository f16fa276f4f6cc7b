/*
 * Turns the DMT test of a vertical into the cell texts of a results table. buildDmtTable drives
 * the work: it lays out the columns, has the test interpreted, copies readings and results into
 * DmtResultRows, and passes each row through dmtRowCells. The interpretation has to come before
 * the copy, because the copied vectors do not follow later changes of the test. The Col numbering
 * ties the cell texts, the column list and the switch for the C columns together, so a new column
 * touches all of them.
 */
#include "export/DmtResultTable.h"

#include <type_traits>

#include "base/NumberText.h"
#include "base/Strings.h"
#include "export/DepthSteps.h"
#include "site/cls_VERTICAL.h"

namespace Tabular {
namespace {
using Global::formatNumber;

// Same order as the addColumn calls in dmtTableColumns. kColumnCount stays last, so that it equals
// the number of cells in a row.
enum Col {
    kZ, kZabs, kA, kB, kC, kPo, kP1, kP2, kGamma, kSigma, kUo,
    kId, kKd, kEd, kUd, kKo, kOcr, kPhi, kM, kCu, kDescription, kColumnCount
};

std::string pressure(float v) { return v < 0 ? "<0" : formatNumber(v, "0"); }
float f(int16_t v) { return static_cast<float>(v); }
}  // namespace

std::vector<std::string> dmtRowCells(const DmtRowValues& r, float idLimitPhi) {
    std::vector<std::string> c(kColumnCount);
    // Id, Ed, Ko, Ocr, M and Cu are shown only under this code; Kd, Ud and the pressures do not
    // depend on it.
    const bool valid = r.code == 100;
    c[kZ] = formatNumber(r.z, "0.0#");
    c[kZabs] = formatNumber(r.zabs - r.z, "0.0#");
    // A is blank only at 0, so a negative A is shown as a number, while B has to be positive.
    if (r.a != 0) c[kA] = formatNumber(f(r.a), "0");
    if (r.b > 0) c[kB] = formatNumber(f(r.b), "0");
    if (r.c > 0) c[kC] = formatNumber(f(r.c), "0");
    if (r.c < 0) c[kC] = "<0";
    c[kPo] = pressure(r.po);
    if (r.b > 0) c[kP1] = pressure(r.p1);
    if (r.c > 0) c[kP2] = pressure(r.p2);
    c[kGamma] = formatNumber(r.gamma, "0.0");
    c[kSigma] = formatNumber(r.sigmaEff, "0");
    c[kUo] = formatNumber(r.uo, "0.0");
    if (valid && r.id > 0.01f) c[kId] = r.id >= 99.9f ? ">99.9" : formatNumber(r.id, "0.00");
    if (r.kd > 0.1f) c[kKd] = r.kd >= 99.9f ? " >99.9" : formatNumber(r.kd, "0.0");
    if (valid && r.ed > 0) c[kEd] = r.ed >= 999.9f ? ">999.9" : formatNumber(r.ed, "0.0");
    if (r.a != 0 && r.c != 0 && r.ud >= -1.0f && r.ud <= 5.0f) c[kUd] = formatNumber(r.ud, "0.00");
    // Two decimals below 0.995 and one from there on: 0.994 reads "0.99", and 0.996 reads "1.0"
    // instead of "1.00".
    if (valid && r.ko > 0) c[kKo] = r.ko <= 0.3f ? "< 0.3" : formatNumber(r.ko, r.ko < 0.995f ? "0.00" : "0.0");
    if (valid && r.ocr > 0) {
        if (r.ocr <= 0.8f)
            c[kOcr] = "<0.8";
        else if (r.ocr >= 99.9f)
            c[kOcr] = ">99.9";
        else
            c[kOcr] = formatNumber(r.ocr, r.ocr < 0.995f ? "0.00" : "0.0");
    }
    // Under code 100 Id must exceed 1.2 and also reach idLimitPhi: Id 1.5 fails a limit of 1.8,
    // and Id 1.1 fails even with a limit of 1.0. Other codes skip only the 1.2 test.
    const bool phiApplies = (r.id > 1.2f || !valid) && r.id >= idLimitPhi && r.kd > 0.19f && r.kd < 99.0f;
    if (phiApplies && r.phi > 0) c[kPhi] = formatNumber(r.phi, "0.0");
    if (valid && r.m > 0.01f) c[kM] = r.m >= 999.9f ? ">999.9" : formatNumber(r.m, "0.0");
    if (valid && r.cu > 0) c[kCu] = r.cu >= 9990.0f ? ">9990" : formatNumber(r.cu, "0");
    c[kDescription] = r.description;
    return c;
}

// Keeps a reference to the test besides the copies, so the test must outlive this object.
DmtResultRows::DmtResultRows(const cls_DmtTEST& test)
    : test_(test),
      z_(test.vZ()),
      a_(test.vA()),
      b_(test.vB()),
      c_(test.vC()),
      code_(test.vecCODREAD()),
      po_(test.vecPo()),
      p1_(test.vecP1()),
      p2_(test.vecP2()),
      gamma_(test.vecGamma()),
      sigma_(test.vecSigmaEff()),
      uo_(test.vecUo()),
      id_(test.vecId()),
      kd_(test.vecKd()),
      ed_(test.vecEd()),
      ud_(test.vecUd()),
      ko_(test.vecKo()),
      ocr_(test.vecOCR()),
      phi_(test.vecPhi()),
      m_(test.vecM()),
      cu_(test.vecCu()) {}

DmtRowValues DmtResultRows::row(size_t i) const {
    // Generic over the element type, so one bounds check serves the float and the int16_t vectors
    // alike.
    auto at = [i](const auto& v) {
        using T = typename std::decay_t<decltype(v)>::value_type;
        return i < v.size() ? v[i] : T{};
    };
    DmtRowValues r;
    r.z = at(z_);
    r.zabs = test_.sngZabs();
    r.a = at(a_);
    r.b = at(b_);
    r.c = at(c_);
    r.code = at(code_);
    r.po = at(po_);
    r.p1 = at(p1_);
    r.p2 = at(p2_);
    r.gamma = at(gamma_);
    r.sigmaEff = at(sigma_);
    r.uo = at(uo_);
    r.id = at(id_);
    r.kd = at(kd_);
    r.ed = at(ed_);
    r.ud = at(ud_);
    r.ko = at(ko_);
    r.ocr = at(ocr_);
    r.phi = at(phi_);
    r.m = at(m_);
    r.cu = at(cu_);
    r.description = test_.getDescrSoilReal(static_cast<int16_t>(i));
    return r;
}

ResultTable dmtTableColumns() {
    ResultTable t;
    t.type = kTableDmt;
    t.addColumn("Z", "[m]", 600);
    t.addColumn(Strings::getString(119), "[m]", 600);
    t.addColumn("A", "[kPa]", 600);
    t.addColumn("B", "[kPa]", 600);
    t.addColumn("C", "[kPa]", 600);
    t.addColumn("Po", "[kPa]", 650);
    t.addColumn("P1", "[kPa]", 650);
    t.addColumn("P2", "[kPa]", 650);
    t.addColumn("Gamma", "[kN/m^3]", 900);
    t.addColumn("Sigma'", "[kPa]", 700);
    t.addColumn("Uo", "[kPa]", 650);
    t.addColumn("Id", "", 650);
    t.addColumn("Kd ", "", 650);
    t.addColumn("Ed", "[MPa]", 650);
    t.addColumn("Ud ", "", 650);
    t.addColumn("Ko", "", 650);
    t.addColumn("Ocr", "", 650);
    t.addColumn("Phi", "[Deg]", 650);
    t.addColumn("M", "[MPa]", 650);
    t.addColumn("Cu", "[kPa]", 650);
    t.addColumn(Strings::getString(197), "", 2000);
    return t;
}

// Indexes the columns without a check, so it needs the full list from dmtTableColumns. Only the
// columns change; the cells of hidden ones are still filled.
void showCColumns(ResultTable& t, bool withC) {
    auto& cols = t.columns;
    if (withC) {
        cols[kC] = {"C", "[kPa]", cols[kB].width};
        cols[kP2] = {"P2", "[kPa]", cols[kP1].width};
        cols[kUd].width = cols[kKo].width;
        cols[kUd].header = "Ud";
    } else {
        cols[kC] = {"", "", 0};
        cols[kP2] = {"", "", 0};
        cols[kUd].width = 0;
        cols[kUd].header.clear();
    }
}

ResultTable buildDmtTable(cls_VERTICAL& vertical, bool showZabs, float idLimitPhi) {
    ResultTable t = dmtTableColumns();
    showZabsColumn(t, showZabs);
    cls_DmtTEST* test = vertical.DmtTEST.get();
    if (!test || test->N() == 0) return t;
    const std::vector<float> z = test->vZ();
    const DepthSteps steps = checkDepthSteps(z);
    test->evalDMT(*vertical.gamma, *vertical.u);
    showCColumns(t, test->isCeditable);

    const DmtResultRows rows(*test);
    for (size_t i = 0; i < rows.size(); ++i) {
        // One blank row stands for the whole gap, however many readings it leaves out: with a
        // typical step of 0.2, depths 1.0 and 1.6 get a single blank row between them.
        if (steps.regular && i > 0 && isMissingDepth(z[i] - z[i - 1], steps.typicalStep)) t.addRow();
        t.rows.push_back(dmtRowCells(rows.row(i), idLimitPhi));
    }
    return t;
}
}  // namespace Tabular
