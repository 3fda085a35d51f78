#!/usr/bin/env python3
"""Writes the seed and expected folders of the assembly_*.scn scripts.

The bytes are laid out here from the record layouts (unit name 22 bytes, assembly order 70,
assignment slot 66, plan line 138, assembly report line 124, part 344, route step 40, plan code
24), independently of the program's own code. Run it from any folder: python3 assembly_fixtures.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

def t(s, n):
    b = s.encode('gbk')
    assert len(b) <= n, s
    return b + b' ' * (n - len(b))
def unit_names(names):  # {id: name}
    out = b''
    for n in range(1, 20):
        if n in names: out += t(names[n], 20) + struct.pack('<h', n)
        else: out += t('', 20) + struct.pack('<h', 0)
    return out
def order(n, date, plan, model, qty):
    return struct.pack('<h', n) + t(date, 8) + t(plan, 16) + t(model, 40) + struct.pack('<i', qty)
def slot(n, model, ws, unit, pool=0):
    return struct.pack('<h', n) + t(model, 40) + t(ws, 20) + struct.pack('<hh', unit, pool)
def plan_line(n, model, orderNo, qty=0, planned=0, wip=0, kind=0, sig=''):
    r = struct.pack('<h', n) + t(model, 40) + t(orderNo, 20) + t('20260301' if model else '--', 8) + struct.pack('<i', qty) + t('20260420' if model else '', 8)
    r += struct.pack('<iiiiii', 0, 0, planned, wip, 0, kind) + t('', 2) + t(sig, 30)
    assert len(r) == 138
    return r
def zpb(n, date, model, planned, done, wip, sig, remark, unit):
    r = struct.pack('<h', n) + t(date, 8) + t(model, 40) + struct.pack('<iii', planned, done, wip) + t(sig, 30) + t(remark, 30) + struct.pack('<h', unit)
    assert len(r) == 124
    return r
def put(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'wb').write(data)
def part(n, name, qty=1, planned=0, required=0, stock=0, wip=0, completed=0, scheduled=0, route='', sig=''):
    r = struct.pack('<h', n) + t(name, 20) + struct.pack('<i', qty) + t('', 8) + struct.pack('<f', 0) + t('', 12) + t('', 8) + t('', 8) + struct.pack('<f', 0) + t('', 8) + t('', 8) + t('', 8)
    r += struct.pack('<iiiiiii', planned, required, stock, wip, 0, 0, 0) + t('', 8) + struct.pack('<ii', completed, scheduled)
    r += t('', 80) + struct.pack('<h', 0) + t(route, 80) + struct.pack('<ffi', 0, 0, 0) + t('', 2) + t(sig, 30)
    assert len(r) == 344, len(r)
    return r
def step(n, ws, unit):
    r = struct.pack('<h', n) + t(ws, 20) + struct.pack('<h', unit) + b'\0' * 16
    assert len(r) == 40
    return r


NAMES = {16: '一装', 17: '二装', 18: '三装', 19: '四装'}
PLAN_SIG = '2026-3-1 8:00:00/李四'
NEW_SIG = '2026-3-5 9:05:33/a 2'


def orders_fixture():
    d = 'assembly_orders.data/MOLVA/XTWJ/'
    put(d + 'CPWJ/cjmc.dat', unit_names(NAMES))
    put(d + 'czjh.DAT', b''.join([order(1, '20260304', '20260301JH.ddj', 'A100', 10),
                                  order(2, '20260304', '20260301JH.ddj', 'B200', 20),
                                  order(3, '20260304', '20260301JH.ddj', 'C300', 30),
                                  order(4, '20260304', '20260301JH.ddj', 'a100', 40),
                                  order(5, '20260305', '20260302JH.ddj', 'D400', 50)]))
    put(d + 'CPWJ/zzcj.dat', slot(1, 'A100', '三装', 18) + slot(2, 'C300', '四装', 19)
        + slot(3, 'B200', '四装', 19) + slot(4, 'C300', '三装', 18))


def write_fixture():
    d, e = 'assembly_write.data/MOLVA/', 'assembly_write.expected/MOLVA/'
    put(d + 'XTWJ/CPWJ/cjmc.dat', unit_names(NAMES))
    put(d + 'XTWJ/czjh.DAT', order(1, '20260304', '20260301JH.ddj', 'A100', 40)
        + order(2, '20260304', '20260301JH.ddj', 'B200', 25) + order(3, '20260304', '20260301JH.ddj', 'C300', 10))
    put(d + 'XTWJ/CPWJ/zzcj.dat', slot(1, 'A100', '三装', 18) + slot(2, 'B200', '三装', 18))

    def plan(first_wip):
        return b''.join([plan_line(1, 'A100', 'D-1', 40, 40, first_wip, 0, PLAN_SIG),
                         plan_line(2, '', '合计：', 0, 40, 0, 132, PLAN_SIG),
                         plan_line(3, 'B200', 'D-3', 25, 25, 5, 0, PLAN_SIG),
                         plan_line(4, '', '合计：', 0, 25, 0, 132, PLAN_SIG),
                         plan_line(5, 'A100', 'D-5', 30, 30, 5, 0, PLAN_SIG),
                         plan_line(6, '', '合计：', 0, 30, 0, 132, PLAN_SIG)])
    put(d + '计划文件/20260301JH.ddj', plan(5))
    put(d + '报表文件/20260304四装.ZPB', zpb(1, '20260304', 'B200', 25, 4, 1, '2026-3-4 16:00:00/王五', '', 19))
    put(e + '计划文件/20260301JH.ddj', plan(14))
    put(e + '报表文件/20260305三装.ZPB', zpb(1, '20260305', 'A100', 40, 8, 14, '2026-3-5 10:00:00/a 2', '  首批', 18)
        + zpb(2, '20260305', 'B200', 25, 3, 0, NEW_SIG, '备注', 18))


def zj1a_fixture():
    d, e = 'assembly_zj1a.data/MOLVA/', 'assembly_zj1a.expected/MOLVA/'
    put(d + 'XTWJ/CPWJ/cjmc.dat', unit_names(NAMES))
    put(d + 'XTWJ/czjh.DAT', order(1, '20260304', '20260301JH.ddj', 'A100', 20))
    put(d + 'XTWJ/CPWJ/zzcj.dat', slot(1, 'A100', '一装', 16) + slot(2, 'A100', '二装', 17))
    put(d + '计划文件/20260301JH.ddj', plan_line(1, 'A100', 'D-1', 20, 20, 5, 0, PLAN_SIG)
        + plan_line(2, '', '合计：', 0, 20, 0, 132, PLAN_SIG))
    put(d + 'XTWJ/ljjh.dat', plan_line(1, 'A100', 'D-1', 20, 20, 0, 0, PLAN_SIG))
    part_sig = '2026-3-4 15:20:00/王五'
    put(d + 'XTWJ/ljk/A100.dat', part(1, '轴', 1, 20, 20, 5, 0, 0, 0, 'A100轴.JG', part_sig)
        + part(2, '套', 2, 40, 40, 0, 0, 0, 0, 'A100套.JG', part_sig))
    put(d + 'XTWJ/CJWJ/A100轴.JG', step(1, '一装', 16))
    put(d + 'XTWJ/CJWJ/A100套.JG', step(1, '二装', 17))
    put(d + 'XTWJ/cjhm.DAT', t('20260305-20260301JH.ddj', 24))
    put(d + '报表文件/20260304二装.ZPB', zpb(1, '20260304', 'A100', 20, 1, 1, '2026-3-4 16:00:00/王五', '', 17))
    put(e + '计划文件/20260301JH.ddj', plan_line(1, 'A100', 'D-1', 20, 20, 6, 0, PLAN_SIG)
        + plan_line(2, '', '合计：', 0, 20, 0, 132, PLAN_SIG))
    put(e + '报表文件/20260305一装.ZPB', zpb(1, '20260305', 'A100', 20, 4, 6, NEW_SIG, '', 16))
    put(e + 'XTWJ/ljk/A100.dat', part(1, '轴', 1, 20, 20, 5, 7, 3, 9, 'A100轴.JG', NEW_SIG)
        + part(2, '套', 2, 40, 40, 0, 0, 0, 0, 'A100套.JG', part_sig))


def write_without_plan_fixture():
    # The order names a plan that is not there.
    d, e = 'assembly_write_without_plan.data/MOLVA/', 'assembly_write_without_plan.expected/MOLVA/'
    put(d + 'XTWJ/CPWJ/cjmc.dat', unit_names(NAMES))
    put(d + 'XTWJ/czjh.DAT', order(1, '20260304', '20260309JH.ddj', 'A100', 40))
    put(d + 'XTWJ/CPWJ/zzcj.dat', slot(1, 'A100', '三装', 18))
    # 在制品 left empty stores 0; the remark as typed.
    put(e + '报表文件/20260305三装.ZPB', zpb(1, '20260305', 'A100', 40, 6, 0, NEW_SIG, '待料', 18))


def department_fixture():
    # Record 14 in use lets the production department open the unit windows.
    put('assembly_department.data/MOLVA/XTWJ/CPWJ/cjmc.dat', unit_names({**NAMES, 14: '直接进入'}))


if __name__ == '__main__':
    os.chdir(HERE)
    department_fixture()
    orders_fixture()
    write_fixture()
    write_without_plan_fixture()
    zj1a_fixture()
