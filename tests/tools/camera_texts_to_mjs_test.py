"""The camera texts generator: every entry of the real table, its strings joined and
unescaped, and a table whose entries and ids differ refused."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
TOOL = os.path.join(ROOT, "tools", "camera_texts_to_mjs.py")
TABLE = os.path.join(ROOT, "src", "camera", "messages", "message_texts.h")


def run(header):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out.mjs")
        done = subprocess.run([sys.executable, TOOL, header, out], capture_output=True, text=True)
        if done.returncode != 0:
            return None, done.stderr
        with open(out, encoding="utf-8") as f:
            text = f.read()
        return json.loads(text[text.index("{"):text.rindex("}") + 1]), ""


class CameraTextsToMjs(unittest.TestCase):
    def test_the_real_table(self):
        texts, error = run(TABLE)
        self.assertEqual(error, "")
        self.assertEqual(texts["busy"], "カメラは他のプログラムが使用中です。そのプログラムを"
                                        "終了してから、もう一度接続してください。")
        self.assertEqual(texts["clipEmpty"], '"%1" は空です。')

    def test_an_entry_missing_is_refused(self):
        with open(TABLE, encoding="utf-8") as f:
            source = f.read()
        with tempfile.TemporaryDirectory() as tmp:
            broken = os.path.join(tmp, "texts.h")
            with open(broken, "w", encoding="utf-8") as f:
                f.write(source.replace('{TMessageText::Busy, "busy",', '{TMessageText::Busy,'))
            texts, error = run(broken)
        self.assertIsNone(texts)
        self.assertIn("do not match", error)


if __name__ == "__main__":
    unittest.main()
