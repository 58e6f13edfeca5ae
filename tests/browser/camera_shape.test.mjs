// Cameras that are not 640 x 480 4:3: a smaller one connects and is scaled, a portrait
// one is cut to its centre 4:3 for the field and for the preview, never stretched, both
// through the canvas, since the browser's frame copy cannot scale; a front camera is
// offered first.
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import * as h from './harness.mjs';

const browsers = [];
after(async () => {
    await Promise.all(browsers.map((browser) => browser.close()));
});

const hex = (c) => `0x${c.map((v) => v.toString(16).padStart(2, '0')).join('')}`;
// The eight bands over width x height, with strips of red above and blue below.
function bandsClip(width, height, strip = 0) {
    const band = width / 8;
    const bands =
        h.bandColours.map((c, i) => `color=${hex(c)}:s=${band}x${height}:r=30[b${i}]`).join(';') +
        ';' +
        h.bandColours.map((c, i) => `[b${i}]`).join('') +
        'hstack=inputs=8';
    const filter =
        strip === 0
            ? bands
            : `${bands}[m];color=red:s=${width}x${strip}:r=30[t];` +
              `color=blue:s=${width}x${strip}:r=30[u];[t][m][u]vstack=inputs=3`;
    return h.clipOf(`bands-${width}x${height + 2 * strip}`, filter);
}

const near = (seen, expected) => seen.every((v, i) => Math.abs(v - expected[i]) <= 40);

// The preview's pixels, as the screen shows them, [r, g, b] by row and column.
async function previewPixels(page) {
    // The window is scaled whole to the viewport: the preview's box in the viewport,
    // taken back to the window's own pixels.
    const box = await page.$eval('#Form1', (form) => {
        const video = document.getElementById('VideoWindow1');
        const style = getComputedStyle(video);
        const origin = form.getBoundingClientRect();
        const scale = origin.width / form.offsetWidth;
        return {
            x: origin.x + parseFloat(style.left) * scale,
            y: origin.y + parseFloat(style.top) * scale,
            scale,
        };
    });
    const png = await page.screenshot({
        clip: {
            x: box.x,
            y: box.y,
            width: 61 * box.scale,
            height: 44 * box.scale,
            scale: 1 / box.scale,
        },
    });
    return h.screenPixels(png);
}

// Chromium itself cuts a portrait camera towards the 640 x 480 asked for, to 480 x 480;
// the page cuts the rest.
for (const [what, width, height, strip, delivered] of [
    ['a 320 x 240 camera', 320, 240, 0, '320X240'],
    ['a portrait 480 x 640 camera', 480, 360, 140, '480X480'],
]) {
    test(`${what} connects, says its size, and fills the field unstretched`, async () => {
        const browser = await h.launch(bandsClip(width, height, strip));
        browsers.push(browser);
        const page = await h.openPage(browser);
        await h.countFramePaths(page);
        await page.click('#B_VFW_Connect');
        await page.waitForSelector('#F_SelectVideo[open] #LB_VideoDevice option');
        await page.click('#LB_VideoDevice option');
        await page.waitForSelector('#LB_VideoMediaType option');
        assert.equal(
            await page.$eval('#LB_VideoMediaType option', (o) => o.text),
            `Major Type: Video - Sub Type: RGB32 Format: VideoInfo RGB ${delivered}, 32 bits`,
        );
        await page.click('#LB_VideoMediaType option');
        await page.click('#B_Ok');
        await h.waitForFrames(page, 2);
        await h.sleep(500);
        const paths = await h.framePaths(page);
        assert.equal(paths.copies, 0);
        assert.ok(paths.grabs >= 2, `${paths.grabs} grabs`);
        // The bands, mirrored, from the field's top row to its bottom one: the strips
        // outside the centre 4:3 are cut.
        for (const y of [2, 240, 477]) {
            for (let band = 0; band < 8; band++) {
                const x = band * 80 + 40;
                const seen = (await h.pixel(page, x, y)).slice(0, 3);
                assert.ok(near(seen, h.bandColours[7 - band]), `at ${x}, ${y}: ${seen}`);
            }
        }
        // The preview, not mirrored: the green band reaches its top and bottom rows.
        const preview = await previewPixels(page);
        for (const y of [1, 42])
            assert.ok(
                near(preview(11, y), h.bandColours[1]),
                `preview row ${y}: ${preview(11, y)}`,
            );
        assert.deepEqual(page.errors, []);
    });
}

test('a camera facing the player is offered first, where the browser tells', async () => {
    const browser = await h.launch(h.clip('still'));
    browsers.push(browser);
    const page = await h.openPage(browser, {
        prepare: () => {
            const camera = (label, facingMode) => ({
                kind: 'videoinput',
                label,
                deviceId: label,
                getCapabilities: () => ({facingMode}),
            });
            navigator.mediaDevices.enumerateDevices = async () => [
                camera('back', ['environment']),
                camera('unknown', []),
                camera('front', ['user']),
                camera('other', undefined),
            ];
        },
    });
    await page.click('#B_VFW_Connect');
    await page.waitForSelector('#F_SelectVideo[open] #LB_VideoDevice option');
    assert.deepEqual(await page.$$eval('#LB_VideoDevice option', (o) => o.map((x) => x.text)), [
        'front',
        'back',
        'unknown',
        'other',
    ]);
});
