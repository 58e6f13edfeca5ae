#!/usr/bin/env python3
"""Turns the English .ts into a JSON dictionary {Japanese source: English}, so that the
web page shows the desktop's English texts:
    python3 tools/ts_to_json.py translations/awacam_en.ts out.json

Contexts are merged: a text means the same wherever it stands, and one source translated
two ways is an error. Unfinished and obsolete entries are left out.
"""
import json
import sys
import xml.etree.ElementTree as ET


def dictionary(ts_path):
    texts = {}
    for message in ET.parse(ts_path).getroot().iter("message"):
        source = message.findtext("source")
        translation = message.find("translation")
        if source is None or translation is None or translation.get("type"):
            continue
        english = translation.text or ""
        if texts.get(source, english) != english:
            raise SystemExit(f"{ts_path}: '{source}' is translated both as "
                             f"'{texts[source]}' and as '{english}'")
        texts[source] = english
    return texts


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    text = json.dumps(dictionary(argv[1]), ensure_ascii=False, indent=1, sort_keys=True)
    with open(argv[2], "w", encoding="utf-8") as out:
        out.write(text + "\n")


if __name__ == "__main__":
    main(sys.argv)
