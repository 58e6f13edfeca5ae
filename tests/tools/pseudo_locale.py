#!/usr/bin/env python3
"""Makes a pseudo-language from a translation, for tests only: every finished text of the
.ts accented and some 40 % longer, in brackets, so that a text the tables do not give,
or one cut by its box, shows at a glance.
    python3 tests/tools/pseudo_locale.py translations/awacam_en.ts out.ts LANGUAGE
Placeholders (%1), mnemonics (&X) and line breaks are kept.
"""
import math
import re
import sys
import xml.etree.ElementTree as ET

ACCENTED = str.maketrans(
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "åƀçðéƒĝĥîĵķļɱñöþǫŕšţûṽŵẋýžÅƁÇÐÉƑĜĤÎĴĶĻṀÑÖÞǪŔŠŢÛṼŴẊÝŽ")
FILLER = "ļöŕéɱ îþšûɱ ðöļöŕ šîţ åɱéţ çöñšéçţéţûŕ åðîþîšçîñĝ éļîţ "
# What must reach the program as it is: a placeholder, a mnemonic and its letter, "&&".
KEPT = re.compile(r"(%\d|&&|&.)")


def accented(line):
    return "".join(part if KEPT.fullmatch(part) else part.translate(ACCENTED)
                   for part in KEPT.split(line))


def longer(line):
    """The line accented, with filler words so that it is 40 % longer, brackets counted."""
    if not line.strip():
        return line
    extra = max(math.ceil(len(line) * 0.4) - 3, 1)
    filler = (FILLER * (extra // len(FILLER) + 1))[:extra].rstrip() or FILLER[0]
    return f"{accented(line)} {filler}"


def pseudo(text):
    return "[" + "\n".join(longer(line) for line in text.split("\n")) + "]"


def main(argv):
    if len(argv) != 4:
        raise SystemExit(__doc__)
    tree = ET.parse(argv[1])
    root = tree.getroot()
    root.set("language", argv[3].replace("-", "_"))
    for translation in root.iter("translation"):
        if translation.get("type") is None and translation.text:
            translation.text = pseudo(translation.text)
    tree.write(argv[2], encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main(sys.argv)
