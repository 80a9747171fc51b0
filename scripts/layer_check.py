#!/usr/bin/env python3
"""Checks that the layers depend one way.

1. Which folders a folder's sources may include, as a table: a header from a folder not in its
   row is an arrow back up (or sideways) and fails the check; so does Qt outside the Qt folders.
2. The link graph of our CMake targets (from `cmake --graphviz`) has no cycle.
3. The documents that show the table (DOCUMENTS) show this one: the lines between their
   LAYER_TABLE_BEGIN and LAYER_TABLE_END markers are what `--table` prints.

Usage: layer_check.py SOURCE_DIR [GRAPHVIZ_DOT_FILE]
       layer_check.py --table              print the table as Markdown
       layer_check.py --write-docs SOURCE_DIR
                                           write it into the documents
"""
import pathlib
import re
import sys

# Folder -> the folders its files may include (its own is always allowed).
ALLOWED = {
    "base": set(),
    "device": {"base"},
    "models": {"device", "base"},
    "commands": {"device", "models", "base"},
    "ui": set(),
    "res": {"ui", "models"},
    "pages": {"ui", "res", "models", "device"},
    "app": {"pages", "res", "ui", "commands", "models", "device"},
    # The simulated library implements the device library's C interface, nothing above it.
    "sim": {"base", "device"},
    "cli": {"commands", "models", "device", "base"},
    "service": {"commands", "models", "device", "base"},
}
SIM_DEVICE_HEADERS = {"device/korvel_library.h", "device/korvel_contract.h",
                      "device/library_functions.h"}
# The documents that show the table, between these two lines.
DOCUMENTS = ("docs/architecture.md", "CONTRIBUTING.md")
LAYER_TABLE_BEGIN = "<!-- layer table: written by scripts/layer_check.py --write-docs -->"
LAYER_TABLE_END = "<!-- end of layer table -->"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/([^"]+)"', re.M)
# Every project include names its folder; Qt stays in the Qt folders.
BARE_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^/"]+)"', re.M)
QT_INCLUDE = re.compile(r'^\s*#\s*include\s+<(Qt?[A-Z][^>]*)>', re.M)
QT_FOLDERS = {"ui", "res", "pages", "app"}


def include_faults(top):
    faults = []
    for folder, allowed in ALLOWED.items():
        for path in sorted((top / folder).rglob("*")):
            if path.suffix not in {".h", ".cpp", ".c", ".in"}:
                continue
            text = path.read_text(errors="replace")
            for bare in BARE_INCLUDE.findall(text):
                faults.append(f"{path.relative_to(top)} includes \"{bare}\" without its folder")
            if folder not in QT_FOLDERS:
                for header in QT_INCLUDE.findall(text):
                    faults.append(f"{path.relative_to(top)} includes Qt's <{header}>")
            for included_folder, rest in INCLUDE.findall(text):
                included = f"{included_folder}/{rest}"
                if included_folder == folder or included_folder not in ALLOWED:
                    continue
                if included_folder not in allowed:
                    faults.append(f"{path.relative_to(top)} includes {included}")
                elif folder == "sim" and included_folder == "device" \
                        and included not in SIM_DEVICE_HEADERS:
                    faults.append(f"{path.relative_to(top)} includes {included} "
                                  "(the simulated library sees only the C interface)")
    return faults


def markdown_table():
    lines = ["| folder | may include (besides itself) | Qt |", "|---|---|---|"]
    for folder, allowed in ALLOWED.items():
        order = [f for f in ALLOWED if f in allowed]
        used = ", ".join(f"`{f}/`" for f in order) or "nothing of ours"
        if folder == "sim":
            used += " (only " + ", ".join(f"`{h}`" for h in sorted(SIM_DEVICE_HEADERS)) + ")"
        lines.append(f"| `{folder}/` | {used} | {'yes' if folder in QT_FOLDERS else 'no'} |")
    return "\n".join(lines) + "\n"


def with_table(text):
    """The text with the table between its markers replaced by the current one, or None."""
    begin = text.find(LAYER_TABLE_BEGIN)
    end = text.find(LAYER_TABLE_END, begin)
    if begin < 0 or end < 0:
        return None
    start = begin + len(LAYER_TABLE_BEGIN) + 1
    return text[:start] + markdown_table() + text[end:]


def document_faults(top):
    faults = []
    for name in DOCUMENTS:
        text = (top / name).read_text()
        current = with_table(text)
        if current is None:
            faults.append(f"{name} has no layer table between the markers")
        elif current != text:
            faults.append(f"{name} shows another layer table than this script's; "
                          "run scripts/layer_check.py --write-docs .")
    return faults


def graph_cycles(dot_text):
    nodes = re.findall(r'"(node\d+)" \[ label = "([^"]+)", shape = (\w+)', dot_text)
    names = {node: name for node, name, _ in nodes}
    edges = {}
    for source, target in re.findall(r'"(node\d+)" -> "(node\d+)"', dot_text):
        edges.setdefault(names[source], set()).add(names[target])
    # Our libraries; a program is never linked against, so it cannot close a cycle.
    ours = {name for _, name, shape in nodes if name.startswith("korvel_") and shape != "egg"}
    ours.add("KorvelAPI")
    # Depth-first search with colours: a grey node met again closes a cycle.
    colour, cycles, stack = {}, [], []

    def visit(node):
        colour[node] = "grey"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in ours:
                continue
            if colour.get(nxt) == "grey":
                cycles.append(stack[stack.index(nxt):] + [nxt])
            elif nxt not in colour:
                visit(nxt)
        stack.pop()
        colour[node] = "black"

    for node in sorted(ours):
        if node not in colour:
            visit(node)
    return cycles, {n: sorted(t for t in edges.get(n, ()) if t in ours) for n in sorted(ours)}


def main():
    if sys.argv[1:] == ["--table"]:
        print(markdown_table(), end="")
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "--write-docs":
        top = pathlib.Path(sys.argv[2])
        for name in DOCUMENTS:
            current = with_table((top / name).read_text())
            if current is None:
                print(f"layer_check: {name} has no layer table between the markers")
                return 1
            (top / name).write_text(current)
        return 0
    top = pathlib.Path(sys.argv[1])
    faults = include_faults(top) + document_faults(top)
    for fault in faults:
        print(f"layer_check: {fault}")
    if len(sys.argv) > 2:
        cycles, graph = graph_cycles(pathlib.Path(sys.argv[2]).read_text())
        for cycle in cycles:
            print("layer_check: target cycle " + " -> ".join(cycle))
            faults.append(cycle)
        if not cycles:
            for node, targets in graph.items():
                print(f"  {node} -> {', '.join(targets) if targets else '(none)'}")
    print(f"layer_check: {'FAILED' if faults else 'one way'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
