#pragma once
// Cross-correlation of the two up-sampled windowed channels and the search of
// its largest positive value, from which the delay between the receivers
// follows. The delay decides every velocity of a test, so the result must be
// the one of the plain sum S(lag) below, evaluated term by term in extended
// precision; the fast search only narrows down which lags need that exact sum.
#include <cstdint>
#include <vector>

namespace Seismic {
// How the peak lag is searched: both give the same lag; Direct evaluates every
// lag by the exact sum and serves to verify and measure the fast search.
enum class PeakSearch { Fast, Direct };

// S(lag) = sum over i = 0 .. U - lag of g1(i) x g2(i + lag), U the last index of
// g2: products and sum in extended precision, the running sum held as a
// double. A lag beyond U gives the empty sum 0.
double crossCorrelationAtLag(const std::vector<float>& g1, const std::vector<float>& g2, int32_t lag);

// S of each lag, each bit for bit as crossCorrelationAtLag gives it (0 for a
// negative lag); several lags are summed side by side in one pass.
std::vector<double> crossCorrelationAtLags(const std::vector<float>& g1, const std::vector<float>& g2,
                                           const std::vector<int32_t>& lags);

// The lag of the largest positive S over from..to (from >= 0), the earliest of
// equal maxima; 0 when none is positive. -1 when that lag is `from` or `to`: a
// maximum at an end of the range is no peak.
int32_t correlationPeakLagDirect(const std::vector<float>& g1, const std::vector<float>& g2, int32_t from,
                                 int32_t to);

// The same result as correlationPeakLagDirect, faster: every lag is first
// estimated (by FFT for long ranges) with a proven error bound, and only the
// lags that could hold the maximum are evaluated by the exact sum.
int32_t correlationPeakLag(const std::vector<float>& g1, const std::vector<float>& g2, int32_t from,
                           int32_t to);

// The linear interpolation of in[0..w] with f points a sample: out[k f + m]
// = in[k] + m steps of slope x (tcamp / f), built up point by point in single
// precision, for k < w; out has w f + 1 points and the last one is 0.
void upsampleLinear(const std::vector<float>& in, int32_t w, int32_t f, float tcamp, std::vector<float>& out);

// The same result as correlationPeakLagDirect(up1, up2, from, to) for channels
// up1, up2 that upsampleLinear made from x and y with the factor f: the
// correlation of the up-sampled channels at every lag is estimated from that
// of x and y at the original rate, with a proven error bound that covers the
// rounding of the up-sampling, and only the lags that could hold the maximum
// are evaluated by the exact sum.
int32_t correlationPeakLagUpsampled(const std::vector<float>& x, const std::vector<float>& y, int32_t f,
                                    const std::vector<float>& up1, const std::vector<float>& up2, int32_t from,
                                    int32_t to);
}  // namespace Seismic
