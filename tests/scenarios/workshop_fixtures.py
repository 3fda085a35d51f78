#!/usr/bin/env python3
"""Writes the seed and expected folders of the workshop_*.scn scripts.

The bytes are laid out here from the record layouts (part 344 bytes, published line 428 bytes,
workshop report line 162 bytes, route step 40 bytes, plan line 138 bytes, unit name 22 bytes) and
the outsourcing text layout, independently of the program's own code. Run it from this folder after
changing a fixture: python3 workshop_fixtures.py
"""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
PLAN_CODE = "20260305-20260305JH.ddj"
USER = "a 2"


def text(value, width):
    raw = value.encode("gbk")
    assert len(raw) <= width, value
    return raw + b" " * (width - len(raw))


def f32(value):
    return struct.pack("<f", value)


class Part:
    def __init__(self, no, name, route="", planned=0, required=0, stock=0, blank=0, purchased=0,
                 lender="", lent_no=0):
        self.no, self.name, self.route = no, name, route
        self.planned, self.required, self.stock, self.blank, self.purchased = planned, required, stock, blank, purchased
        self.lender, self.lent_no = lender, lent_no
        self.wip = self.completed = self.scheduled = self.planned_purchase = 0
        self.arrival = ""
        self.scrap = self.defective = 0.0
        self.signature = ""

    def record(self):
        data = (struct.pack("<h", self.no) + text(self.name, 20) + struct.pack("<i", 1) + text("", 8) + f32(0)
                + text("", 12) + text("", 8) + text("", 8) + f32(0) + text("", 8)
                + text(self.name if self.lender else "", 8) + text("", 8)
                + struct.pack("<7i", self.planned, self.required, self.stock, self.wip, self.blank, self.purchased,
                              self.planned_purchase)
                + text(self.arrival, 8) + struct.pack("<2i", self.completed, self.scheduled)
                + text(self.lender, 80) + struct.pack("<h", self.lent_no) + text(self.route, 80)
                + f32(self.scrap) + f32(self.defective) + b"\0" * 4 + text("", 2) + text(self.signature, 30))
        assert len(data) == 344
        return data

    def published(self, line_no, product):
        model = " 借 " + self.lender if self.lender else product
        data = (struct.pack("<h", line_no) + text(PLAN_CODE, 24) + text(model, 60) + text(self.name, 20)
                + struct.pack("<i", self.no) + b"\0" * 68
                + struct.pack("<7i", self.planned, self.required, self.stock, self.wip, self.blank, self.purchased,
                              self.planned_purchase)
                + text(self.arrival, 8) + struct.pack("<2i", self.completed, self.scheduled)
                + b"\0" * 82 + text("MOLVA\\XTWJ\\CJWJ\\" + self.route, 80) + f32(self.scrap) + f32(self.defective)
                + b"\0" * 4 + text(str(self.scheduled)[:2], 2) + text(self.signature, 30))
        assert len(data) == 428
        return data

    def report_line(self, line_no, product, signature, unit):
        model = " 借 " + self.lender if self.lender else product
        data = (struct.pack("<h", line_no) + text("20260305", 8) + text(model, 60) + text(self.name, 20)
                + struct.pack("<8i", self.planned, self.required, self.stock, self.planned - self.stock, self.blank,
                              self.scheduled, self.wip, self.completed)
                + f32(self.scrap) + f32(self.defective) + text(signature, 30) + struct.pack("<h", unit))
        assert len(data) == 162
        return data


def parts():
    return [Part(1, "轴", "A100轴.JG", planned=20, required=10, stock=25, blank=4),
            Part(2, "套", "A100套.JG", planned=10, required=10),
            Part(3, "盖"),
            Part(4, "销", "A100销.JG", planned=10, required=10, stock=2),
            Part(5, "螺母", "A100螺母.JG", planned=30, required=30, purchased=5),
            Part(6, "键", "B200键.JG", lender="B200", lent_no=1)]


def route(steps):
    data = b""
    for n, (unit, name) in enumerate(steps, 1):
        data += struct.pack("<h", n) + text(name, 20) + struct.pack("<h", unit) + b"\0" * 16
    return data


def plan_line(line_no, model, planned):
    return (struct.pack("<h", line_no) + text(model, 40) + text("", 20) + text("", 8) + struct.pack("<i", 0)
            + text("", 8) + struct.pack("<6i", 0, 0, planned, 0, 0, 0) + text("", 2) + text("", 30))


def unit_names(extra=None):
    names = {1: "星河制造系统", 2: "一车间", 3: "二车间", 13: "外协办", **(extra or {})}
    return b"".join(text(names.get(n, ""), 20) + struct.pack("<h", n if n in names else 0) for n in range(1, 21))


def write(folder, path, data):
    full = os.path.join(HERE, folder, *path.split("\\"))
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write(data)


def seed(folder):
    shutil.rmtree(os.path.join(HERE, folder), ignore_errors=True)
    write(folder, "MOLVA\\XTWJ\\CPWJ\\cjmc.dat", unit_names())
    write(folder, "MOLVA\\XTWJ\\ljjh.dat", plan_line(1, "A100", 10))
    write(folder, "MOLVA\\XTWJ\\cjhm.DAT", text(PLAN_CODE, 24))
    write(folder, "MOLVA\\XTWJ\\ljk\\A100.dat", b"".join(p.record() for p in parts()))
    write(folder, "MOLVA\\XTWJ\\ljk\\B200.dat", Part(1, "键", "B200键.JG").record())
    one, two, office = (2, "一车间"), (3, "二车间"), (13, "外协办")
    write(folder, "MOLVA\\XTWJ\\CJWJ\\A100轴.JG", route([one, two, one]))
    write(folder, "MOLVA\\XTWJ\\CJWJ\\A100套.JG", route([(0, "(空)"), one]))
    write(folder, "MOLVA\\XTWJ\\CJWJ\\A100销.JG", route([two]))
    write(folder, "MOLVA\\XTWJ\\CJWJ\\A100螺母.JG", route([office, (13, ""), office]))
    write(folder, "MOLVA\\XTWJ\\CJWJ\\B200键.JG", route([one]))


def expected(folder, final_parts, files):
    shutil.rmtree(os.path.join(HERE, folder), ignore_errors=True)
    write(folder, "MOLVA\\XTWJ\\ljk\\A100.dat", b"".join(p.record() for p in final_parts))
    write(folder, "MOLVA\\XTWJ\\ljzjh.dat", b"".join(p.published(n, "A100") for n, p in enumerate(final_parts, 1)))
    for path, data in files.items():
        write(folder, path, data)


def progress():
    seed("workshop_progress.data")
    # Another workshop's report of the day before, which 一车间 may not view.
    other = Part(4, "销", "A100销.JG", planned=10, required=10, stock=2)
    write("workshop_progress.data", "MOLVA\\报表文件\\20260304二车间.CjB",
          other.report_line(1, "A100", "2026-3-4 17:00:00/" + USER, 3))
    final = parts()
    shaft = final[0]
    shaft.scheduled, shaft.wip, shaft.defective, shaft.scrap = 12, 14, 0.1, 0.5
    shaft.signature = "2026-3-5 10:00:00/" + USER
    # The day's report of 一车间: its four route steps as the plan stood at 11:00.
    signed = "2026-3-5 11:00:00/" + USER
    report = b"".join(p.report_line(n, "A100", signed, 2)
                      for n, p in enumerate([final[0], final[0], final[1], final[5]], 1))
    pin = final[3]
    pin.completed = 7
    pin.signature = "2026-3-5 12:00:00/" + USER
    expected("workshop_progress.expected", final, {"MOLVA\\报表文件\\20260305一车间.CjB": report})


def number_form(value):
    return ("-" + str(-value) if value < 0 else " " + str(value)) + " "


def outsourcing_text(listed, model="A100"):
    lines = [" 外协-零部件计划"]
    for p in listed:
        lines += ["", "  型号规格： " + model,
                  "  名称" + "  " + "  需要数 " + " 计划生产 " + " 库存数 " + "   余  " + " 计划外购 " + " 到贷时间 "
                  + " 实际订购 ",
                  "  " + p.name + "    " + number_form(p.required) + "  " + number_form(p.planned) + "  "
                  + number_form(p.purchased) + "  " + number_form(p.planned - p.purchased) + "  "
                  + number_form(p.planned_purchase) + "  " + (p.arrival + " " * 8)[:8] + "  " + number_form(p.completed)]
    return "".join(line + "\r\n" for line in lines).encode("gbk")


def outsourcing():
    seed("workshop_outsourcing.data")
    final = parts()
    nut = final[4]
    nut.planned_purchase, nut.arrival, nut.completed = 40, "20260320", 35
    nut.signature = "2026-3-5 13:00:00/" + USER
    expected("workshop_outsourcing.expected", final,
             {"MOLVA\\文本文件\\外协-零部件计划.txt": outsourcing_text([nut, nut])})


def own_product_figures():
    """借用A1 is an own product whose key begins with 借: every unit on the route of its part 轮
    writes. 二车间 writes 在制品 7 between 一车间's pick and write; 一车间 keeps it and types -0 into
    次品 and 废品, which store four zero bytes."""
    folder = "workshop_own_product.data"
    shutil.rmtree(os.path.join(HERE, folder), ignore_errors=True)
    key = "借用A1"
    wheel = Part(1, "轮", key + "轮.JG", planned=10, required=10)
    write(folder, "MOLVA\\XTWJ\\CPWJ\\cjmc.dat", unit_names({16: "一装"}))
    write(folder, "MOLVA\\XTWJ\\ljjh.dat", plan_line(1, key, 10))
    write(folder, "MOLVA\\XTWJ\\cjhm.DAT", text(PLAN_CODE, 24))
    write(folder, "MOLVA\\XTWJ\\ljk\\" + key + ".dat", wheel.record())
    write(folder, "MOLVA\\XTWJ\\CJWJ\\" + key + "轮.JG",
          route([(2, "一车间"), (3, "二车间"), (16, "一装"), (13, "外协办")]))

    folder = "workshop_own_product.expected"
    shutil.rmtree(os.path.join(HERE, folder), ignore_errors=True)
    wheel.wip, wheel.signature = 7, "2026-3-5 10:00:00/" + USER
    wheel.scheduled, wheel.signature = 5, "2026-3-5 11:00:00/" + USER
    write(folder, "MOLVA\\报表文件\\20260305一车间.CjB",
          wheel.report_line(1, key, "2026-3-5 11:30:00/" + USER, 2))
    wheel.planned_purchase, wheel.signature = 40, "2026-3-5 12:00:00/" + USER
    write(folder, "MOLVA\\文本文件\\外协-零部件计划.txt", outsourcing_text([wheel], key))
    wheel.completed, wheel.signature = 3, "2026-3-5 13:00:00/" + USER
    write(folder, "MOLVA\\XTWJ\\ljk\\" + key + ".dat", wheel.record())
    write(folder, "MOLVA\\XTWJ\\ljzjh.dat", wheel.published(1, key))


def unreadable_route():
    """The route files of 轴 (一车间) and 螺母 (外协办) have folders in their places; 一车间 writes 套."""
    seed("workshop_unreadable_route.data")
    for name in ("A100轴.JG", "A100螺母.JG"):
        path = os.path.join(HERE, "workshop_unreadable_route.data", "MOLVA", "XTWJ", "CJWJ", name)
        os.remove(path)
        write("workshop_unreadable_route.data", "MOLVA\\XTWJ\\CJWJ\\" + name + "\\keep", b"")
    final = parts()
    final[1].scheduled, final[1].signature = 2, "2026-3-5 10:00:00/" + USER
    shutil.rmtree(os.path.join(HERE, "workshop_unreadable_route.expected"), ignore_errors=True)
    write("workshop_unreadable_route.expected", "MOLVA\\XTWJ\\ljk\\A100.dat", b"".join(p.record() for p in final))


def viewer_close():
    seed("workshop_viewer_close.data")
    write("workshop_viewer_close.data", "MOLVA\\报表文件\\20260304一车间.CjB",
          parts()[0].report_line(1, "A100", "2026-3-4 17:00:00/" + USER, 2))


if __name__ == "__main__":
    progress()
    outsourcing()
    own_product_figures()
    unreadable_route()
    viewer_close()
