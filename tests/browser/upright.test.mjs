// Phones held upright: the picture the full width and the controls below it a finger's
// size, the camera's longest hint readable there too, and turning the phone either way
// keeps the camera and a running game.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {KnownDevices} from 'puppeteer-core';

import * as h from './harness.mjs';
import {assertUpright} from './upright.mjs';

const shots = join(h.site, '..', 'screens');
mkdirSync(shots, {recursive: true});

let browser;
before(async () => {
    browser = await h.launch(h.clip('still'));
});
after(() => browser.close());

async function phone(device) {
    const page = await h.openPage(browser);
    await page.emulate({userAgent: await browser.userAgent(), ...device});
    await page.reload();
    await page.waitForFunction(() => globalThis.awacamPage !== undefined);
    return page;
}

for (const name of ['Galaxy S5', 'iPhone 13']) {
    test(`${name} upright: the picture the full width, the controls and hint below it`, async () => {
        const page = await phone(KnownDevices[name]);
        await assertUpright(page);
        // The longest of the camera's hints, whole on the screen below the controls.
        const hint = await page.evaluate(async () => {
            const {japanese} = await import('./japanese.mjs');
            const {text} = await import('./texts.js');
            const line = document.getElementById('L_health');
            line.textContent = Object.keys(japanese)
                .filter((id) => id.startsWith('health.') && !id.endsWith('FullScreen'))
                .map((id) => text(id, 59))
                .reduce((a, b) => (b.length > a.length ? b : a));
            line.hidden = false;
            const r = line.getBoundingClientRect();
            const bar = document.getElementById('SB_kando').getBoundingClientRect();
            return {
                below: r.top >= bar.bottom,
                inside: r.left >= 0 && r.right <= innerWidth && r.bottom <= innerHeight,
                cut: line.scrollHeight > line.clientHeight || line.scrollWidth > line.clientWidth,
            };
        });
        assert.deepEqual(hint, {below: true, inside: true, cut: false});
        await page.screenshot({path: join(shots, `upright-${name.replace(' ', '-')}.png`)});
        assert.deepEqual(page.errors, []);
        await page.browserContext().close();
    });
}

test('turning the phone either way keeps the camera and the running game', async () => {
    const device = KnownDevices['Galaxy S5'];
    const page = await phone(device);
    await h.connect(page);
    await h.waitForFrames(page, 2);
    await page.click('#B_Go');
    // The still picture pops nothing: the game's bubbles stay as they were laid out.
    const bubbles = await h.bubbles(page, 'pop');
    assert.ok(bubbles?.length >= 10, 'the pop game runs');
    await page.evaluate(() => (globalThis.firstStream = globalThis.awacamPage.stream));

    const {width, height} = device.viewport;
    for (const [turn, size] of [
        ['turned', {width: height, height: width}],
        ['back', {width, height}],
    ]) {
        await page.setViewport({...device.viewport, ...size});
        const upright = size.height > size.width;
        // The page has seen the turn when the window has its layout for it.
        await page.waitForFunction(
            (upright) => (document.getElementById('Form1').offsetWidth === 756) !== upright,
            {},
            upright,
        );
        if (upright) await assertUpright(page);
        const camera = await page.evaluate(() => {
            const stream = globalThis.awacamPage.stream;
            return {
                same: stream === globalThis.firstStream,
                shown: document.getElementById('VideoWindow1').srcObject === stream,
                live: stream.getVideoTracks().every((track) => track.readyState === 'live'),
            };
        });
        assert.deepEqual(camera, {same: true, shown: true, live: true}, turn);
        // Frames keep coming after the turn.
        const frames = await page.evaluate(() => globalThis.awacamPage.frames.progress());
        await page.waitForFunction(
            (frames) => globalThis.awacamPage.frames.progress() > frames,
            {},
            frames,
        );
        // A few ticks judge the game meanwhile.
        await h.sleep(3 * (await page.evaluate(() => globalThis.awacamPage.rules.tickPeriodMs)));
        assert.deepEqual(await h.bubbles(page, 'pop'), bubbles, turn);
        await page.screenshot({path: join(shots, `upright-${turn}.png`)});
    }
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
});
