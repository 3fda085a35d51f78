#!/usr/bin/env python3
"""Writes plant_day.expected: the files of one scripted day of the plant, laid out here from the
record layouts and the text layout of the kitting list with the figures worked by hand, independently
of the program's own code. Run it from this folder after changing the day: python3 plant_day_fixtures.py

The day (2026-03-05): YB160 (机座 x1 HT200 30/35, 轴 x2 45# 2.5/3, 轴承 x2 outsourced 6205) and
IS80 (泵体 x1 HT200 20/24, 轴 borrowed from YB160 part 2) are planned 10 and 6.
  parts plan: 机座 10, 轴 10 x 2 + 6 x 1 = 26, 轴承 20, 泵体 6
  一车间: 机座 scheduled 10, in process 4, completed 6;  二车间: 轴 scheduled 27, completed 26, scrap 1
  外协办: 轴承 planned purchase 20 arriving 20260310, ordered 20 (kept as completed)
  parts warehouse: 机座 +10, 轴 +26, 轴承 +20 (purchased stock), 泵体 +6
  assemblable: YB160 min(10/1, 26/2, 20/2) = 10; IS80 min(6/1, 26/1) = 6; both released
  组装车间: YB160 completed 8, in process 2 (the plan's first YB160 line takes 2)
  finished goods: YB160 received 8, issued 3: stock 5
  kitting HT200: 机座 10 (300, 350) + 泵体 6 (120, 144) = 16 (420, 494); 45#: 轴 26 (65, 78);
  standard part 6205: 轴承 20
"""
import os
import shutil
import struct

from planning_fixtures import printed, summary_text
from workshop_fixtures import f32, route, text

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = "plant_day.expected"
DAY = "20260305"
PLAN = "20260305JH.ddj"


def write(path, data):
    full = os.path.join(HERE, FOLDER, *path.split("\\"))
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write(data)


def signature(time, user):
    return "2026-3-5 " + time + "/" + user


def part(no, name, qty=1, material="", a1=0.0, a2=0.0, std="", outsourced=False, planned=0, required=0,
         stock=0, wip=0, purchased=0, planned_purchase=0, arrival="", completed=0, scheduled=0, lender="",
         lent_no=0, route="", scrap=0.0, defective=0.0, sign=""):
    data = (struct.pack("<h", no) + text(name, 20) + struct.pack("<i", qty) + text("", 8) + f32(a1)
            + text(std, 12) + text("", 8) + text(material, 8) + f32(a2) + text("7654" if outsourced else "", 8)
            + text(name if lender else "", 8) + text("", 8)
            + struct.pack("<7i", planned, required, stock, wip, 0, purchased, planned_purchase)
            + text(arrival, 8) + struct.pack("<2i", completed, scheduled)
            + text(lender, 80) + struct.pack("<h", lent_no) + text(route, 80)
            + f32(scrap) + f32(defective) + b"\0" * 4 + text("", 2) + text(sign, 30))
    assert len(data) == 344
    return data


def plan_line(no, model="", order_no="", order_date="", order_qty=0, delivery="", issued=0, stock=0, planned=0,
              wip=0, received=0, kind=0, sign=""):
    data = (struct.pack("<h", no) + text(model, 40) + text(order_no, 20) + text(order_date, 8)
            + struct.pack("<i", order_qty) + text(delivery, 8)
            + struct.pack("<6i", issued, stock, planned, wip, received, kind) + text("", 2) + text(sign, 30))
    assert len(data) == 138
    return data


def workshop_line(no, model, name, planned, required, stock, blank, scheduled, wip, completed, scrap, defective,
                  sign, unit):
    data = (struct.pack("<h", no) + text(DAY, 8) + text(model, 60) + text(name, 20)
            + struct.pack("<8i", planned, required, stock, planned - stock, blank, scheduled, wip, completed)
            + f32(scrap) + f32(defective) + text(sign, 30) + struct.pack("<h", unit))
    assert len(data) == 162
    return data


def parts_warehouse_line(no, model, name, received, issued, required, planned, stock, blank, scheduled, wip,
                         completed, purchased, planned_purchase, arrival, sign):
    data = (struct.pack("<h", no) + text(DAY, 8) + text(model, 50) + text(name, 16)
            + struct.pack("<11i", received, issued, required, planned, stock, blank, scheduled, wip, completed,
                          purchased, planned_purchase)
            + text(arrival, 8) + text(sign, 30))
    assert len(data) == 158
    return data


def kitting_text(caption1, caption2, totals):
    lines = [" " * 14 + "配套供应文本文件", "", "    名称" + "          所需数量" + " " * 13 + caption1 + " " * 14 + caption2]
    for slot in range(5000):
        item, quantity, weight1, weight2 = totals[slot] if slot < len(totals) else ("", "", "", "")
        lines += ["", " " + item + " " * 11 + quantity + " " * 14 + weight1 + " " * 13 + weight2]
    return "".join(line + "\r\n" for line in lines).encode("gbk")


def parts_plan_text(products):
    lines = [" " + DAY + "日，  零部件计划", ""]
    for model, parts in products:
        lines += ["  型号规格： " + model, "",
                  "  名称" + "   库存数" + "   计划生产" + "   需要数" + "   毛坯数" + "  安排加工" + "  外购库存数" + "  计划外购"]
        for name, figures, lender in parts:
            tail = " 借 " + lender + "    " + "-" * 19 if lender else (" " * 5).join(str(n) for n in figures)
            lines.append("  " + name + "      " + tail)
        lines.append("")
    return "".join(line + "\r\n" for line in lines).encode("gbk")


def outsourcing_text(model, name, required, planned, stock, planned_purchase, arrival, ordered):
    lines = [" 外协-零部件计划", "", "  型号规格： " + model,
             "  名称" + "  " + "  需要数 " + " 计划生产 " + " 库存数 " + "   余  " + " 计划外购 " + " 到贷时间 " + " 实际订购 ",
             "  " + name + "    " + printed(required) + "  " + printed(planned) + "  " + printed(stock) + "  "
             + printed(planned - stock) + "  " + printed(planned_purchase) + "  " + arrival + "  " + printed(ordered)]
    return "".join(line + "\r\n" for line in lines).encode("gbk")


def assembly_order_text(released):
    lines = ["   产品正式组装计划：" + "日期：" + DAY, ""]
    for row, model, qty in released:
        lines += [" " + printed(row) + "." + " 型号规格：" + model + "   数量：" + str(qty), ""]
    return "".join(line + "\r\n" for line in lines).encode("gbk")


def product(no, category, name, series, model, sign):
    data = (struct.pack("<h", no) + text(category, 10) + text(name, 12) + text(series, 8) + text(model, 20)
            + text("", 6) + text("", 6) + text("", 20) + text("", 8) + b"\0" * 4 + text("", 8) + b"\0" * 16
            + text(category + name + series + model, 60) + f32(0) + text("", 2) + text(sign, 30))
    assert len(data) == 216
    return data


def yb160_parts(frames, shafts, bearings):
    """YB160's parts at the end of the day with the stocks given (bearings are purchased stock)."""
    signed = signature("13:00:00", "张三")
    return (part(1, "机座", 1, "HT200", 30, 35, planned=10, required=10, stock=frames, wip=4, completed=6,
                 scheduled=10, route="YB160机座.JG", sign=signed)
            + part(2, "轴", 2, "45#", 2.5, 3, planned=26, required=26, stock=shafts, completed=26, scheduled=27,
                   route="YB160轴.JG", scrap=1, sign=signed)
            + part(3, "轴承", 2, std="6205", outsourced=True, planned=20, required=20, purchased=bearings,
                   planned_purchase=20, arrival="20260310", completed=20, route="YB160轴承.JG", sign=signed))


def is80_parts(bodies):
    return (part(1, "泵体", 1, "HT200", 20, 24, planned=6, required=6, stock=bodies, route="IS80泵体.JG",
                 sign=signature("13:00:00", "张三"))
            + part(2, "轴", 1, lender="YB160", lent_no=2, route="IS80轴.JG", sign=signature("8:10:00", "a 1")))


def entries(values):
    """A lookup list: entry n holds its number and value."""
    return b"".join(struct.pack("<h", n) + text(value, 20) for n, value in enumerate(values, 1))


def accounts():
    """The three default accounts of an account family, "a 1" to "a 3" with the password 507q."""
    return b"".join(struct.pack("<h", n) + text("a %d" % n, 10) + text("507q", 10) for n in (1, 2, 3))


def department_users():
    """张三 holds every department (rights 1 to 6 granted, 205); records 2 to 20 are free; record 30
    keeps the user who logged in last, with the gap before it as zero bytes."""
    user = struct.pack("<h", 1) + text("张三", 12) + text("507q", 10) + struct.pack("<10h", *([205] * 6 + [0] * 4))
    free = struct.pack("<h", 0) + text("", 12) + text("", 10) + b"\0" * 20
    return user + free * 19 + b"\0" * 44 * 9 + user


def main():
    shutil.rmtree(os.path.join(HERE, FOLDER), ignore_errors=True)
    admin, clerk, unit = "a 1", "张三", "a 2"
    write("MOLVA\\XTWJ\\ljk\\YB160.dat", yb160_parts(frames=10, shafts=26, bearings=20))
    write("MOLVA\\XTWJ\\ljk\\IS80.dat", is80_parts(bodies=6))
    write("MOLVA\\XTWJ\\CPWJ\\CPWJ1.dat", product(1, "机械", "电机", "YB", "160", signature("8:10:00", admin))
          + product(2, "机械", "水泵", "IS", "80", signature("8:10:00", admin)))
    one, two, office = (2, "一车间"), (3, "二车间"), (13, "外协办")
    write("MOLVA\\XTWJ\\CJWJ\\YB160机座.JG", route([one, two]))
    write("MOLVA\\XTWJ\\CJWJ\\YB160轴.JG", route([two]))
    write("MOLVA\\XTWJ\\CJWJ\\YB160轴承.JG", route([office]))
    write("MOLVA\\XTWJ\\CJWJ\\IS80泵体.JG", route([one]))
    # The working copies as refreshed at 14:00, less what the released assembly takes:
    # 机座 10 - 10, 轴 26 - 10 x 2 - 6, 轴承 (purchased) 20 - 10 x 2, 泵体 6 - 6.
    write("MOLVA\\XTWJ\\ljkb\\YB160.dat", yb160_parts(frames=0, shafts=0, bearings=0))
    write("MOLVA\\XTWJ\\ljkb\\IS80.dat", is80_parts(bodies=0))
    write("MOLVA\\XTWJ\\bjm.DAT", text(PLAN, 14) + struct.pack("<h", 1))
    # Each assignment holds the pool item as "→" takes it: a blank before the model key.
    write("MOLVA\\XTWJ\\CPWJ\\zzcj.dat",
          b"".join(struct.pack("<h", n) + text(model, 40) + text("组装车间", 20) + struct.pack("<2h", 18, n)
                   for n, model in enumerate([" YB160", " IS80"], 1)))
    write("MOLVA\\XTWJ\\ncnw\\m.DAT", text("毛重", 12) + text("净重", 12))
    write("MOLVA\\XTWJ\\LSCD4.DAT", text("MOLVA\\文本文件\\配套供应.txt", 60) + struct.pack("<h", 3))
    write("MOLVA\\XTWJ\\CPWJ\\CL.DAT", entries(["HT200", "45#"]))
    write("MOLVA\\XTWJ\\CPWJ\\LY.DAT", entries(["6205"]))
    names = {1: "Tessaly", 2: "一车间", 3: "二车间", 4: "三车间", 5: "四车间", 12: "制造业", 13: "外协办",
             16: "加工组装车间", 18: "组装车间"}
    # Records 14 and 15 hold the two menu options, which the default names leave unwritten.
    write("MOLVA\\XTWJ\\CPWJ\\cjmc.dat",
          b"".join(b"\0" * 22 if n in (14, 15) else text(names.get(n, ""), 20) + struct.pack("<h", n if n in names else 0)
                   for n in range(1, 21)))
    write("MOLVA\\XTWJ\\CPWJ\\ljm.DAT", entries(["机座", "轴", "轴承", "泵体"]))
    write("MOLVA\\XTWJ\\ljbs1.DAT", text("1", 4) + struct.pack("<h", 0))
    write("MOLVA\\XTWJ\\LSCD2.DAT", text("MOLVA\\计划文件\\" + PLAN, 60) + struct.pack("<h", 2))
    # The last unit opened was 组装车间; the last department chosen was kitting supply (6).
    write("MOLVA\\XTWJ\\cjcm.DAT", struct.pack("<h", 18) + text("组装车间", 20))
    write("MOLVA\\XTWJ\\ncnw\\gzcd.ls", text("配套供应", 16) + struct.pack("<h", 6))
    write("MOLVA\\XTWJ\\CD1.DAT", struct.pack("<h", 6))
    write("MOLVA\\XTWJ\\ncnw\\XTSXD.DAT", department_users())
    write("MOLVA\\XTWJ\\ncnw\\LS2.DAT", text("张三", 12))
    write("MOLVA\\XTWJ\\ncnw\\XTBBXD.DAT", accounts())
    write("MOLVA\\XTWJ\\ncnw\\XTBXD.DAT", text("a 1", 12))
    for account_file in ("cjxt1", "cjxt2", "cjxt11", "cjxt18"):
        write("MOLVA\\XTWJ\\ncnw\\" + account_file + ".DAT", accounts())
    write("MOLVA\\XTWJ\\ncnw\\cjqm.DAT", text("a 2", 12))
    # The assembly pool after both products went to 组装车间: its three slots, emptied.
    write("MOLVA\\XTWJ\\CPWJ\\zzd.dat", b"".join(struct.pack("<h", n) + text("", 40) for n in (1, 2, 3)))
    write("MOLVA\\XTWJ\\CPWJ\\CPSX.DAT", entries(["机械"]))
    write("MOLVA\\XTWJ\\CPWJ\\CPMC.DAT", entries(["电机", "水泵"]))
    write("MOLVA\\XTWJ\\CPWJ\\CPLB.DAT", entries(["YB", "IS"]))
    write("MOLVA\\XTWJ\\CPWJ\\SX.DAT", entries(["30", "2.5", "20"]))
    write("MOLVA\\XTWJ\\CPWJ\\JGCD.DAT", entries(["35", "3", "24"]))
    # The summary plan is written whole: its 1000 slots, the free ones blank.
    write("MOLVA\\XTWJ\\ljjh.dat", plan_line(1, "YB160", planned=10) + plan_line(2, "IS80", planned=6)
          + plan_line(0) * 998)
    write("MOLVA\\计划文件\\" + PLAN,
          plan_line(1, "YB160", "A001", "20260305", 10, "20260320", planned=10, wip=2, sign=signature("8:30:00", clerk))
          + plan_line(2, "", "合计：", "--", 10, "--", issued=3, stock=5, planned=10, received=8, kind=132,
                      sign=signature("16:00:00", clerk))
          + plan_line(3, "IS80", "B001", "20260305", 6, "20260325", planned=6, sign=signature("8:30:00", clerk))
          + plan_line(4, "", "合计：", "--", 6, "--", planned=6, kind=132, sign=signature("8:30:00", clerk)))
    write("MOLVA\\XTWJ\\czjh.DAT",
          b"".join(struct.pack("<h", n) + text(DAY, 8) + text(PLAN, 16) + text(model, 40) + struct.pack("<i", qty)
                   for n, (model, qty) in enumerate([("YB160", 10), ("IS80", 6)], 1)))
    write("MOLVA\\XTWJ\\cjhm.DAT", text(DAY + "-" + PLAN, 24))
    # The workshop's report, made at 10:20, is signed by its maker on every line.
    write("MOLVA\\报表文件\\20260305一车间.CjB",
          workshop_line(1, "YB160", "机座", 10, 10, 0, 0, 10, 4, 6, 0, 0, signature("10:20:00", unit), 2)
          + workshop_line(2, "IS80", "泵体", 6, 6, 0, 0, 0, 0, 0, 0, 0, signature("10:20:00", unit), 2))
    write("MOLVA\\报表文件\\20260305B.ddb",
          parts_warehouse_line(1, "YB160", "机座", 10, 0, 10, 10, 10, 0, 10, 4, 6, 0, 0, "", signature("13:00:00", clerk))
          + parts_warehouse_line(2, "YB160", "轴", 26, 0, 26, 26, 26, 0, 27, 0, 26, 0, 0, "",
                                 signature("13:00:00", clerk))
          + parts_warehouse_line(3, "YB160", "轴承", 20, 0, 20, 20, 0, 0, 0, 0, 20, 20, 20, "20260310",
                                 signature("13:00:00", clerk))
          + parts_warehouse_line(4, "IS80", "泵体", 6, 0, 6, 6, 6, 0, 0, 0, 0, 0, 0, "", signature("13:00:00", clerk)))
    write("MOLVA\\报表文件\\20260305组装车间.ZPB",
          struct.pack("<h", 1) + text(DAY, 8) + text("YB160", 40) + struct.pack("<3i", 10, 8, 2)
          + text(signature("15:00:00", unit), 30) + text("首批", 30) + struct.pack("<h", 18))
    write("MOLVA\\报表文件\\20260305B.CPB",
          struct.pack("<h", 1) + text(DAY, 8) + text("YB160", 40) + struct.pack("<4i", 5, 8, 3, 0)
          + text(signature("16:00:00", clerk), 30))
    write("MOLVA\\文本文件\\20260305汇总计划.txt", summary_text(DAY, [(1, "YB160", 10, 10), (2, "IS80", 6, 6)]))
    write("MOLVA\\文本文件\\20260305零部件计划.txt",
          parts_plan_text([("YB160", [("机座", (0, 10, 10, 0, 0, 0, 0), ""), ("轴", (0, 26, 26, 0, 0, 0, 0), ""),
                                      ("轴承", (0, 20, 20, 0, 0, 0, 0), "")]),
                           ("IS80", [("泵体", (0, 6, 6, 0, 0, 0, 0), ""), ("轴", (), "YB160")])]))
    write("MOLVA\\文本文件\\外协-零部件计划.txt", outsourcing_text("YB160", "轴承", 20, 20, 0, 20, "20260310", 20))
    write("MOLVA\\文本文件\\20260305产品组装指令.txt", assembly_order_text([(1, "YB160", 10), (2, "IS80", 6)]))
    write("MOLVA\\文本文件\\配套供应.txt",
          kitting_text("毛重", "净重", [("HT200", " 16 ", " 420 ", "494"), ("45#", " 26 ", " 65 ", "78"),
                                     ("6205", " 20 ", "", "")]))


if __name__ == "__main__":
    main()
