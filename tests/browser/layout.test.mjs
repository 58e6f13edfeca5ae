// The page's window is the desktop's: every visible control of res/U_main.ui, the one
// source of the window's geometry, stands on the page at the same place and size.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {designWidgets} from './design.mjs';
import * as h from './harness.mjs';

let browser;
before(async () => {
    browser = await h.launch(h.clip('still'));
});
after(() => browser.close());

test("the page's boxes are the window's design geometry", async () => {
    const [form, ...controls] = designWidgets();
    assert.equal(form.name, 'Form1');
    const visible = controls.filter((w) => w.visible);
    assert.ok(visible.length >= 7, 'the layout was read');

    const page = await h.openPage(browser);
    const boxes = await page.evaluate(
        (names) => {
            const form = document.getElementById('Form1');
            const origin = form.getBoundingClientRect();
            // The window is scaled whole to the viewport; the design is in its own pixels.
            const scale = origin.width / form.offsetWidth;
            const px = (v) => Math.round(v / scale);
            const box = (e) => {
                const r = e.getBoundingClientRect();
                return {
                    x: px(r.x - origin.x),
                    y: px(r.y - origin.y),
                    width: px(r.width),
                    height: px(r.height),
                };
            };
            return {
                form: {x: 0, y: 0, width: form.offsetWidth, height: form.offsetHeight},
                controls: names.map((name) => {
                    const e = document.getElementById(name);
                    return e ? box(e) : null;
                }),
            };
        },
        visible.map((w) => w.name),
    );

    assert.deepEqual(boxes.form, form.box, 'Form1');
    visible.forEach((widget, i) => {
        const box = boxes.controls[i];
        assert.ok(box, `${widget.name} is missing on the page`);
        // Labels size themselves to their text on both sides; only their place is designed.
        const expected = widget.kind === 'QLabel' ? {x: widget.box.x, y: widget.box.y} : widget.box;
        const actual = widget.kind === 'QLabel' ? {x: box.x, y: box.y} : box;
        assert.deepEqual(actual, expected, widget.name);
    });
    assert.deepEqual(page.errors, []);
});
