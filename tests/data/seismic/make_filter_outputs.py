#!/usr/bin/python3
"""Filtered samples of a short test trace, for the bit-exact filter tests.

An independent implementation of the seismogram low-pass recursions in plain
Python, whose floats are the double precision every filter computes in: the
coefficients and the earlier outputs the recursion reads stay in double, and
each output is stored as a float32. The trace is the integer pattern of
raw_sample(); for each case the script writes one line: filter code, cut-off
(Hz), sampling interval (us), trigger type, then the filtered mean and every
filtered sample as the hexadecimal bits of a float32.

    /usr/bin/python3 make_filter_outputs.py > filter_outputs.txt
"""
import math
import struct

TWO_PI = 6.28318530717958
N = 96
CASES = [(1, 180, 100, 0), (2, 250, 100, 0), (3, 180, 100, 0), (4, 180, 100, 0), (5, 180, 100, 0),
         (5, 500, 20, 0), (4, 120, 250, 1), (3, 300, 1000, 1), (5, 180, 25, 0), (4, 180, 50, 0)]
SECTIONS = {5: [(3.6956, 4.0, 8.0), (1.5308, 4.0, 8.0)], 4: [(2.6794, 1.9556, 3.9112), (1.5486, 1.556, 3.112)]}
ORDER = {1: 1, 2: 1, 3: 2, 4: 4, 5: 4}


def f32(value):
    """The float32 nearest the value, as a Python float."""
    return struct.unpack(">f", struct.pack(">f", value))[0]


def raw_sample(i):
    return float(int(128 + 60 * math.sin(i * 0.37) + 20 * math.cos(i * 1.3)))


def warm_up(code, tcamp, trigger):
    if trigger == 1:
        return int(round(2500 / tcamp))  # Python rounds halves to even
    return 1 if code <= 2 else 2 if code == 3 else 4


def angular_step(fc, tcamp):
    return TWO_PI * fc * tcamp * 1e-6


def first_order(fc, tcamp):
    x = angular_step(fc, tcamp)
    a, b = (2 - x) / (x + 2), x / (x + 2)
    return lambda u, y, i: a * y[i - 1] + b * (u[i - 1] + u[i])


def second_order(fc, tcamp):
    x = angular_step(fc, tcamp)
    x2 = x * x
    A, B, C = x2 + 4 * x + 4, 2 * x2 - 8, x2 - 4 * x + 4
    return lambda u, y, i: (x2 * (u[i] + 2.0 * u[i - 1] + u[i - 2]) - B * y[i - 1] - C * y[i - 2]) / A


def fourth_order(code, fc, tcamp):
    x = angular_step(fc, tcamp)
    x2 = x * x
    x4 = x2 * x2
    (pA, pB, pC), (qA, qB, qC) = ((x2 + k * x + c, 2 * x2 - b, x2 - k * x + c) for k, c, b in SECTIONS[code])
    den = [qA * pA, qA * pB + qB * pA, qB * pB + qC * pA + qA * pC, qB * pC + qC * pB, qC * pC]
    num = [x4, 4 * x4, 6 * x4, 4 * x4, x4]

    def step(u, y, i):
        forward = num[0] * u[i] + num[1] * u[i - 1] + num[2] * u[i - 2] + num[3] * u[i - 3] + num[4] * u[i - 4]
        feedback = den[1] * y[i - 1] + den[2] * y[i - 2] + den[3] * y[i - 3] + den[4] * y[i - 4]
        return (forward - feedback) / den[0]
    return step


def bits(value):
    return struct.pack(">f", value).hex()


for code, fc, tcamp, trigger in CASES:
    u = [raw_sample(i) for i in range(N)]
    mean = f32(sum(u) / N)
    step = first_order(fc, tcamp) if code <= 2 else second_order(fc, tcamp) if code == 3 \
        else fourth_order(code, fc, tcamp)
    start = min(N, max(warm_up(code, tcamp, trigger), ORDER[code]))
    past = [mean] * start + [0.0] * (N - start)
    total = start * mean
    for i in range(start, N):
        past[i] = step(u, past, i)
        total += f32(past[i])
    print(code, fc, tcamp, trigger, bits(total / N), " ".join(bits(v) for v in past))
