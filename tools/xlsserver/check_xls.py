#!/usr/bin/python3
# check_xls.py - reads an .xls file with an independent reader (xlrd) and compares it with the expectation
# a test wrote as JSON: every non-empty cell of the first sheet, superscript character ranges, column widths
# (in 1/256 characters) and per-cell horizontal alignment and number format. Prints each difference; exit 1.
# With --stream CONTAINER BYTES NAME it compares one stream of a compound document instead.
import json
import sys

import xlrd


def superscripts(book, sheet, row, col):
    runs = sheet.rich_text_runlist_map.get((row, col), [])
    length = len(sheet.cell_value(row, col))
    ranges = []
    for i, (start, font) in enumerate(runs):
        end = runs[i + 1][0] if i + 1 < len(runs) else length
        if book.font_list[font].escapement == 1:
            ranges.append([start, end])
    return ranges


def main(xls_path, expect_path):
    expect = json.load(open(expect_path, encoding="utf-8"))
    book = xlrd.open_workbook(xls_path, formatting_info=True)
    sheet = book.sheet_by_index(0)
    faults = []

    actual = {}
    for row in range(sheet.nrows):
        for col in range(sheet.ncols):
            if sheet.cell_type(row, col) not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                actual[(row, col)] = sheet.cell_value(row, col)
    wanted = {(row, col): value for row, col, value in expect.get("cells", [])}
    for key in sorted(set(actual) | set(wanted)):
        if actual.get(key) != wanted.get(key):
            faults.append("cell %s: read %r, expected %r" % (key, actual.get(key), wanted.get(key)))

    wanted_runs = {(row, col): ranges for row, col, ranges in expect.get("superscript", [])}
    for key in sorted(set(actual) | set(wanted_runs)):
        got = superscripts(book, sheet, *key) if isinstance(actual.get(key), str) else []
        if got != wanted_runs.get(key, []):
            faults.append("superscript %s: read %r, expected %r" % (key, got, wanted_runs.get(key, [])))

    for col, width in expect.get("widths", []):
        info = sheet.colinfo_map.get(col)
        got = info.width if info else None
        if got != width:
            faults.append("width of column %d: read %r, expected %r" % (col, got, width))

    for row, col, align, number_format in expect.get("styles", []):
        xf = book.xf_list[sheet.cell_xf_index(row, col)]
        got = (xf.alignment.hor_align, book.format_map[xf.format_key].format_str)
        if got != (align, number_format):
            faults.append("style %s: read %r, expected %r" % ((row, col), got, (align, number_format)))

    for fault in faults:
        print(fault)
    return 1 if faults else 0


def check_stream(container_path, stream_path, name):
    """The named stream of a compound document against the bytes it should hold."""
    from xlrd import compdoc
    document = compdoc.CompDoc(open(container_path, "rb").read(), logfile=open("/dev/null", "w"))
    got = document.get_named_stream(name)
    wanted = open(stream_path, "rb").read()
    if got != wanted:
        print("stream %s: read %d bytes, expected %d (or different content)" % (name, len(got or b""), len(wanted)))
        return 1
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "--stream":
        sys.exit(check_stream(sys.argv[2], sys.argv[3], sys.argv[4]))
    sys.exit(main(sys.argv[1], sys.argv[2]))
