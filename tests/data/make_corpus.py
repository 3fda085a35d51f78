#!/usr/bin/env python3
"""Writes the damaged and legacy data files of this folder (see README.md).

Every byte is laid out here from the record layouts (product 216 bytes, part 344 bytes, unit
name 22 bytes), independently of the program's own code. Run it from any folder after changing a
file: python3 make_corpus.py
"""
import math
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def text(value, width):
    raw = value.encode("gbk") if isinstance(value, str) else value
    assert len(raw) <= width, value
    return raw + b" " * (width - len(raw))


def product(no, category, name, series, model, option1="", option2="", stock=0, wip=0):
    full = (category + name + series + model + option1 + option2).encode("gbk")[:60]
    data = (struct.pack("<h", no) + text(category, 10) + text(name, 12) + text(series, 8) + text(model, 20)
            + text(option1, 6) + text(option2, 6) + text("", 20) + text("", 8) + b"\0" * 4 + text("", 8)
            + struct.pack("<i", stock) + b"\0" * 4 + struct.pack("<i", wip) + b"\0" * 4 + text(full, 60)
            + struct.pack("<f", 0) + text("", 2) + text("2026-3-4 8:00:00/管理员", 30))
    assert len(data) == 216
    return data


def part(no, name, qty=1, attribute1=0.0, attribute2=0.0, figures=(0,) * 7, completed=0, scheduled=0,
         scrap=0.0, defective=0.0, signature="2026-3-4 8:00:00/管理员"):
    planned, required, stock, wip, blank, purchased, planned_purchase = figures
    data = (struct.pack("<h", no) + text(name, 20) + struct.pack("<i", qty) + text("", 8)
            + struct.pack("<f", attribute1) + text("", 12) + text("", 8) + text("HT200", 8)
            + struct.pack("<f", attribute2) + text("", 8) + text("", 8) + text("", 8)
            + struct.pack("<7i", planned, required, stock, wip, blank, purchased, planned_purchase)
            + text("", 8) + struct.pack("<2i", completed, scheduled) + text("", 80) + struct.pack("<h", 0)
            + text("", 80) + struct.pack("<2f", scrap, defective) + b"\0" * 4 + text("", 2) + text(signature, 30))
    assert len(data) == 344
    return data


def unit_names(names):
    """Records 1 to 20 of the unit-name file: {number: stored name bytes or text}."""
    return b"".join(text(names.get(n, ""), 20) + struct.pack("<h", n if n in names else 0) for n in range(1, 21))


def write(path, data):
    full = os.path.join(HERE, *path.split("/"))
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write(data)


def write_named(folder, name, data):
    """Writes a file whose name is given as the bytes it has on disk."""
    full = os.path.join(HERE, *folder.rstrip("/").split("/"))
    os.makedirs(full, exist_ok=True)
    with open(os.path.join(os.fsencode(full), name), "wb") as out:
        out.write(data)


INT_MAX, INT_MIN = 2**31 - 1, -2**31
FLOAT_MAX = struct.unpack("<f", b"\xff\xff\x7f\x7f")[0]
FLOAT_TINY = struct.unpack("<f", b"\x01\x00\x00\x00")[0]  # the smallest denormal


def main():
    for name in os.listdir(HERE):
        if name not in ("make_corpus.py", "README.md"):
            full = os.path.join(HERE, name)
            shutil.rmtree(full) if os.path.isdir(full) else os.remove(full)

    # Two whole products, then the first 100 bytes of a third (a copy broken off in the middle
    # of its record).
    whole = product(1, "机械", "电机", "YB2", "160-4") + product(2, "机械", "水泵", "IS", "80-65")
    write("catalogue_cut.dat", whole + product(3, "电子", "控制柜", "KZ", "300A")[:100])

    # One whole part, then a second part broken off after 5 bytes of its name: the first character
    # 齿 and the lead byte of 轮.
    write("parts_cut_in_character.dat", part(1, "轴") + part(2, "齿轮")[:2 + 3])

    # Every number at its limits: the record number 32767 in a 16-bit field, the whole numbers at
    # the 32-bit extremes, the floats at their largest, infinite, not a number, negative zero and
    # the smallest denormal.
    write("parts_at_limits.dat",
          part(1, "上限", qty=INT_MAX, attribute1=FLOAT_MAX, attribute2=math.inf,
               figures=(INT_MAX,) * 7, completed=INT_MAX, scheduled=INT_MAX, scrap=math.nan, defective=-0.0)
          + part(2, "下限", qty=INT_MIN, attribute1=-FLOAT_MAX, attribute2=-math.inf,
                 figures=(INT_MIN,) * 7, completed=INT_MIN, scheduled=INT_MIN, scrap=FLOAT_TINY,
                 defective=-FLOAT_TINY)
          + part(32767, "末号"))

    # Unit names whose bytes are not GBK: 0xFF inside a name, and a lead byte 0xB3 that the
    # field's end cuts from its trail byte; 0x80, which code page 936 alone among the GBK tables
    # reads as the euro sign; unit 4 is well formed.
    write("unit_names_invalid_gbk.dat", unit_names({
        2: b"\xd2\xbb\xff\xb3\xb5\xbc\xe4",  # 一, 0xFF, 车间
        3: b"\x80\xb6\xfe\xb3\xb5\xbc\xe4",  # €, 二车间
        4: "四车间",
        5: b"\xce\xe5" + b" " * 17 + b"\xb3",  # 五, blanks, a lead byte with no trail
    }))

    # A data folder as the plant's Windows PCs left it: file and folder names in the letter case
    # they were written with, Chinese names stored in GBK inside the records, and the part file of
    # a product whose model key is Chinese named in GBK on disk, as an archive unpacked from
    # those PCs leaves it.
    root = "windows_plant/MOLVA/XTWJ/"
    write(root + "CPWJ/CJMC.DAT", unit_names({1: "星河机电厂", 2: "一车间", 3: "二车间", 13: "外协办"}))
    write(root + "CPWJ/cpwj1.DAT", product(1, "机械", "电机", "YB2", "160-4") + product(2, "机械", "水泵", "泵", "80"))
    write(root + "LJK/YB2160-4.DAT", part(1, "机座", attribute1=12.5, attribute2=15.0) + part(2, "端盖", qty=2))
    write_named(root + "LJK/", "泵80".encode("gbk") + b".DAT", part(1, "叶轮", qty=3))


if __name__ == "__main__":
    main()
