#!/usr/bin/env python3
"""Turns each language's .ts into a JSON dictionary {Japanese source: translation}, so
that the web page shows the desktop's texts, and lists the languages for the page:
    python3 tools/ts_to_json.py OUT_DIR translations/awacam_en.ts ...
writes OUT_DIR/texts-<tag>.json for each awacam_<tag>.ts and OUT_DIR/languages.mjs, the
tags in the order given.

Contexts are merged: a text means the same wherever it stands, and one source translated
two ways is an error. Unfinished and obsolete entries are left out.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

# The tag names a file and is written into a module: nothing but a tag gets through.
TS_NAME = re.compile(r"awacam_([a-z]{2,3}(?:-[A-Za-z0-9]+)*)\.ts")


def dictionary(ts_path):
    texts = {}
    for message in ET.parse(ts_path).getroot().iter("message"):
        source = message.findtext("source")
        translation = message.find("translation")
        if source is None or translation is None or translation.get("type"):
            continue
        shown = translation.text or ""
        if texts.get(source, shown) != shown:
            raise SystemExit(f"{ts_path}: '{source}' is translated both as "
                             f"'{texts[source]}' and as '{shown}'")
        texts[source] = shown
    return texts


def language(ts_path):
    name = TS_NAME.fullmatch(os.path.basename(ts_path))
    if not name:
        raise SystemExit(f"{ts_path}: not named awacam_<language tag>.ts")
    return name.group(1)


def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    out_dir, ts_paths = argv[1], argv[2:]
    tags = [language(path) for path in ts_paths]
    for tag, path in zip(tags, ts_paths):
        text = json.dumps(dictionary(path), ensure_ascii=False, indent=1, sort_keys=True)
        with open(os.path.join(out_dir, f"texts-{tag}.json"), "w", encoding="utf-8") as out:
            out.write(text + "\n")
    with open(os.path.join(out_dir, "languages.mjs"), "w", encoding="utf-8") as out:
        out.write("// Made by tools/ts_to_json.py: the languages the page has texts for, "
                  "beside Japanese,\n// each in texts-<tag>.json here.\n"
                  f"export const languages = {json.dumps(tags)};\n")


if __name__ == "__main__":
    main(sys.argv)
