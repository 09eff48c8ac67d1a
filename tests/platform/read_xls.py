#!/usr/bin/python3
"""Prints the first sheet of an .xls file as JSON, read with xlrd.

Exits non-zero when xlrd warns about the file or a cell is not text,
so a writer fault cannot hide behind xlrd's tolerance.
"""
import io
import json
import sys

import xlrd


def main(path):
    log = io.StringIO()
    book = xlrd.open_workbook(path, logfile=log, formatting_info=True)
    if "WARNING" in log.getvalue():
        sys.stderr.write(log.getvalue())
        return 2
    if book.nsheets != 1:
        sys.stderr.write("%d sheets\n" % book.nsheets)
        return 3
    sheet = book.sheet_by_index(0)
    cells, bold = [], []
    for r in range(sheet.nrows):
        row_cells, row_bold = [], []
        for c in range(sheet.row_len(r)):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_TEXT:
                row_cells.append(cell.value)
            elif cell.ctype in (xlrd.XL_CELL_BLANK, xlrd.XL_CELL_EMPTY):
                row_cells.append("")
            else:
                sys.stderr.write("cell %d,%d has type %d\n" % (r, c, cell.ctype))
                return 3
            font = book.font_list[book.xf_list[cell.xf_index].font_index]
            row_bold.append(bool(font.bold) or font.weight >= 700)
        cells.append(row_cells)
        bold.append(row_bold)
    widths = [sheet.colinfo_map[c].width if c in sheet.colinfo_map else None
              for c in range(sheet.ncols)]
    json.dump({"sheet": sheet.name, "cells": cells, "bold": bold, "widths": widths},
              sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
