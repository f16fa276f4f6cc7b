#pragma once
// What the workbook shows of a vertical, and the export of a whole site. Each
// sheet holds, side by side, the shear-wave velocity profile of the
// true-interval test with G0 and density, the compression-wave interval
// profiles of the two receivers, and the DMT readings with every interpreted
// parameter; a block is there only when its data are.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "export/DmtResultTable.h"
#include "export/Workbook.h"

class cls_SITE;
class cls_VERTICAL;

namespace Excel {
// One data cell of the DMT block: a number, a marker text, or nothing.
struct SheetValue {
    SheetCell::Kind kind = SheetCell::Blank;
    double number = 0;
    std::string text;
};

// The 20 cells of a reading in the DMT block, with the Id limits of the
// interpretation at the time of writing (Cu, Ko and OCR up to
// idLimitCuK0Ocr; Phi from idLimitPhi).
std::array<SheetValue, 20> dmtSheetRow(const Tabular::DmtRowValues& r, float idLimitCuK0Ocr, float idLimitPhi);

// The first columns (1-based) of the blocks of a vertical's sheet; 0 for a
// block that is not there.
struct BlockColumns {
    int vs = 0, vp1 = 0, vp2 = 0, dmt = 0;
};
BlockColumns blockColumns(bool vs, bool vp, bool dmt);

// The sheet of a vertical whose tests are loaded (and its DMT test
// interpreted). The name is the caller's.
SheetLayout layoutVerticalSheet(cls_VERTICAL& vertical, float idLimitCuK0Ocr, float idLimitPhi);

struct WorkbookResult {
    bool written = false;
    std::string error;                  // why the workbook could not be written
    int reason = 0;                     // the system's error number behind it; 0 without
    std::vector<std::string> notWhole;  // "name: what was reported" of each vertical not read whole
};

// Told before each vertical is read (steps 0 to n - 1 of n + 1 for n
// verticals) and before the file is written (step n).
using WorkbookProgress = std::function<void(int step, int steps)>;

// Reads every vertical of the site afresh from the store (the site's own
// objects are left as they are), lays out its sheet and writes the workbook
// at `target`. A site without verticals writes nothing.
WorkbookResult exportSiteToExcel(const cls_SITE& site, const std::filesystem::path& target,
                                 const WorkbookProgress& progress = {});
}  // namespace Excel
