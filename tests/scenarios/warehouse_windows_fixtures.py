#!/usr/bin/env python3
"""Writes the seed folders of warehouse_viewer_blanks.scn (a parts-warehouse and a finished-goods
report whose text fields begin with blanks, laid out from the record layouts of 158 and 96 bytes)
and kitting_supply_refusals.scn (the kitting seed with a folder in place of the caption file m.DAT).
Run it from this folder after changing a fixture: python3 warehouse_windows_fixtures.py
"""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "warehouse_viewer_blanks.data")
KITTING = os.path.join(HERE, "kitting_supply_refusals.data")


def text(value, width):
    raw = value.encode("gbk")
    assert len(raw) <= width, value
    return raw + b" " * (width - len(raw))


def put(path, data):
    full = os.path.join(FOLDER, *path.split("\\"))
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write(data)


shutil.rmtree(FOLDER, ignore_errors=True)
parts = (struct.pack("<h", 1) + text("20260305", 8) + text("  A100", 50) + text(" *轴", 16)
         + struct.pack("<11i", 5, 0, 10, 20, 30, 0, 0, 0, 0, 0, 0) + text(" 0320", 8)
         + text(" 2026-3-5 9:05:33/张三", 30))
goods = (struct.pack("<h", 1) + text("20260305", 8) + text(" *B200", 40) + struct.pack("<4i", 95, 0, 5, 0)
         + text("  2026-3-5 9:05:33/张三", 30))
assert len(parts) == 158 and len(goods) == 96
put("MOLVA\\报表文件\\20260305B.ddb", parts)
put("MOLVA\\报表文件\\20260305B.CPB", goods)

shutil.rmtree(KITTING, ignore_errors=True)
shutil.copytree(os.path.join(HERE, "kitting_supply.data"), KITTING)
captions = os.path.join(KITTING, "MOLVA", "XTWJ", "ncnw", "m.DAT")
os.remove(captions)
os.makedirs(captions)
open(os.path.join(captions, "keep"), "wb").close()
