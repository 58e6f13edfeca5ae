// The main window before any camera: its start picture, its keyboard order, and the
// threshold control as a player works it, with the label beside it following.
import assert from 'node:assert/strict';
import {after, before, beforeEach, test} from 'node:test';

import * as h from './harness.mjs';

let browser;
let page;
before(async () => {
    browser = await h.launch(h.clip('still'));
});
after(() => browser.close());
beforeEach(async () => {
    page = await h.openPage(browser);
});

const position = () => page.$eval('#SB_kando', (bar) => Number(bar.getAttribute('aria-valuenow')));
const label = () => page.$eval('#L_kando', (l) => l.textContent);
const rect = (selector) =>
    page.$eval(selector, (e) => {
        const r = e.getBoundingClientRect();
        return {x: r.x, y: r.y, width: r.width, height: r.height};
    });
const centre = (r) => [r.x + r.width / 2, r.y + r.height / 2];

// Position and label agree, and the label shows the expected value.
async function assertAt(expected) {
    assert.equal(await position(), expected);
    assert.equal(await label(), String(expected));
}

test('the start picture is white, 640 x 400, with the background below', async () => {
    assert.deepEqual(await h.pixel(page, 0, 0), [255, 255, 255, 255]);
    assert.deepEqual(await h.pixel(page, 639, 399), [255, 255, 255, 255]);
    assert.equal((await h.pixel(page, 0, 400))[3], 0);
    await assertAt(40);
    assert.deepEqual(page.errors, []);
});

test("captions and tooltips are the desktop window's", async () => {
    assert.equal(await page.title(), 'Webカメラを使った体感ゲーム');
    const shown = await page.$$eval('#Form1 [data-text]', (all) =>
        all.map((e) => [e.id, e.textContent, e.title]),
    );
    assert.deepEqual(shown, [
        ['B_VFW_Connect', 'カメラに接続', 'カメラに接続して表示します'],
        ['Label1', '閾値調整', ''],
        ['B_Go', '泡を割ろう', '泡に手などを当てて全て割ろう'],
        ['B_Go2', '泡を風で浮かせる', '泡をゆっくり手で扇いで、泡を浮かせよう'],
    ]);
});

test('Tab goes through connect, the scroll bar, pop and float', async () => {
    const order = [];
    for (let i = 0; i < 4; i++) {
        await page.keyboard.press('Tab');
        order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ['B_VFW_Connect', 'SB_kando', 'B_Go', 'B_Go2']);
});

test('keys step by 1 between 20 and 59', async () => {
    for (const [keys, expected] of [
        [['ArrowRight'], 41],
        [['ArrowDown'], 41],
        [['PageDown'], 41],
        [['ArrowLeft'], 39],
        [['ArrowUp'], 39],
        [['PageUp'], 39],
        [['End'], 59],
        [['Home'], 20],
        [['End', 'ArrowRight', 'ArrowDown', 'PageDown'], 59],
        [['Home', 'ArrowLeft', 'ArrowUp', 'PageUp'], 20],
        [['End', 'ArrowLeft'], 58],
    ]) {
        await page.reload();
        await page.waitForFunction(() => globalThis.awacamPage !== undefined);
        await page.focus('#SB_kando');
        for (const key of keys) await page.keyboard.press(key);
        assert.equal(await position(), expected, keys.join(' '));
        assert.equal(await label(), String(expected), keys.join(' '));
    }
});

test('a drag reaches only 50; the arrow button then steps to 59', async () => {
    const thumb = await rect('.thumb');
    let [x, y] = centre(thumb);
    await page.mouse.move(x, y);
    await page.mouse.down();
    let seen = 40;
    for (let step = 0; step < 60; step++) {
        x += 4; // ends well past the right end of the bar
        await page.mouse.move(x, y);
        const now = await position();
        assert.ok(now >= seen && now <= 50, `${now} after ${seen}`);
        seen = now;
    }
    await page.mouse.up();
    await assertAt(50);

    const thumbAt50 = await rect('.thumb');
    const add = centre(await rect('.line.add'));
    for (let expected = 51; expected <= 59; expected++) {
        await page.mouse.click(...add);
        await assertAt(expected);
    }
    assert.deepEqual(await rect('.thumb'), thumbAt50, 'the thumb stays at its right end');
    await page.mouse.click(...add);
    await assertAt(59);
    await page.mouse.click(...centre(await rect('.line.sub')));
    await assertAt(58);

    // Dragged left from there, it goes down to 20.
    [x, y] = centre(await rect('.thumb'));
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x - 400, y, {steps: 10});
    await page.mouse.up();
    await assertAt(20);
});

test('a click in the track beside the thumb moves by exactly 1', async () => {
    const track = await rect('.track');
    const thumb = await rect('.thumb');
    const y = track.y + track.height / 2;
    await page.mouse.click(thumb.x + thumb.width + 5, y);
    await assertAt(41);
    await page.mouse.click(track.x + 3, y);
    await assertAt(40);
    // The bar took the focus, so the keys work on it now.
    await page.keyboard.press('ArrowRight');
    await assertAt(41);
});

test('the wheel steps by 1 a notch, up lowering; small moves add up', async () => {
    await page.mouse.move(...centre(await rect('#SB_kando')));
    for (const [deltas, expected] of [
        [[100], 41],
        [[-120, -53], 39],
        [[20, 20], 39],
        [[20], 40],
    ]) {
        for (const deltaY of deltas) await page.mouse.wheel({deltaY});
        await page.waitForFunction(
            (expected) => document.getElementById('L_kando').textContent === String(expected),
            {timeout: 2000},
            expected,
        );
        await assertAt(expected);
    }
});
