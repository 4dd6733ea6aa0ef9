#!/usr/bin/python3
"""Reads the windows of a running program over AT-SPI, as a screen reader does, prints the tree
and checks it: every control a person uses is named, no two alike, windows are frames, and
nothing is announced as a filler. Usage: atspidump.py APPLICATION-NAME"""
import sys
import time

import pyatspi

USED_ROLES = {"push button", "check box", "text", "list", "combo box", "tree", "table", "list box"}
EXPECTED = {
    "Listweave": [("list", "已选定文件"), ("text", "Html文件标题"), ("text", "Html表格列数"),
                  ("push button", "网页背景色"), ("push button", "表格背景色"),
                  ("push button", "加入选定的文件"), ("push button", "删除选中的文件")],
    "Form2": [("push button", "确定")],
}


def find_application(name, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name and app.childCount >= len(EXPECTED):
                return app
        time.sleep(0.2)
    sys.exit(f"no application {name!r} on the accessibility bus")


def walk(node, depth, lines, used):
    role = node.getRoleName()
    name = node.name
    description = node.description
    lines.append(f"{'  ' * depth}[{role}] {name!r}" + (f" — {description!r}" if description else ""))
    if role in USED_ROLES and node.getState().contains(pyatspi.STATE_FOCUSABLE):
        used.append((role, name, description))
    if role in ("list", "combo box", "table", "tree"):
        return  # the entries are the content, not controls
    for child in node:
        if child is not None:
            walk(child, depth + 1, lines, used)


def main():
    app = find_application(sys.argv[1])
    faults = []
    for window in app:
        lines, used = [], []
        walk(window, 0, lines, used)
        print("\n".join(lines))
        title = window.name
        if window.getRoleName() not in ("frame", "dialog"):
            faults.append(f"window {title!r} is a {window.getRoleName()}, not a frame")
        if any("[filler]" in line for line in lines):
            faults.append(f"{title!r} announces a filler")
        names = [name for _, name, _ in used]
        for role, name, _ in used:
            if not name.strip():
                faults.append(f"{title!r}: a {role} without a name")
        duplicates = {name for name in names if names.count(name) > 1}
        if duplicates:
            faults.append(f"{title!r}: names used twice: {sorted(duplicates)}")
        for role, name in EXPECTED.get(title, []):
            if not any(r == role and n == name for r, n, _ in used):
                faults.append(f"{title!r}: no {role} named {name!r}")
        if title == "Form2" and not all(d for r, _, d in used if r == "push button"):
            faults.append("the completion dialog's OK has no description")
    missing = set(EXPECTED) - {window.name for window in app}
    if missing:
        faults.append(f"windows not found: {sorted(missing)}")
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


sys.exit(main())
