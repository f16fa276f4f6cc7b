// The thrust record ("Thrust.dat" beside the test file), the thrust mode and
// the friction angle from the thrust measured while the blade was pushed.
#include <array>
#include <cmath>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/MathHelpers.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"
#include "dmt/DmtTest.h"
#include "dmt/InterpretationOptions.h"

namespace {
// The formulas run in double while readings and results are stored as float; these two helpers
// mark the conversions.
double d(float v) { return static_cast<double>(v); }
float f(double v) { return static_cast<float>(v); }

// Keys of the thrust file's header, in file order.
const std::array<const char*, 8> kThrustKeys{"DRILLED ROD TYPE",
                                             "DRILLED ROD DIAMETER [CM]",
                                             "DRILLED ROD WEIGHT [KGF/METER]",
                                             "DIAMETER OF FRICTION REDUCER [CM]",
                                             "SOIL-DMT/INTERNAL FRICTION ANGLE",
                                             "BLADE THICKNESS [MM]",
                                             "BLADE WIDTH [MM]",
                                             "THRUST UNITS"};
// Number patterns of the six geometry values.
const std::array<const char*, 6> kGeometryPatterns{"0.0#", "0.0#", "0.0#", "0.00#", "0.0#", "0.#"};

// The number after the first "=" of a text; false when there is no "=".
bool valueAfterEquals(const std::string& text, float& value) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos) return false;
    value = Global::parseNumber(text.substr(eq + 1));
    return true;
}
}  // namespace

// Fills the header with defaults and switches the thrust mode on. loadThrust calls this before it
// reads, so a key absent from the file keeps the value set here. The geometry has the order of
// kThrustKeys[1] to [6]: the 13.7 is the blade thickness in mm, the 94 its width.
void cls_DmtTEST::addThrust() {
    using namespace DMTGlobal;
    gRodType = "OTHER";
    gThrustGeometry = {3.7f, 6.5f, 4.8f, 0.5f, 13.7f, 94.0f};
    gThrustUnits = "kg";
    setThrustMode();
}

void cls_DmtTEST::setThrustMode() {
    using namespace DMTGlobal;
    blnIsThrust = true;
    gPhiFromThrust = 1;
    gIdLimitPhi = 1.2f;
    gKoFromThrust = true;
    gIdLimitKoThrust = 1.2f;
    gOcrFromThrust = 1;
}

// The mode and the partial-file mark are reset first, so they stay off even when deleting the file
// fails and false is returned. Having no file counts as success.
bool cls_DmtTEST::removeThrust() {
    using namespace DMTGlobal;
    blnIsThrust = false;
    partialThrustFile_.clear();
    gPhiFromThrust = 0;
    gIdLimitPhi = 1.8f;
    gKoFromThrust = false;
    gIdLimitKoThrust = 0;
    gOcrFromThrust = 0;
    if (!thrustFileExists()) return true;
    return FS::removeFile(getThrustPath());
}

std::filesystem::path cls_DmtTEST::getThrustPath() const { return datPath_.parent_path() / "Thrust.dat"; }

bool cls_DmtTEST::thrustFileExists() const { return FS::fileExists(getThrustPath()); }

bool cls_DmtTEST::hasThrustReadings() const {
    for (float th : vTH_) {
        if (th > 0) return true;
    }
    return false;
}

// The key's place in kThrustKeys picks the target: 0 is the rod type, 7 the units, and 1 to 6 go
// one place lower into gThrustGeometry, so "BLADE WIDTH [MM]" at 6 fills element 5. An unknown key
// is ignored.
void cls_DmtTEST::setThrustParameter(const std::string& key, const std::string& value) {
    const std::string k = Global::upperCase(key);
    for (size_t i = 0; i < kThrustKeys.size(); ++i) {
        if (k != kThrustKeys[i]) continue;
        if (i == 0) {
            DMTGlobal::gRodType = value;
        } else if (i == 7) {
            DMTGlobal::gThrustUnits = value;
        } else {
            DMTGlobal::gThrustGeometry[i - 1] = Global::parseNumber(value);
        }
        return;
    }
}

// Every early return after partialThrustFile_ is set leaves it set, and saveThrust then refuses to
// overwrite the file. Only reaching the last line or a thrust of 0 clears it.
void cls_DmtTEST::loadThrust() {
    partialThrustFile_.clear();
    if (!thrustFileExists()) return;
    addThrust();
    // Until the last row is read, the rows after the point reached would be
    // lost by writing the file back.
    partialThrustFile_ = getThrustPath();
    std::vector<std::string> lines;
    if (!Global::readLines(getThrustPath(), lines)) {
        DMTGlobal::showError(DMTGlobal::kErrFileAccess,
                             "The thrust file cannot be read: " + getThrustPath().string());
        return;
    }
    size_t next = 0;
    for (; next < lines.size(); ++next) {
        const std::string& line = lines[next];
        const size_t eq = line.find('=');
        if (eq == std::string::npos) break;
        setThrustParameter(Global::trimText(line.substr(0, eq)), Global::trimText(line.substr(eq + 1)));
    }
    ++next;  // the line without "=" ends the header and is consumed
    // One thrust for each depth reading, 0 where the file gives none; rows are matched to readings
    // by index from here on.
    vTH_.assign(vZ_.size(), 0.0f);
    const int32_t n = static_cast<int32_t>(vZ_.size());
    int32_t cursor = 0;
    for (; next < lines.size(); ++next) {
        const std::string& line = lines[next];
        if (Global::trimText(line).empty()) continue;
        const size_t comma = line.find(',');
        float z = 0, th = 0;
        // A row such as "Z = 0.20, TH = 150" is cut at the comma, and each half yields the number
        // after its own "=".
        if (comma == std::string::npos || !valueAfterEquals(line.substr(0, comma), z) ||
            !valueAfterEquals(line.substr(comma + 1), th)) {
            DMTGlobal::showError(DMTGlobal::kErrBadText,
                                 "A thrust row cannot be read (" + line + ") in " + getThrustPath().string());
            return;
        }
        // A thrust of 0 is the file's own end: nothing after it belongs to the record.
        if (th <= 0) break;
        if (n == 0) return;
        // After a match on the last reading the cursor stands one past the end, so it is pulled
        // back before it is used as an index.
        if (cursor >= n) cursor = n - 1;
        // Move towards the row depth; a change of direction means the depth
        // lies between two readings that are both too far away.
        int direction = 0;
        // Relies on ascending depths. With readings 0.20, 0.40, 0.60 and the cursor at 0.40, a row
        // at 0.60 takes one step forward and matches; a row at 0.50 steps forward, would then have
        // to step back, and ends the load as partial.
        while (std::fabs(d(vZ_[static_cast<size_t>(cursor)] - z)) >= 0.005) {
            const int step = vZ_[static_cast<size_t>(cursor)] >= z ? -1 : 1;
            if (direction != 0 && step != direction) return;
            direction = step;
            cursor += step;
            if (cursor < 0 || cursor >= n) return;
        }
        vTH_[static_cast<size_t>(cursor)] = th;
        ++cursor;
    }
    partialThrustFile_.clear();
}

// A file that was read only in part is left untouched: the user is told and true is returned
// without writing. The mark counts only for the same path and while that file still exists.
bool cls_DmtTEST::saveThrust() const {
    if (!partialThrustFile_.empty() && partialThrustFile_ == getThrustPath() && thrustFileExists()) {
        Strings::msgBoxStringReplaced(6702, getThrustPath().string(), Prompt::Exclamation);
        return true;
    }
    const auto& geometry = DMTGlobal::gThrustGeometry;
    std::vector<std::string> lines;
    lines.push_back(std::string(kThrustKeys[0]) + " = " + DMTGlobal::gRodType);
    for (size_t i = 0; i < geometry.size(); ++i)
        lines.push_back(std::string(kThrustKeys[i + 1]) + " = " +
                        Global::formatNumber(geometry[i], kGeometryPatterns[i]));
    lines.push_back(std::string(kThrustKeys[7]) + " = " + DMTGlobal::gThrustUnits);
    // loadThrust ends the header at the first line without "=", so this blank line has to stand
    // before the rows, which contain "=" themselves.
    lines.emplace_back();
    for (size_t i = 0; i < vZ_.size() && i < vTH_.size(); ++i) {
        // A thrust written as 0 would end the file for the reader and lose the
        // rows after it: one below half a unit is no thrust on file.
        const std::string thrust = Global::formatNumber(vTH_[i], "0");
        if (vTH_[i] > 0 && thrust != "0")
            lines.push_back("Z = " + Global::formatNumber(vZ_[i], "0.00") + ", TH = " + thrust);
    }
    return Global::writeLines(lines, getThrustPath());
}

// Ko from Kd and an angle in degrees; 0 means not applicable. The result can also be negative,
// which phiFromThrust relies on to reject an angle.
float cls_DmtTEST::koFromKdPhi(float Id, float Kd, float phi) {
    if (d(Id) < 1.2 || phi <= 0) return 0;
    // Only two thirds of the part above 32 degrees count: 41 becomes 38.
    const float phiEff = phi > 32 ? f(d(phi) - (d(phi) - 32) / 3) : phi;
    const double x = 1 - std::sin(d(DMTGlobal::degToRad(phiEff)));
    return f((40 + 23 * d(Kd) - (86 * d(Kd) - 152) * x - 717 * x * x) / (192 - 717 * x));
}

// Shifts the tangent of the angle by the logarithm of the stress. With phi 30 and sigmaV 1, y is
// 1.5, the shift is 0.105 * 0.176 - 0.046 = -0.0275, and the result is about 28.8 degrees.
float cls_DmtTEST::adjustPhi(float sigmaV, float phi) {
    if (phi <= 0) return 0;
    const double phiRad = d(DMTGlobal::degToRad(phi));
    const double y = (1 + std::sin(phiRad)) * d(sigmaV);
    // The logarithm of a stress that is not positive adds nothing.
    const double logY = DMTGlobal::log10OrZero(y).value_or(0.0);
    return DMTGlobal::radToDeg(f(std::atan(std::tan(phiRad) + 0.105 * logY - 0.046)));
}

// Zero at the wedge angle that solveWedgeAngle looks for; all angles are in radians.
float cls_DmtTEST::wedgeAngleTerm(float psi, float phi, float delta) {
    const double p = d(psi), ph = d(phi);
    return f(std::tan(d(delta)) * (1 + std::sin(ph) * std::sin(2 * p - ph)) -
             std::sin(ph) * std::cos(2 * p - ph));
}

float cls_DmtTEST::solveWedgeAngle(float delta, float ratio, float phi) {
    const double ph = d(phi);
    // For this ratio, the default from addThrust, the root has a closed form in phi alone, so no
    // search is needed.
    if (ratio == 0.5f)
        return f(std::atan((std::sin(ph) + std::sqrt(1 + 2 * std::cos(ph))) / (std::cos(ph) + 2)));
    if (delta == 0) return f(ph / 2 + 0.7854);
    if (delta == phi) return 0;
    // For delta between 0 and phi the term is negative at 0 and positive near a right angle, so
    // halving closes in on a root. Ten halvings bring 1.57 down to about 0.0015, below the 0.0017
    // that ends the search.
    float lo = 0, hi = 1.57f;
    float gLo = wedgeAngleTerm(lo, phi, delta);
    if (gLo == 0) return lo;
    if (wedgeAngleTerm(hi, phi, delta) == 0) return hi;
    for (int step = 0; step < 15; ++step) {
        const float mid = (lo + hi) / 2;
        if (hi - lo < 0.0017f) return mid;
        const float gMid = wedgeAngleTerm(mid, phi, delta);
        if (gMid == 0) return mid;
        if ((gMid > 0) == (gLo > 0)) {
            lo = mid;
            gLo = gMid;
        } else {
            hi = mid;
        }
    }
    return f(ph / 5 + 0.54105);
}

// Takes phi in degrees and the depth as a multiple of the blade thickness; ratio times phi is the
// friction angle on the blade. The sum has a part free of depth, a part growing with depth and a
// part weighted by Ko, all scaled by lambda.
float cls_DmtTEST::bladeBearingFactor(float phi, float depthRatio, float Ko, float ratio) {
    const float phiRadS = DMTGlobal::degToRad(phi);
    const double beta = d(DMTGlobal::degToRad(82.0f));
    const double ph = d(phiRadS);
    const float deltaS = ratio * phiRadS;
    const double delta = d(deltaS);
    const double psi = d(solveWedgeAngle(deltaS, ratio, phiRadS));
    const double theta = 3.1416 - beta - psi + ph;
    const double tanPhi = std::tan(ph);
    const double a = std::cos(psi - ph) / (std::cos(beta) * std::cos(ph));
    const double m = 0.5 * std::sin(ph) * a * std::exp(theta * tanPhi);
    const double lambda = (1 + std::sin(ph) * std::sin(2 * psi - ph)) * std::cos(beta - delta) /
                          (std::cos(delta) * std::cos(psi - ph) * std::cos(ph));
    const double e3 = std::exp(3 * theta * tanPhi);
    const double s =
        (std::sin(ph) * e3 + std::sin(theta - ph) + 3 * tanPhi * (std::cos(ph) * e3 - std::cos(theta - ph))) /
        (1 + 9 * tanPhi * tanPhi);
    const double dr = d(depthRatio);
    const double v =
        (dr - 0.6667 * m) * std::exp(2 * theta * tanPhi) * std::cos(ph) * std::cos(ph) * 0.75 * a;
    const double r1 = (2 * m + dr) * (dr - m) * (dr - m) / a;
    const double r2 = dr * dr * dr / a;
    return f(lambda * (0.25 * a * a * s + v + d(Ko) * (r2 - r1)) - std::tan(beta) / 4);
}

// Finds the angle at which the force balance agrees with itself. Bearing and Ko depend on the
// angle sought, so it is solved by bisection between 1 degree and an upper end searched for first.
// A return of 0 means no solution.
float cls_DmtTEST::phiFromThrust(float Z, float TH, float sigmaV, float Kd, float Id, float u0, float p0) {
    const auto& geo = DMTGlobal::gThrustGeometry;
    // Without depth or net pressure the force balance has no solution.
    if (Z <= 0 || p0 == u0) return 0;
    const double tCm = d(geo[4]) / 10, tM = d(geo[4]) / 1000, wCm = d(geo[5]) / 10;
    const double bladeArea = wCm * tCm;
    const float depthRatio = f(d(Z) / tM);
    const double gammaEff = d(sigmaV) / d(Z) * 10.19;
    // The reducer's circle less the strip already covered by the blade: with the defaults 18.10 -
    // 6.58 = 11.52 square centimetres.
    const double reducerArea = 0.7854 * d(geo[2]) * d(geo[2]) - d(geo[2]) * tCm;
    const double rodArea = 0.7854 * d(geo[0]) * d(geo[0]);
    float lastKo = 0;
    // The angle that follows from the forces minus the angle assumed, in degrees; zero is the
    // solution. Each call also leaves its Ko in lastKo, which result reads afterwards, so the
    // order of calls matters.
    const auto residual = [&](float phi) {
        lastKo = koFromKdPhi(Id, Kd, phi);
        const double N = d(bladeBearingFactor(phi, depthRatio, lastKo, geo[3]));
        const double q = gammaEff * tM * N / 10;
        // Rod weight over the depth plus 2 m, plus the thrust, less the water uplift on the rods
        // and the bearing on blade and reducer. What remains is carried by friction.
        const double friction =
            (d(Z) + 2) * d(geo[1]) + d(TH) - rodArea * d(u0) * 1.019 - bladeArea * q - reducerArea * q;
        const double T = friction / ((d(p0) - d(u0)) * 355);
        return f(d(DMTGlobal::radToDeg(f(2 * std::atan(T)))) - d(phi));
    };
    const auto result = [&](float phi) { return lastKo < 0 ? 0.0f : phi; };

    float phiLow = 1;
    float rLow = residual(phiLow);
    float phi = 51.5f, phiHigh = 0, rHigh = 0;
    for (;;) {
        // Ko must be positive at the upper end. With Kd 5 it is about -0.67 at 51.5, so the angle
        // goes down by half degrees and the search gives up at 42. An Id below 1.2 gives 0 at
        // every angle and ends here too.
        if (koFromKdPhi(Id, Kd, phi) <= 0) {
            phi -= 0.5f;
            if (phi > 42) continue;
            return 0;
        }
        const float r = residual(phi);
        // Still positive means that the root is not below this angle's bracket end, so a lower one
        // is tried: 51.5, 46.5 and so on to 26.5, after which 0 is returned.
        if (r > 0) {
            phi -= 5;
            if (phi >= 25) continue;
            return 0;
        }
        phiHigh = phi;
        rHigh = r;
        break;
    }
    float mid = phiLow;
    for (int step = 0; step < 15; ++step) {
        mid = (phiLow + phiHigh) / 2;
        const float rMid = residual(mid);
        if (std::fabs(rMid) <= 0.05f) return result(mid);
        if (rLow == 0) return result(phiLow);
        if (rMid == 0) return result(mid);
        if ((rMid > 0) == (rLow > 0)) {
            phiLow = mid;
            rLow = rMid;
        } else {
            phiHigh = mid;
            rHigh = rMid;
        }
    }
    // The last midpoint counts only if the two ends still have opposite signs; otherwise no root
    // was enclosed.
    return rLow > 0 && rHigh < 0 ? result(mid) : 0.0f;
}
