#!/usr/bin/env python3
"""Writes the sample site SITES/SITE_1 of the report tests. Every file is
Windows-1252 with CR LF, as the store writes it.

    VERT_1  "SDMT 1"  DMT with C readings at 0.80-1.60 m (a reading with A but
                      no B, one with C but neither A nor B); Vs with a depth
                      whose strikes are all bad between good ones; a
                      pseudo-interval Vp test whose receiver 1 has two
                      intervals with V = 0 and whose receiver 2 has no item;
                      one dissipation test at 7.5 m
    VERT_2  "DMT 2"   DMT without C readings whose first reading gives a
                      negative Ed
    VERT_3  "Broken"  a DMT file that cannot be read
    VERT_4  "Survey point"  no test at all

    tests/data/report/make_site.py     (run from anywhere; rewrites SITES/)
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from store_files import SiteWriter  # noqa: E402

here = os.path.dirname(os.path.abspath(__file__))
site = os.path.join(here, "SITES", "SITE_1")
writer = SiteWriter(site)
write = writer.write
copy = writer.copy


def vertical(folder, name, switches, zabs="2.5", zw="3"):
    write(os.path.join(folder, folder + ".dat"),
          [name, "Geo Lab & Sons", "City <Council>", "J-12", "North quay", "", "5 MAR 2024",
           "45.4371 N 12.3326 E", zabs, zw] + switches)
    n = folder.split("_")[1]
    write(os.path.join(folder, "GAMMA_%s.dat" % n), ["0"])
    write(os.path.join(folder, "U_%s.dat" % n), ["0"])


def dmt(rel, name, rows, with_c):
    """A DMT file of readings at the depths given (cm), not evenly stepped."""
    flag = "-2" if with_c else "2"
    lines = ["%s,1.4,%s,0.15,0.4,34.7,0.03,3,2.5,1.83486,0" % (rows[0][0] / 100, flag)]
    if with_c:
        lines.append("0.02,0.05,0.03")
    lines += ['"Geo Lab & Sons","City <Council>"', '"J-12","North quay",""', '"5 MAR 2024","%s"' % name]
    for row in rows:
        z, readings = row[0], row[1:]
        lines.append(",".join(str(v) for v in readings + (z,)))
    write(rel, lines)


shutil.rmtree(os.path.join(here, "SITES"), ignore_errors=True)
write("SITE_1.dat", ["Quay <North> & Sons", "VERT_1", "VERT_2", "VERT_3", "VERT_4"])

vertical("VERT_1", "SDMT 1", ["1", "1", "1", "1"])
dmt("VERT_1/DMT_1.dat", "SDMT 1",
    [(80, 150, 300, 120), (100, 160, 320, 0), (120, 170, 0, 0), (140, 0, 0, 130), (160, 190, 380, 150)], True)
strike = "5,180;4;0,0"
write("VERT_1/VS_1.dat", [":".join(f) for f in (
    ("1.00", "180", "180", "-1", "1", "1", strike, "", "", "", ""),
    ("1.50", "0", "", "0", "", "", "", "2", strike, "", ""),
    ("2.00", "205", "200,210", "3.45", "3", "3,4", strike + "#" + strike, "", "", "", ""),
    ("3.00", "240", "240", "-1", "5", "5", strike, "", "", "", ""))])
for number in range(1, 6):
    copy("seismic/example.zlk", "VERT_1/VS_1/%d.zlk" % number)
copy("seismic/example.zlk", "VERT_1/VP_1/1.zlk")
settings = ["Tmin = -1000", "Tmax = 49000", "Scale Sensor = 1", "Filter Code = 5", "Cut Frequency = 180"]
write("VERT_1/VP_PISISM_1.dat",
      ["SENSOR 1"] + settings + ["1.2500:1200.00:1.60:1::", "2.4375:1200.00:1.60:1::",
                                 "3.2500:1800.00:1.60:1::", "4.2500:1800.00:1.60:1::", ""] +
      ["SENSOR 2"] + settings + [""])
copy("dissipation/0750.dis", "VERT_1/DISSIP_1/0750.dis")

vertical("VERT_2", "DMT 2", ["1", "0", "0", "0"], zabs="4")
dmt("VERT_2/DMT_2.dat", "DMT 2", [(60, 200, 240), (80, 210, 400), (100, 220, 420), (120, 230, 440)], False)

vertical("VERT_3", "Broken", ["1", "0", "0", "0"])
write("VERT_3/DMT_3.dat", ["this is not a DMT file"])

vertical("VERT_4", "Survey point", ["0", "0", "0", "0"])
