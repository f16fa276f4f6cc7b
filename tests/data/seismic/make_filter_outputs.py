#!/usr/bin/python3
"""Filtered samples of a short test trace, for the bit-exact filter tests.

An independent implementation of the seismogram low-pass recursions in NumPy,
with each step in the precision the filters use: single (float32), double
(float64) or extended (longdouble, the 80-bit format on x86-64). The trace is
the integer pattern of raw_sample(); for each case the script writes one line:
filter code, cut-off (Hz), sampling interval (us), trigger type, then the
filtered mean and every filtered sample as the hexadecimal bits of a float32.

    /usr/bin/python3 make_filter_outputs.py > filter_outputs.txt
"""
import math

import numpy as np

F, D, L = np.float32, np.float64, np.longdouble
TWO_PI = 6.28318530717958
N = 96
CASES = [(1, 180, 100, 0), (2, 250, 100, 0), (3, 180, 100, 0), (4, 180, 100, 0), (5, 180, 100, 0),
         (5, 500, 20, 0), (4, 120, 250, 1), (3, 300, 1000, 1)]
SECTIONS = {5: [(3.6956, 4, 8), (1.5308, 4, 8)], 4: [(2.6794, 1.9556, 3.9112), (1.5486, 1.556, 3.112)]}
ORDER = {1: 1, 2: 1, 3: 2, 4: 4, 5: 4}


def raw_sample(i):
    return float(int(128 + 60 * math.sin(i * 0.37) + 20 * math.cos(i * 1.3)))


def warm_up(code, tcamp, trigger):
    if trigger == 1:
        return int(round(2500 / tcamp))  # Python rounds halves to even
    return 1 if code <= 2 else 2 if code == 3 else 4


def first_order(fc, tcamp):
    x = L(F(tcamp)) * L(1e-6) * L(TWO_PI) * L(F(fc))
    a, b = D((2 - x) / (x + 2)), F(x / (x + 2))
    return lambda u, y, i: F(a * D(y[i - 1]) + D(F(b * F(u[i - 1] + u[i]))))


def second_order(fc, tcamp):
    w = F(TWO_PI * float(F(fc)))
    x = F(w * F(tcamp * 1e-6))
    x2 = F(x * x)
    A, B, C = F(F(x2 + F(4) * x) + F(4)), F(F(2) * x2 - F(8)), F(F(x2 - F(4) * x) + F(4))
    x2twice = F(2) * x2
    return lambda u, y, i: F(F(F(F(F(x2 * u[i]) + F(x2twice * u[i - 1])) + F(x2 * u[i - 2])) - F(B * y[i - 1])
                               - F(C * y[i - 2])) / A)


def fourth_order(code, fc, tcamp):
    w = F(TWO_PI * float(F(fc)))
    x = L(w) * L(F(tcamp * 1e-6))
    x2 = D(x * x)
    x4 = x2 * x2
    sections = []
    for k, c, b in SECTIONS[code]:
        k, c, b = F(k), F(c), F(b)
        sections.append((F(L(x2) + L(k) * x + L(c)), F(2 * x2 - D(b)), F(L(x2) - L(k) * x + L(c))))
    (A1, B1, C1), (A2, B2, C2) = sections
    den = [F(L(A2) * L(A1)), F(L(A2) * L(B1) + L(B2) * L(A1)), F(L(B2) * L(B1) + L(C2) * L(A1) + L(A2) * L(C1)),
           F(L(B2) * L(C1) + L(C2) * L(B1)), F(L(C2) * L(C1))]
    num = [F(x4), F(4 * x4), F(6 * x4), F(4 * x4), F(x4)]

    def step(u, y, i):
        forward = L(num[0]) * L(u[i])
        for j in range(1, 5):
            forward = forward + L(num[j]) * L(u[i - j])
        feedback = L(den[1]) * L(y[i - 1])
        for j in range(2, 5):
            feedback = feedback + L(den[j]) * L(y[i - j])
        return F((forward - feedback) / L(den[0]))
    return step


def bits(value):
    return F(value).view(np.uint32).item().to_bytes(4, "big").hex()


for code, fc, tcamp, trigger in CASES:
    u = [F(raw_sample(i)) for i in range(N)]
    mean = F(sum(D(v) for v in u) / N)
    step = first_order(fc, tcamp) if code <= 2 else second_order(fc, tcamp) if code == 3 \
        else fourth_order(code, fc, tcamp)
    start = min(N, max(warm_up(code, tcamp, trigger), ORDER[code]))
    y = [mean] * start + [F(0)] * (N - start)
    total = D(start) * D(mean)
    for i in range(start, N):
        y[i] = step(u, y, i)
        total += D(y[i])
    print(code, fc, tcamp, trigger, bits(F(total / N)), " ".join(bits(v) for v in y))
