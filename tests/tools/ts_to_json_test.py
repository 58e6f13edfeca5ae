"""The .ts to JSON generator: finished texts only, contexts merged, conflicts refused, one
file a language and their list."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
TOOL = os.path.join(ROOT, "tools", "ts_to_json.py")

FIXTURE = """<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en_US">
<context><name>A</name>
 <message><source>泡を割ろう</source><translation>Pop the bubbles</translation></message>
 <message><source>新しい</source><translation type="unfinished"></translation></message>
 <message><source>古い</source><translation type="obsolete">Old</translation></message>
 <message><source>カメラに接続</source><translation>Connect
camera</translation></message>
</context>
<context><name>B</name>
 <message><source>泡を割ろう</source><translation>{again}</translation></message>
</context>
</TS>
"""


def run(ts_text, name="awacam_en.ts"):
    with tempfile.TemporaryDirectory() as tmp:
        ts = os.path.join(tmp, name)
        with open(ts, "w", encoding="utf-8") as f:
            f.write(ts_text)
        done = subprocess.run([sys.executable, TOOL, tmp, ts], capture_output=True, text=True)
        if done.returncode != 0:
            return None, done.stderr
        with open(os.path.join(tmp, "texts-en.json"), encoding="utf-8") as f:
            return json.load(f), ""


class TsToJson(unittest.TestCase):
    def test_finished_texts_merged_over_contexts(self):
        texts, _ = run(FIXTURE.format(again="Pop the bubbles"))
        self.assertEqual(texts, {"泡を割ろう": "Pop the bubbles", "カメラに接続": "Connect\ncamera"})

    def test_one_source_two_ways_is_refused(self):
        texts, error = run(FIXTURE.format(again="Burst them"))
        self.assertIsNone(texts)
        self.assertIn("泡を割ろう", error)

    def test_the_real_file_has_every_text(self):
        with open(os.path.join(ROOT, "translations", "awacam_en.ts"), encoding="utf-8") as f:
            real = f.read()
        texts, error = run(real)
        self.assertEqual(error, "")
        self.assertEqual(real.count("<message>"), len(texts))


    def test_one_file_a_language_and_their_list(self):
        with tempfile.TemporaryDirectory() as tmp:
            paths = []
            for tag, shown in [("pt-BR", "Estoure"), ("en", "Pop")]:
                paths.append(os.path.join(tmp, f"awacam_{tag}.ts"))
                with open(paths[-1], "w", encoding="utf-8") as f:
                    f.write(FIXTURE.format(again=shown).replace("Pop the bubbles", shown))
            subprocess.run([sys.executable, TOOL, tmp, *paths], check=True)
            for tag, shown in [("pt-BR", "Estoure"), ("en", "Pop")]:
                with open(os.path.join(tmp, f"texts-{tag}.json"), encoding="utf-8") as f:
                    self.assertEqual(json.load(f)["泡を割ろう"], shown)
            with open(os.path.join(tmp, "languages.mjs"), encoding="utf-8") as f:
                self.assertIn('export const languages = ["pt-BR", "en"];', f.read())

    def test_a_file_not_named_for_a_language_is_refused(self):
        for name in ["texts.ts", "awacam_../x.ts", "awacam_EN.ts", "awacam_en\".ts"]:
            texts, error = run(FIXTURE.format(again="Pop the bubbles"), name=name.replace("/", "_"))
            self.assertIsNone(texts, name)
            self.assertIn("language tag", error)


if __name__ == "__main__":
    unittest.main()
