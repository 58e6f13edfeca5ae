// The full-screen view where the screen is touched: its own buttons start the games and
// step the threshold, stay clear of the picture's middle and fade while untouched, and a
// double tap still goes back; on every screen the tier tests its hint, of the keys or of
// touch, stays within the picture and breaks only between its parts.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {KnownDevices} from 'puppeteer-core';

import {japanese} from '../../build/web/site/page/japanese.mjs';
import * as h from './harness.mjs';

const shots = join(h.site, '..', 'screens');
mkdirSync(shots, {recursive: true});

let browser;
before(async () => {
    browser = await h.launch(h.clip('still'));
});
after(() => browser.close());

// What the view shows: the picture, the hint and its parts' line counts, and each touch
// button by its name, with the viewport; run in the page.
function shown() {
    const box = (e) => {
        const r = e.getBoundingClientRect();
        return {x: r.x, y: r.y, width: r.width, height: r.height};
    };
    const hint = document.getElementById('FullScreenHint');
    const panel = document.getElementById('FullScreenTouch');
    const touch = getComputedStyle(panel).display !== 'none';
    return {
        view: document.documentElement.classList.contains('full-screen'),
        viewport: {width: innerWidth, height: innerHeight},
        picture: box(document.getElementById('I_Me')),
        hint: hint.hidden ? null : hint.textContent,
        hintBox: box(hint),
        cut: hint.scrollWidth > hint.clientWidth || hint.scrollHeight > hint.clientHeight,
        partLines: Array.from(hint.querySelectorAll('span'), (s) => s.getClientRects().length),
        buttons: touch
            ? Array.from(panel.querySelectorAll('button'), (b) => ({
                  name: b.getAttribute('aria-label') ?? b.textContent,
                  ...box(b),
              }))
            : null,
        value: panel.querySelector('.value').textContent,
        faded: panel.classList.contains('faded'),
    };
}
const state = (page) => page.evaluate(shown);

const inside = (r, o) =>
    r.x >= o.x - 0.5 &&
    r.y >= o.y - 0.5 &&
    r.x + r.width <= o.x + o.width + 0.5 &&
    r.y + r.height <= o.y + o.height + 0.5;
const overlap = (a, b) =>
    a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
// The middle of the picture: the half of its width and of its height round its centre.
const middle = (p) => ({
    x: p.x + p.width / 4,
    y: p.y + p.height / 4,
    width: p.width / 2,
    height: p.height / 2,
});

// The hint within the picture's width and on the screen, not cut, no part broken; the
// touch buttons large, on the screen, clear of the picture's middle, of the hint and of
// each other.
function assertPlaced(seen, what) {
    const {viewport, picture, hintBox, buttons} = seen;
    const screen = {x: 0, y: 0, ...viewport};
    const within = {
        x: Math.max(0, picture.x),
        y: 0,
        width: Math.min(picture.width, viewport.width),
        height: viewport.height,
    };
    assert.ok(
        inside(hintBox, within),
        `${what}: hint ${JSON.stringify(hintBox)} beyond ${JSON.stringify(within)}`,
    );
    assert.equal(seen.cut, false, `${what}: the hint is cut`);
    assert.ok(
        seen.partLines.length >= 2 && seen.partLines.every((n) => n === 1),
        `${what}: ${seen.partLines}`,
    );
    for (const [i, b] of (buttons ?? []).entries()) {
        const at = `${what}: ${b.name} ${JSON.stringify(b)}`;
        assert.ok(b.width >= 48 && b.height >= 48, `${at} is small`);
        assert.ok(inside(b, screen), `${at} leaves the screen`);
        assert.ok(!overlap(b, middle(picture)), `${at} covers the picture's middle`);
        assert.ok(!overlap(b, hintBox), `${at} covers the hint`);
        for (const other of buttons.slice(i + 1))
            assert.ok(!overlap(b, other), `${at} covers ${other.name}`);
    }
}

const names = [
    japanese.B_Go,
    japanese.B_Go2,
    japanese['fullScreen.thresholdDown'],
    japanese['fullScreen.thresholdUp'],
];
const touchHintAt = (threshold) =>
    japanese['fullScreen.touchHint'].replace('%1', String(threshold));
const position = (page) => page.$eval('#L_kando', (l) => Number(l.textContent));
const centre = (b) => [b.x + b.width / 2, b.y + b.height / 2];
const button = async (page, name) => (await state(page)).buttons.find((b) => b.name === name);
const tap = async (page, name) => page.touchscreen.tap(...centre(await button(page, name)));

test("a finger's buttons start both games and step the threshold; a double tap goes back", async () => {
    const page = await h.openPage(browser);
    await page.emulate(KnownDevices['iPhone 13 landscape']);
    await page.reload();
    await page.waitForFunction(() => globalThis.awacamPage !== undefined);
    await h.connect(page);
    await h.waitForFrames(page, 2);
    let seen = await state(page);
    const [x, y] = centre(seen.picture);
    await page.touchscreen.tap(x, y);
    await page.touchscreen.tap(x, y);
    await page.waitForFunction(() => document.fullscreenElement !== null);
    seen = await state(page);
    assert.equal(seen.hint, touchHintAt(40));
    assert.deepEqual(
        seen.buttons?.map((b) => b.name),
        names,
    );
    assert.equal(seen.value, '40');
    assertPlaced(seen, 'iPhone 13 landscape');

    await tap(page, japanese.B_Go);
    assert.ok((await h.bubbles(page, 'pop'))?.length >= 10, 'the pop game runs');
    await tap(page, japanese.B_Go2);
    assert.equal((await h.bubbles(page, 'float'))?.length, 3, 'the float game runs');
    // Two quick taps on a button are two steps, not the way back.
    await tap(page, names[3]);
    await tap(page, names[3]);
    assert.equal(await position(page), 42);
    await tap(page, names[2]);
    assert.equal(await position(page), 41);
    seen = await state(page);
    assert.ok(seen.view, 'still in the view');
    assert.equal(seen.hint, touchHintAt(41));
    assert.equal(seen.value, '41');
    await page.screenshot({path: join(shots, 'full-screen-touch.png')});

    // Untouched they fade; a touch brings them back.
    await page.waitForFunction(
        () => document.getElementById('FullScreenTouch').classList.contains('faded'),
        {timeout: 10000},
    );
    await page.screenshot({path: join(shots, 'full-screen-touch-faded.png')});
    await page.touchscreen.tap(x, y);
    assert.equal((await state(page)).faded, false);

    await h.sleep(500); // not a double tap with the one before
    await page.touchscreen.tap(x, y);
    await page.touchscreen.tap(x, y);
    await page.waitForFunction(() => document.fullscreenElement === null);
    assert.equal((await state(page)).view, false);
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
});

// Runs press() and waits for the page to see the browser enter or leave full screen: the
// browser's events come a moment after its element has changed, and one still on its way
// would undo the next.
async function seenByPage(page, entered, press) {
    const seen = page.evaluate(
        (entered) =>
            new Promise((done) => {
                const changed = () => {
                    if ((document.fullscreenElement !== null) !== entered) return;
                    document.removeEventListener('fullscreenchange', changed);
                    done();
                };
                document.addEventListener('fullscreenchange', changed);
            }),
        entered,
    );
    await press();
    await seen;
}

// Every screen of the tier, each with a mouse and with a finger.
const screens = [
    [360, 640],
    [640, 360],
    [390, 844],
    [844, 390],
    [768, 1024],
    [1024, 768],
    [3840, 2160],
];

for (const lang of ['ja', 'en']) {
    test(`in ${lang}, the hint within the picture on every screen, the buttons clear of its middle`, async () => {
        const own = lang === 'ja' ? browser : await h.launch(h.clip('still'), {lang});
        for (const hasTouch of [false, true]) {
            const page = await h.openPage(own);
            // Touch is given by a reload.
            await page.setViewport({width: 800, height: 640, hasTouch});
            await page.reload();
            await page.waitForFunction(() => globalThis.awacamPage !== undefined);
            for (const [width, height] of screens) {
                const what = `${width} x ${height}${hasTouch ? ', touch' : ''}`;
                await page.setViewport({width, height, hasTouch});
                await seenByPage(page, true, () => page.keyboard.press('F11'));
                const seen = await state(page);
                assert.equal(seen.buttons !== null, hasTouch, what);
                assertPlaced(seen, what);
                if (width === 844 || width === 390)
                    await page.screenshot({
                        path: join(
                            shots,
                            `full-screen-${lang}-${width}${hasTouch ? '-touch' : ''}.png`,
                        ),
                    });
                await seenByPage(page, false, () => page.keyboard.press('Escape'));
            }
            assert.deepEqual(page.errors, []);
            await page.browserContext().close();
        }
        if (own !== browser) await own.close();
    });
}
