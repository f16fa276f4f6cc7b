#include "seismic/Correlation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Seismic {
namespace {
struct Complex {
    double re = 0, im = 0;
};

// exp(-2 pi i k / m) for k < m / 2, each computed on its own (no recurrence),
// so that each is within an ulp of its value: the error bound below relies on
// that.
std::vector<Complex> twiddles(size_t m) {
    std::vector<Complex> w(m / 2);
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
    const std::vector<Complex> twiddle = twiddles(m);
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

double norm(const std::vector<float>& v) {
    double s = 0;
    for (float x : v) s += static_cast<double>(x) * x;
    return std::sqrt(s);
}

// Strict "greater than" over the lags in ascending order: the earliest of equal
// maxima wins, and nothing below or at 0 is ever taken.
template <class Lags>
int32_t bestPositiveLag(const std::vector<float>& g1, const std::vector<float>& g2, const Lags& lags) {
    double best = 0;
    int32_t bestLag = 0;
    for (int32_t lag : lags) {
        const double s = crossCorrelationAtLag(g1, g2, lag);
        if (s > best) {
            best = s;
            bestLag = lag;
        }
    }
    return bestLag;
}

struct LagRange {
    int32_t from, to;
    struct Iterator {
        int32_t v;
        int32_t operator*() const { return v; }
        Iterator& operator++() {
            ++v;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return v != o.v; }
    };
    Iterator begin() const { return {from}; }
    Iterator end() const { return {std::max(from, to + 1)}; }
};

int32_t endRejected(int32_t bestLag, int32_t from, int32_t to) {
    return bestLag == from || bestLag == to ? -1 : bestLag;
}
}  // namespace

double crossCorrelationAtLag(const std::vector<float>& g1, const std::vector<float>& g2, int32_t lag) {
    if (lag < 0) return 0;
    const size_t l = static_cast<size_t>(lag);
    const size_t n = std::min(g1.size() + l, g2.size());
    double sum = 0;
    for (size_t i = l; i < n; ++i) {
        sum = static_cast<double>(static_cast<long double>(sum) +
                                  static_cast<long double>(g1[i - l]) * static_cast<long double>(g2[i]));
    }
    return sum;
}

int32_t correlationPeakLagDirect(const std::vector<float>& g1, const std::vector<float>& g2, int32_t from,
                                 int32_t to) {
    // Lags past the end of channel 2 sum nothing: 0 never beats the best.
    const int32_t last = std::min<int64_t>(to, static_cast<int64_t>(g2.size()) - 1);
    return endRejected(bestPositiveLag(g1, g2, LagRange{from, last}), from, to);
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
}  // namespace Seismic
