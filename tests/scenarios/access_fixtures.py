#!/usr/bin/env python3
"""Writes the seed and expected folders of the access_*.scn scripts that compare files.

The bytes are laid out here from the record layouts (department user 44 bytes, department choice
18, account 22, last user 12, current unit 22, password caller 2) and worked out from each
script's steps, independently of the program's own code. Run it from this folder after changing a
fixture: python3 access_fixtures.py
"""
import os
import shutil
import struct

from workshop_fixtures import text, write

GRANTED = 205
# DepartmentCode k: 1 planning, 2 parts warehouse, 3 production department, 4 system settings,
# 5 finished goods, 6 kitting supply.
DEPARTMENT_NAMES = {1: "建立计划", 2: "零部件库", 3: "生 产 部", 4: "系统设置", 5: "产品入库", 6: "配套供应"}


def user(no, name, password, rights=(), words=None):
    """A department user; `rights` are the granted codes, `words` all ten words when given."""
    words = words or [GRANTED if k in rights else 0 for k in range(1, 11)]
    return struct.pack("<h", no) + text(name, 12) + text(password, 10) + struct.pack("<10h", *words)


def users_with_record_30(users, last_matched):
    """Records 1.. as given, zero records up to 29, and record 30 the user matched last."""
    return users + b"\0" * (44 * 29 - len(users)) + last_matched


def account(no, name, password):
    return struct.pack("<h", no) + text(name, 10) + text(password, 10)


DEFAULT_ACCOUNTS = b"".join(account(n, "a %d" % n, "507q") for n in (1, 2, 3))


def department_choice(code):
    return text(DEPARTMENT_NAMES[code], 16) + struct.pack("<h", code)


def caller(code):
    return struct.pack("<h", code)


def fresh(folder):
    shutil.rmtree(os.path.join(os.path.dirname(os.path.abspath(__file__)), folder), ignore_errors=True)


def admin_password_change():
    fresh("access_admin_password_change.data")
    write("access_admin_password_change.data", r"MOLVA\XTWJ\ncnw\XTBBXD.DAT", DEFAULT_ACCOUNTS)
    fresh("access_admin_password_change.expected")
    # Account 2 saved as "a 2"/"1234567890", then renamed "b 2" by the second save; account 1
    # saved with an empty name and password; account 3 untouched. The last login was "b 2".
    write("access_admin_password_change.expected", r"MOLVA\XTWJ\ncnw\XTBBXD.DAT",
          account(1, "", "") + account(2, "b 2", "1234567890") + account(3, "a 3", "507q"))
    write("access_admin_password_change.expected", r"MOLVA\XTWJ\ncnw\XTBXD.DAT", text("b 2", 12))


def department_full_table():
    # 库管's parts-warehouse word holds 1, which is no grant.
    table = (user(1, "计划员", "p1", {1}) + user(2, "库管", "p2", words=[0, 1, 0, 0, GRANTED, 0, 0, 0, 0, 0])
             + user(3, "主管", "p3", {1, 2, 3, 4, 5, 6}) + user(4, "员工4", "abcdefghij", {6})
             + b"".join(user(n, "员工%d" % n, "x") for n in range(5, 20)) + user(20, "末位", "p20", {2}))
    fresh("access_department_full_table.data")
    write("access_department_full_table.data", r"MOLVA\XTWJ\ncnw\XTSXD.DAT", table)
    fresh("access_department_full_table.expected")
    # The last match is 员工4 (the eleventh typed character is not taken); the last department
    # entry is kitting supply, which names itself as caller 6.
    write("access_department_full_table.expected", r"MOLVA\XTWJ\ncnw\XTSXD.DAT",
          users_with_record_30(table, user(4, "员工4", "abcdefghij", {6})))
    write("access_department_full_table.expected", r"MOLVA\XTWJ\ncnw\LS2.DAT", text("员工4", 12))
    write("access_department_full_table.expected", r"MOLVA\XTWJ\ncnw\gzcd.ls", department_choice(6))
    write("access_department_full_table.expected", r"MOLVA\XTWJ\CD1.DAT", caller(6))


def department_password_callers():
    seed = user(1, "主管", "p3", {1, 2, 3, 4, 5, 6}) + user(2, "乙", "b", {5})
    fresh("access_department_password_callers.data")
    write("access_department_password_callers.data", r"MOLVA\XTWJ\ncnw\XTSXD.DAT", seed)
    fresh("access_department_password_callers.expected")
    # 主管's password changed to n1, then n2; the last login (production department) matched him
    # with n2; the department's own entry named caller 2 last; the last department entry is the
    # production department.
    after = user(1, "主管", "n2", {1, 2, 3, 4, 5, 6})
    write("access_department_password_callers.expected", r"MOLVA\XTWJ\ncnw\XTSXD.DAT",
          users_with_record_30(after + user(2, "乙", "b", {5}), after))
    write("access_department_password_callers.expected", r"MOLVA\XTWJ\ncnw\LS2.DAT", text("主管", 12))
    write("access_department_password_callers.expected", r"MOLVA\XTWJ\ncnw\gzcd.ls", department_choice(3))
    write("access_department_password_callers.expected", r"MOLVA\XTWJ\CD1.DAT", caller(2))


def first_use_caller_code():
    fresh("access_first_use_caller_code.expected")
    # The production department's entry keeps the caller code set last, none yet: 0. The first
    # use writes a blank last user. The administrators' first-use window, closed without its
    # hint, leaves their account file created and empty.
    write("access_first_use_caller_code.expected", r"MOLVA\XTWJ\CD1.DAT", caller(0))
    write("access_first_use_caller_code.expected", r"MOLVA\XTWJ\ncnw\gzcd.ls", department_choice(3))
    write("access_first_use_caller_code.expected", r"MOLVA\XTWJ\ncnw\LS2.DAT", text("", 12))
    write("access_first_use_caller_code.expected", r"MOLVA\XTWJ\ncnw\XTBBXD.DAT", b"")


def unit_logins():
    fresh("access_unit_logins.expected")
    # The outsourcing office (unit 13, account file cjxt11.DAT) gets the three default accounts at
    # its first use; the last unit entry is the assembly workshop 18 组装车间, whose window
    # writes its own id again; its last login was "a 3".
    write("access_unit_logins.expected", r"MOLVA\XTWJ\ncnw\cjxt11.DAT", DEFAULT_ACCOUNTS)
    write("access_unit_logins.expected", r"MOLVA\XTWJ\cjcm.DAT", struct.pack("<h", 18) + text("组装车间", 20))
    write("access_unit_logins.expected", r"MOLVA\XTWJ\ncnw\cjqm.DAT", text("a 3", 12))


if __name__ == "__main__":
    admin_password_change()
    department_full_table()
    department_password_callers()
    first_use_caller_code()
    unit_logins()
