#!/usr/bin/env python3
"""Reference rows of the exchange file in DmtFile_test.cpp, worked out by hand
from the readings: A 300 and B 550 kPa at 5.0 m, Delta A 15, Delta B 40, water
table 3.0 m, unit weight above the first reading 17.0 kN/m3, then a row without
readings at 5.2 m. Rounded as the exchange file rounds (2, 0, 0, 1, 0, 0, 2, 2,
1, 2, 2, 1, 0, 0 decimals)."""
import math

g = 9.81
A, B, z, zw = 300, 550, 5.0, 3.0
Ap, Bp = A + 15, B - 40
p0 = max(1.05 * Ap - 0.05 * Bp, 0.6 * Ap)
p1 = Bp
u0 = (z - zw) * g
sv = z * 17.0 - u0
Id = (p1 - p0) / (p0 - u0)
Kd = (p0 - u0) / sv
Ed = 34.7 * (p1 - p0) / 1000
Ko = 0.826 * Kd ** 0.47 - 0.6
OCR = 0.34 * Kd ** 1.56
Cu = 0.0925 * sv * Kd ** 1.25
rm0 = 0.14 + 0.15 * (Id - 0.6)
M = (rm0 + (2.5 - rm0) * 0.4343 * math.log(Kd)) * Ed
gamma = 1.7 * g  # class 12: Id band 3 (0.6 to 0.8), Ed band 2
print(f"{z:g},{p0:.0f},{p1:.0f},{gamma:.1f},{sv:.0f},{u0:.0f},{Id:.2f},{Kd:.2f},{Ed:.1f},{Ko:.2f},{OCR:.2f},{M:.1f},{Cu:.0f},12")
# The row without readings carries the unit weight; its stress grows by one step.
z2 = 5.2
u2 = (z2 - zw) * g
sv2 = z * 17.0 + gamma * 0.2 - u2
print(f"{z2:g},0,0,{gamma:.1f},{sv2:.0f},{u2:.0f},0,0,0,0,0,0,0,0")
