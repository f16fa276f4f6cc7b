"""Reads a workbook with openpyxl, a reader independent of the program, and
prints what the workbook tests check, one item a line, fields separated by "|":

    SHEET|name|showZeros
    CELL|sheet|A1|type|value|number format|bold|colour|font|horizontal alignment
    WIDTH|sheet|column|width

A cell is listed when it holds a value, or is empty with a number format of
its own. Numbers are printed in their shortest round-trip form.

    /usr/bin/python3 read_workbook.py WORKBOOK.xlsx
"""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
for ws in book.worksheets:
    print("SHEET|%s|%s" % (ws.title, ws.sheet_view.showZeros))
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and c.number_format == "General":
                continue
            kind = "blank" if c.value is None else ("n" if c.data_type == "n" else c.data_type)
            value = "" if c.value is None else (repr(c.value) if kind == "n" else c.value)
            colour = c.font.color.rgb if c.font.color is not None and c.font.color.type == "rgb" else ""
            print("CELL|%s|%s|%s|%s|%s|%s|%s|%s|%s" % (ws.title, c.coordinate, kind, value, c.number_format,
                                                     bool(c.font.b), colour, c.font.name,
                                                     c.alignment.horizontal))
    for letter, dim in ws.column_dimensions.items():
        if dim.width:
            print("WIDTH|%s|%s|%s" % (ws.title, letter, dim.width))
