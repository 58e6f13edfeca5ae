#!/usr/bin/env python3
"""Writes the window's own Japanese texts as a module the web page imports, so that the
page's captions, tooltips and shared sentences are the desktop's:
    python3 tools/window_texts_to_mjs.py texts/shared_sentences.h res/U_main.ui \
        res/U_SelectVideoDevice.ui out.mjs

The module exports forms, {form: {widget: caption, "widget.hint": tooltip}}, from each
.ui file (the form's own caption is its title), and sentences, {key: Japanese}, from the
shared sentences' table.
"""
import json
import re
import sys
import xml.etree.ElementTree as ET

CONSTANT = re.compile(r"\binline constexpr TSentence\b")
ENTRY = re.compile(r'inline constexpr TSentence \w+\{\s*"([\w.]+)",\s*SHARED_SENTENCE\('
                   r'"[\w:]+",\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)\};')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
# The page's id of a widget's text, by the property that holds it.
SUFFIX = {"text": "", "windowTitle": "", "toolTip": ".hint"}


def sentences(header_path):
    with open(header_path, encoding="utf-8") as f:
        source = f.read()
    entries = ENTRY.findall(source)
    if len(entries) != len(CONSTANT.findall(source)):
        raise SystemExit(f"{header_path}: an entry of the table cannot be read")
    # The C escapes the table may use (\" and \\) read the same in JSON.
    return {key: "".join(json.loads(f'"{part}"') for part in LITERAL.findall(texts))
            for key, texts in entries}


def form(ui_path):
    """The form's name and its texts by id; a text the page has no id for is refused."""
    top = ET.parse(ui_path).getroot().find("widget")
    texts = {}
    for widget in top.iter("widget"):
        for prop in widget.findall("property"):
            string = prop.find("string")
            if string is None or string.get("notr") == "true":
                continue
            name = prop.get("name")
            if name not in SUFFIX:
                raise SystemExit(f"{ui_path}: {widget.get('name')} has a text in {name}, "
                                 "which the page does not show")
            texts[widget.get("name") + SUFFIX[name]] = string.text or ""
    return top.get("name"), texts


def main(argv):
    if len(argv) < 4:
        raise SystemExit(__doc__)
    forms = dict(form(path) for path in argv[2:-1])
    with open(argv[-1], "w", encoding="utf-8") as out:
        out.write("// Made by tools/window_texts_to_mjs.py from the .ui files and the shared "
                  "sentences' table.\n"
                  f"export const forms = {json.dumps(forms, ensure_ascii=False, indent=4)};\n"
                  "export const sentences = "
                  f"{json.dumps(sentences(argv[1]), ensure_ascii=False, indent=4)};\n")


if __name__ == "__main__":
    main(sys.argv)
