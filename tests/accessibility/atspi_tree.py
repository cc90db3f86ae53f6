"""Reads the running Pendrel through AT-SPI, as a screen reader does.

Prints the accessible tree of the dashboard, clicks the project Shop where
the tree says it is (through the registry, as a screen reader routes its
pointer to an object), and prints the tree of the workspace. Fails when
Pendrel does not appear on the accessibility bus, when a focusable control
has no name, or when the click does not open the workspace.
"""
import sys
import time

import pyatspi


def find_app(timeout=60.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name.lower() == "pendrel" and app.childCount > 0:
                return app
        time.sleep(0.25)
    sys.exit("Pendrel did not appear on the accessibility bus")


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
            yield from walk(child, depth + 1)


def show(title, app):
    print(f"== {title}")
    unnamed = []
    for node, depth in walk(app):
        role = node.getRoleName()
        states = node.getState()
        extras = [name for state, name in ((pyatspi.STATE_FOCUSABLE, "focusable"), (pyatspi.STATE_CHECKED, "checked"),
                                           (pyatspi.STATE_SELECTED, "selected"), (pyatspi.STATE_EXPANDED, "expanded"))
                  if states.contains(state)]
        print(f"{'  ' * depth}{role} \"{node.name}\"" + (f" [{', '.join(extras)}]" if extras else ""))
        if states.contains(pyatspi.STATE_FOCUSABLE) and not node.name.strip():
            unnamed.append(f"{role} at depth {depth}")
    return unnamed


def wait_for(app, predicate, timeout=60.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for node, _ in walk(app):
            if predicate(node):
                return node
        time.sleep(0.25)
    return None


app = find_app()
projects = wait_for(app, lambda n: n.getRoleName() == "list" and n.name == "Projects")
problems = show("dashboard", app)
shop = wait_for(projects, lambda n: n.name == "Shop") if projects is not None else None
if shop is None:
    sys.exit("the dashboard lists no project Shop")
x, y, width, height = shop.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, pyatspi.MOUSE_B1C)
if wait_for(app, lambda n: n.getRoleName() == "push button" and n.name == "Overview") is None:
    sys.exit("a click on the project Shop did not open the workspace")
time.sleep(1)
problems += show("workspace", app)
if problems:
    sys.exit("focusable without a name: " + "; ".join(problems))
