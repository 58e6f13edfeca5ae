#!/usr/bin/env python3
"""Checks the include graph of the sources against the rooms' order:
    python3 tools/check_includes.py [checkout]

An #include (or a JavaScript import) may go down to a lower room or stay in its own,
never up, never across to a room of the same rank, never between the two front ends,
and never out of the rooms (into tests/, bench/, fuzz/). Inside the rooms no two modules
(a header with its source) include each other, directly or round a cycle. Prints one line
a fault and exits 1 when there is any.
"""
import os
import re
import sys

# Rank of each room: a room includes only rooms of a lower rank, or itself.
RANKS = {
    "src/motion": 0,
    "src/games": 1,
    "src/loop": 2,
    "src/camera/messages": 3,
    "src/camera/convert": 4,
    "src/camera/stack": 5,
    "src/camera/v4l2": 6,
    "src/camera/replay": 6,
    "src/app/language": 7,
    "src/app/sound": 7,
    "src/app/start_up": 8,
    "src/app/windows": 9,
    "src/app": 10,
    # The browser front end stands over the core only: the binding and its wrapper, the
    # page over them, the server beside the page.
    "web/core": 3,
    "web/page": 4,
    "web": 5,
}
# Rooms under one of these belong to that front end; one never includes the other.
FRONT_ENDS = {"src/app": "desktop", "web": "browser"}
# Where a bare include name may be found; the rooms themselves and what may include them.
SEARCHED = ["src", "web", "tests", "fuzz", "bench"]
CXX = (".h", ".hpp", ".cpp", ".cc")
JS = (".js", ".mjs")

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# Over a module's whole text, as an import of many names runs over many lines; a statement
# ends at its semicolon, so a match never runs on into the next one.
IMPORT = re.compile(
    r"""(?:^\s*(?:import|export)\b[^'";]*?\bfrom\s*|^\s*import\s*|\bimport\s*\(\s*)['"]([^'"]+)['"]""",
    re.M)


def room_of(path):
    """The room a checkout-relative path lies in (the longest matching folder), or None."""
    best = None
    for room in RANKS:
        if path.startswith(room + "/") and (best is None or len(room) > len(best)):
            best = room
    return best


def front_end(room):
    for folder, name in FRONT_ENDS.items():
        if room == folder or room.startswith(folder + "/"):
            return name
    return None


def module(path):
    """A header and its source are one module."""
    return os.path.splitext(path)[0]


def source_files(root):
    files = []
    for top in SEARCHED:
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if d != "node_modules"]
            for name in names:
                if name.endswith(CXX + JS):
                    files.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(files)


def edges(root, files):
    """(file, line number, target file) for every include or import that names a file of
    the checkout; generated headers and system modules name none."""
    by_name = {}
    for f in files:
        by_name.setdefault(os.path.basename(f), []).append(f)
    known = set(files)
    for f in files:
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as text:
            text = text.read()
        if f.endswith(JS):
            for match in IMPORT.finditer(text):
                name = match.group(1)
                target = os.path.normpath(os.path.join(os.path.dirname(f), name))
                if name.startswith(".") and target in known:
                    yield f, text.count("\n", 0, match.start(1)) + 1, target
            continue
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.search(line)
            if not match:
                continue
            name = match.group(1)
            beside = os.path.normpath(os.path.join(os.path.dirname(f), name))
            if beside in known:
                yield f, number, beside
            elif len(by_name.get(os.path.basename(name), [])) == 1:
                yield f, number, by_name[os.path.basename(name)][0]


def wrong_way(source, target):
    """Why an include from room source to room target runs the wrong way, or None."""
    if source == target:
        return None
    if target is None:
        return "out of the rooms"
    ends = front_end(source), front_end(target)
    if None not in ends and ends[0] != ends[1]:
        return "across the front ends"
    if RANKS[target] > RANKS[source]:
        return "up"
    if RANKS[target] == RANKS[source]:
        return "across"
    return None


def cycles(graph):
    """The strongly connected parts of more than one module (Tarjan's algorithm)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                found.append(sorted(part))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def faults(root):
    files = source_files(root)
    out, graph = [], {}
    for f, number, target in edges(root, files):
        source_room = room_of(f)
        if source_room is None:
            continue  # tests, benchmarks and fuzz targets may include anything
        target_room = room_of(target)
        why = wrong_way(source_room, target_room)
        if why:
            out.append(f"{f}:{number}: includes {target} ({source_room} -> "
                       f"{target_room or os.path.dirname(target)}): {why}")
        if target_room is not None and module(f) != module(target):
            graph.setdefault(module(f), set()).add(module(target))
    for part in cycles(graph):
        out.append("include cycle among: " + ", ".join(part))
    return out


def main(argv):
    if len(argv) > 2:
        raise SystemExit(__doc__)
    root = argv[1] if len(argv) == 2 else os.path.join(os.path.dirname(__file__), "..")
    found = faults(root)
    for line in found:
        print(line)
    if found:
        return 1
    print(f"includes: {len(source_files(root))} files, every include runs down")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
