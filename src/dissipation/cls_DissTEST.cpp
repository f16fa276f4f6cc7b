// The record itself: depth and file name, readings, start time, axes and the
// default display options. The file, the interpretation and the texts are in
// DissFile.cpp, DissInterpretation.cpp and DissTexts.cpp.
#include "dissipation/cls_DissTEST.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "base/NiceScales.h"

namespace {
// Steps of the automatic axis ends.
constexpr float kAxisStepsA[] = {100, 150, 200, 300, 400, 600, 800, 1000, 1500, 2000, 4000, 5000, 10000};
// The steps must stay in ascending order, because MaxTAxis takes the first one above its value.
constexpr float kAxisStepsT[] = {100, 1000, 10000, 100000, 1000000};

// A whole number of a date or time text; none when anything else is in it.
std::optional<int> wholeNumber(const std::string& text) {
    // Four digits are enough for a year and keep the sum below far from overflow. A sign or a
    // space makes the text no number.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Only the ends are stripped. Spaces inside a date, as in "2004 / 3 / 5", stay and make
// wholeNumber refuse the part.
std::string trimmed(const std::string& text) {
    const size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}
}  // namespace

cls_DissTEST::cls_DissTEST() { resetData(); }

// --- depth and file name ---

std::optional<std::string> cls_DissTEST::fileNameFor(float zd) {
    // Written as !(zd > 0) so that NaN is refused too. The product is tested because a finite
    // depth can still overflow when multiplied by 100.
    if (!(zd > 0) || !std::isfinite(zd * 100.0f)) return std::nullopt;
    // Whole centimetres name the file, so 7.5 m and 7.501 m both give "0750".
    const std::string digits = Global::formatNumber(zd * 100.0f, "0000");
    // Only digits may come out of the depth, and no more than a depth can need.
    if (digits.size() < 4 || digits.size() > 8) return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return digits + ".dis";
}

bool cls_DissTEST::setZd(float value, const std::filesystem::path& dissipationFolder) {
    if (!(value > 0)) return false;
    const auto name = fileNameFor(value);
    // The name is settled before anything is stored, so a refused depth leaves the old depth and
    // the old file name together.
    if (!name) return false;
    zd_ = value;
    filename = dissipationFolder / *name;
    return true;
}

void cls_DissTEST::inputZd(const std::string& text) {
    // An empty text takes the depth back: it becomes 0 and no longer counts as given, whereas a
    // typed "0" does count.
    if (!text.empty()) {
        zd_ = Global::parseNumber(text);
        zdSpecified_ = true;
    } else {
        zd_ = 0;
        zdSpecified_ = false;
    }
}

// --- readings ---

void cls_DissTEST::setN(int32_t n) {
    // a_ takes its length from t_, which keeps the two vectors equally long.
    t_.assign(n < 1 ? 0 : static_cast<size_t>(n), 0.0f);
    a_.assign(t_.size(), 0);
}

// A last slot with both values non-zero counts as full, and the length doubles: 11, 22, 44. If
// either value there is 0 nothing grows, and storeTAReadings makes the room itself.
void cls_DissTEST::sizeVectors() {
    if (t_.empty()) {
        t_.assign(11, 0.0f);
        a_.assign(11, 0);
    } else if (t_.back() != 0 && a_.back() != 0) {
        t_.resize(t_.size() * 2, 0.0f);
        a_.resize(t_.size(), 0);
    }
}

void cls_DissTEST::storeTAReadings(float t, int16_t a, int32_t i) {
    if (i < 0) return;
    const auto index = static_cast<size_t>(i);
    // Storing beyond the end fills the slots in between with zeros, which count as readings until
    // setFinalSize cuts them.
    if (index >= t_.size()) {
        t_.resize(index + 1, 0.0f);
        a_.resize(index + 1, 0);
    }
    t_[index] = t;
    a_[index] = a;
}

void cls_DissTEST::setFinalSize(int32_t lastIndex) {
    // The argument is an index, not a count: 4 keeps five readings and -1 keeps none. An index
    // beyond the end adds zero readings.
    const size_t size = lastIndex < 0 ? 0 : static_cast<size_t>(lastIndex) + 1;
    t_.resize(size, 0.0f);
    a_.resize(size, 0);
}

void cls_DissTEST::setDissData(const std::vector<float>& t, const std::vector<int16_t>& a) {
    t_ = t;
    a_ = a;
    // Surplus values of the longer vector are dropped: five times and four A values leave four
    // readings. The results of the last fit are not touched, so calculate has to run again to
    // match the new readings.
    const size_t size = std::min(t_.size(), a_.size());
    t_.resize(size);
    a_.resize(size);
}

void cls_DissTEST::addAcquireDissReading(float tempo, int16_t letturaA) {
    // Kept as the file keeps it, so that the time shown, stored and fitted is
    // one and the same from the moment the reading is taken.
    t_.push_back(Global::parseNumber(Global::formatNumber(tempo, kTimeFormat)));
    a_.push_back(letturaA);
}

// The vectors are searched because nothing here keeps them sorted; the empty case is caught first
// since there is no element to read.
float cls_DissTEST::MinT() const { return t_.empty() ? 0.0f : *std::min_element(t_.begin(), t_.end()); }
float cls_DissTEST::MaxT() const { return t_.empty() ? 0.0f : *std::max_element(t_.begin(), t_.end()); }
float cls_DissTEST::MinA() const { return a_.empty() ? 0.0f : *std::min_element(a_.begin(), a_.end()); }
float cls_DissTEST::MaxA() const { return a_.empty() ? 0.0f : *std::max_element(a_.begin(), a_.end()); }

// --- header ---

void cls_DissTEST::resetData() {
    Firm.clear();
    Customer.clear();
    Job.clear();
    Site.clear();
    Remark.clear();
    Data.clear();
    TstName.clear();
    startDate.clear();
    startTime.clear();
    zd_ = 0;
    Zm = 0;
    DeltaA = 0;
    DeltaB = 0;
    BFinal = 0;
    U0 = 0;
    Id = 0;
    OCR = 0;
    Mh = 0;
    clearFlex();
    zdSpecified_ = false;
    blnTabInclude = false;
    dissOptions = cls_DissOptions{};
}

void cls_DissTEST::initializeDissVertData(const DissVerticalData& vertical) {
    Firm = vertical.vFirm;
    Customer = vertical.vCustomer;
    Job = vertical.vJob;
    Site = vertical.vSite;
    Remark = vertical.vRemark;
    Data = vertical.vDate;
    TstName = vertical.vTestname;
    // The corrections are taken only when the vertical holds a DMT test; otherwise they become 0,
    // whatever the vertical's fields contain.
    DeltaA = vertical.isDMTActive ? vertical.intDeltaA : int16_t{0};
    DeltaB = vertical.isDMTActive ? vertical.intDeltaB : int16_t{0};
}

// --- start of the test ---

void cls_DissTEST::setTempoInizioProva(DMTGlobal::DateTime valDate) {
    using namespace std::chrono;
    // floor, unlike a cast that cuts towards zero, keeps the time of day at 0 or above for dates
    // before 1970 as well.
    const auto day = floor<days>(valDate);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> time{valDate - day};
    // Month and day have no leading zeros, but the time has two digits each: 2004/3/5 and
    // 09:05:07.
    startDate = std::to_string(static_cast<int>(ymd.year())) + "/" +
                std::to_string(static_cast<unsigned>(ymd.month())) + "/" +
                std::to_string(static_cast<unsigned>(ymd.day()));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    startTime = text;
}

std::optional<DMTGlobal::DateTime> cls_DissTEST::tempoInizioProva() const {
    using namespace std::chrono;
    const auto dateParts = Global::splitText(trimmed(startDate), '/');
    const auto timeParts = Global::splitText(trimmed(startTime), ':');
    // The seconds may be missing and then count as 0; a date always needs its three parts.
    if (dateParts.size() != 3 || timeParts.size() < 2 || timeParts.size() > 3) return std::nullopt;
    const auto y = wholeNumber(dateParts[0]), mo = wholeNumber(dateParts[1]), d = wholeNumber(dateParts[2]);
    const auto h = wholeNumber(timeParts[0]), mi = wholeNumber(timeParts[1]);
    const auto s = timeParts.size() == 3 ? wholeNumber(timeParts[2]) : std::optional<int>(0);
    if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // Catches days the calendar does not have, such as 2004/2/30, whose parts are each plain
    // numbers.
    if (!ymd.ok()) return std::nullopt;
    return sys_days{ymd} + hours{*h} + minutes{*mi} + seconds{*s};
}

// --- axes and display options ---

float cls_DissTEST::MinTAxis() const { return MinT() < 0.1 ? 0.01f : 0.1f; }

float cls_DissTEST::MaxTAxis() const {
    // The margin of a fifth is added before the step is chosen: 80 min gives 96 and an axis to
    // 100, 90 min gives 108 and an axis to 1000. Above the last step the value itself is the end.
    const double value = 1.2 * MaxT();
    for (float step : kAxisStepsT) {
        if (step > value) return step;
    }
    return static_cast<float>(value);
}

float cls_DissTEST::MaxAAxis() const {
    // Without readings the value is 1.05, so the first step is used. 950 kPa gives 997.5 and an
    // end of 1000; 960 gives 1008 and 1500. Beyond the table the end stays at its last step.
    const double value = 1.05 * std::max(MaxA(), 1.0f);
    for (float step : kAxisStepsA) {
        if (step > value) return step;
    }
    return kAxisStepsA[std::size(kAxisStepsA) - 1];
}

// The graph options depend on goodFlex_ and Po(), so the interpretation has to be up to date
// before this call.
void cls_DissTEST::setAutoDissOptions() {
    setAutoScaleOptions();
    setAutoGraphOptions();
}

// Both objects get the same values. Their equality is what later tells followReadingsDissOptions
// that an option is still automatic.
void cls_DissTEST::setAutoScaleOptions() {
    autoScaleInto(dissOptions);
    autoScaleInto(autoOptions_);
}

void cls_DissTEST::setAutoGraphOptions() {
    autoGraphInto(dissOptions);
    autoGraphInto(autoOptions_);
}

void cls_DissTEST::autoScaleInto(cls_DissOptions& o) const {
    o.TMin = MinTAxis();
    o.TMax = MaxTAxis();
    o.AMin = 0;
    // The A end comes from the finer scale here and not from the steps of MaxAAxis.
    o.AMax = DMTGlobal::niceScaleUpFine(static_cast<float>(1.05 * MaxA()));
}

void cls_DissTEST::autoGraphInto(cls_DissOptions& o) const {
    o.TGrid = true;
    o.AGrid = true;
    o.codePolyPlot = goodFlex_ ? 1 : 0;
    o.blnDrawTFlexSegment = goodFlex_;
    o.blnWriteTFlex = goodFlex_;
    o.blnWriteId = Id > 0;
    o.blnWriteU0 = true;
    o.blnWriteP0 = Po() > 0;
    // Kh needs both a flex point and Mh, so either one missing switches it off.
    o.blnWriteKh = goodFlex_ && Mh > 0;
    o.blnWriteOCR = OCR > 0;
}

void cls_DissTEST::followReadingsDissOptions() {
    // Starting from the last automatic set carries over the fields that the two calls below do not
    // fill, such as the colours.
    cls_DissOptions fresh = autoOptions_;
    autoScaleInto(fresh);
    autoGraphInto(fresh);
    cls_DissOptions& o = dissOptions;
    const cls_DissOptions& was = autoOptions_;
    // The scale is automatic or chosen as a whole, as the options dialog offers it.
    if (o.TMin == was.TMin && o.TMax == was.TMax && o.AMin == was.AMin && o.AMax == was.AMax) {
        // The limits may be compared exactly because untouched ones are the very values computed
        // for autoOptions_. One changed limit keeps all four as they are.
        o.TMin = fresh.TMin;
        o.TMax = fresh.TMax;
        o.AMin = fresh.AMin;
        o.AMax = fresh.AMax;
    }
    // Takes a pointer to a member, so one rule serves each option. If codePolyPlot was 0
    // automatically and a flex point appears, 0 becomes 1, while a chosen 2 stays. A choice equal
    // to the automatic value cannot be told apart and follows.
    const auto follow = [&](auto member) {
        if (o.*member == was.*member) o.*member = fresh.*member;
    };
    follow(&cls_DissOptions::TGrid);
    follow(&cls_DissOptions::AGrid);
    follow(&cls_DissOptions::codePolyPlot);
    follow(&cls_DissOptions::blnDrawTFlexSegment);
    follow(&cls_DissOptions::blnWriteTFlex);
    follow(&cls_DissOptions::blnWriteId);
    follow(&cls_DissOptions::blnWriteU0);
    follow(&cls_DissOptions::blnWriteP0);
    follow(&cls_DissOptions::blnWriteKh);
    follow(&cls_DissOptions::blnWriteOCR);
    // Must come last: was refers to autoOptions_, so an earlier assignment would compare the
    // options with the new values. It is stored even where a choice was kept, so that the next
    // call compares with the latest automatic set.
    autoOptions_ = fresh;
}
