#!/usr/bin/env python3
"""Writes the sample site SITES/SITE_1 used by the site tests and by later
tests of graphs, tables and reports. Every file is Windows-1252 with CR LF, as
the store writes it. The DMT, dissipation and inclination files are taken from
the fixtures of their own records and given the vertical's names; the shear-wave blows of the true-interval test and the
compression-wave blows of the pseudo-interval test are made here, with the
velocities and arrivals their files hold.

    tests/data/site/make_site.py     (run from anywhere; rewrites SITES/)
"""
import math
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from store_files import SiteWriter  # noqa: E402

here = os.path.dirname(os.path.abspath(__file__))
site = os.path.join(here, "SITES", "SITE_1")
writer = SiteWriter(site)
write = writer.write
copy = writer.copy


def vertical(folder, name, switches):
    write(os.path.join(folder, folder + ".dat"),
          [name, "Geo Lab", "City works", "J-12", "North quay", "", "5 MAR 2024", "45.4371 N 12.3326 E",
           "2.5", "3"] + switches)


def at_depth(z):
    return lambda c: re.sub(rb"Z \[m\] = [0-9.]+", b"Z [m] = %.2f" % z, c)


shutil.rmtree(os.path.join(here, "SITES"), ignore_errors=True)
write("SITE_1.dat", ["Riverside quay", "VERT_2", "VERT_1", "VERT_3"])

# VERT_1: every kind of test.
vertical("VERT_1", "SDMT 1", ["1", "1", "1", "1"])
copy("dmt/layout_ABC.dat", "VERT_1/DMT_1.dat")
write("VERT_1/GAMMA_1.dat", ["0"])
write("VERT_1/U_1.dat", ["0"])
write("VERT_1/Calibration_1.dat", ["DeltaA = 15, DeltaB = 40, Date = 5 MAR 2024, Time = 9:02:11",
                                   "DeltaA = 16, DeltaB = 42, Date = 5 MAR 2024, Time = 11:40:05"])
copy("acquisition/inclination_log.dat", "VERT_1/Inclination_1.dat")
write("VERT_1/Notes_1.dat", ["Blade pushed from the quay level.", "Water met at 3 m."])
copy("dissipation/0750.dis", "VERT_1/DISSIP_1/0750.dis")


def settling(c):
    """The 12 m test: eleven readings over two hours along an S-curve from 560
    to 280 kPa whose middle lies at 8 min, so that its fit has a good flex
    point (near 9 min) to draw and interpret."""
    c = c.replace(b"ZD = 7.5", b"ZD = 12")
    head = c[:c.index(b"T =")]
    times = (0.17, 0.33, 0.5, 1, 2, 4, 8, 15, 30, 60, 120)
    rows = [b"T =%7.2f, A =%5d\r\n" % (t, round(280 + 280 / (1 + (t / 8) ** 1.5))) for t in times]
    return head + b"".join(rows)


copy("dissipation/0750.dis", "VERT_1/DISSIP_1/1200.dis", settling)


def s_wave_blow(z, velocity, hour, noise_step):
    """A shear-wave blow recorded at probe depth z, hammer 1.4 m from the hole:
    1000 samples every 100 us, a Ricker pulse of 100 Hz at the upper receiver
    and a weaker one of 95 Hz at the lower receiver (the ground takes the high
    frequencies first), each centred 20 ms after the trigger plus its travel
    time at `velocity` m/s, and some steady noise."""
    spacing, hammer, step, count = 0.5, 1.4, 100, 1000
    seed = [int(z * 1000) + noise_step]

    def noise():
        seed[0] = (seed[0] * 1103515245 + 12345) % 2147483648
        return (seed[0] % (2 * noise_step + 1)) - noise_step

    def ricker(t, centre, f, amplitude):
        x = math.pi * f * (t - centre) * 1e-6
        return amplitude * (1 - 2 * x * x) * math.exp(-x * x)

    centres = [20000 + 1e6 * math.hypot(z + d, hammer) / velocity for d in (-spacing / 2, spacing / 2)]
    header = ["Z [m] = %.2f" % z, "Wave Type = Vs", "DistG1G2 [m] = 0.50", "DistHammer [m] = 1.40",
              "Sample Time [us] = %d " % step, "NSamples = %d" % count, "Gain = 80",
              "Trigger Type = External", "Trigger Delay = 1",
              "Date = 5 MAR 2024", "Hour = %s" % hour,
              "Firmware = 31 - 12", "Hardware = 10 - 11", ""]
    rows = []
    for i in range(count):
        a = 128 + ricker(i * step, centres[0], 100, 60)
        b = 128 + ricker(i * step, centres[1], 95, 45)
        a, b = (max(0, min(255, round(v) + noise())) for v in (a, b))
        rows.append("%-5d   %-5d" % (a, b))
    return header + rows


# The shear-wave blows: a good one at 1.0 m and one at 1.5 m, and a noisy one
# at 1.5 m filed bad. The test file holds the 180 and 205 m/s an earlier
# automatic window, which took a little off the delay, gave for their ground
# velocities; evaluated again they give those velocities.
for number, z, velocity, hour, noise_step in ((1, 1.0, 170.5, "9:40:02", 1), (2, 1.5, 194, "9:44:31", 1),
                                              (3, 1.5, 194, "9:45:10", 20)):
    write("VERT_1/VS_1/%d.zlk" % number, s_wave_blow(z, velocity, hour, noise_step))
write("VERT_1/VS_1.dat", ["1.00:180:180:0.00:1:1:5,180;4;0,0::::",
                          "1.50:205:205:0.00:2:2:5,180;4;0,0:3:5,180;4;0,0::"])
write("VERT_1/VP_1.dat", ["2.00:1450:0:0.00:1:1:5,180;4;0,0::::"])


def p_wave_blow(z):
    """A compression-wave blow recorded at probe depth z: 440 samples every
    25 us from 1 ms before the trigger, a Ricker pulse of 150 Hz whose onset at
    each receiver comes 1200 us + 700 us/m below 1.25 m, and a little steady
    noise."""
    spacing, step, count = 0.5, 25, 440
    seed = [int(z * 1000)]

    def noise():
        seed[0] = (seed[0] * 1103515245 + 12345) % 2147483648
        return (seed[0] % 3) - 1

    def sample(t, onset):
        x = math.pi * 150 * (t - 1000 - onset - 2200) * 1e-6
        return 128 + 70 * (1 - 2 * x * x) * math.exp(-x * x)

    onsets = [1200 + 700 * (z + d - 1.25) for d in (-spacing / 2, spacing / 2)]
    header = ["Z [m] = %.2f" % z, "Wave Type = Vp", "DistG1G2 [m] = 0.50", "DistHammer [m] = 1.60",
              "Sample Time [us] = %d " % step, "NSamples = %d" % count, "Gain = 80",
              "Trigger Type = Autotrigger", "Loop Samples = 50", "Trigger Sensibility = 3",
              "Date = 5 MAR 2024", "Hour = 10:12:40",
              "Firmware = 31 - 12", "Hardware = 10 - 11", ""]
    rows = []
    for i in range(count):
        a, b = (max(0, min(255, round(sample(i * step, o)) + noise())) for o in onsets)
        rows.append("%-5d   %-5d" % (a, b))
    return header + rows


for number, z in ((1, 2.0), (2, 1.5), (3, 2.5)):
    write("VERT_1/VP_1/%d.zlk" % number, p_wave_blow(z))
settings = ["Tmin = -1000", "Tmax = 9000", "Scale Sensor = 1", "Filter Code = 5", "Cut Frequency = 180"]
write("VERT_1/VP_PISISM_1.dat",
      ["SENSOR 1"] + settings + ["1.2500:1200.00:1.60:2::", "2.2500:1900.00:1.60:3::", ""] +
      ["SENSOR 2"] + settings + ["1.7500:1550.00:1.60:2::", "2.7500:2250.00:1.60:3::", ""])

# VERT_2: a DMT test with the user's unit weight and pore pressure tables.
vertical("VERT_2", "DMT 2", ["1", "0", "0", "0"])
copy("dmt/layout_AB.dat", "VERT_2/DMT_2.dat")
write("VERT_2/GAMMA_2.dat", ["2", "0.0:17.0", "1.5:18.5", "5.0:19.5"])
write("VERT_2/U_2.dat", ["1", "0.0:0.0", "2.0:0.0", "5.0:29.43"])

# VERT_3: notes alone.
vertical("VERT_3", "Survey point", ["0", "0", "0", "0"])
write("VERT_3/GAMMA_3.dat", ["2"])
write("VERT_3/U_3.dat", ["0"])
write("VERT_3/Notes_3.dat", ["Reserved for a second sounding."])
