#!/usr/bin/env python3
"""Writes the seed folders of the dialogs_*.scn scripts.

The bytes are laid out here from the record layouts (department user 44 bytes, unit name 22
bytes, plan hand-off 62 bytes, machining report line 162 bytes, assembly report line 124 bytes)
and the text reports' form (GBK, CR LF), independently of the program's own code.
Run it from this folder after changing a fixture: python3 dialogs_fixtures.py
"""
import os
import shutil
import struct

from workshop_fixtures import text, write

HERE = os.path.dirname(os.path.abspath(__file__))


def gbk_lines(*lines):
    return "".join(line + "\r\n" for line in lines).encode("gbk")


# 主管, password p3, rights words 1 to 6 granted (205): every department window.
def department_users():
    return (struct.pack("<h", 1) + text("主管", 12) + text("p3", 10)
            + struct.pack("<10h", *([205] * 6 + [0] * 4)))


# Records 1 to 20: a name with its own number as the enable code, or blanks and 0. Record 14
# named "ss" with code 14 is the option that lets the production department open the unit windows.
def unit_names(names):
    names = {**names, 14: "ss"}
    return b"".join(text(names.get(n, ""), 20) + struct.pack("<h", n if n in names else 0) for n in range(1, 21))


def machining_report_line(date, model, part, unit):
    data = (struct.pack("<h", 1) + text(date, 8) + text(model, 60) + text(part, 20)
            + struct.pack("<8i", 10, 10, 2, 8, 0, 8, 3, 5) + struct.pack("<2f", 0, 0)
            + text("2026-3-5 16:00:00/a 1", 30) + struct.pack("<h", unit))
    assert len(data) == 162
    return data


def assembly_report_line(date, model, unit):
    data = (struct.pack("<h", 1) + text(date, 8) + text(model, 40) + struct.pack("<3i", 20, 4, 6)
            + text("2026-3-5 16:00:00/a 1", 30) + text("", 30) + struct.pack("<h", unit))
    assert len(data) == 124
    return data


def fresh(folder):
    shutil.rmtree(os.path.join(HERE, folder), ignore_errors=True)
    write(folder, r"MOLVA\XTWJ\ncnw\XTSXD.DAT", department_users())


def plan_picker():
    folder = "dialogs_dkjh.data"
    fresh(folder)
    # Empty plans: the callers list no lines. A plan in the data root itself, and a file the
    # pattern does not take.
    for name in ("20260301JH.DDJ", "20260305JH.ddj", "说明.txt"):
        write(folder, "MOLVA\\计划文件\\" + name, b"")
    write(folder, "readme.ddj", b"")


def text_picker():
    folder = "dialogs_dkwj.data"
    fresh(folder)
    write(folder, "MOLVA\\计划文件\\20260305JH.ddj", b"")
    # The plan the production department opens with: path, then code 2.
    write(folder, r"MOLVA\XTWJ\LSCD2.DAT", text("MOLVA\\计划文件\\20260305JH.ddj", 60) + struct.pack("<h", 2))
    write(folder, "MOLVA\\文本文件\\汇总计划.txt", gbk_lines("  型号        计划数", "  A100-1        12", "合计：          12"))
    write(folder, "MOLVA\\文本文件\\零部件计划.TXT", gbk_lines("零部件计划"))
    write(folder, "MOLVA\\文本文件\\x.ddj", b"")


def text_viewer():
    folder = "dialogs_kwj.data"
    fresh(folder)
    write(folder, r"MOLVA\XTWJ\CPWJ\cjmc.dat", unit_names({13: "外协办"}))
    write(folder, "MOLVA\\文本文件\\配套供应.txt", gbk_lines("材料      重量", "45#钢     12.5"))
    # Replaced by the outsourcing office's own text when it lists its parts (none here).
    write(folder, "MOLVA\\文本文件\\外协-零部件计划.txt", gbk_lines("外协零部件计划", "齿轮  20"))


def warehouse_pickers():
    # Reports of one line number each; the viewers show them as they are.
    for folder, shown, other in (("dialogs_dkbb.data", "20260305B.ddb", "20260305B.cpb"),
                                 ("dialogs_dkbb1.data", "20260305B.CPB", "20260305B.ddb")):
        fresh(folder)
        write(folder, "MOLVA\\报表文件\\" + shown, struct.pack("<h", 1))
        write(folder, "MOLVA\\报表文件\\" + other, b"")


def unit_pickers():
    folder = "dialogs_dkbb2.data"
    fresh(folder)
    write(folder, r"MOLVA\XTWJ\CPWJ\cjmc.dat", unit_names({4: "三车间", 5: "四车间", 17: "二装"}))
    write(folder, "MOLVA\\报表文件\\20260305三车间.CjB", machining_report_line("20260305", "A100", "轴", 4))
    write(folder, "MOLVA\\报表文件\\20260304二装.cjb", machining_report_line("20260304", "A100", "套", 17))
    write(folder, "MOLVA\\报表文件\\20260305三装.ZPB", assembly_report_line("20260305", "A100", 18))

    folder = "dialogs_dkbb3.data"
    fresh(folder)
    write(folder, r"MOLVA\XTWJ\CPWJ\cjmc.dat", unit_names({16: "一装", 18: "三装"}))
    write(folder, "MOLVA\\报表文件\\20260305三装.ZPB", assembly_report_line("20260305", "A100", 18))
    write(folder, "MOLVA\\报表文件\\20260305三车间.CjB", machining_report_line("20260305", "A100", "轴", 4))


if __name__ == "__main__":
    plan_picker()
    text_picker()
    text_viewer()
    warehouse_pickers()
    unit_pickers()
