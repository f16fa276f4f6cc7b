#!/usr/bin/env python3
"""Writes the sample site SITES/SITE_1 of the graph model tests. Every file is
Windows-1252 with CR LF, as the store writes it.

    VERT_1  "SDMT 1"   DMT with C readings 1.0-5.0 m, Vs at 1.0, 1.5, 3.0 and
                       6.0 m, pseudo-interval Vp at both receivers, one
                       dissipation test; ground elevation 2.5 m
    VERT_2  "DMT 2"    DMT without C readings 0.6-6.6 m, unit weight and pore
                       pressure tables, another firm; ground elevation 4 m
    VERT_3  "Survey point"  no test at all
    VERT_4  "Vs bad"   a Vs register whose only depth has no good strike

    tests/data/graph/make_site.py     (run from anywhere; rewrites SITES/)
"""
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


def vertical(folder, name, firm, zabs, switches):
    write(os.path.join(folder, folder + ".dat"),
          [name, firm, "City works", "J-12", "North quay", "", "5 MAR 2024", "45.4371 N 12.3326 E",
           zabs, "3"] + switches)


def dmt(rel, zi, rows, with_c):
    """A DMT file of evenly stepped readings (0.2 m) from zi down."""
    flag = "-2" if with_c else "2"
    lines = ["%s,1.4,%s,0.15,0.4,34.7,0.03,2.5,0,1.83486,0.2" % (zi, flag)]
    if with_c:
        lines.append("0.02,0.05,0.03")
    lines += ['"Geo Firm","City Council"', '"J-12","North Bank","clay site"', '"5 MAR 2024","DMT"']
    for k in range(rows):
        a = 150 + 20 * k
        b = 300 + 45 * k
        if with_c:
            c = a * 4 // 5 if k % 5 == 0 else 0
            lines.append("%d,%d,%d" % (a, b, c))
        else:
            lines.append("%d,%d" % (a, b))
    write(rel, lines)


def at_depth(z, wave="Vs"):
    return lambda c: re.sub(rb"Z \[m\] = [0-9.]+", b"Z [m] = %.2f" % z, c).replace(
        b"Wave Type = Vs", b"Wave Type = " + wave.encode())


shutil.rmtree(os.path.join(here, "SITES"), ignore_errors=True)
write("SITE_1.dat", ["Graph quay", "VERT_1", "VERT_2", "VERT_3", "VERT_4"])

# VERT_1: every kind of test.
vertical("VERT_1", "SDMT 1", "Geo Lab", "2.5", ["1", "1", "1", "1"])
dmt("VERT_1/DMT_1.dat", "1", 21, True)
write("VERT_1/GAMMA_1.dat", ["0"])
write("VERT_1/U_1.dat", ["0"])
for number, z in ((1, 1.0), (2, 1.5), (3, 3.0), (4, 6.0)):
    copy("seismic/example.zlk", "VERT_1/VS_1/%d.zlk" % number, at_depth(z))
write("VERT_1/VS_1.dat", ["1.00:180:0:0.00:1:1:5,180;4;0,0::::",
                          "1.50:205:0:3.45:2:2:5,180;4;0,0::::",
                          "3.00:240:0:1.20:3:3:5,180;4;0,0::::",
                          "6.00:300:0:0.00:4:4:5,180;4;0,0::::"])
for number, z in ((1, 1.5), (2, 2.5), (3, 3.5)):
    copy("seismic/example.zlk", "VERT_1/VP_1/%d.zlk" % number, at_depth(z, "Vp"))
settings = ["Tmin = -1000", "Tmax = 49000", "Scale Sensor = 1", "Filter Code = 5", "Cut Frequency = 180"]
write("VERT_1/VP_PISISM_1.dat",
      ["SENSOR 1"] + settings + ["1.2500:1200.00:1.60:1::", "2.2500:1900.00:1.60:2::",
                                 "3.2500:2500.00:1.60:3::", ""] +
      ["SENSOR 2"] + settings + ["1.7500:1550.00:1.60:1::", "2.7500:2250.00:1.60:2::",
                                 "3.7500:2800.00:1.60:3::", ""])
copy("dissipation/0750.dis", "VERT_1/DISSIP_1/0300.dis", lambda c: c.replace(b"ZD = 7.5", b"ZD = 3"))

# VERT_2: a DMT test with the user's unit weight and pore pressure tables.
vertical("VERT_2", "DMT 2", "Soil Lab", "4", ["1", "0", "0", "0"])
dmt("VERT_2/DMT_2.dat", "0.6", 31, False)
write("VERT_2/GAMMA_2.dat", ["2", "0.0:17.0", "1.5:18.5", "5.0:19.5"])
write("VERT_2/U_2.dat", ["1", "0.0:0.0", "2.0:0.0", "7.0:49.05"])

# VERT_3: no test.
vertical("VERT_3", "Survey point", "Geo Lab", "0", ["0", "0", "0", "0"])
write("VERT_3/GAMMA_3.dat", ["2"])
write("VERT_3/U_3.dat", ["0"])

# VERT_4: a Vs depth with a bad strike only.
vertical("VERT_4", "Vs bad", "Geo Lab", "0", ["0", "1", "0", "0"])
write("VERT_4/GAMMA_4.dat", ["2"])
write("VERT_4/U_4.dat", ["0"])
copy("seismic/example.zlk", "VERT_4/VS_4/1.zlk", at_depth(2.0))
write("VERT_4/VS_4.dat", ["2.00:0:0:0.00::::1:5,180;4;0,0::"])
