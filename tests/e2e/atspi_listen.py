#!/usr/bin/python3
# What a screen reader is given by the program over the AT-SPI bus.
#
#   atspi_listen.py events LOG SECONDS   records every event a reader acts on,
#                                        one tab-separated line each, until
#                                        SIGTERM or SECONDS have passed
#   atspi_listen.py tree NAME            prints the children of the object
#                                        named NAME: role, name, states
#   atspi_listen.py states NAME          prints the role and states of every
#                                        object named NAME
#   atspi_listen.py windows              prints role and name of each window
#                                        (frame, dialog, window, alert) that
#                                        holds the focused object: a reader
#                                        takes each for a top-level window
#
# An event line: seconds since the start, the event type, detail1, the
# source's role, name and description as read when the event arrives, and
# "focused" when the source has the focus.
import signal
import sys
import time

import pyatspi
from gi.repository import GLib

EVENTS = (
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:state-changed",
    "object:text-changed",
    "object:text-caret-moved",
    "focus:",
    "window:activate",
)


def clean(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


def record(log_path, seconds):
    out = open(log_path, "w", buffering=1)
    start = time.monotonic()

    def on_event(e):
        try:
            src = e.source
            focused = src.getState().contains(pyatspi.STATE_FOCUSED)
            fields = [
                "%.3f" % (time.monotonic() - start),
                e.type,
                str(e.detail1),
                src.getRoleName(),
                clean(src.name),
                clean(src.description),
                "focused" if focused else "",
            ]
        except Exception as err:  # the object went away meanwhile
            fields = ["%.3f" % (time.monotonic() - start), e.type, "", "", "", "gone: %s" % err, ""]
        out.write("\t".join(fields) + "\n")

    pyatspi.Registry.registerEventListener(on_event, *EVENTS)
    signal.signal(signal.SIGTERM, lambda *_: pyatspi.Registry.stop())
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
    # Registered: the caller may act now.
    GLib.idle_add(lambda: out.write("ready\n") and False)
    pyatspi.Registry.start()


def find(obj, name, depth=0):
    if obj is None or depth > 12:
        return None
    for k in range(obj.childCount):
        hit = find(obj.getChildAtIndex(k), name, depth + 1)
        if hit is not None:
            return hit
    # The innermost of that name: a screen's window carries its name too.
    return obj if obj.name == name else None


def tree(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for k in range(desktop.childCount):
        app = desktop.getChildAtIndex(k)
        node = find(app, name)
        if node is None:
            continue
        for j in range(node.childCount):
            c = node.getChildAtIndex(j)
            states = sorted(pyatspi.stateToString(s) for s in c.getState().getStates())
            try:
                actions = c.queryAction()
                names = [actions.getName(a) for a in range(actions.nActions)]
            except NotImplementedError:
                names = []
            print("\t".join([c.getRoleName(), clean(c.name), ",".join(states), ",".join(names)]))
        return 0
    print("no object named %r" % name, file=sys.stderr)
    return 1


def states(name, obj=None, depth=0):
    """Prints the role and states of every object of that name."""
    if obj is None:
        desktop = pyatspi.Registry.getDesktop(0)
        for k in range(desktop.childCount):
            states(name, desktop.getChildAtIndex(k), 1)
        return 0
    if depth > 12:
        return 0
    if obj.name == name:
        found = sorted(pyatspi.stateToString(s) for s in obj.getState().getStates())
        print("\t".join([obj.getRoleName(), ",".join(found)]))
    for k in range(obj.childCount):
        states(name, obj.getChildAtIndex(k), depth + 1)
    return 0


WINDOW_ROLES = (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW, pyatspi.ROLE_ALERT)


def focused(obj, depth=0):
    if obj is None or depth > 12:
        return None
    if obj.getState().contains(pyatspi.STATE_FOCUSED) and obj.getRole() not in WINDOW_ROLES:
        return obj
    for k in range(obj.childCount):
        hit = focused(obj.getChildAtIndex(k), depth + 1)
        if hit is not None:
            return hit
    return None


def windows():
    desktop = pyatspi.Registry.getDesktop(0)
    for k in range(desktop.childCount):
        node = focused(desktop.getChildAtIndex(k))
        if node is None:
            continue
        print("\t".join(["focused", node.getRoleName(), clean(node.name)]))
        while node is not None and node.getRole() != pyatspi.ROLE_APPLICATION:
            if node.getRole() in WINDOW_ROLES:
                print("\t".join([node.getRoleName(), clean(node.name)]))
            node = node.parent
        return 0
    print("nothing focused", file=sys.stderr)
    return 1


if __name__ == "__main__":
    if sys.argv[1] == "events":
        record(sys.argv[2], float(sys.argv[3]))
    elif sys.argv[1] == "states":
        sys.exit(states(sys.argv[2]))
    elif sys.argv[1] == "windows":
        sys.exit(windows())
    else:
        sys.exit(tree(sys.argv[2]))
