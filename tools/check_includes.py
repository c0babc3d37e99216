"""Holds the code's includes to the rooms of docs/architecture.md.

The table "Levels and exported headers" there names each room's level and the headers it
exports. A file may include its own room's headers, and the exported headers of rooms at its
level or below; rooms must not include each other round in a circle, nor headers each other.
Only the app's and the platform's code is held to this (tests and benchmarks reach into the
room they test). Quoted includes only: <...> names a library.

Run from anywhere: python3 tools/check_includes.py [--graph]
--graph prints the rooms, each with the rooms it includes and its level, and the count of
includes that go up a level or into a private header (0 when the check passes).
"""
import os
import re
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DOC = "docs/architecture.md"
CODE = ("platform", "shell", "round", "gamekit", "games", "app")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*`([^`]+)`\s*\|(.*)\|\s*$")


def read_table():
    """{room pattern: (level, exported header names)} from the doc's table."""
    rooms = {}
    in_table = False
    with open(os.path.join(ROOT, DOC)) as f:
        for line in f:
            if line.startswith("## "):
                in_table = line.strip() == "## Levels and exported headers"
            m = ROW.match(line) if in_table else None
            if m:
                rooms[m.group(2)] = (int(m.group(1)), re.findall(r"`([^`]+)`", m.group(3)))
    if not rooms:
        sys.exit(f"check_includes: no table \"Levels and exported headers\" in {DOC}")
    return rooms


def room_of(path):
    parts = path.split("/")
    if parts[0] in ("platform", "games") and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0]


def row_of(room, table):
    """The room's level and exports; games/<game> rows may be one `games/{game}` row."""
    if room in table:
        return table[room]
    head, _, name = room.partition("/")
    generic = table.get(head + "/{game}")
    if generic:
        return generic[0], [e.replace("{game}", name) for e in generic[1]]
    return None


def find_cycle(graph):
    """One cycle of the graph {node: set(nodes)} as a list, or None."""
    state, stack = {}, []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    table = read_table()
    files = subprocess.run(["git", "ls-files", "--", *CODE], cwd=ROOT, capture_output=True, text=True,
                           check=True).stdout.split()
    sources = [f for f in files if f.endswith((".cpp", ".h"))]
    known = set(files)
    problems, rooms, headers = [], {}, {}
    for room in sorted({room_of(f) for f in sources}):
        row = row_of(room, table)
        if row is None:
            problems.append(f"{room}: a room with no row in {DOC}'s table \"Levels and exported headers\"")
        else:
            for header in row[1]:
                if f"{room}/{header}" not in known:
                    problems.append(f"{DOC}: {room} exports {header}, which is not there")
        rooms[room] = set()
    for path in sources:
        with open(os.path.join(ROOT, path)) as f:
            text = f.read()
        source = room_of(path)
        for n, line in enumerate(text.splitlines(), 1):
            m = INCLUDE.match(line)
            if not m or m.group(1) not in known:
                continue
            target_path = m.group(1)
            if path.endswith(".h") and target_path.endswith(".h"):
                headers.setdefault(path, set()).add(target_path)
            target = room_of(target_path)
            if target == source:
                continue
            rooms[source].add(target)
            mine, theirs = row_of(source, table), row_of(target, table)
            if not mine or not theirs:
                continue
            where = f"{path}:{n}: {target_path}"
            if theirs[0] > mine[0]:
                problems.append(f"{where} goes up from {source} (level {mine[0]}) to {target} (level {theirs[0]})")
            if target_path.rsplit("/", 1)[1] not in theirs[1]:
                problems.append(f"{where} is private to {target} (it exports {', '.join(theirs[1])})")
    cycle = find_cycle(rooms)
    if cycle:
        problems.append("rooms include each other: " + " -> ".join(cycle))
    cycle = find_cycle(headers)
    if cycle:
        problems.append("headers include each other: " + " -> ".join(cycle))
    if sys.argv[1:] == ["--graph"]:
        for room in sorted(rooms, key=lambda r: ((row_of(r, table) or (99,))[0], r)):
            level = (row_of(room, table) or ("?",))[0]
            print(f"{level} {room} -> {', '.join(sorted(rooms[room])) or '-'}")
        print(f"{len(rooms)} rooms, {len(problems)} problems")
    for line in problems:
        print(line, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
