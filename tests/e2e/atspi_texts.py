#!/usr/bin/python3
# Every text the program shows through the AT-SPI bus, one per line: role,
# a tab, then the object's name (for a label, its words; for a menu, its
# caption). Hidden objects are left out.
#
#   atspi_texts.py APP-NAME
import sys

import pyatspi


def walk(obj, depth=0):
    if obj is None or depth > 14:
        return
    try:
        showing = obj.getState().contains(pyatspi.STATE_SHOWING)
        name = (obj.name or "").replace("\t", " ").replace("\n", " ")
        if name and showing:
            print("%s\t%s" % (obj.getRoleName(), name))
        for k in range(obj.childCount):
            walk(obj.getChildAtIndex(k), depth + 1)
    except Exception:  # the object went away meanwhile
        pass


def main(app_name):
    desktop = pyatspi.Registry.getDesktop(0)
    found = False
    for k in range(desktop.childCount):
        app = desktop.getChildAtIndex(k)
        if app is not None and app.name == app_name:
            found = True
            walk(app)
    return 0 if found else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
