#!/usr/bin/env python3
"""Writes the seed folders of warehouse_unit_locks, warehouse_menus_and_pickers,
warehouse_fifo_journals, warehouse_fifo_files, warehouse_goods_no_plan,
warehouse_parts_bookings_bytes and warehouse_goods_bookings_bytes.

They reuse the warehouse scenarios' part files, catalogue, plan and user record, add the
department accounts and a unit-name file laid out here from its record layout (22 bytes: a
20-byte name, then the enable code), independently of the program's own code.
Run it from this folder after changing a fixture: python3 warehouse_fixtures.py
"""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def text(value, width):
    raw = value.encode("gbk")
    assert len(raw) <= width, value
    return raw + b" " * (width - len(raw))


def unit_names(names):
    """names: {unit id: (name, enable code)}; records 1..19, unnamed ones blank with code 0."""
    out = b""
    for n in range(1, 20):
        name, code = names.get(n, ("", 0))
        out += text(name, 20) + struct.pack("<h", code)
    return out


def copy_tree(source, target):
    shutil.copytree(os.path.join(HERE, source), target, dirs_exist_ok=True)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def seed(name, sources, names):
    folder = os.path.join(HERE, name + ".data")
    shutil.rmtree(folder, ignore_errors=True)
    for source in sources:
        copy_tree(source, folder)
    copy_tree("access_department.data", folder)
    if names is not None:
        write(os.path.join(folder, "MOLVA", "XTWJ", "CPWJ", "cjmc.dat"), unit_names(names))


# A machining workshop named though not in use, the outsourcing office in use, an assembly
# workshop named: the boxes they keep are locked or hidden in the warehouses.
seed("warehouse_unit_locks", ["warehouse_parts.data", "warehouse_finished_goods.data"],
     {3: ("二车间", 0), 13: ("外协办", 13), 18: ("总装三", 18)})
# The outsourcing office named but not in use, no workshop named: nothing is locked.
seed("warehouse_menus_and_pickers", ["warehouse_parts.data", "warehouse_finished_goods.data"],
     {13: ("外协办", 0)})
# Parts and a plan handed over, for FIFOs to stand in place of the booking journals and of the
# files the warehouses read.
for name in ("warehouse_fifo_journals", "warehouse_fifo_files"):
    seed(name, ["warehouse_parts.data", "warehouse_finished_goods.data"], None)
# A plan in the plan folder and no plan handed over yet.
seed("warehouse_goods_no_plan", ["warehouse_finished_goods.data"], None)
os.remove(os.path.join(HERE, "warehouse_goods_no_plan.data", "MOLVA", "XTWJ", "LSCD2.DAT"))


# The parts-warehouse bookings of warehouse_parts_bookings_bytes.scn: part record 344 bytes, product
# record 216 bytes, report line 158 bytes, laid out from their layouts.
SIGNATURE = "2026-3-5 9:05:33/张三"
AFTER_MIDNIGHT = "2026-3-6 0:00:05/张三"


def product(no, series, model, option1, option2):
    record = bytearray(216)
    struct.pack_into("<h", record, 0, no)
    record[2:24] = text("电机", 22)
    record[24:32] = text(series, 8)
    record[32:52] = text(model, 20)
    record[52:58] = text(option1, 6)
    record[58:64] = text(option2, 6)
    return bytes(record)


def part(no, name, blank_flag="", outsourced_flag="", planned=0, required=0, stock=0, wip=0, blank=0,
         purchased=0, planned_purchase=0, arrival="", completed=0, scheduled=0, signature=""):
    record = bytearray(344)
    struct.pack_into("<h", record, 0, no)
    record[2:22] = text(name, 20)
    record[38:50] = text("", 12)
    record[50:58] = text(blank_flag, 8)
    record[58:66] = text("Q235", 8)
    record[70:78] = text(outsourced_flag, 8)
    struct.pack_into("<7i", record, 94, planned, required, stock, wip, blank, purchased, planned_purchase)
    record[122:130] = text(arrival, 8)
    struct.pack_into("<2i", record, 130, completed, scheduled)
    record[138:218] = text("", 80)
    record[220:300] = text("", 80)
    record[314:344] = text(signature, 30)
    return bytes(record)


def parts_line(no, model, name, received, issued, required, planned, stock, blank, scheduled, wip, completed,
               purchased, planned_purchase, arrival, signature=SIGNATURE):
    data = (struct.pack("<h", no) + text("20260305", 8) + text(model, 50) + text(name, 16)
            + struct.pack("<11i", received, issued, required, planned, stock, blank, scheduled, wip, completed,
                          purchased, planned_purchase)
            + text(arrival, 8) + text(signature, 30))
    assert len(data) == 158
    return data


def parts_bytes():
    name = "warehouse_parts_bookings_bytes"
    folder = os.path.join(HERE, name + ".data")
    shutil.rmtree(folder, ignore_errors=True)
    write(os.path.join(folder, "MOLVA", "XTWJ", "CPWJ", "CPWJ1.dat"), product(1, "Y", "100L", "-2", "B3"))
    write(os.path.join(folder, "MOLVA", "XTWJ", "ncnw", "LS2.DAT"), text("张三", 12))
    long_name = "长长长长长长长长"  # 16 bytes: with the mark, one character too many
    before = [part(1, "机座", planned=20, required=30, stock=10, wip=4, completed=3, scheduled=6),
              part(2, "风扇罩", blank_flag="1357", outsourced_flag="7654", planned=8, required=9, blank=5,
                   purchased=20, planned_purchase=12, arrival="20260410"),
              part(3, long_name, blank_flag="1357", planned=2, required=2, blank=4, arrival="20260401")]
    write(os.path.join(folder, "MOLVA", "XTWJ", "ljk", "Y100L-2B3.dat"), b"".join(before))
    expected = os.path.join(HERE, name + ".expected")
    shutil.rmtree(expected, ignore_errors=True)
    after = [part(1, "机座", planned=20, required=30, stock=14, wip=4, completed=3, scheduled=6, signature=SIGNATURE),
             part(2, "风扇罩", blank_flag="1357", outsourced_flag="7654", planned=8, required=9, blank=5,
                  purchased=25, planned_purchase=12, arrival="20260410", signature=SIGNATURE),
             part(3, long_name, blank_flag="1357", planned=2, required=2, stock=7, blank=9, arrival="20260401",
                  signature=AFTER_MIDNIGHT)]
    write(os.path.join(expected, "MOLVA", "XTWJ", "ljk", "Y100L-2B3.dat"), b"".join(after))
    report = [parts_line(1, "Y100L-2B3", "机座", 2, -2, 30, 20, 14, 0, 6, 4, 3, 0, 0, ""),
              parts_line(2, "Y100L-2B3", "风扇罩", 5, 0, 9, 8, 0, 0, 0, 0, 0, 25, 12, "20260410"),
              # Booked after midnight: still the report of the day the window opened.
              parts_line(3, "Y100L-2B3", "*长长长长长长长", 3, 0, 2, 2, 7, 9, 0, 0, 0, 0, 0, "20260401",
                         AFTER_MIDNIGHT)]
    write(os.path.join(expected, "MOLVA", "报表文件", "20260305B.ddb"), b"".join(report))
    write(os.path.join(expected, "MOLVA", "XTWJ", "LSCD3.DAT"), text("MOLVA\\报表文件\\20260305B.ddb", 60))


parts_bytes()


# The finished-goods bookings of warehouse_goods_bookings_bytes.scn: plan line 138 bytes, report
# line 96 bytes, plan hand-off 62 bytes, laid out from their layouts.
LONG_MODEL = "YB2160-4D-B35-380V-50HZ-IP55-F-HQ-STDX01"  # the model field's full 40 bytes


def plan_line(no, model, order, planned, issued=0, stock=0, wip=0, received=0, kind=0, delivery="",
              signature=""):
    record = bytearray(138)
    struct.pack_into("<h", record, 0, no)
    record[2:42] = text(model, 40)
    record[42:62] = text(order, 20)
    record[62:70] = text("20260301", 8)
    record[74:82] = text(delivery, 8)
    struct.pack_into("<6i", record, 82, issued, stock, planned, wip, received, kind)
    record[108:138] = text(signature, 30)
    return bytes(record)


def goods_line(no, model, stock, received, issued, wip):
    data = (struct.pack("<h", no) + text("20260305", 8) + text(model, 40)
            + struct.pack("<4i", stock, received, issued, wip) + text(SIGNATURE, 30))
    assert len(data) == 96
    return data


def goods_bytes():
    name = "warehouse_goods_bookings_bytes"
    folder = os.path.join(HERE, name + ".data")
    shutil.rmtree(folder, ignore_errors=True)
    plan = os.path.join("MOLVA", "计划文件", "20260305JH.ddj")
    write(os.path.join(folder, "MOLVA", "XTWJ", "ncnw", "LS2.DAT"), text("张三", 12))
    write(os.path.join(folder, "MOLVA", "XTWJ", "LSCD2.DAT"),
          text("MOLVA\\计划文件\\20260305JH.ddj", 60) + struct.pack("<h", 2))
    order = plan_line(1, LONG_MODEL, "D-1", 10, delivery="20260420", signature="2026-3-1 8:30:00/李四")
    write(os.path.join(folder, plan),
          order + plan_line(2, "", "合计：", 10, issued=5, stock=100, wip=7, received=20, kind=132))
    expected = os.path.join(HERE, name + ".expected")
    shutil.rmtree(expected, ignore_errors=True)
    write(os.path.join(expected, plan),
          order + plan_line(2, "", "合计：", 10, issued=0, stock=95, wip=5, received=0, kind=132,
                            signature=SIGNATURE))
    write(os.path.join(expected, "MOLVA", "报表文件", "20260305B.CPB"),
          goods_line(1, LONG_MODEL, 107, 10, 3, 5) + goods_line(2, "*" + LONG_MODEL[:39], 95, 1, 0, 5))


goods_bytes()
