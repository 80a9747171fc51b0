#!/usr/bin/python3
"""Prints KorvelCtrl's accessibility tree as a screen reader gets it over AT-SPI: each object's
role, name, description and the label that names it, the visible ones only."""
import sys
import time

import pyatspi


def label_of(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return ""


def dump(node, depth, out):
    states = node.getState()
    if not states.contains(pyatspi.STATE_SHOWING):
        return
    line = "  " * depth + node.getRoleName()
    if node.name:
        line += f' "{node.name}"'
    if node.description:
        line += f" ({node.description})"
    label = label_of(node)
    if label and label != node.name:
        line += f" labelled by \"{label}\""
    if states.contains(pyatspi.STATE_FOCUSED):
        line += "  <focus>"
    out.append(line)
    for child in node:
        if child is not None:
            dump(child, depth + 1, out)


def find_app(name, wait):
    deadline = time.time() + wait
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f"accessibility_tree: no application {name} on the accessibility bus")


def main():
    app = find_app(sys.argv[1] if len(sys.argv) > 1 else "KorvelCtrl", 20)
    out = []
    dump(app, 0, out)
    print("\n".join(out))


main()
