"""The include-graph check: each way an include can run wrong, found in a small tree."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
TOOL = os.path.join(ROOT, "tools", "check_includes.py")

# A tree whose every include runs down.
CLEAN = {
    "src/motion/frame_image.h": "",
    "src/loop/frame_tick.h": '#include "frame_image.h"\n',
    "src/camera/stack/capture.h": '#include "frame_tick.h"\n',
    "src/camera/v4l2/v4l2_stream.h": '#include "capture.h"\n',
    "src/camera/replay/replay_stream.h": '#include "capture.h"\n',
    "src/app/windows/U_main.h": '#include "capture.h"\n#include "ui_U_main.h"\n',
    "src/app/windows/U_main.cpp": '#include "U_main.h"\n#include <QWidget>\n',
    "web/core/web_binding.cpp": '#include "frame_tick.h"\n',
    "web/core/core_api.mjs": "export const Core = 1;\n",
    "web/page/main.js": "import {Core} from './core.js';\nimport {x} from 'node:fs';\n",
    "web/page/core.js": "import {\n    Core,\n} from '../core/core_api.mjs';\n",
    "web/serve.mjs": "import {x} from 'node:http';\n",
    "tests/app/main_window_test.cpp": '#include "U_main.h"\n',
    "tests/support/scripted.mjs": "import {Core} from '../../web/page/core.js';\n",
}


def check(extra):
    with tempfile.TemporaryDirectory() as tmp:
        for path, text in {**CLEAN, **extra}.items():
            os.makedirs(os.path.dirname(os.path.join(tmp, path)), exist_ok=True)
            with open(os.path.join(tmp, path), "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, TOOL, tmp], capture_output=True, text=True)
        return run.returncode, run.stdout


class CheckIncludesTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        code, out = check({})
        self.assertEqual(code, 0, out)

    def test_each_wrong_way_is_reported_at_its_line(self):
        cases = [
            ("core includes the camera",
             {"src/loop/frame_tick.h": '#include "frame_image.h"\n#include "capture.h"\n'},
             "src/loop/frame_tick.h:2: includes src/camera/stack/capture.h", "up"),
            ("sibling rooms",
             {"src/camera/v4l2/v4l2_stream.h": '#include "replay_stream.h"\n'},
             "src/camera/v4l2/v4l2_stream.h:1:", "across"),
            ("desktop includes the page's binding",
             {"src/app/windows/U_main.cpp": '#include "web_binding.cpp"\n'},
             "src/app/windows/U_main.cpp:1:", "across the front ends"),
            ("page imports a test",
             {"web/page/core.js": "import {x} from '../../tests/support/scripted.mjs';\n"},
             "web/page/core.js:1:", "out of the rooms"),
            ("the core's wrapper imports the page, over lines",
             {"web/core/core_api.mjs": "export {\n    a,\n    b,\n} from '../page/main.js';\n"},
             "web/core/core_api.mjs:4: includes web/page/main.js", "up"),
            ("page imports the server",
             {"web/page/main.js": "import {serve} from '../serve.mjs';\n"},
             "web/page/main.js:1:", "up"),
            ("dynamic import up from a room",
             {"web/page/core.js": "const m = await import('../../tests/support/scripted.mjs');\n"},
             "web/page/core.js:1:", "out of the rooms"),
        ]
        for name, change, where, why in cases:
            with self.subTest(name):
                code, out = check(change)
                self.assertEqual(code, 1, out)
                self.assertIn(where, out)
                self.assertTrue(out.splitlines()[0].endswith(": " + why), out)

    def test_modules_round_a_cycle_are_reported(self):
        cases = [
            # A header and its source are one module: the two sources close the loop.
            ("two modules through their sources", {
                "src/app/windows/U_SelectVideoDevice.h": "",
                "src/app/windows/U_SelectVideoDevice.cpp": '#include "U_main.h"\n',
                "src/app/windows/U_main.cpp": '#include "U_SelectVideoDevice.h"\n',
            }, "src/app/windows/U_SelectVideoDevice, src/app/windows/U_main"),
            ("three headers", {
                "src/games/a.h": '#include "b.h"\n',
                "src/games/b.h": '#include "c.h"\n',
                "src/games/c.h": '#include "a.h"\n',
            }, "src/games/a, src/games/b, src/games/c"),
        ]
        for name, change, members in cases:
            with self.subTest(name):
                code, out = check(change)
                self.assertEqual(code, 1, out)
                self.assertIn("include cycle among: " + members, out)

if __name__ == "__main__":
    unittest.main()
