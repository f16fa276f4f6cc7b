#pragma once
// Pressures are held in kPa everywhere; these operations show them in the unit
// the user chose (DMTGlobal::gPressureUnit: 0 bar, 1 kPa), and write the cells
// of the fixed-width tables.
#include <cstdint>
#include <string>

namespace DMTGlobal {
// "General"/"Pressure Unit", read at start-up and changed by the options dialog.
extern int16_t gPressureUnit;

// "bar" / "kPa"; empty for an unknown unit.
std::string pressureUnitLabel();
// The number pattern of a pressure: "0.00" in bar, "0" in kPa; empty otherwise.
std::string pressureFormat();
// The factor from kPa to the unit shown: 0.01, 1; 0 for an unknown unit.
float pressureFactor();
// The same for a given unit (0 bar, 1 kPa).
float pressureFactor(int16_t unit);
// A pressure given in kPa as text in the unit shown; empty when it is 0 to
// three decimals.
std::string pressureText(float kPa);

// The number with its pattern; an empty text for 0.
std::string formatNonZero(float x, const std::string& pattern);

// The text right-aligned in `width` columns, with at least one blank in front
// and never cut.
std::string padCell(const std::string& text, int width);
// The number with its pattern, right-aligned as above.
std::string formatCell(float value, int width, const std::string& pattern);
}  // namespace DMTGlobal
