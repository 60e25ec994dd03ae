#!/usr/bin/python3
"""Writes the .xls workbooks of the import tests (BIFF 8, with python3-xlwt).

census.xls: the census of the zip-code test, a second sheet "Other".
dates1904.xls: the same date, a time and a long text in the 1904 date system.
"""
import datetime

import xlwt

DATE = xlwt.easyxf(num_format_str="yyyy-mm-dd")
DATETIME = xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm:ss")


def census():
    book = xlwt.Workbook()
    sheet = book.add_sheet("Census")
    sheet.write(0, 0, "Zip Code")
    sheet.write(0, 1, "Born")
    sheet.write(1, 0, 123)
    sheet.write(1, 1, datetime.date(1960, 1, 1), DATE)
    sheet.write(2, 0, "12345-6789")
    sheet.write(3, 0, 123456789)
    sheet.write(4, 0, 12345)
    book.add_sheet("Other")
    book.save("census.xls")


def dates1904():
    book = xlwt.Workbook()
    book.dates_1904 = True
    sheet = book.add_sheet("Dates")
    sheet.write(0, 0, datetime.date(1960, 1, 1), DATE)
    sheet.write(0, 1, datetime.datetime(2026, 12, 17, 18, 30, 0), DATETIME)
    sheet.write(0, 2, 0.25)
    sheet.write(2, 3, "x" * 300)
    book.save("dates1904.xls")


census()
dates1904()
