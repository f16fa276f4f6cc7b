#!/usr/bin/python3
"""Reference low-pass filters for the seismogram filter tests.

Designs each analogue prototype with SciPy (Butterworth, Bessel normalised to
-3 dB at the cut-off, first order, two equal real poles) at w = 2 pi fc,
maps it to digital form with the bilinear transform without prewarping, and
writes one line per case: name, fc (Hz), sampling interval (us), the numerator
b0..b4 and denominator a0..a4 normalised to a0 = 1 (zeros beyond the order),
then the gain |H| at fc and at the frequency onto which the bilinear transform
maps the analogue cut-off (2/dt atan(w dt/2)).

    /usr/bin/python3 make_filter_reference.py > filter_reference.txt
"""
import numpy as np
from scipy import signal

CASES = [(180.0, 100.0), (500.0, 20.0), (120.0, 250.0)]


def prototypes(w):
    yield "first", [w], [1.0, w]
    yield "second", [w * w], [1.0, 2 * w, w * w]
    yield "bessel", *signal.bessel(4, w, analog=True, norm="mag")
    yield "butterworth", *signal.butter(4, w, analog=True)


for fc, tcamp in CASES:
    dt = tcamp * 1e-6
    fs = 1.0 / dt
    w = 2 * np.pi * fc
    for name, b_analog, a_analog in prototypes(w):
        b, a = signal.bilinear(b_analog, a_analog, fs=fs)
        b = np.concatenate([b / a[0], np.zeros(5 - len(b))])
        a = np.concatenate([a / a[0], np.zeros(5 - len(a))])
        warped = 2 / dt * np.arctan(w * dt / 2) / (2 * np.pi)
        _, h = signal.freqz(b, a, worN=[fc, warped], fs=fs)
        values = [name, f"{fc:g}", f"{tcamp:g}"] + [f"{v:.17g}" for v in (*b, *a, *np.abs(h))]
        print(" ".join(values))
