#!/usr/bin/env python3
"""Writes the camera messages' Japanese texts, from their one table in the C++ sources,
as a module the web page imports, so that the page words the messages it shares with
the desktop from the same texts:
    python3 tools/camera_texts_to_mjs.py src/camera/messages/message_texts.h out.mjs

The module exports cameraTexts, {key: Japanese}, with the keys of the table.
"""
import json
import re
import sys

ENTRY = re.compile(r'\{TMessageText::(\w+),\s*"(\w+)",\s*CAMERA_SENTENCE\("camera",\s*'
                   r'((?:"(?:[^"\\]|\\.)*"\s*)+)\)\}')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
ENUM = re.compile(r"enum class TMessageText \{([^}]*)\}")


def texts(header_path):
    with open(header_path, encoding="utf-8") as f:
        source = f.read()
    ids = re.findall(r"\w+", ENUM.search(source).group(1))
    found = {}
    for entry in ENTRY.finditer(source):
        # The C escapes the table uses (\" and \\) read the same in JSON.
        found[entry.group(1)] = (entry.group(2), "".join(
            json.loads(f'"{part}"') for part in LITERAL.findall(entry.group(3))))
    if sorted(found) != sorted(ids):
        raise SystemExit(f"{header_path}: the table's entries do not match its ids")
    return {key: text for key, text in (found[i] for i in ids)}


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    body = json.dumps(texts(argv[1]), ensure_ascii=False, indent=4)
    with open(argv[2], "w", encoding="utf-8") as out:
        out.write("// Made by tools/camera_texts_to_mjs.py from the camera messages' table.\n"
                  f"export const cameraTexts = {body};\n")


if __name__ == "__main__":
    main(sys.argv)
