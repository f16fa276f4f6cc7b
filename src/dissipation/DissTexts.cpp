// The texts written about a test: the three blocks of the Word report, the
// readings table with units, and the diagnostic report of the fit. Numbers are
// written with "." whatever the machine's locale.
#include <cmath>

#include "base/NumberText.h"
#include "base/SignificantDigits.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "dissipation/cls_DissTEST.h"

namespace {
// Only spaces and the empty text count as blank; a tab is content.
bool isBlankText(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The line break comes before the line, so a block starts with a break and ends without one, and
// blocks can be joined directly.
void addLine(std::string& block, const std::string& line) { block += Global::vbCrLf + line; }

// "d mmm yyyy" of a date, the month abbreviated: 5 Mar 2004.
std::string reportDate(const std::chrono::year_month_day& ymd) {
    // The table is indexed by month - 1, so the date must be valid; tempoInizioProva returns a
    // date only after checking that.
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return std::to_string(static_cast<unsigned>(ymd.day())) + " " +
           kMonths[static_cast<unsigned>(ymd.month()) - 1] + " " +
           std::to_string(static_cast<int>(ymd.year()));
}

// A value of the diagnostic report in the form "1.23 E-5".
std::string exponentText(double value) {
    // The logarithm of 0 is minus infinity and gives no usable exponent, so 0 and non-finite
    // values get a fixed text.
    if (value == 0 || !std::isfinite(value)) return "0.0 E+0";
    // floor puts the mantissa at 1 or above and below 10, also for small values: 0.0000123 has the
    // logarithm -4.91, so e is -5 and the mantissa 1.23.
    int e = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    std::string mantissa = Global::formatNumber(static_cast<float>(value / std::pow(10.0, e)), "0.0#");
    // Rounding to two decimals can lift the mantissa to 10: 0.09996 gives 9.996 E-2, which reads
    // "10.0". Raising the exponent and formatting again gives "1.0 E-1".
    if (mantissa == "10.0" || mantissa == "-10.0") {
        ++e;
        mantissa = Global::formatNumber(static_cast<float>(value / std::pow(10.0, e)), "0.0#");
    }
    // The sign is written by hand so that "+" shows as well; abs keeps a negative exponent from
    // getting a second minus.
    return mantissa + " E" + (e < 0 ? "-" : "+") + std::to_string(std::abs(e));
}

std::string column(double value, const std::string& pattern, int width) {
    return Global::padLeft(Global::formatNumber(static_cast<float>(value), pattern), width);
}

// The fixed width of the name makes the notes of the headings line up.
std::string title(const std::string& name, const std::string& note) {
    return Global::padRight(name, 19) + note;
}
}  // namespace

std::string cls_DissTEST::reportHeader() const {
    std::string block;
    // The order of the pairs is the order of the lines in the report. Pointers are held so that
    // the member texts are not copied.
    const std::pair<int16_t, const std::string*> texts[] = {{111, &Firm}, {112, &Customer}, {113, &Job},
                                                            {114, &Site}, {115, &Remark},   {106, &TstName}};
    for (const auto& [entry, text] : texts) {
        if (!isBlankText(*text)) addLine(block, Global::upperCase(Strings::getString(entry)) + " = " + *text);
    }
    // A start date takes precedence: Data is written only when the start date is blank.
    if (!isBlankText(startDate)) {
        // A start date that does not read as a date is written as it is stored.
        const auto start = tempoInizioProva();
        // tempoInizioProva needs a readable start time too, so "2004/3/5" without a time is
        // written as stored and not as "5 Mar 2004".
        const std::string date =
            start ? reportDate(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(*start)})
                  : startDate;
        addLine(block, "START DATE = " + date);
    } else if (!isBlankText(Data)) {
        addLine(block, "DATE = " + Data);
    }
    if (!isBlankText(startTime)) addLine(block, "START TIME = " + startTime);
    // From here on a value gets a line only when it is above 0, since 0 stands for not given.
    if (zd_ > 0) addLine(block, "ZD = " + Global::formatNumber(zd_, "0.00") + " m");
    if (DeltaA > 0) addLine(block, "DELTAA = " + std::to_string(DeltaA) + " kPa");
    if (DeltaB > 0) addLine(block, "DELTAB = " + std::to_string(DeltaB) + " kPa");
    if (U0 > 0) addLine(block, "U0 = " + Global::formatNumber(U0, "0.0") + " kPa");
    if (Id > 0) addLine(block, "ID = " + Global::formatNumber(Id));
    if (OCR > 0) addLine(block, "OCR = " + Global::formatNumber(OCR));
    if (Mh > 0) addLine(block, "Mh = " + Global::formatNumber(Mh, "0.0") + " MPa");
    return block;
}

std::string cls_DissTEST::reportData() const {
    std::string block;
    // t_ and a_ are parallel, with one index for both halves of a reading, so they must have the
    // same length.
    for (size_t i = 0; i < t_.size(); ++i) {
        // The widths keep the columns aligned: 1.5 min and 250 kPa give "T = 1.500 min, A =  250
        // kPa".
        addLine(block, "T =" + Global::padLeft(Global::formatNumber(t_[i], "0.000"), 6) + " min, " +
                           "A =" + Global::padLeft(std::to_string(a_[i]), 5) + " kPa");
    }
    if (BFinal > 0) addLine(block, "BFINAL = " + Global::formatNumber(BFinal) + " kPa");
    return block;
}

std::string cls_DissTEST::reportResults() const {
    std::string block;
    // Without a flex point the message is the whole block; the final pressure is left out as well,
    // even when BFinal is given.
    if (!goodFlex_) {
        addLine(block, Strings::getString(5429));
        return block;
    }
    addLine(block, "TFlex = " + Global::formatNumber(Global::roundSignificant(flexT_, 3)) + " min");
    if (const auto ch = strCh(); !ch.empty()) addLine(block, "Ch,OC = " + ch + " cm^2 / sec");
    // Mh is printed only together with Kh, because strKh is empty without a flex point or without
    // Mh.
    if (const auto kh = strKh(); !kh.empty()) {
        addLine(block, Strings::getString(5430) + " Mh = " + Global::formatNumber(Mh) + " MPa  " +
                           "Kh = " + kh + " cm / sec");
    }
    if (BFinal > 0) addLine(block, "Po,final = " + Global::formatNumber(Po(), "0") + " kPa");
    return block;
}

std::string cls_DissTEST::strTabularData() const {
    std::string block;
    for (const auto& line : headerLines(true)) addLine(block, line);
    for (size_t i = 0; i < t_.size(); ++i) {
        // Times have two decimals here, against three in reportData.
        addLine(block, "T =" + Global::padLeft(Global::formatNumber(t_[i], "0.00"), 6) + " min, " +
                           "A =" + Global::padLeft(std::to_string(a_[i]), 5) + " kPa");
    }
    return block;
}

std::string cls_DissTEST::test() const {
    std::string text = TstName + "   " + Global::formatNumber(zd_, "00.00") + " m" +
                       "      (file: " + filename.string() + ")";
    // Captures text by reference and appends a blank line, the name and an underline of the same
    // length.
    auto section = [&text](const std::string& name) {
        addLine(text, "");
        addLine(text, name);
        addLine(text, std::string(name.size(), '-'));
    };
    section("FILE DATA");
    addLine(text, strDisFile());

    section("MATHEMATICHAL DATA");
    addLine(text, title("A", "(Matrix of Least Square Method)"));
    // Each matrix row becomes one line of four right-aligned columns, with a space between
    // neighbours.
    for (const auto& row : fitA_) {
        std::string line;
        for (size_t l = 0; l < row.size(); ++l) line += (l ? " " : "") + column(row[l], "0.0#", 11);
        addLine(text, line);
    }
    addLine(text, title("Tpol", "(Note term of Least Square Method)"));
    for (double v : fitTpol_) addLine(text, column(v, "0.0###", 11));
    addLine(text,
            title("x", "(Cubic coefficients of Polynomial Interpolation, solution of system A x = Tpol)"));
    for (float c : coef_) addLine(text, column(c, "0.0###", 11));
    addLine(text, title("E = Tpol - A x", "(Residual Error)"));
    for (size_t k = 0; k < fitA_.size(); ++k) {
        // Recomputed from the stored matrix and the coefficients, which are kept as float. The
        // residual therefore also shows what was lost in narrowing them, not only the error of the
        // solution.
        double residual = fitTpol_[k];
        for (size_t l = 0; l < coef_.size(); ++l) residual -= fitA_[k][l] * coef_[l];
        addLine(text, Global::padLeft(exponentText(residual), 11));
    }
    // The discriminant belongs to the derivative of the cubic: at 0 or below the derivative never
    // changes sign, so the curve has no turning points; above 0 it has two.
    const float root = b2minus4ac();
    const float slope = mflex();
    // A cubic has four coefficients, so three readings or fewer do not determine it and no verdict
    // is written.
    if (N() <= 3) {
        addLine(text, "No Solution");
        addLine(text, "No Slope");
    } else {
        addLine(text,
                (root <= 0 ? std::string("OK, Cubic interpolation polynome has only one flex.")
                           : std::string("Bad Interpolation!! cubic interpolation polynome has more than "
                                         "one flex.")) +
                    "    (root= " + Global::formatNumber(root) + ")");
        std::string line =
            slope <= 0 ? "OK, Flex has a non-positive slope." : "Bad Flex!! Slope is positive.";
        // The bracket opened here is closed by the last addLine, after the flex time that is added
        // only for a positive root.
        line += "    (Slope Flex= " + Global::formatNumber(slope);
        if (root > 0) line += "  for Tflex = " + Global::formatNumber(flexT_);
        addLine(text, line + ")");
    }

    // These lines are written whether or not there is a flex point; without one the Ch and Kh
    // texts are empty and only labels and units remain.
    section("TEST INTERPRETATION DATA");
    addLine(text, "TFlex = " + Global::formatNumber(flexT_));
    addLine(text, "");
    addLine(text, "Aflex = " + Global::formatNumber(flexA_) + "  kPa");
    addLine(text, "");
    addLine(text, "Ch = " + strCh() + "  cm2/sec" + "   ( = " + ChMinutes() + "  cm2/min )");
    addLine(text, "");
    addLine(text, "Kh = " + strKh() + "  cm/sec");
    return text;
}

// One line for one test: file path, c0 to c3, then the flex time and, in brackets, the A at the
// flex.
std::string cls_DissTEST::returnCoeff() const {
    std::string text = filename.string() + "   ";
    for (size_t i = 0; i < coef_.size(); ++i) text += column(coef_[i], "0.#####", 13) + " ";
    text += column(flexT_, "0.#####", 13);
    return text + " (" + column(flexA_, "0.#####", 13) + ")";
}
