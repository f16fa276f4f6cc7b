#include "seismic/Correlation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>

namespace Seismic {
namespace {
struct Complex {
    double re = 0, im = 0;
};

// exp(-2 pi i k / m) for k < m / 2, each computed on its own (no recurrence),
// so that each is within an ulp of its value: the error bound below relies on
// that. A test evaluates thousands of blows with the same few sizes: each
// table is computed once.
const std::vector<Complex>& twiddles(size_t m) {
    static std::map<size_t, std::vector<Complex>> tables;
    std::vector<Complex>& w = tables[m];
    if (w.size() == m / 2) return w;
    w.resize(m / 2);
    for (size_t k = 0; k < m / 2; ++k) {
        const double angle = 2.0 * M_PI * static_cast<double>(k) / static_cast<double>(m);
        w[k] = {std::cos(angle), -std::sin(angle)};
    }
    return w;
}

// Radix-2 transform in place; x.size() is a power of two. The inverse uses the
// conjugate twiddles and is not scaled.
void fft(std::vector<Complex>& x, const std::vector<Complex>& twiddle, bool inverse) {
    const size_t m = x.size();
    for (size_t i = 1, j = 0; i < m; ++i) {
        size_t bit = m >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    const double sign = inverse ? -1.0 : 1.0;
    for (size_t len = 2; len <= m; len <<= 1) {
        const size_t half = len / 2, step = m / len;
        for (size_t i = 0; i < m; i += len) {
            for (size_t j = 0; j < half; ++j) {
                const Complex w{twiddle[j * step].re, sign * twiddle[j * step].im};
                Complex& u = x[i + j];
                Complex& v = x[i + j + half];
                const Complex t{v.re * w.re - v.im * w.im, v.re * w.im + v.im * w.re};
                v = {u.re - t.re, u.im - t.im};
                u = {u.re + t.re, u.im + t.im};
            }
        }
    }
}

// Estimates of S(lag) for lag = 0 .. count - 1 through one packed complex
// transform of both channels and one inverse transform. The cyclic
// correlation equals the plain one for these lags when m >= size + count - 1.
std::vector<double> correlationByFft(const std::vector<float>& g1, const std::vector<float>& g2, size_t count,
                                     size_t m) {
    std::vector<Complex> z(m);
    for (size_t i = 0; i < g1.size(); ++i) z[i].re = g1[i];
    for (size_t i = 0; i < g2.size(); ++i) z[i].im = g2[i];
    const std::vector<Complex>& twiddle = twiddles(m);
    fft(z, twiddle, false);
    std::vector<Complex> c(m);
    for (size_t k = 0; k < m; ++k) {
        const Complex zk = z[k], zr = z[(m - k) % m];
        // Spectra of the two real channels, taken apart from the packed one.
        const Complex a{(zk.re + zr.re) * 0.5, (zk.im - zr.im) * 0.5};
        const Complex b{(zk.im + zr.im) * 0.5, (zr.re - zk.re) * 0.5};
        // conj(a) x b: the spectrum of the correlation g1 against g2.
        c[k] = {a.re * b.re + a.im * b.im, a.re * b.im - a.im * b.re};
    }
    fft(c, twiddle, true);
    std::vector<double> s(count);
    for (size_t k = 0; k < count; ++k) s[k] = c[k].re / static_cast<double>(m);
    return s;
}

// Estimate of S(lag) in double precision, four partial sums.
double correlationEstimate(const std::vector<float>& g1, const std::vector<float>& g2, size_t lag) {
    const size_t n = std::min(g1.size() + lag, g2.size());
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    size_t i = lag;
    for (; i + 3 < n; i += 4) {
        s0 += static_cast<double>(g1[i - lag]) * g2[i];
        s1 += static_cast<double>(g1[i - lag + 1]) * g2[i + 1];
        s2 += static_cast<double>(g1[i - lag + 2]) * g2[i + 2];
        s3 += static_cast<double>(g1[i - lag + 3]) * g2[i + 3];
    }
    for (; i < n; ++i) s0 += static_cast<double>(g1[i - lag]) * g2[i];
    return (s0 + s1) + (s2 + s3);
}

// The running sum of one lag: the next product added in extended precision,
// the sum held as a double.
inline double addProduct(double sum, float a, float b) {
    return static_cast<double>(static_cast<long double>(sum) +
                               static_cast<long double>(a) * static_cast<long double>(b));
}

// Terms of S(lag): g1(j) x g2(j + lag) for j below this count.
size_t termsOf(const std::vector<float>& g1, const std::vector<float>& g2, int32_t lag) {
    const auto l = static_cast<size_t>(lag);
    return l < g2.size() ? std::min(g1.size(), g2.size() - l) : 0;
}
// Only the error bounds use it, with a margin far above the rounding of this
// sum: four partial sums, so that the processor need not wait on each one.
double norm(const std::vector<float>& v) {
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    size_t i = 0;
    for (; i + 3 < v.size(); i += 4) {
        s0 += static_cast<double>(v[i]) * v[i];
        s1 += static_cast<double>(v[i + 1]) * v[i + 1];
        s2 += static_cast<double>(v[i + 2]) * v[i + 2];
        s3 += static_cast<double>(v[i + 3]) * v[i + 3];
    }
    for (; i < v.size(); ++i) s0 += static_cast<double>(v[i]) * v[i];
    return std::sqrt((s0 + s1) + (s2 + s3));
}

// Strict "greater than" over the lags in ascending order: the earliest of equal
// maxima wins, and nothing below or at 0 is ever taken.
int32_t bestPositiveLag(const std::vector<float>& g1, const std::vector<float>& g2,
                        const std::vector<int32_t>& lags) {
    const std::vector<double> sums = crossCorrelationAtLags(g1, g2, lags);
    double best = 0;
    int32_t bestLag = 0;
    for (size_t k = 0; k < lags.size(); ++k) {
        if (sums[k] > best) {
            best = sums[k];
            bestLag = lags[k];
        }
    }
    return bestLag;
}

int32_t endRejected(int32_t bestLag, int32_t from, int32_t to) {
    return bestLag == from || bestLag == to ? -1 : bestLag;
}
}  // namespace

double crossCorrelationAtLag(const std::vector<float>& g1, const std::vector<float>& g2, int32_t lag) {
    if (lag < 0) return 0;
    const size_t n = termsOf(g1, g2, lag);
    double sum = 0;
    for (size_t j = 0; j < n; ++j) sum = addProduct(sum, g1[j], g2[j + static_cast<size_t>(lag)]);
    return sum;
}

std::vector<double> crossCorrelationAtLags(const std::vector<float>& g1, const std::vector<float>& g2,
                                           const std::vector<int32_t>& lags) {
    std::vector<double> sums(lags.size(), 0.0);
    // Four lags at a time over the terms they all have, then each one's own
    // last terms: each sum takes its terms in the order of the single sum,
    // and the four running sums proceed side by side. A lag with no term (or
    // a place left free) follows the first channel and is left out.
    const float* x = g1.data();
    for (size_t k0 = 0; k0 < lags.size(); k0 += 4) {
        const size_t m = std::min<size_t>(4, lags.size() - k0);
        size_t n[4] = {0, 0, 0, 0};
        const float* y[4] = {x, x, x, x};
        size_t common = SIZE_MAX;
        for (size_t k = 0; k < m; ++k) {
            const int32_t lag = lags[k0 + k];
            if (lag < 0) continue;
            n[k] = termsOf(g1, g2, lag);
            if (n[k] == 0) continue;
            y[k] = g2.data() + lag;
            common = std::min(common, n[k]);
        }
        if (common == SIZE_MAX) continue;
        double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (size_t j = 0; j < common; ++j) {
            s0 = addProduct(s0, x[j], y[0][j]);
            s1 = addProduct(s1, x[j], y[1][j]);
            s2 = addProduct(s2, x[j], y[2][j]);
            s3 = addProduct(s3, x[j], y[3][j]);
        }
        double s[4] = {s0, s1, s2, s3};
        for (size_t k = 0; k < m; ++k) {
            if (n[k] == 0) continue;
            for (size_t j = common; j < n[k]; ++j) s[k] = addProduct(s[k], x[j], y[k][j]);
            sums[k0 + k] = s[k];
        }
    }
    return sums;
}

int32_t correlationPeakLagDirect(const std::vector<float>& g1, const std::vector<float>& g2, int32_t from,
                                 int32_t to) {
    // Lags past the end of channel 2 sum nothing: 0 never beats the best.
    const int32_t last = std::min<int64_t>(to, static_cast<int64_t>(g2.size()) - 1);
    std::vector<int32_t> lags;
    for (int32_t lag = from; lag <= last; ++lag) lags.push_back(lag);
    return endRejected(bestPositiveLag(g1, g2, lags), from, to);
}

int32_t correlationPeakLag(const std::vector<float>& g1, const std::vector<float>& g2, int32_t from,
                           int32_t to) {
    const int32_t last = std::min<int64_t>(to, static_cast<int64_t>(g2.size()) - 1);
    if (last < from) return endRejected(0, from, to);
    const size_t count = static_cast<size_t>(last - from + 1);
    const size_t n = std::max(g1.size(), g2.size());
    if (count * n <= (1u << 14)) return correlationPeakLagDirect(g1, g2, from, to);

    const double n1 = norm(g1), n2 = norm(g2);
    if (n1 == 0 || n2 == 0) return endRejected(0, from, to);  // every S is exactly 0

    // Estimates of S over from..last, by one FFT when that is cheaper than the
    // sums lag by lag.
    size_t m = 1;
    int log2m = 0;
    while (m < std::max(g1.size(), g2.size()) + count + static_cast<size_t>(from)) {
        m <<= 1;
        ++log2m;
    }
    std::vector<double> estimate;
    const bool byFft = 8 * m * static_cast<size_t>(log2m) < count * n;
    if (byFft) {
        const std::vector<double> all = correlationByFft(g1, g2, static_cast<size_t>(last) + 1, m);
        estimate.assign(all.begin() + from, all.end());
    } else {
        estimate.resize(count);
        for (size_t k = 0; k < count; ++k) estimate[k] = correlationEstimate(g1, g2, from + k);
    }

    // |estimate - exact sum| <= delta for every lag: the FFT error (within
    // 13 log2(m) units of rounding of |g1| |g2|), the error of the double sums
    // and that of the exact sum itself (each within n units of |g1| |g2|, by
    // Cauchy-Schwarz), with a wide margin.
    const double unit = std::ldexp(1.0, -53);
    const double delta =
        2.0 * (64.0 * (byFft ? log2m : 0) + 4.0 * static_cast<double>(n) + 16.0) * unit * n1 * n2;
    const double top = *std::max_element(estimate.begin(), estimate.end());
    if (top + delta <= 0) return endRejected(0, from, to);  // no S can be positive

    // Only a lag whose estimate is within 2 delta of the top can hold the
    // largest exact S.
    std::vector<int32_t> candidates;
    for (size_t k = 0; k < count; ++k) {
        if (estimate[k] >= top - 2.0 * delta) candidates.push_back(from + static_cast<int32_t>(k));
    }
    if (candidates.size() > 64) return correlationPeakLagDirect(g1, g2, from, to);
    return endRejected(bestPositiveLag(g1, g2, candidates), from, to);
}

void upsampleLinear(const std::vector<float>& in, int32_t w, int32_t f, float tcamp, std::vector<float>& out) {
    const float tcampUp = tcamp / static_cast<float>(f);
    const size_t size = w >= 0 && f >= 1 ? static_cast<size_t>(w) * static_cast<size_t>(f) + 1 : 0;
    out.assign(size, 0.0f);
    for (int32_t k = 0; k < w; ++k) {
        const size_t j = static_cast<size_t>(k) * static_cast<size_t>(f);
        out[j] = in[static_cast<size_t>(k)];
        const float slope = (in[static_cast<size_t>(k) + 1] - in[static_cast<size_t>(k)]) / tcamp;
        for (int32_t m = 1; m < f; ++m) out[j + static_cast<size_t>(m)] = slope * tcampUp + out[j + static_cast<size_t>(m) - 1];
    }
}

int32_t correlationPeakLagUpsampled(const std::vector<float>& x, const std::vector<float>& y, int32_t f,
                                    const std::vector<float>& up1, const std::vector<float>& up2, int32_t from,
                                    int32_t to) {
    const int64_t w = static_cast<int64_t>(std::min(x.size(), y.size())) - 1;
    const auto M = static_cast<int64_t>(up2.size());
    // Only channels up-sampled from these windowed channels by this factor.
    if (f < 1 || w < 1 || static_cast<int64_t>(up1.size()) != w * f + 1 || M != w * f + 1)
        return correlationPeakLag(up1, up2, from, to);
    const int32_t last = static_cast<int32_t>(std::min<int64_t>(to, M - 1));
    if (last < from) return endRejected(0, from, to);

    // The weights of the exact interpolation: point m of a sample is
    // a(m) x(k) + b(m) x(k + 1).
    std::vector<double> a(static_cast<size_t>(f)), b(static_cast<size_t>(f));
    for (int32_t m = 0; m < f; ++m) {
        b[static_cast<size_t>(m)] = static_cast<double>(m) / f;
        a[static_cast<size_t>(m)] = 1 - b[static_cast<size_t>(m)];
    }
    // How far each channel as computed lies from the exact interpolation.
    struct Deviation {
        double l1 = 0, maxIdeal = 0, maxDev = 0, devL1 = 0;
    };
    const auto deviation = [&](const std::vector<float>& v, const std::vector<float>& up) {
        Deviation d;
        for (int64_t k = 0; k < w; ++k) {
            const double x0 = v[static_cast<size_t>(k)], x1 = v[static_cast<size_t>(k) + 1];
            const float* u = up.data() + k * f;
            for (int32_t m = 0; m < f; ++m) {
                const double ideal = a[static_cast<size_t>(m)] * x0 + b[static_cast<size_t>(m)] * x1;
                const double dev = std::fabs(static_cast<double>(u[m]) - ideal);
                d.l1 += std::fabs(ideal);
                d.maxIdeal = std::max(d.maxIdeal, std::fabs(ideal));
                d.maxDev = std::max(d.maxDev, dev);
                d.devL1 += dev;
            }
        }
        // The last point of both is 0.
        d.maxDev = std::max(d.maxDev, std::fabs(static_cast<double>(up.back())));
        d.devL1 += std::fabs(static_cast<double>(up.back()));
        return d;
    };
    const Deviation d1 = deviation(x, up1), d2 = deviation(y, up2);

    // r(d) = sum of x(i) y(i + d) over 0 <= i, i + d <= w, for the original
    // lags the up-sampled lags from..last draw on.
    const int64_t dLo = from / f - 1, dHi = last / f + 2;
    const std::vector<float> xs(x.begin(), x.begin() + w + 1), ys(y.begin(), y.begin() + w + 1);
    const size_t n = static_cast<size_t>(w + 1);
    std::vector<double> r(static_cast<size_t>(dHi - dLo + 1), 0.0);
    const auto at = [&](int64_t d) -> double& { return r[static_cast<size_t>(d - dLo)]; };
    const int64_t firstPositive = std::max<int64_t>(0, dLo), lastPositive = std::min<int64_t>(dHi, w);
    int log2m = 0;
    size_t m = 1;
    while (m < n + static_cast<size_t>(std::max<int64_t>(lastPositive, 0)) + 1) {
        m <<= 1;
        ++log2m;
    }
    const bool byFft = lastPositive >= firstPositive &&
                       8 * m * static_cast<size_t>(log2m) < static_cast<size_t>(lastPositive - firstPositive + 1) * n;
    if (byFft) {
        const std::vector<double> all = correlationByFft(xs, ys, static_cast<size_t>(lastPositive) + 1, m);
        for (int64_t d = firstPositive; d <= lastPositive; ++d) at(d) = all[static_cast<size_t>(d)];
    }
    for (int64_t d = std::max(dLo, -w); d <= std::min(dHi, w); ++d) {
        if (byFft && d >= firstPositive) continue;
        at(d) = d >= 0 ? correlationEstimate(xs, ys, static_cast<size_t>(d))
                       : correlationEstimate(ys, xs, static_cast<size_t>(-d));
    }
    // G(d, lo, hi): the sum of x(i) y(i + d) over lo <= i <= hi, r(d) less the
    // terms of its range outside lo..hi (at most one at each end here).
    const auto G = [&](int64_t d, int64_t lo, int64_t hi) {
        if (d < -w || d > w) return 0.0;
        const int64_t fullLo = std::max<int64_t>(0, -d), fullHi = std::min<int64_t>(w, w - d);
        lo = std::max(lo, fullLo);
        hi = std::min(hi, fullHi);
        if (hi < lo) return 0.0;
        double s = at(d);
        for (int64_t i = fullLo; i < lo; ++i)
            s -= static_cast<double>(xs[static_cast<size_t>(i)]) * ys[static_cast<size_t>(i + d)];
        for (int64_t i = hi + 1; i <= fullHi; ++i)
            s -= static_cast<double>(xs[static_cast<size_t>(i)]) * ys[static_cast<size_t>(i + d)];
        return s;
    };
    // The up-sampled point k f + m meets the point (k + D) f + m' of the other
    // channel, D = q or q + 1: the four products of their samples summed over k
    // (k + D below w, where the other channel is not yet past its last point)
    // depend on D alone.
    const int64_t qLo = from / f, qHi = last / f + 1;
    std::vector<std::array<double, 4>> part(static_cast<size_t>(qHi - qLo + 1));
    for (int64_t D = qLo; D <= qHi; ++D) {
        const int64_t K = w - 1 - D;
        part[static_cast<size_t>(D - qLo)] =
            K < 0 ? std::array<double, 4>{0, 0, 0, 0}
                  : std::array<double, 4>{G(D, 0, K), G(D + 1, 0, K), G(D - 1, 1, K + 1), G(D, 1, K + 1)};
    }
    // Their weights for each phase p of the lag: e = 0 for the points that
    // stay within the sample, 1 for those that pass into the next.
    std::vector<std::array<double, 8>> weight(static_cast<size_t>(f), std::array<double, 8>{});
    for (int32_t p = 0; p < f; ++p) {
        for (int32_t mm = 0; mm < f; ++mm) {
            const int32_t e = mm + p >= f ? 1 : 0, m2 = mm + p - e * f;
            double* W = weight[static_cast<size_t>(p)].data() + 4 * e;
            const double am = a[static_cast<size_t>(mm)], bm = b[static_cast<size_t>(mm)];
            const double c = a[static_cast<size_t>(m2)], dd = b[static_cast<size_t>(m2)];
            W[0] += am * c;
            W[1] += am * dd;
            W[2] += bm * c;
            W[3] += bm * dd;
        }
    }
    std::vector<double> estimate(static_cast<size_t>(last - from + 1));
    for (int32_t L = from; L <= last; ++L) {
        const int64_t q = L / f;
        const std::array<double, 8>& W = weight[static_cast<size_t>(L % f)];
        const std::array<double, 4>& P0 = part[static_cast<size_t>(q - qLo)];
        const std::array<double, 4>& P1 = part[static_cast<size_t>(q + 1 - qLo)];
        estimate[static_cast<size_t>(L - from)] = (W[0] * P0[0] + W[1] * P0[1] + W[2] * P0[2] + W[3] * P0[3]) +
                                                  (W[4] * P1[0] + W[5] * P1[1] + W[6] * P1[2] + W[7] * P1[3]);
    }

    // |estimate - the direct sum| <= delta at every lag: the rounding of the
    // up-sampled channels (taken whole), the error of r (as in
    // correlationPeakLag) carried through weights that add up to at most 4 f,
    // the rounding of the weights and of their combination, and the error of
    // the direct sum itself; with a wide margin.
    const double unit = std::ldexp(1.0, -53);
    const double nx = norm(xs), ny = norm(ys), n1 = norm(up1), n2 = norm(up2);
    const double deltaR = 2.0 * (64.0 * log2m + 4.0 * static_cast<double>(n) + 16.0) * unit * nx * ny;
    const double deltaInterp = d1.l1 * d2.maxDev + d1.maxDev * d2.l1 + d1.devL1 * d2.maxDev;
    const double delta = 1.01 * deltaInterp + 8.0 * f * deltaR +
                         64.0 * f * f * unit * (nx * ny + 4 * d1.maxIdeal * d2.maxIdeal) +
                         2.0 * (4.0 * static_cast<double>(M) + 16.0) * unit * n1 * n2;
    const double top = *std::max_element(estimate.begin(), estimate.end());
    if (top + delta <= 0) return endRejected(0, from, to);
    std::vector<int32_t> candidates;
    for (int32_t L = from; L <= last; ++L)
        if (estimate[static_cast<size_t>(L - from)] >= top - 2.0 * delta) candidates.push_back(L);
    // Many lags within the bound (a factor so high that the rounding of the
    // up-sampling outweighs the differences between neighbouring lags): the
    // estimates of the up-sampled channels themselves are closer.
    if (candidates.size() > 8) return correlationPeakLag(up1, up2, from, to);
    return endRejected(bestPositiveLag(up1, up2, candidates), from, to);
}

}  // namespace Seismic
