// The page on phones, a tablet and a 4K monitor: the window scaled whole to fit the
// viewport, its dialog and messages fitting too, and every control worked by touch where
// the screen is a touch screen. Screenshots go to build/web/screens/ to be looked at.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {KnownDevices} from 'puppeteer-core';

import {japanese} from '../../build/web/site/page/japanese.mjs';
import * as h from './harness.mjs';
import {assertUpright} from './upright.mjs';

const shots = join(h.site, '..', 'screens');
mkdirSync(shots, {recursive: true});

const screens = [
    {name: 'portrait-phone', device: KnownDevices['Galaxy S5'], turned: {width: 640, height: 360}},
    {name: 'landscape-phone', device: KnownDevices['iPhone 13 landscape']},
    {name: 'tablet', device: KnownDevices['iPad Mini']},
    {name: '4k-monitor', device: {viewport: {width: 3840, height: 2160}}},
];

// The longest message the page can show.
const longest = Object.entries(japanese)
    .filter(([id]) => id.startsWith('message.'))
    .map(([, message]) => message)
    .reduce((a, b) => (b.length > a.length ? b : a));

let browser;
before(async () => {
    browser = await h.launch(h.clip('moving'));
});
after(() => browser.close());

const rect = (page, selector) =>
    page.$eval(selector, (e) => {
        const r = e.getBoundingClientRect();
        return {x: r.x, y: r.y, width: r.width, height: r.height};
    });
const centre = (r) => [r.x + r.width / 2, r.y + r.height / 2];
const viewport = (page) => page.evaluate(() => ({width: innerWidth, height: innerHeight}));
const position = (page) =>
    page.$eval('#SB_kando', (bar) => Number(bar.getAttribute('aria-valuenow')));

// Inside the viewport, to half a pixel.
function assertInside(r, view, what) {
    assert.ok(
        r.x >= -0.5 &&
            r.y >= -0.5 &&
            r.x + r.width <= view.width + 0.5 &&
            r.y + r.height <= view.height + 0.5,
        `${what} ${JSON.stringify(r)} leaves the viewport ${JSON.stringify(view)}`,
    );
}

// Wider than tall, the window is the desktop's 756 x 605, scaled uniformly as large as
// fits, centred; taller than wide, the upright layout.
async function assertLaidOut(page) {
    const view = await viewport(page);
    if (view.height > view.width) {
        await assertUpright(page);
        return view;
    }
    const form = await rect(page, '#Form1');
    const scale = Math.min(view.width / 756, view.height / 605);
    assert.ok(
        Math.abs(form.width - 756 * scale) < 0.5 && Math.abs(form.height - 605 * scale) < 0.5,
        `window ${JSON.stringify(form)} at scale ${scale} in ${JSON.stringify(view)}`,
    );
    assert.ok(
        Math.abs(form.x - (view.width - form.width) / 2) < 0.5 &&
            Math.abs(form.y - (view.height - form.height) / 2) < 0.5,
        `window ${JSON.stringify(form)} not centred in ${JSON.stringify(view)}`,
    );
    // Laid out as on the desktop: the picture keeps its place and size in the window.
    const picture = await rect(page, '#I_Me');
    assert.ok(
        Math.abs(picture.x - form.x - 8 * scale) < 0.5 &&
            Math.abs(picture.width - 640 * scale) < 0.5,
        JSON.stringify(picture),
    );
    return view;
}

// A finger on a touch screen, the mouse elsewhere.
function pointer(page, touch) {
    return touch
        ? {
              tap: (x, y) => page.touchscreen.tap(x, y),
              down: (x, y) => page.touchscreen.touchStart(x, y),
              move: (x, y) => page.touchscreen.touchMove(x, y),
              up: () => page.touchscreen.touchEnd(),
          }
        : {
              tap: (x, y) => page.mouse.click(x, y),
              down: async (x, y) => {
                  await page.mouse.move(x, y);
                  await page.mouse.down();
              },
              move: (x, y) => page.mouse.move(x, y),
              up: () => page.mouse.up(),
          };
}

// Taps the element's centre, after checking the whole of it can be reached.
async function tapOn(page, finger, selector, view) {
    const r = await rect(page, selector);
    assertInside(r, view, selector);
    await finger.tap(...centre(r));
}

for (const screen of screens) {
    test(`${screen.name}: fitted, the dialog finished, the threshold worked, both games started`, async () => {
        const page = await h.openPage(browser);
        await page.emulate({userAgent: await browser.userAgent(), ...screen.device});
        await page.reload();
        await page.waitForFunction(() => globalThis.awacamPage !== undefined);
        const touch = screen.device.viewport.hasTouch === true;
        const finger = pointer(page, touch);
        const view = await assertLaidOut(page);

        // The dialog: Ok with nothing chosen gives the message, then a device, its format, Ok.
        await tapOn(page, finger, '#B_VFW_Connect', view);
        await page.waitForSelector('#F_SelectVideo[open] #LB_VideoDevice option');
        assertInside(await rect(page, '#F_SelectVideo'), view, 'the dialog');
        await tapOn(page, finger, '#B_Ok', view);
        await page.waitForSelector('#MessageBox[open]');
        assertInside(await rect(page, '#MessageBox'), view, 'the message');
        await tapOn(page, finger, '#MessageBox .ok', view);
        await page.waitForFunction(() => !document.querySelector('#MessageBox').open);
        await tapOn(page, finger, '#LB_VideoDevice option', view);
        await page.waitForSelector('#LB_VideoMediaType option');
        await tapOn(page, finger, '#LB_VideoMediaType option', view);
        await page.screenshot({path: join(shots, `${screen.name}-dialog.png`)});
        await tapOn(page, finger, '#B_Ok', view);
        await page.waitForFunction(() => !document.querySelector('#F_SelectVideo').open);
        await h.waitForFrames(page, 2);

        // Dragged past the bar's end, the thumb stops at 50; taps on the arrows step by 1;
        // a held arrow repeats.
        // The thumb follows the finger in the scaled window: ten steps' width is ten steps.
        const track = await rect(page, '#SB_kando .track');
        const thumb = await rect(page, '#SB_kando .thumb');
        let [x, y] = centre(thumb);
        const stepWidth = (track.width - thumb.width) / 30;
        await finger.down(x, y);
        await finger.move(x - 5 * stepWidth, y);
        await finger.move(x - 10 * stepWidth, y);
        await finger.up();
        assert.equal(await position(page), 30);
        [x, y] = centre(await rect(page, '#SB_kando .thumb'));
        const bar = await rect(page, '#SB_kando');
        await finger.down(x, y);
        for (let step = 1; step <= 12; step++) await finger.move(x + (step * bar.width) / 8, y);
        await finger.up();
        assert.equal(await position(page), 50);
        await tapOn(page, finger, '#SB_kando .add', view);
        assert.equal(await position(page), 51);
        await tapOn(page, finger, '#SB_kando .sub', view);
        assert.equal(await position(page), 50);
        [x, y] = centre(await rect(page, '#SB_kando .sub'));
        await finger.down(x, y);
        await page.waitForFunction(() => document.getElementById('L_kando').textContent === '45');
        await finger.up();
        const held = await position(page);
        assert.ok(held <= 45 && held >= 20, `${held}`);

        // Both games; where there is no hover a held start button shows its instructions,
        // until it acts.
        await tapOn(page, finger, '#B_Go', view);
        const tip = () => page.$eval('#TouchHint', (e) => (e.hidden ? null : e.textContent));
        assert.equal(await tip(), null, 'the tooltip stays after its button acted');
        await finger.down(...centre(await rect(page, '#B_Go2')));
        assert.equal(await tip(), touch ? japanese['B_Go2.hint'] : null);
        if (touch) assertInside(await rect(page, '#TouchHint'), view, 'the hint');
        await page.screenshot({path: join(shots, `${screen.name}-tooltip.png`)});
        await finger.up();
        assert.equal(await tip(), null, 'the tooltip stays after its button acted');
        assert.ok((await h.bubbles(page, 'pop'))?.length >= 10, 'the pop game runs');
        assert.equal((await h.bubbles(page, 'float'))?.length, 3, 'the float game runs');
        await page.screenshot({path: join(shots, `${screen.name}.png`)});

        // The longest message fits and is closed by its button.
        page.evaluate((message) => {
            globalThis.awacamPage.report(message);
        }, longest);
        await page.waitForSelector('#MessageBox[open]');
        await page.screenshot({path: join(shots, `${screen.name}-message.png`)});
        await tapOn(page, finger, '#MessageBox .ok', view);
        await page.waitForFunction(() => !document.querySelector('#MessageBox').open);

        // Turned, the window fits again.
        if (screen.turned) {
            await page.setViewport({...screen.device.viewport, ...screen.turned});
            // Fitted again once the page has seen the resize.
            await page.waitForFunction(
                () => document.getElementById('Form1').getBoundingClientRect().width > 400,
            );
            await assertLaidOut(page);
        }
        assert.deepEqual(page.errors, []);
        await page.browserContext().close();
    });
}
