/*
 * Builds a vertical of synthetic recordings in two stages. For each requested depth the first
 * stage loads the real best recording as a carrier, puts the template's noisy signal into it, lets
 * adjustToBand shift receiver 2 until the velocity fits, and splices the signal between real
 * background; a Failure thrown there ends the build with a message. The second stage creates the
 * vertical, saves it with its seismograms and adds it to the site last. Depths are handled in
 * order because each signal's start depends on the delays found before it.
 */
#include "site/SyntheticSounding.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "seismic/interval/ListText.h"
#include "seismic/interval/SeismogramNames.h"
#include "site/SiteFolders.h"

namespace fs = std::filesystem;

namespace Seismic {
namespace {
constexpr int16_t kMsgNotBuilt = 2426;
constexpr int16_t kWhyNoBest = 2427;
constexpr int16_t kWhyNoBand = 2428;
constexpr int16_t kWhyNoRoom = 2429;
constexpr int16_t kWhyShortBackground = 2430;
constexpr int16_t kWhyBandNotReached = 2431;

constexpr int kFirstFileNumber = 500;
constexpr float kGain = 20480;
constexpr int16_t kTriggerDelay = 300;
constexpr double kMaxShiftMs = 5;

int32_t roundEven(double x) { return Rounding::toLong(x); }

// One finished depth, held until all depths have succeeded; V and fileNumber are what addGood
// later receives.
struct Synthetic {
    cls_SEISMOGRAM seism;
    std::string fileNumber;
    int16_t V = 0;
};

// Thrown inside the depth loop and caught at its end, so that one place shows the message. The
// first "XXX" in the reason text is replaced by the depth; a text without it is shown as it is.
class Failure {
public:
    Failure(int16_t why, float z) : why_(why), z_(z) {}
    void tell() const {
        std::string why = Strings::getString(why_);
        if (const size_t p = why.find("XXX"); p != std::string::npos)
            why.replace(p, 3, Global::formatNumber(z_, "0.00#"));
        Global::msgBox(Strings::getString(kMsgNotBuilt) + Global::vbCrLf + Global::vbCrLf + why,
                       Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
    }

private:
    int16_t why_;
    float z_;
};

// The depths are compared as exact floats, so a factor applies only when its depth is the same
// value as in request.depths; a near match gets 1. The first match wins.
float amplitudeFactor(const SyntheticRequest& request, float z) {
    for (const auto& [depth, factor] : request.amplitudeFactors)
        if (depth == z) return factor;
    return 1.0f;
}

// The first band whose upperDepth exceeds z is taken, which is why the bands must ascend. With
// upper depths 5 and 10, z = 5 falls in the second band and z = 10 in none. The pointer refers
// into the request and lives no longer than it.
const VelocityBand* bandOf(const SyntheticRequest& request, float z) {
    for (const VelocityBand& band : request.bands)
        if (z < band.upperDepth) return &band;
    return nullptr;
}

// The window, given as sample indexes, has to be set before the preparation and the evaluation;
// V() read afterwards then belongs to the traces just stored.
void evaluate(cls_SEISMOGRAM& s, int32_t from, int32_t to) {
    s.setSismElabParametersTemplate(5, 140, 2, static_cast<int16_t>(from), static_cast<int16_t>(to), 0, 0);
    s.prepareForEvalv();
    s.evalV();
}

// The template's signal with fresh noise, receiver 2 shifted one sample at a
// time until the velocity lies in the band; a shift beyond 5 ms, or a change
// of direction, starts again with fresh noise.
bool adjustToBand(cls_SEISMOGRAM& S, const cls_SEISMOGRAM& tpl, double amp, const VelocityBand& band,
                  int32_t iStart, int32_t iEnd, int maxRestarts, std::mt19937& random) {
    std::uniform_real_distribution<double> r(0.0, 1.0);
    const size_t n = tpl.vG1r().size();
    const float tc = tpl.sngTcamp();
    // Attempt 0 is the first draw and the later ones are restarts, so a maxRestarts of 200 allows
    // up to 201 draws.
    for (int attempt = 0; attempt <= maxRestarts; ++attempt) {
        std::vector<float> c1(n), c2(n);
        for (size_t i = 0; i < n; ++i) {
            c1[i] = static_cast<float>(roundEven(tpl.vG1r()[i] + (0.5 - r(random)) * amp));
            c2[i] = static_cast<float>(roundEven(tpl.vG2r()[i] + (0.5 - r(random)) * amp));
        }
        S.intN(static_cast<int16_t>(n));
        S.vG1r(c1);
        S.vG2r(c2);
        evaluate(S, iStart, iEnd);
        int direction = 0, shift = 0;
        for (;;) {
            const int16_t v = S.V();
            if (v >= band.vmin && v <= band.vmax) return true;
            std::vector<float> ch2 = S.vG2r();
            // A velocity above the band means the delay between the receivers is too short, so
            // receiver 2 moves later; one below the band moves it earlier.
            const bool later = v > band.vmax;
            if (later) {
                ++shift;
                // Runs from the end so that each sample takes its neighbour's old value; running
                // upward would spread the first sample over the whole trace. The freed first place
                // gets noise around the mean. The loops rely on n being at least 1, which the
                // caller's check of the template ensures.
                for (size_t i = n - 1; i >= 1; --i) ch2[i] = ch2[i - 1];
                ch2[0] = static_cast<float>(roundEven((0.5 - r(random)) * amp)) + S.mediaG2r();
            } else {
                --shift;
                for (size_t i = 0; i + 1 < n; ++i) ch2[i] = ch2[i + 1];
                ch2[n - 1] = static_cast<float>(roundEven(r(random) * amp)) + S.mediaG2r();
            }
            S.vG2r(ch2);
            evaluate(S, iStart, iEnd);
            const int turn = later ? 1 : -1;
            // A reversal means that a single sample step jumped across the band, so more shifting
            // would only swing back and forth.
            if (direction == -turn) break;
            direction = turn;
            // tc is in microseconds, so shift * tc / 1000 is in milliseconds. With tc = 200, 25
            // samples make 5 ms and are still allowed; the 26th gives 5.2 ms and ends the attempt.
            if (std::abs(shift) * static_cast<double>(tc) / 1000 > kMaxShiftMs) break;
        }
    }
    return false;
}

// The search ignores case: "Test SYNTHETIC" stays as it is, "Test 1" becomes "Test 1 (synthetic)".
// The lambda takes an unsigned char because tolower is undefined for negative values.
std::string syntheticName(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("synthetic") != std::string::npos ? name : name + " (synthetic)";
}
}  // namespace

std::shared_ptr<cls_VERTICAL> buildSyntheticVertical(cls_SITE& site, const cls_VTEST& real,
                                                     const SyntheticRequest& request, std::mt19937& random) {
    cls_SEISMOGRAM tpl;
    // At least two samples are needed, since the shifting in adjustToBand moves values between
    // neighbours.
    if (tpl.loadFile(request.templateFile) != 0 || tpl.vG1r().size() < 2) return nullptr;
    const float tc = tpl.sngTcamp();
    // The evaluation window runs from 3 to 40 ms after the start of the signal: with tc = 200
    // these are samples 15 and 200.
    const int32_t iStart = roundEven(1000.0 / tc * 3), iEnd = roundEven(1000.0 / tc * 40);
    const auto len = static_cast<int32_t>(tpl.vG1r().size());

    std::vector<Synthetic> made;
    int32_t accumulated = 0;
    try {
        for (size_t k = 0; k < request.depths.size(); ++k) {
            const float z = request.depths[k];
            const auto record = real.STRIKES.item(real.STRIKES.getIndex_byZ(z));
            const auto bestPath = record && record->existsBest()
                                      ? seismogramPath(real.strSeismogramFolder, record->Best)
                                      : std::nullopt;
            Synthetic syn;
            cls_SEISMOGRAM& S = syn.seism;
            // The best recording supplies the depth Z() and the length of the final record; its
            // traces are replaced below.
            if (!bestPath || S.loadFile(*bestPath) != 0) throw Failure(kWhyNoBest, z);
            const VelocityBand* band = bandOf(request, z);
            if (!band) throw Failure(kWhyNoBand, z);
            S.sngTcamp(tc);
            // Has to be read before adjustToBand, which sets intN to the template's length.
            const int32_t nS = S.intN();
            S.Gain(kGain);
            S.TrigDelay(kTriggerDelay);
            // At 30 m amp is 0.4 of the template's maxGr, so the centred noise reaches 20% of
            // maxGr either way; at 40 m it reaches 33%.
            const double amp = ((z - 30) * 1.3 + 20) / 100 * 2 * static_cast<double>(tpl.maxGr());
            if (!adjustToBand(S, tpl, amp, *band, iStart, iEnd, request.maxRestarts, random))
                throw Failure(kWhyBandNotReached, z);
            // These values are taken while S holds the signal alone. S is not evaluated again
            // after the splice, so V is the velocity that was checked against the band.
            syn.V = S.V();
            const float deltaT = S.DeltaT();
            const std::vector<float> g1 = S.vG1r(), g2 = S.vG2r();
            const float mean1 = S.mediaG1r(), mean2 = S.mediaG2r();

            // The signal starts 150 ms into the record plus the delays accumulated so far. With tc
            // = 200 the first depth has off = 750 and a window from 765 to 950.
            const int32_t off = roundEven(150000.0 / tc + accumulated);
            const int32_t winStart = off + iStart, winEnd = off + iEnd;
            if (off + len > nS) throw Failure(kWhyNoRoom, z);
            std::vector<float> n1(static_cast<size_t>(nS), 0.0f), n2(static_cast<size_t>(nS), 0.0f);
            for (int32_t i = 0; i < len; ++i) {
                n1[static_cast<size_t>(off + i)] = g1[static_cast<size_t>(i)];
                n2[static_cast<size_t>(off + i)] = g2[static_cast<size_t>(i)];
            }
            // The means remain visible only where the template ends before winEnd; from winEnd
            // onward the background is laid over them.
            for (int32_t i = off + len; i < nS; ++i) {
                n1[static_cast<size_t>(i)] = mean1;
                n2[static_cast<size_t>(i)] = mean2;
            }

            // Background from the start of each good recording of the depth,
            // centred on mid-scale and scaled, laid end to end before and after
            // the signal.
            const float f = amplitudeFactor(request, z);
            const std::vector<std::string> goods = splitList(record->goodList(), ',');
            const auto m = static_cast<int32_t>(goods.size());
            // The 20 spare samples make up for rounding. With winStart = 765 and three recordings,
            // 785 / 3 rounds to 262, and 3 * 262 = 786 covers the 765 needed.
            const int32_t segLen = roundEven(static_cast<double>(winStart + 20) / m);
            const int32_t segLen2 = roundEven(static_cast<double>(nS - winEnd + 20) / m);
            std::vector<cls_SEISMOGRAM> background(goods.size());
            // Each recording must hold the longer of the two segments, because both backgrounds
            // are read from its first sample on.
            for (size_t p = 0; p < goods.size(); ++p) {
                const auto path = seismogramPath(real.strSeismogramFolder, goods[p]);
                if (!path || background[p].loadFile(*path) != 0 ||
                    background[p].intN() < std::max(segLen, segLen2))
                    throw Failure(kWhyShortBackground, z);
            }
            // Rounding down can lose half a sample per recording, so the spare 20 samples are
            // enough for up to 40 recordings; with more, a gap is possible and is refused here.
            if (m * segLen < winStart || m * segLen2 < nS - winEnd) throw Failure(kWhyShortBackground, z);
            const auto lay = [&](int32_t first, int32_t seg, int32_t limit) {
                for (int32_t p = 0; p < m; ++p) {
                    const cls_SEISMOGRAM& b = background[static_cast<size_t>(p)];
                    for (int32_t q = 0; q < seg; ++q) {
                        const int32_t index = q + p * seg + first;
                        if (index >= limit) return;
                        // With f = 0.5 a sample of 147.5 becomes 137.5: the swing about 127.5 is
                        // scaled and the centre stays.
                        n1[static_cast<size_t>(index)] = (b.vG1r()[static_cast<size_t>(q)] - 127.5f) * f + 127.5f;
                        n2[static_cast<size_t>(index)] = (b.vG2r()[static_cast<size_t>(q)] - 127.5f) * f + 127.5f;
                    }
                }
            };
            lay(0, segLen, winStart);
            lay(winEnd, segLen2, nS);

            // adjustToBand left S at the template's length, so the full length is restored along
            // with the full traces, and the window is then set again in positions of the full
            // record.
            S.intN(static_cast<int16_t>(nS));
            S.vG1r(n1);
            S.vG2r(n2);
            S.setSismElabParametersTemplate(5, 140, 2, static_cast<int16_t>(winStart),
                                            static_cast<int16_t>(winEnd), 0, 0);
            S.strNotes = kSyntheticNotes;
            syn.fileNumber = std::to_string(kFirstFileNumber + static_cast<int>(k));
            S.intFilenumber = static_cast<int16_t>(kFirstFileNumber + static_cast<int>(k));
            made.push_back(syn);
            // Turns the delay from milliseconds into samples and adds one: a delay of 3 ms at tc =
            // 200 gives 15 + 0 + 1 = 16, so the second signal starts at 766 instead of 750.
            accumulated = roundEven(deltaT * 1000.0 / tc + accumulated + 1);
        }
    } catch (const Failure& failure) {
        failure.tell();
        return nullptr;
    }

    auto v = std::make_shared<cls_VERTICAL>();
    // The folders come first because createNewVsTest passes the paths they yield on to the new
    // test.
    if (!v->setFolders(site.Folder, FS::nextVertFolder(site.Folder))) return nullptr;
    v->createNewVsTest();
    // Without this switch saveInfo would neither write the shear-wave test nor make VsFolder.
    v->isVsActive = true;
    v->vTestname = syntheticName(request.testName);
    for (const Synthetic& syn : made) {
        auto record = std::make_shared<cls_zSTRIKES>();
        record->Z(syn.seism.Z());
        v->VsTEST->STRIKES.add(record);
        record->addGood(syn.fileNumber, syn.V, syn.seism.get_elabString());
    }
    // Has to precede the seismograms, since it makes the folder they are saved in. The site
    // receives the vertical only after the last of them is written, so a failed save leaves the
    // site's list unchanged.
    if (!v->saveInfo()) return nullptr;
    for (const Synthetic& syn : made)
        if (syn.seism.saveFile(v->VsFolder / (syn.fileNumber + ".zlk")) != 0) return nullptr;
    site.VERTICALS.load(v);
    site.saveInfo();
    return v;
}
}  // namespace Seismic
