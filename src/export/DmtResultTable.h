#pragma once
// The DMT results table of the tables window: one row per reading in depth
// order with the readings and every interpreted parameter, values outside
// their meaningful range shown as short markers or left empty, and a blank
// row where a reading of regular depth steps is missing.
#include <cstdint>
#include <string>
#include <vector>

#include "export/ResultTable.h"

class cls_DmtTEST;
class cls_VERTICAL;

namespace Tabular {
// What one row of the table shows of one reading.
struct DmtRowValues {
    float z = 0;          // depth (m)
    float zabs = 0;       // absolute level of the test top (m)
    int16_t a = 0, b = 0, c = 0;  // readings (kPa)
    int16_t code = 0;     // reading code: 100 = A and B valid
    float po = 0, p1 = 0, p2 = 0, gamma = 0, sigmaEff = 0, uo = 0;
    float id = 0, kd = 0, ed = 0, ud = 0, ko = 0, ocr = 0, phi = 0, m = 0, cu = 0;
    std::string description;
};

// The readings and result vectors of an interpreted test, taken once, row
// by row. Result vectors shorter than the readings (no interpretation yet)
// give 0 for their missing values.
class DmtResultRows {
public:
    explicit DmtResultRows(const cls_DmtTEST& test);
    size_t size() const { return z_.size(); }
    const std::vector<float>& depths() const { return z_; }
    DmtRowValues row(size_t i) const;

private:
    const cls_DmtTEST& test_;
    std::vector<float> z_;
    std::vector<int16_t> a_, b_, c_, code_;
    std::vector<float> po_, p1_, p2_, gamma_, sigma_, uo_, id_, kd_, ed_, ud_, ko_, ocr_, phi_, m_, cu_;
};

// The 21 cell texts of a row; idLimitPhi is the lower Id limit of the
// friction angle.
std::vector<std::string> dmtRowCells(const DmtRowValues& r, float idLimitPhi);

// The 21 columns with their headers, units and widths, before the C columns
// are fitted to the test.
ResultTable dmtTableColumns();

// Shows the columns of C, p2 and Ud with the widths of B, p1 and Ko when the
// test carries C readings; hides them otherwise.
void showCColumns(ResultTable& table, bool withC);

// The whole table of the vertical's DMT test: its interpretation is first
// recomputed with the vertical's unit weight and pore pressure profiles, so
// the table shows the data as they stand. A test without readings gives the
// header alone.
ResultTable buildDmtTable(cls_VERTICAL& vertical, bool showZabs, float idLimitPhi);
}  // namespace Tabular
