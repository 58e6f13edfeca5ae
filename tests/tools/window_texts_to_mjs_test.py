"""The window texts generator: the real .ui files and table read whole (untranslated
strings left out, entities and split strings joined), and what it cannot carry refused."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
TOOL = os.path.join(ROOT, "tools", "window_texts_to_mjs.py")
TABLE = os.path.join(ROOT, "texts", "shared_sentences.h")
MAIN = os.path.join(ROOT, "res", "U_main.ui")
DIALOG = os.path.join(ROOT, "res", "U_SelectVideoDevice.ui")


def run(table, *forms):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out.mjs")
        done = subprocess.run([sys.executable, TOOL, table, *forms, out],
                              capture_output=True, text=True)
        if done.returncode != 0:
            return None, done.stderr
        with open(out, encoding="utf-8") as f:
            text = f.read()
    found = re.fullmatch(r"//[^\n]*\nexport const forms = (.*);\nexport const sentences = (.*);\n",
                         text, re.S)
    return (json.loads(found[1]), json.loads(found[2])), ""


def broken(tmp, path, old, new):
    """A copy of path in tmp with old replaced by new."""
    with open(path, encoding="utf-8") as f:
        source = f.read()
    assert old in source
    copy = os.path.join(tmp, os.path.basename(path))
    with open(copy, "w", encoding="utf-8") as f:
        f.write(source.replace(old, new))
    return copy


class WindowTextsToMjs(unittest.TestCase):
    def test_the_real_files(self):
        (forms, sentences), error = run(TABLE, MAIN, DIALOG)
        self.assertEqual(error, "")
        self.assertEqual(forms["Form1"], {
            "Form1": "Webカメラを使った体感ゲーム",
            "B_VFW_Connect": "カメラに接続", "B_VFW_Connect.hint": "カメラに接続して表示します",
            "Label1": "閾値調整",
            "B_Go": "泡を割ろう", "B_Go.hint": "泡に手などを当てて全て割ろう",
            "B_Go2": "泡を風で浮かせる", "B_Go2.hint": "泡をゆっくり手で扇いで、泡を浮かせよう",
        })
        self.assertEqual(forms["F_SelectVideo"]["B_Ok"], "Ok(&O)")
        self.assertEqual(sorted(forms["F_SelectVideo"]),
                         ["B_Cancel", "B_Ok", "F_SelectVideo", "Label1", "Label2"])
        expected = {
            "message.noCamera": "有効なカメラがありません",
            "message.selectBoth": "デバイスと、メディアタイプを選択してください。",
            "fullScreen.hint": "1: 泡を割ろう　　2: 泡を風で浮かせる　　←→: 閾値 %1　　"
                               "F11 / Esc: ウィンドウに戻る",
        }
        self.assertEqual({k: sentences.get(k) for k in expected}, expected)
        # Every sentence of the table reaches the page.
        with open(TABLE, encoding="utf-8") as table:
            self.assertEqual(len(sentences), table.read().count("inline constexpr TSentence"))

    def test_what_it_cannot_carry_is_refused(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        cases = [
            # An entry the page would silently lack.
            (broken(tmp.name, TABLE, 'SHARED_SENTENCE("awacam::TForm1", "有効な',
                    'SHARED_SENTENCE(MainWindow, "有効な'), MAIN, "cannot be read"),
            # A text in a property the page does not show.
            (TABLE, broken(tmp.name, MAIN, '<property name="toolTip"><string>カメラに',
                           '<property name="statusTip"><string>カメラに'), "statusTip"),
        ]
        for table, form, message in cases:
            with self.subTest(message):
                texts, error = run(table, form)
                self.assertIsNone(texts)
                self.assertIn(message, error)


if __name__ == "__main__":
    unittest.main()
