// A camera of the field's own size goes into the core by the browser's copy of its video
// frames (copyTo, as B, G, R, X); its picture, its timing and its failures are the canvas
// path's. Cameras of other sizes keep the canvas (camera_shape.test.mjs).
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import * as h from './harness.mjs';

let browser;
before(async () => {
    browser = await h.launch(h.clip('still'));
});
after(() => browser.close());

const None = 0;
const RGBA = 1;
const BGRX = 2;

// A page connected to the camera, its frame paths counted from before the first tick.
async function connected(options) {
    const page = await h.openPage(browser);
    await h.countFramePaths(page, options);
    await h.connect(page);
    return page;
}

const countOf = (ticks, layout) => ticks.filter((l) => l === layout).length;

test('every tick copies the frame as B,G,R,X, one copy at a time, and shows it mirrored', async () => {
    const page = await connected();
    await h.waitForFrames(page, 2);
    await h.sleep(1500);
    const paths = await h.framePaths(page);
    assert.equal(paths.grabs, 0);
    assert.equal(countOf(paths.ticks, RGBA), 0);
    assert.ok(countOf(paths.ticks, BGRX) >= 12, `ticks by layout: ${paths.ticks}`);
    assert.equal(paths.most, 1);
    // The clip's bands, mirrored, in their own colours: no channel swapped.
    await h.assertMirroredBands((x, y) => h.pixel(page, x, y));
    await page.evaluate(() => globalThis.awacamPage.disconnect());
    await h.sleep(300);
    const done = await h.framePaths(page);
    assert.equal(done.made, done.closed, 'every video frame is closed');
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('a refused copy sends the stream through the canvas for good, that tick too', async () => {
    const page = await connected({refuse: true});
    await h.waitForFrames(page, 2);
    await h.sleep(1000);
    let paths = await h.framePaths(page);
    assert.equal(paths.copies, 1);
    // The tick whose copy was refused still took a frame, through the canvas.
    const firstFrame = paths.ticks.findIndex((layout) => layout !== None);
    assert.equal(paths.ticks[firstFrame], RGBA);
    assert.equal(countOf(paths.ticks.slice(firstFrame), None), 0, `${paths.ticks}`);
    assert.ok(paths.grabs >= 10, `${paths.grabs} grabs`);
    // A new stream is tried again.
    await h.connect(page);
    await h.sleep(1000);
    paths = await h.framePaths(page);
    assert.equal(paths.copies, 2);
    assert.equal(paths.made, paths.closed);
    assert.deepEqual(page.errors, [], 'refused quietly');
    await page.close();
});

test('a copy still on its way holds back the next ticks, and a disconnect drops its frame', async () => {
    const page = await connected({holdFrom: 1});
    await page.waitForFunction(() => globalThis.framePaths.onTheirWay === 1, {timeout: 10000});
    const ticksBefore = (await h.framePaths(page)).ticks.length;
    await h.sleep(450);
    let paths = await h.framePaths(page);
    assert.equal(paths.copies, 1, 'no second copy beside the first');
    assert.equal(paths.ticks.length, ticksBefore, 'no tick beside the copy');
    await page.evaluate(() => {
        globalThis.awacamPage.disconnect();
        globalThis.releaseCopies();
    });
    await h.sleep(300);
    paths = await h.framePaths(page);
    assert.equal(countOf(paths.ticks.slice(ticksBefore), None), paths.ticks.length - ticksBefore);
    assert.ok(paths.ticks.length > ticksBefore, 'the ticks go on without a frame');
    assert.equal(paths.made, paths.closed);
    assert.deepEqual(page.errors, []);
    await page.close();
});

// copyTo's conversion against the canvas's, for the same video frames of a moving test
// card (the video paused on each), per channel: the mean and the largest difference.
test('the copy gives the bytes the canvas gives for the same video frame', async (t) => {
    const moving = await h.launch(h.clip('moving'));
    try {
        const page = await h.openPage(moving);
        await h.connect(page);
        await h.waitForFrames(page, 2);
        const figures = await page.evaluate(async () => {
            const form = globalThis.awacamPage;
            clearInterval(form.tickTimer);
            const video = form.video;
            const wait = (ms) => new Promise((done) => setTimeout(done, ms));
            const sum = [0, 0, 0];
            const max = [0, 0, 0];
            const layouts = [];
            const frames = new Set();
            for (let sample = 0; sample < 4; sample++) {
                await video.play();
                await wait(300);
                video.pause();
                await wait(100);
                const canvas = form.grab.grab(video);
                layouts.push(await form.copy.start(video, form.stream));
                const copied = form.copy.memory;
                let digest = 0;
                for (let q = 0; q < canvas.length; q += 4) {
                    digest = (digest * 31 + canvas[q] + canvas[q + 1] * 7) | 0;
                    for (let c = 0; c < 3; c++) {
                        const d = Math.abs(canvas[q + c] - copied[q + 2 - c]);
                        sum[c] += d;
                        max[c] = Math.max(max[c], d);
                    }
                }
                frames.add(digest);
            }
            const pixels = layouts.length * form.grab.canvas.width * form.grab.canvas.height;
            return {layouts, frames: frames.size, mean: sum.map((s) => s / pixels), max};
        });
        for (const [c, name] of ['R', 'G', 'B'].entries())
            t.diagnostic(`${name}: mean ${figures.mean[c].toFixed(3)}, max ${figures.max[c]}`);
        assert.deepEqual(figures.layouts, [BGRX, BGRX, BGRX, BGRX]);
        assert.equal(figures.frames, 4, 'four different frames compared');
        assert.deepEqual(figures.max, [0, 0, 0], 'the same bytes');
    } finally {
        await moving.close();
    }
});

// As when a GPU read-back never comes back: the page must not freeze on it.
test('a copy that never settles is given up at the silence limit, and the stream goes on through the canvas', async (t) => {
    const page = await connected({holdFrom: 20});
    await page.waitForFunction(
        () => globalThis.framePaths.onTheirWay === 1 && globalThis.framePaths.copies === 20,
        {timeout: 10000},
    );
    const held = Date.now();
    const limit = await page.evaluate(() => globalThis.awacamPage.rules.silenceLimitMs);
    await page.waitForFunction(() => globalThis.framePaths.grabs > 0, {timeout: limit + 5000});
    const waited = Date.now() - held;
    t.diagnostic(`the ticks went on through the canvas ${waited} ms after the copy stopped`);
    assert.ok(waited >= limit - 150, `given up after ${waited} ms, before the limit`);
    await h.sleep(1000);
    const paths = await h.framePaths(page);
    assert.equal(paths.copies, 20, 'the stream is not copied again');
    const firstGrab = paths.ticks.indexOf(RGBA);
    assert.equal(countOf(paths.ticks.slice(0, firstGrab), BGRX), 19, `${paths.ticks}`);
    assert.ok(
        paths.ticks.slice(firstGrab).every((layout) => layout === RGBA),
        `${paths.ticks}`,
    );
    assert.ok(paths.grabs >= 8, `${paths.grabs} grabs`);
    assert.equal(paths.made, paths.closed, 'the held frame is closed');
    await h.assertMirroredBands((x, y) => h.pixel(page, x, y));
    assert.equal(await page.$eval('#MessageBox', (box) => box.open), false, 'no silence message');
    assert.deepEqual(page.errors, []);
    await page.close();
});
