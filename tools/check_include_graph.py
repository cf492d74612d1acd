#!/usr/bin/env python3
"""Checks that the folders of src/ include each other without a cycle: each folder (a module
library; src/platform/X counts as one each) may include only folders below it. Prints the
folder graph with -v. Exits 1 naming a cycle's folders and the includes that close it.

    python3 tools/check_include_graph.py [SRC_DIR] [-v]
"""

import re
import sys
from collections import defaultdict
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(parts):
    """The module folder a path under src/ belongs to, or None for a file at the top."""
    if len(parts) < 2:
        return None
    if parts[0] == "platform":
        return "platform/" + parts[1] if len(parts) >= 3 else None
    return parts[0]


def graph(src):
    edges = defaultdict(dict)  # folder -> {included folder: an include that shows it}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        here = folder_of(path.relative_to(src).parts)
        for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            there = folder_of(Path(target).parts)
            if here and there and there != here and (src / target).exists():
                edges[here].setdefault(there, f"{path.relative_to(src)} includes {target}")
    return edges


def find_cycle(edges):
    """A list of folders forming a cycle (first repeated at the end), or None."""
    state = {}  # folder -> 1 on the current path, 2 done
    path = []

    def visit(node):
        state[node] = 1
        path.append(node)
        for nxt in sorted(edges.get(node, {})):
            if state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        path.pop()
        state[node] = 2
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    src = Path(args[0]) if args else Path(__file__).resolve().parent.parent / "src"
    edges = graph(src)
    if "-v" in sys.argv:
        for folder in sorted(edges):
            print(f"{folder} -> {', '.join(sorted(edges[folder]))}")
    cycle = find_cycle(edges)
    if cycle:
        print("include cycle between folders: " + " -> ".join(cycle), file=sys.stderr)
        for a, b in zip(cycle, cycle[1:]):
            print(f"  {edges[a][b]}", file=sys.stderr)
        return 1
    print(f"no include cycle between the {len(set(edges) | {t for e in edges.values() for t in e})} folders of {src}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
