// The picture alone on the whole screen: entered and left by every way, the largest 4:3
// that fits centred on black, its keys, and the viewport filled where the browser has no
// Fullscreen API.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {japanese} from '../../build/web/site/page/japanese.mjs';
import * as h from './harness.mjs';

let browser;
before(async () => {
    browser = await h.launch(h.clip('still'));
});
after(() => browser.close());

const hintAt = (threshold) => japanese['fullScreen.hint'].replace('%1', String(threshold));
const touchHintAt = (threshold) =>
    japanese['fullScreen.touchHint'].replace('%1', String(threshold));

const state = (page) =>
    page.evaluate(() => {
        const picture = document.getElementById('I_Me').getBoundingClientRect();
        const hint = document.getElementById('FullScreenHint');
        return {
            view: document.documentElement.classList.contains('full-screen'),
            api: document.fullscreenElement === document.documentElement,
            picture: {x: picture.x, y: picture.y, width: picture.width, height: picture.height},
            viewport: {width: innerWidth, height: innerHeight},
            hint: hint.hidden ? null : hint.textContent,
        };
    });

// A connected page with the still bands on its picture, at this viewport, with touch if
// asked; prepare runs before the page's scripts.
async function connected(viewport, {prepare = null} = {}) {
    const page = await h.openPage(browser, {prepare});
    await page.setViewport(viewport);
    await h.connect(page);
    // The picture shows the camera from the third frame on.
    await page.waitForFunction(
        () => globalThis.awacamPage.picture.context.getImageData(600, 100, 1, 1).data[1] < 128,
    );
    return page;
}

const near = (seen, expected) => seen.every((v, i) => Math.abs(v - expected[i]) <= 48);

// The largest 4:3 that fits, centred, black around it, showing the mirrored bands.
async function assertPicture(page) {
    const {picture: p, viewport: v} = await state(page);
    const width = Math.min(v.width, (v.height * 4) / 3);
    const height = (width * 3) / 4;
    for (const [seen, expected] of [
        [p.width, width],
        [p.height, height],
        [p.x, (v.width - width) / 2],
        [p.y, (v.height - height) / 2],
    ])
        assert.ok(
            Math.abs(seen - expected) < 1,
            `picture ${JSON.stringify(p)} in ${JSON.stringify(v)}`,
        );
    const pixel = h.screenPixels(await page.screenshot());
    const scale = p.width / 640;
    for (const column of [40, 200, 600]) {
        // Mirrored: the camera's rightmost band shows at the left.
        const band = h.bandColours[7 - Math.floor(column / 80)];
        const seen = pixel(p.x + (column + 0.5) * scale, p.y + 100 * scale);
        assert.ok(near(seen, band), `column ${column}: ${seen}, expected ${band}`);
    }
    const bars =
        p.x >= 2
            ? [
                  [1, v.height / 2],
                  [v.width - 2, v.height / 2],
              ]
            : [
                  [v.width / 2, 1],
                  [v.width / 2, v.height - 2],
              ];
    for (const [x, y] of bars) assert.deepEqual(pixel(x, y), [0, 0, 0], `bar at ${x}, ${y}`);
}

const doubleTap = async (page, x, y) => {
    await page.touchscreen.tap(x, y);
    await page.touchscreen.tap(x, y);
};
const pictureCentre = async (page) => {
    const {picture: p} = await state(page);
    return [p.x + p.width / 2, p.y + p.height / 2];
};

const enterWays = {
    'double-click': (page) => page.click('#I_Me', {count: 2}),
    F11: (page) => page.keyboard.press('F11'),
    'double tap': async (page) => doubleTap(page, ...(await pictureCentre(page))),
};
const leaveWays = {
    Escape: (page) => page.keyboard.press('Escape'),
    F11: (page) => page.keyboard.press('F11'),
    'double-click': async (page) => page.mouse.click(...(await pictureCentre(page)), {count: 2}),
    'double tap': async (page) => doubleTap(page, 5, 5),
    'the browser': (page) => page.evaluate(() => document.exitFullscreen()),
};

test('entered and left by every way, the picture the largest 4:3 on black', async () => {
    const ways = [
        ['double-click', 'Escape', {width: 800, height: 640}],
        ['F11', 'double-click', {width: 1280, height: 600}],
        ['double tap', 'double tap', {width: 800, height: 640, hasTouch: true}],
        ['double-click', 'F11', {width: 1280, height: 600}],
        ['F11', 'the browser', {width: 800, height: 640}],
    ];
    for (const [enter, leave, viewport] of ways) {
        const page = await connected(viewport);
        const window = (await state(page)).picture;
        await enterWays[enter](page);
        await page.waitForFunction(() => document.fullscreenElement !== null);
        const shown = await state(page);
        assert.ok(shown.view && shown.api, `${enter}: ${JSON.stringify(shown)}`);
        assert.equal(shown.hint, viewport.hasTouch ? touchHintAt(40) : hintAt(40));
        await assertPicture(page);
        await page.screenshot({path: `${h.site}/../screens/full-screen-${viewport.width}.png`});

        await leaveWays[leave](page);
        // The browser's own way out is seen by the page at its fullscreenchange, a moment
        // after the element has gone.
        await page.waitForFunction(
            () =>
                document.fullscreenElement === null &&
                !document.documentElement.classList.contains('full-screen'),
        );
        const back = await state(page);
        assert.ok(!back.view, `${leave}: ${JSON.stringify(back)}`);
        assert.equal(back.hint, null);
        assert.deepEqual(back.picture, window, `${leave}: the window as it was`);
        assert.deepEqual(page.errors, []);
        await page.browserContext().close();
    }
});

test('1 and 2 start the games, the arrows move the threshold, a message goes back', async () => {
    const page = await connected({width: 800, height: 640});
    await page.click('#I_Me', {count: 2});
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.keyboard.press('1');
    assert.ok((await h.bubbles(page, 'pop'))?.length >= 10, 'the pop game runs');
    await page.keyboard.press('2');
    assert.equal((await h.bubbles(page, 'float'))?.length, 3, 'the float game runs');
    for (const [key, expected] of [
        ['ArrowRight', 41],
        ['ArrowDown', 42],
        ['ArrowLeft', 41],
        ['ArrowUp', 40],
    ]) {
        await page.keyboard.press(key);
        assert.equal(await page.$eval('#L_kando', (l) => l.textContent), String(expected), key);
        assert.equal((await state(page)).hint, hintAt(expected), key);
    }
    // Keys the view does not use do nothing to the hidden controls.
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#F_SelectVideo', (d) => d.open), false);

    page.evaluate(() => {
        globalThis.awacamPage.report('x');
    });
    await page.waitForSelector('#MessageBox[open]');
    await page.waitForFunction(() => document.fullscreenElement === null);
    assert.equal((await state(page)).view, false);
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
});

test('without the Fullscreen API the picture fills the viewport', async () => {
    const page = await connected(
        {width: 390, height: 844, hasTouch: true},
        {
            prepare: () => {
                delete Element.prototype.requestFullscreen;
                delete Element.prototype.webkitRequestFullscreen;
            },
        },
    );
    await doubleTap(page, ...(await pictureCentre(page)));
    const shown = await state(page);
    assert.ok(shown.view && !shown.api, JSON.stringify(shown));
    await assertPicture(page);
    await page.screenshot({path: `${h.site}/../screens/full-screen-no-api.png`});
    await doubleTap(page, 5, 5);
    assert.equal((await state(page)).view, false);
    assert.deepEqual(page.errors, []);
});
