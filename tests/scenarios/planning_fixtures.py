#!/usr/bin/env python3
"""Writes the seed and expected folders of planning_editor, planning_summary_picking,
planning_summary_refusals, planning_moves_backup and planning_new_plan (.scn scripts), and the
expected folders of planning_summary and planning_open_plan.

The bytes are laid out here from the record layouts (plan line 138 bytes, product 216 bytes,
summary source 16 bytes, last user 12 bytes) and the summary text layout, independently of the
program's own code. Run it from this folder after changing a fixture: python3 planning_fixtures.py
"""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def text(value, width):
    raw = value.encode("gbk")
    assert len(raw) <= width, value
    return raw + b" " * (width - len(raw))


def plan_line(line_no, model="", order_no="", order_date="", order_qty=0, delivery="", issued=0,
              stock=0, planned=0, wip=0, received=0, kind=0, spare="", signature=""):
    record = struct.pack("<h40s20s8si8siiiiii2s30s", line_no, text(model, 40), text(order_no, 20),
                         text(order_date, 8), order_qty, text(delivery, 8), issued, stock, planned,
                         wip, received, kind, text(spare, 2), text(signature, 30))
    assert len(record) == 138
    return record


def total_line(line_no, order_qty, planned, issued=0, stock=0, wip=0, received=0, signature=""):
    return plan_line(line_no, "", "合计：", "--", order_qty, "--", issued, stock, planned, wip,
                     received, 132, "", signature)


def slot(k, model="", planned=0):
    return plan_line(k, model, planned=planned)


def product(no, category, name, series, model, option1, option2, stock=0, wip=0):
    record = (struct.pack("<h", no) + text(category, 10) + text(name, 12) + text(series, 8)
              + text(model, 20) + text(option1, 6) + text(option2, 6) + text("", 20) + text("", 8)
              + b"\0" * 4 + text("", 8) + struct.pack("<i", stock) + b"\0" * 4
              + struct.pack("<i", wip) + b"\0" * 4 + text("", 60) + b"\0" * 4 + text("", 2)
              + text("", 30))
    assert len(record) == 216
    return record


def catalogue(stock1=(0, 0), stock2=(0, 0)):
    return (product(1, "泵", "水泵", "DP", "100", "A", "", *stock1)
            + product(2, "风机", "风机", "XT", "200", "", "", *stock2)
            + product(3, "-", "", "", "", "", ""))


def summary_text(run_date, blocks):
    lines = ["   " + run_date + "日， 汇总计划 "]
    for k, model, order_total, planned_total in blocks:
        lines.append("")
        lines.append("  %d. 型号规格：%s  订量合计：%s  计划生产：%s" % (
            k, model, printed(order_total), printed(planned_total)))
    return "".join(line + "\r\n" for line in lines).encode("gbk")


def printed(number):
    return ("-" if number < 0 else " ") + str(abs(number)) + " "


def write(folder, path, data):
    full = os.path.join(HERE, folder, *path.split("\\"))
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write(data)


def fresh(*folders):
    for folder in folders:
        shutil.rmtree(os.path.join(HERE, folder), ignore_errors=True)


USER = text("张工", 12)
SIG_0301 = "2026-3-1 8:00:00/张工"


def editor():
    # A plan of the day already holds one line of DP100A with stock 7 and work in process 3.
    fresh("planning_editor.data", "planning_editor.expected")
    seed_line = plan_line(1, "DP100A", "S1", "20260301", 2, "20260302", 0, 7, 2, 3, 0, 0, "",
                          SIG_0301)
    write("planning_editor.data", r"MOLVA\XTWJ\CPWJ\CPWJ1.dat", catalogue())
    write("planning_editor.data", r"MOLVA\XTWJ\ncnw\LS2.DAT", USER)
    write("planning_editor.data", r"MOLVA\计划文件\20260305JH.ddj", seed_line)
    plan = (seed_line
            # 12.5 rounds to the even 12; stock and work in process carried from line 1; then
            # rewritten through the edit mark at ten o'clock with planned production 6
            + plan_line(2, "DP100A", "C-01", "20260309", 12, "20260401", 0, 7, 6, 3, 0, 0, "",
                        "2026-3-5 10:00:00/张工")
            # another model carries nothing, right after a model that had lines
            + plan_line(3, "XT200", "X1", "3月底", 4, "", 0, 0, 4, 0, 0, 0, "",
                        "2026-3-5 9:05:33/张工")
            # at midnight the window still writes into the plan of its day; the stamp is the date alone
            + plan_line(4, "XT200", "X2", "", 1, "", 0, 0, 1, 0, 0, 0, "",
                        "2026-3-6/张工"))
    write("planning_editor.expected", r"MOLVA\计划文件\20260305JH.ddj", plan)
    write("planning_editor.expected", r"MOLVA\XTWJ\CPWJ\CPWJ1.dat", catalogue((7, 3)))
    # the password change's caller: the plan editor
    write("planning_editor.expected", r"MOLVA\XTWJ\CD1.DAT", struct.pack("<h", 1))


def summary():
    fresh("planning_summary_picking.data", "planning_summary_picking.expected")
    sig_old = "2026-2-28 8:00:00/张工"
    lines = [
        plan_line(1, "DP100A", "A1", "20260310", 10, "20260401", 0, 0, 8, 0, 0, 0, "", sig_old),
        plan_line(2, "DP100A", "A2", "20260311", 5, "20260402", 0, 0, 4, 0, 0, 0, "", sig_old),
        plan_line(3),
        plan_line(4),
        plan_line(5, "XT200", "B1", "", 3, "", 0, 0, 6, 0, 0, 0, "", sig_old),
        plan_line(6, "XT200", "B2", "", -5, "", 0, 0, 1, 0, 0, 0, "", sig_old),
        # the total line of an earlier run, booked on by the finished-goods warehouse
        total_line(7, 99, 99, issued=9, stock=4, wip=1, received=6, signature=sig_old),
        plan_line(8, "DP100A", "C1", "", 1, "", 0, 0, 2, 0, 0, 0, "", sig_old),
    ]
    old_slots = b"".join(slot(k, "OLD%d" % k, 50 + k) for k in range(1, 6))
    write("planning_summary_picking.data", r"MOLVA\XTWJ\CPWJ\CPWJ1.dat", catalogue())
    write("planning_summary_picking.data", r"MOLVA\XTWJ\ncnw\LS2.DAT", USER)
    write("planning_summary_picking.data", r"MOLVA\计划文件\20260305JH.ddj", b"".join(lines))
    write("planning_summary_picking.data", r"MOLVA\XTWJ\ljjh.dat", old_slots)
    sig_run = "2026-3-6 8:30:00/张工"
    after = list(lines)
    after[2] = total_line(3, 15, 12, signature=sig_run)
    after[6] = total_line(7, -2, 7, issued=9, stock=4, wip=1, received=6, signature=sig_run)
    after.append(total_line(9, 1, 2, signature=sig_run))
    write("planning_summary_picking.expected", r"MOLVA\计划文件\20260305JH.ddj", b"".join(after))
    slots = (slot(1, "DP100A", 12) + slot(2, "XT200", 7) + slot(3, "DP100A", 2)
             + slot(0) * 997)
    write("planning_summary_picking.expected", r"MOLVA\XTWJ\ljjh.dat", slots)
    write("planning_summary_picking.expected", r"MOLVA\XTWJ\bjm.DAT",
          text("20260305JH.ddj", 14) + struct.pack("<h", 1))
    # the text keeps the date of the window's day; its heading carries the day of the run
    write("planning_summary_picking.expected", r"MOLVA\文本文件\20260305汇总计划.txt",
          summary_text("20260306", [(1, "DP100A", 15, 12), (2, "XT200", -2, 7),
                                    (3, "DP100A", 1, 2)]))


def refusals():
    fresh("planning_summary_refusals.data", "planning_summary_refusals.expected")
    sig = SIG_0301
    lines = [
        plan_line(1, "DP100A", "A1", "", 1, "", 0, 0, 1, 0, 0, 0, "", sig),
        plan_line(2),
        plan_line(3, "XT200", "B1", "", 2, "", 0, 0, 2, 0, 0, 0, "", sig),
        plan_line(4),
        plan_line(5, "DP100A", "C1", "", 3, "", 0, 0, 3, 0, 0, 0, "", sig),
        plan_line(6, "DP100A", "C2", "", 4, "", 0, 0, 4, 0, 0, 0, "", sig),
        plan_line(7, "DP100A", "C3", "", 5, "", 0, 0, 5, 0, 0, 0, "", sig),
        plan_line(8, "DP100A", "C4", "", 6, "", 0, 0, 6, 0, 0, 0, "", sig),
        plan_line(9, "XT200", "D1", "", 7, "", 0, 0, 7, 0, 0, 0, "", sig),
    ]
    old_slots = b"".join(slot(k, "OLD%d" % k, 50 + k) for k in range(1, 4))
    old_source = text("20260201JH.ddj", 14) + struct.pack("<h", 1)
    for folder in ("planning_summary_refusals.data", "planning_summary_refusals.expected"):
        write(folder, r"MOLVA\计划文件\20260305JH.ddj", b"".join(lines))
        write(folder, r"MOLVA\XTWJ\ljjh.dat", old_slots)
        write(folder, r"MOLVA\XTWJ\bjm.DAT", old_source)
    write("planning_summary_refusals.data", r"MOLVA\XTWJ\CPWJ\CPWJ1.dat", catalogue())
    write("planning_summary_refusals.data", r"MOLVA\XTWJ\ncnw\LS2.DAT", USER)


def moves():
    fresh("planning_moves_backup.data", "planning_moves_backup.expected")
    a = [
        plan_line(1, "DP100A", "A1", "3月初", 10, " 4月底", 0, 5, 8, 2, 0, 0, "", SIG_0301),
        total_line(2, 10, 8, issued=9, stock=4, wip=1, received=6, signature=SIG_0301),
        plan_line(3, "XT200", "B1", "20260310", 3, "20260320", 0, 0, 3, 0, 0, 0, "", SIG_0301),
    ]
    seed_a = b"".join(a)
    write("planning_moves_backup.data", r"MOLVA\XTWJ\CPWJ\CPWJ1.dat", catalogue())
    write("planning_moves_backup.data", r"MOLVA\XTWJ\ncnw\LS2.DAT", USER)
    write("planning_moves_backup.data", r"MOLVA\计划文件\20260301JH.ddj", seed_a)
    # ↓ on line 1: the total line goes up with its kind, issued total and "--" dates; the order
    # line below keeps its typed dates (blanks trimmed). ↓ on the last line opens line 3, ↑ on
    # the next free row moves the line down once more, ↓ on the next free row then appends the
    # empty lines 6 and 7, ↑ on row 10 writes the empty lines 9 and 10 behind a zero record 8, and
    # the total line is blanked.
    moved = [
        plan_line(1, "", "", "", 0, "", 9, 0, 0, 0, 0, 132, "", ""),
        plan_line(2, "DP100A", "A1", "3月初", 10, "4月底", 0, 5, 8, 2, 0, 0, "", SIG_0301),
        plan_line(3),
        plan_line(4),
        plan_line(5, "XT200", "B1", "20260310", 3, "20260320", 0, 0, 3, 0, 0, 0, "", SIG_0301),
        plan_line(6),
        plan_line(7),
        bytes(138),
        plan_line(9),
        plan_line(10),
    ]
    write("planning_moves_backup.expected", r"MOLVA\计划文件\20260301JH.ddj", b"".join(moved))
    write("planning_moves_backup.expected", r"MOLVA\bfwj\bfjh", seed_a)
    # the backup of the other plan replaces the new plan of the day
    write("planning_moves_backup.expected", r"MOLVA\计划文件\20260305JH.ddj", seed_a)


def new_plan():
    # A plan picked earlier is left for the new plan of the day, which already holds a line.
    fresh("planning_new_plan.data", "planning_new_plan.expected")
    earlier = (plan_line(1, "DP100A", "A1", "", 1, "", 0, 0, 1, 0, 0, 0, "", SIG_0301)
               + plan_line(2, "DP100A", "A2", "", 2, "", 0, 0, 2, 0, 0, 0, "", SIG_0301)
               + plan_line(3, "DP100A", "A3", "", 3, "", 0, 0, 3, 0, 0, 0, "", SIG_0301))
    day = plan_line(1, "XT200", "D1", "", 4, "", 0, 0, 4, 0, 0, 0, "", SIG_0301)
    write("planning_new_plan.data", r"MOLVA\XTWJ\CPWJ\CPWJ1.dat", catalogue())
    write("planning_new_plan.data", r"MOLVA\XTWJ\ncnw\LS2.DAT", USER)
    write("planning_new_plan.data", r"MOLVA\计划文件\20260301JH.ddj", earlier)
    write("planning_new_plan.data", r"MOLVA\计划文件\20260305JH.ddj", day)
    write("planning_new_plan.expected", r"MOLVA\计划文件\20260301JH.ddj", earlier)
    write("planning_new_plan.expected", r"MOLVA\计划文件\20260305JH.ddj",
          day + plan_line(2, "DP100A", "N1", "", 1, "", 0, 0, 1, 0, 0, 0, "",
                          "2026-3-5 9:05:33/张工"))


def typed_plan_summaries():
    # planning_summary.scn types its plan in the editor (its seed holds the catalogue and the
    # user): DP100A A001 10/8, A002 5/4, then XT200 B001 20/18 moved down to line 4. The first
    # run (lines 1-2) makes line 3 DP100A's total; the second (lines 1-4) makes line 3 again and
    # line 5, past the end, XT200's. Only the text and bjm.DAT are compared.
    fresh("planning_summary.expected")
    write("planning_summary.expected", r"MOLVA\文本文件\20260305汇总计划.txt",
          summary_text("20260305", [(1, "DP100A", 15, 12), (2, "XT200", 20, 18)]))
    write("planning_summary.expected", r"MOLVA\XTWJ\bjm.DAT", text("20260305JH.ddj", 14) + struct.pack("<h", 1))


def picked_plan_summary():
    # planning_open_plan.scn picks a plan of 2026-03-01 whose total line the finished-goods
    # warehouse booked on (issued 3, stock 4, wip 1, received 6) and summarises lines 1-3 on
    # 2026-03-05 09:05:33 as 张工. The seed (made by hand) is checked here before it is used.
    seed = [plan_line(1, "DP100A", "A1", "20260220", 10, "20260320", 0, 5, 9, 2, 0, 0, "", "2026-2-20 8:00:00/张工"),
            total_line(2, 10, 9, issued=3, stock=4, wip=1, received=6, signature="2026-2-21 8:00:00/张工"),
            plan_line(3, "XT200", "B1", "20260221", 4, "20260321", 0, 0, 4, 0, 0, 0, "", "2026-2-21 8:00:00/张工")]
    with open(os.path.join(HERE, "planning_open_plan.data", "MOLVA", "计划文件", "20260301JH.ddj"), "rb") as given:
        assert given.read() == b"".join(seed), "planning_open_plan.data changed"
    sig = "2026-3-5 9:05:33/张工"
    # Line 2 becomes DP100A's total again (its bookings stay with it, the issued total as well);
    # line 4, past the end, becomes XT200's.
    after = [seed[0], total_line(2, 10, 9, issued=3, stock=4, wip=1, received=6, signature=sig), seed[2],
             total_line(4, 4, 4, signature=sig)]
    fresh("planning_open_plan.expected")
    write("planning_open_plan.expected", r"MOLVA\计划文件\20260301JH.ddj", b"".join(after))
    write("planning_open_plan.expected", r"MOLVA\文本文件\20260305汇总计划.txt",
          summary_text("20260305", [(1, "DP100A", 10, 9), (2, "XT200", 4, 4)]))
    write("planning_open_plan.expected", r"MOLVA\XTWJ\bjm.DAT", text("20260301JH.ddj", 14) + struct.pack("<h", 1))


if __name__ == "__main__":
    editor()
    summary()
    refusals()
    moves()
    new_plan()
    typed_plan_summaries()
    picked_plan_summary()
