// The game's picture reaches the screen both ways the page draws it: handed to an
// OffscreenCanvas where the engine has one, and on the canvas itself where it has not.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {designWidgets} from './design.mjs';
import * as h from './harness.mjs';

let browser;
before(async () => {
    browser = await h.launch(h.clip('still'));
});
after(() => browser.close());

const form = designWidgets().find((w) => w.name === 'Form1').box;
const windowSize = {width: form.width, height: form.height};
const onScreen = async (page) =>
    h.onScreen(await page.screenshot(), await page.evaluate(h.pictureBox));

for (const [way, offscreen, prepare] of [
    ['handed to an OffscreenCanvas', true, null],
    [
        'on the canvas itself, in an engine without OffscreenCanvas',
        false,
        () => {
            delete HTMLCanvasElement.prototype.transferControlToOffscreen;
        },
    ],
]) {
    test(`the start picture, then the camera mirrored, reach the screen ${way}`, async () => {
        const page = await h.openPage(browser, {prepare});
        // At the window's own size, where the picture is drawn one to one.
        await page.setViewport(windowSize);
        assert.equal(
            await page.evaluate(
                () =>
                    globalThis.awacamPage.picture.context instanceof
                    OffscreenCanvasRenderingContext2D,
            ),
            offscreen,
        );
        // White down to row 399, the window's face below it.
        let screen = await onScreen(page);
        assert.deepEqual(screen(320, 399), [255, 255, 255]);
        for (const row of [400, 479]) assert.notDeepEqual(screen(320, row), [255, 255, 255]);

        await h.connect(page);
        await h.waitForFrames(page, 2);
        await page.waitForFunction(() => globalThis.awacamPage.core.shown().height === 480);
        await h.sleep(300);
        screen = await onScreen(page);
        await h.assertMirroredBands(screen);
        // The screen shows what was drawn, to the level, row 479 too, where the start
        // picture left the face.
        for (const [x, y] of [
            [0, 0],
            [40, 240],
            [333, 479],
            [639, 479],
        ])
            assert.deepEqual(
                screen(x, y),
                (await h.pixel(page, x, y)).slice(0, 3),
                `at ${x}, ${y}`,
            );
        assert.deepEqual(page.errors, []);
        await page.close();
    });
}
