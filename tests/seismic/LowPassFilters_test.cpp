#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <sstream>

#include "seismic/SeismicTestSupport.h"
#include "seismic/Seismogram.h"
#include "support/TestSupport.h"

namespace {
class LowPassFilters : public ZelkTest {
protected:
    // A record whose two channels hold `u`, with one filter set.
    static cls_SEISMOGRAM withFilter(const std::vector<float>& u, float tcamp, int16_t code, float fc,
                                     int16_t trigger = 0) {
        cls_SEISMOGRAM rec;
        rec.intTypeTrig = trigger;
        rec.sngTcamp(tcamp);
        rec.Gain(80);
        rec.elab_filterCode = code;
        rec.elab_filterParams = {fc};
        rec.intN(static_cast<int16_t>(u.size()));
        for (size_t i = 0; i < u.size(); ++i) {
            rec.storeG1(u[i], static_cast<int16_t>(i));
            rec.storeG2(u[i], static_cast<int16_t>(i));
        }
        rec.calcMeansAndVoltage();
        return rec;
    }

    // Steady-state gain at frequency f: a least-squares fit of mean, sine and
    // cosine to the end of the filtered response to a sine of amplitude 50.
    static double gainAt(int16_t code, float fc, float tcamp, double f) {
        const int n = 30000, fitFrom = 20000;
        std::vector<float> u(n);
        const double w = 2 * M_PI * f * tcamp * 1e-6;
        for (int i = 0; i < n; ++i)
            u[static_cast<size_t>(i)] = static_cast<float>(128 + 50 * std::sin(w * i));
        cls_SEISMOGRAM rec = withFilter(u, tcamp, code, fc);
        EXPECT_TRUE(rec.filterSeismogramManager());
        double m[3][3] = {}, r[3] = {};
        for (int i = fitFrom; i < n; ++i) {
            const double basis[3] = {1, std::sin(w * i), std::cos(w * i)};
            for (int a = 0; a < 3; ++a) {
                r[a] += basis[a] * rec.vG1f()[static_cast<size_t>(i)];
                for (int b = 0; b < 3; ++b) m[a][b] += basis[a] * basis[b];
            }
        }
        // Gaussian elimination of the 3 x 3 normal equations.
        for (int p = 0; p < 3; ++p) {
            for (int q = p + 1; q < 3; ++q) {
                const double k = m[q][p] / m[p][p];
                for (int c = p; c < 3; ++c) m[q][c] -= k * m[p][c];
                r[q] -= k * r[p];
            }
        }
        double x[3];
        for (int p = 2; p >= 0; --p) {
            x[p] = r[p];
            for (int c = p + 1; c < 3; ++c) x[p] -= m[p][c] * x[c];
            x[p] /= m[p][p];
        }
        return std::hypot(x[1], x[2]) / 50;
    }

    static std::vector<std::string> referenceLines(const std::string& name) {
        std::ifstream in(testData("seismic/" + name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

float fromBits(const std::string& hex) {
    const uint32_t bits = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

float rawSample(int i) {
    return static_cast<float>(static_cast<int>(128 + 60 * std::sin(i * 0.37) + 20 * std::cos(i * 1.3)));
}

// Every step in double precision, each output stored as a float, sample for
// sample against an independent implementation (make_filter_outputs.py).
TEST_F(LowPassFilters, FilteredSamplesMatchTheReferenceBitForBit) {
    const auto lines = referenceLines("filter_outputs.txt");
    ASSERT_EQ(lines.size(), 10u);
    for (const std::string& line : lines) {
        std::istringstream in(line);
        int code, trigger;
        float fc, tcamp;
        std::string mean;
        in >> code >> fc >> tcamp >> trigger >> mean;
        std::vector<float> u(96);
        for (int i = 0; i < 96; ++i) u[static_cast<size_t>(i)] = rawSample(i);
        cls_SEISMOGRAM rec =
            withFilter(u, tcamp, static_cast<int16_t>(code), fc, static_cast<int16_t>(trigger));
        ASSERT_TRUE(rec.filterSeismogramManager()) << line.substr(0, 20);
        EXPECT_EQ(rec.mediaG1f(), fromBits(mean)) << line.substr(0, 20);
        for (size_t i = 0; i < 96; ++i) {
            std::string hex;
            in >> hex;
            ASSERT_EQ(rec.vG1f()[i], fromBits(hex)) << line.substr(0, 20) << " sample " << i;
            ASSERT_EQ(rec.vG2f()[i], fromBits(hex));
        }
    }
}

// The coefficients and the gain at the cut-off against the SciPy design of the
// same analogue prototypes (make_filter_reference.py).
TEST_F(LowPassFilters, FiltersMatchTheirDesign) {
    const auto lines = referenceLines("filter_reference.txt");
    ASSERT_EQ(lines.size(), 12u);
    const std::map<std::string, int16_t> codes = {
        {"first", 2}, {"second", 3}, {"bessel", 4}, {"butterworth", 5}};
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string name;
        float fc, tcamp;
        double b[5], a[5], gainAtFc, gainAtWarped;
        in >> name >> fc >> tcamp;
        for (double& v : b) in >> v;
        for (double& v : a) in >> v;
        in >> gainAtFc >> gainAtWarped;
        const int16_t code = codes.at(name);
        if (code >= 4) {
            cls_SEISMOGRAM rec = withFilter({128, 128, 128, 128, 128, 128}, tcamp, code, fc);
            ASSERT_TRUE(rec.filterSeismogramManager());
            for (int k = 0; k < 5; ++k) {
                EXPECT_NEAR(rec.filterNum(k) / rec.filterDen(0), b[k], 1e-4 * b[k]) << line.substr(0, 20);
                EXPECT_NEAR(rec.filterDen(k) / rec.filterDen(0), a[k], 1e-4 * std::fabs(a[k]))
                    << line.substr(0, 20);
            }
        }
        // The bilinear transform maps the analogue cut-off (-3 dB, or -6 dB for
        // the two equal poles) onto 2/dt atan(w dt/2).
        const double dt = tcamp * 1e-6;
        const double x = 2 * M_PI * fc * dt;
        const double warped = 2 / dt * std::atan(x / 2) / (2 * M_PI);
        EXPECT_NEAR(gainAt(code, fc, tcamp, fc), gainAtFc, 1e-3) << line.substr(0, 20);
        EXPECT_NEAR(gainAt(code, fc, tcamp, warped), gainAtWarped, 1e-3) << line.substr(0, 20);
        EXPECT_NEAR(gainAtWarped, code == 3 ? 0.5 : M_SQRT1_2, 1e-6);
    }
}

// The gain a filter is designed to have at frequency f: its analogue
// prototype H(S), S = s / (2 pi fc), at the analogue frequency the bilinear
// transform maps f onto, s = j 2/dt tan(pi f dt). Worked from the prototypes'
// own polynomials, not from any coefficient of the record.
double designedGain(int16_t code, double fc, double tcamp, double f) {
    using C = std::complex<double>;
    const double dt = tcamp * 1e-6;
    const C S(0, std::tan(M_PI * f * dt) / (M_PI * fc * dt));
    // The fourth-order Bessel polynomial, its 105 / theta(s) scaled so that
    // the gain is 1/sqrt 2 at S = j.
    const auto bessel = [](C s) { return (((s + 10.0) * s + 45.0) * s + 105.0) * s + 105.0; };
    double lo = 1, hi = 4;
    for (int k = 0; k < 60; ++k) {
        const double mid = (lo + hi) / 2;
        (std::abs(105.0 / bessel(C(0, mid))) > M_SQRT1_2 ? lo : hi) = mid;
    }
    switch (code) {
        case 3:
            return std::abs(1.0 / ((1.0 + S) * (1.0 + S)));
        case 4:
            return std::abs(105.0 / bessel(S * lo));
        case 5:  // poles at 5/8 and 7/8 of a half turn
            return std::abs(1.0 / ((S * S + 2 * std::cos(M_PI / 8) * S + 1.0) *
                                   (S * S + 2 * std::cos(3 * M_PI / 8) * S + 1.0)));
        default:
            return std::abs(1.0 / (1.0 + S));
    }
}

// Every filter at every sampling time from 25 us to 1 ms is the filter it is
// designed to be: a constant trace stays constant, a step settles at its new
// level (gain 1 at zero frequency), the gain an octave below and above the
// cut-off is the design's within 1 %, and a wave of a few counts leaves the
// trace at its level once it has passed.
TEST_F(LowPassFilters, EverySamplingTimeGivesTheDesignedFilter) {
    for (const float tcamp : {25.0f, 50.0f, 100.0f, 200.0f, 1000.0f}) {
        for (const int16_t code : {2, 3, 4, 5}) {
            SCOPED_TRACE("filter " + std::to_string(code) + " every " + std::to_string(tcamp) + " us");
            // 200 ms of samples, and the sample at t ms.
            const size_t n = static_cast<size_t>(200000 / tcamp);
            const auto at = [tcamp](double ms) { return static_cast<size_t>(ms * 1000 / tcamp); };
            const auto largestDeviation = [](const std::vector<float>& v, size_t from, float level) {
                float d = 0;
                for (size_t i = from; i < v.size(); ++i) d = std::max(d, std::fabs(v[i] - level));
                return d;
            };

            cls_SEISMOGRAM flat = withFilter(std::vector<float>(n, 128.0f), tcamp, code, 180);
            ASSERT_TRUE(flat.filterSeismogramManager());
            EXPECT_LT(largestDeviation(flat.vG1f(), 0, 128), 0.01f);

            std::vector<float> step(n, 128.0f);
            std::fill(step.begin() + static_cast<std::ptrdiff_t>(at(50)), step.end(), 178.0f);
            cls_SEISMOGRAM stepped = withFilter(step, tcamp, code, 180);
            ASSERT_TRUE(stepped.filterSeismogramManager());
            EXPECT_NEAR((stepped.vG1f().back() - 128) / 50, 1.0, 0.01);

            for (const double f : {90.0, 360.0}) {
                const double designed = designedGain(code, 180, tcamp, f);
                EXPECT_NEAR(gainAt(code, 180, tcamp, f), designed, 0.01 * designed) << f << " Hz";
            }

            // A 150 Hz wave of 4 counts at 20 ms, recorded in whole counts.
            std::vector<float> small(n);
            for (size_t i = 0; i < n; ++i)
                small[i] = 128 + std::nearbyint(4 * SeismicTest::ricker(i * tcamp, 20000, 150, 1));
            cls_SEISMOGRAM quiet = withFilter(small, tcamp, code, 180);
            ASSERT_TRUE(quiet.filterSeismogramManager());
            EXPECT_LT(largestDeviation(quiet.vG1f(), at(50), 128), 0.05f);
        }
    }
}

TEST_F(LowPassFilters, LeadingSamplesAreHeldAtTheRawMean) {
    struct Case {
        int16_t code, trigger;
        float tcamp;
        size_t held;
    };
    const Case cases[] = {{5, 0, 100, 4},  {4, 2, 100, 4},  {3, 0, 100, 2},  {2, 0, 100, 1}, {0, 0, 100, 1},
                          {5, 1, 100, 25}, {0, 1, 100, 25}, {5, 1, 1000, 4}, {0, 1, 1000, 2}};
    std::vector<float> u(60);
    for (size_t i = 0; i < u.size(); ++i) u[i] = i < 30 ? 250.0f - static_cast<float>(i) : 100.0f;
    for (const Case& c : cases) {
        cls_SEISMOGRAM rec = withFilter(u, c.tcamp, c.code, 180, c.trigger);
        ASSERT_TRUE(rec.filterSeismogramManager());
        const float mean = rec.mediaG1r();
        for (size_t i = 0; i < c.held; ++i)
            EXPECT_EQ(rec.vG1f()[i], mean) << c.code << " " << c.trigger << " " << i;
        EXPECT_NE(rec.vG1f()[c.held], mean) << c.code << " " << c.trigger;
    }
}

TEST_F(LowPassFilters, NoFilterCopiesTheRawChannelsAndTheirStatistics) {
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(300, 100, 10);
    rec.elab_filterCode = 6;
    ASSERT_TRUE(rec.filterSeismogramManager());
    EXPECT_EQ(rec.vG1f(), rec.vG1r());
    EXPECT_EQ(rec.vG2f(), rec.vG2r());
    EXPECT_EQ(rec.maxG1F(), rec.maxG1R());
    EXPECT_EQ(rec.minG2F(), rec.minG2R());
    EXPECT_EQ(rec.mediaG1f(), rec.mediaG1r());
    EXPECT_EQ(rec.maxmVf(), rec.maxmVr());
}

TEST_F(LowPassFilters, UnknownCodeLeavesEverythingAsItWas) {
    cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(300, 100, 10);
    rec.setFilter(5, 180);
    ASSERT_TRUE(rec.filterSeismogramManager());
    const std::vector<float> g1 = rec.vG1f();
    const float mean = rec.mediaG1f(), peak = rec.maxmVf(), top = rec.maxG2F();
    rec.setFilter(7, 180);
    EXPECT_TRUE(rec.filterSeismogramManager());
    EXPECT_EQ(rec.vG1f(), g1);
    EXPECT_EQ(rec.mediaG1f(), mean);
    EXPECT_EQ(rec.maxmVf(), peak);
    EXPECT_EQ(rec.maxG2F(), top);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(LowPassFilters, MissingCutOffIsReported) {
    for (int16_t code : {2, 3, 4, 5}) {
        prompter.shown.clear();
        cls_SEISMOGRAM rec = SeismicTest::delayedWavelet(300, 100, 10);
        rec.elab_filterCode = code;
        EXPECT_FALSE(rec.filterSeismogramManager()) << code;
        EXPECT_EQ(prompter.shown.size(), 1u) << code;
    }
}
}  // namespace
