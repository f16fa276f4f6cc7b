#pragma once
// What the two dialogs of the DMT data editor edit, without their windows:
// the advanced data of a test (membrane displacement and Ed factor, gauge
// zeros) and the blade and rod geometry shared by every test with thrust.
#include <array>
#include <string>

class cls_DmtTEST;

namespace dmtedit {
// ---- Advanced data --------------------------------------------------------------------
// The boxes of the advanced data dialog: gauge zeros are shown in bar
// whatever the pressure unit, and kept in kPa by the test.
struct AdvancedData {
    // 0: s0 = 1.10 mm (Ed factor 34.7), 1: s0 = 1.00 mm (38.2), 2: the user's s0.
    int s0Choice = 0;
    std::string s0;  // mm, only for the user's s0
    bool withC = false;  // three gauge zeros (the test has C readings) or one
    std::string zmCal, zmAB, zmC, zm;
};
// The s0 a user's choice starts from (mm).
inline constexpr const char* kProposedS0 = "1.10";

AdvancedData readAdvancedData(const cls_DmtTEST& test);
// The test's s0 as its box shows it.
std::string s0Text(const cls_DmtTEST& test);
// The checks made when a box is left; the message is shown when they fail.
bool checkS0(const std::string& text);
bool checkGaugeZero(const std::string& text, const std::string& fieldName);
// Writes into the test what the user changed from `shown` in `edited`; true
// when a value of the test changed.
bool applyAdvancedData(cls_DmtTEST& test, const AdvancedData& shown, const AdvancedData& edited);

// ---- Blade and rod geometry ---------------------------------------------------------------
// In the order of DMTGlobal::gThrustGeometry: rod diameter (cm), rod weight
// (kgf/m), friction-reducer diameter (cm), ratio of the soil-dilatometer to
// the internal friction angle, blade thickness (mm), blade width (mm).
using Geometry = std::array<float, 6>;
Geometry defaultBladeRodGeometry();
// The shared geometry, or the defaults when none was ever set.
Geometry currentBladeRodGeometry();
// The numbers as the dialog's boxes show them (the user's decimal separator).
std::array<std::string, 6> geometryTexts(const Geometry& g);
// Reads the boxes into the shared geometry. A width or diameter that is not
// above 0 is refused (told, its index in `refused`) and nothing is written.
bool applyBladeRodGeometry(const std::array<std::string, 6>& texts, int& refused);
}  // namespace dmtedit
