#!/usr/bin/python3
"""Reads a .docx with python-docx, a reader independent of the program, and
prints what it finds as JSON: the body paragraphs (and which of them begin a
page), the tables (every cell of
every row as written, merged continuations included), the sections' page
set-up in twentieths of a point, and the paragraphs of each section's header.

    /usr/bin/python3 read_docx.py FILE.docx
"""
import json
import sys

import docx
from docx.table import _Cell

TWIP = 635  # EMU to a twentieth of a point


def twips(length):
    return None if length is None else round(length / TWIP)


def main():
    document = docx.Document(sys.argv[1])
    out = {
        "paragraphs": [p.text for p in document.paragraphs],
        "breaksBefore": [i for i, p in enumerate(document.paragraphs) if p.paragraph_format.page_break_before],
        "tables": [[[_Cell(tc, table).text for tc in tr.tc_lst] for tr in table._tbl.tr_lst]
                   for table in document.tables],
        "sections": [],
    }
    for section in document.sections:
        out["sections"].append({
            "landscape": section.orientation == docx.enum.section.WD_ORIENT.LANDSCAPE,
            "width": twips(section.page_width),
            "height": twips(section.page_height),
            "top": twips(section.top_margin),
            "bottom": twips(section.bottom_margin),
            "left": twips(section.left_margin),
            "right": twips(section.right_margin),
            "header": twips(section.header_distance),
            "headerText": [p.text for p in section.header.paragraphs] if not section.header.is_linked_to_previous
            else None,
        })
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
