// The page answers its games as the window does: each pop, loss and end plays its sound
// through Web Audio, started by the connect press, and none while muted; a game's end shows
// its sign for a while, and a running game's button shows it runs.
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import * as h from './harness.mjs';

const browsers = [];
after(() => Promise.all(browsers.map((browser) => browser.close())));

// A page connected to a camera playing the clip, its history filled, every event and every
// sound it starts recorded in the page.
async function playing(clipName) {
    const browser = await h.launch(h.clip(clipName));
    browsers.push(browser);
    const page = await h.openPage(browser);
    await h.connect(page);
    await h.waitForFrames(page, 2);
    await page.evaluate(() => {
        const form = globalThis.awacamPage;
        globalThis.heard = {events: [], sounds: []};
        const answer = form.answer.answer.bind(form.answer);
        form.answer.answer = () => {
            globalThis.heard.events.push(...form.core.events());
            answer();
        };
        form.sound.onPlay = (sound) => globalThis.heard.sounds.push(sound);
    });
    return page;
}

const heard = (page) => page.evaluate(() => globalThis.heard);

async function waitFor(page, what, fn, timeout = 15000) {
    const end = Date.now() + timeout;
    for (;;) {
        const value = await page.evaluate(fn);
        if (value) return value;
        assert.ok(Date.now() < end, `gave up waiting for ${what}`);
        await h.sleep(100);
    }
}

const ended = () => globalThis.heard.events.some((e) => e.kind === 'ended');

test('each event of both games plays its sound, and mute silences them', async () => {
    const page = await playing('noise');
    assert.equal(
        await page.evaluate(() => globalThis.awacamPage.sound.context?.state),
        'running',
        'the connect press started the sound',
    );
    await page.click('#B_Go');
    await waitFor(page, 'the pop game to end', ended);
    let now = await heard(page);
    const kinds = new Set(now.events.map((e) => e.kind));
    assert.ok(kinds.has('popped') && kinds.has('ended'), [...kinds].join());
    assert.deepEqual(
        now.sounds,
        now.events.map((e) => e.sound),
    );
    assert.equal(new Set(now.events.map((e) => `${e.kind}:${e.sound}`)).size, 2);

    await page.keyboard.press('m');
    assert.equal(await page.$eval('#B_Sound', (b) => b.getAttribute('aria-pressed')), 'true');
    await page.evaluate(() => (globalThis.heard = {events: [], sounds: []}));
    await page.click('#B_Go');
    await waitFor(page, 'the muted pop game to end', ended);
    now = await heard(page);
    assert.ok(now.events.length > 1);
    assert.deepEqual(now.sounds, []);

    // The speaker button brings them back.
    await page.click('#B_Sound');
    assert.equal(await page.$eval('#B_Sound', (b) => b.getAttribute('aria-pressed')), 'false');
    assert.deepEqual(page.errors, []);
});

test('a float bubble lost and the float game ended each sound, the end shown by its sign', async () => {
    const page = await playing('still');
    const button = () => page.$eval('#B_Go2', (b) => [b.getAttribute('aria-pressed'), b.title]);
    const [, tip] = await button();
    await page.click('#B_Go2');
    const running = await button();
    assert.equal(running[0], 'true');
    assert.ok(running[1].startsWith(tip) && running[1].length > tip.length, running[1]);

    await waitFor(page, 'the float game to end', ended);
    const now = await heard(page);
    assert.deepEqual(
        now.events.map((e) => e.kind),
        ['lost', 'lost', 'lost', 'ended'].slice(-now.events.length),
    );
    assert.deepEqual(
        now.sounds,
        now.events.map((e) => e.sound),
    );
    assert.notEqual(now.events[0].sound, now.events.at(-1).sound);
    assert.deepEqual(await button(), ['false', tip]);

    const sign = () =>
        page.$eval('#EndSign', (s) => ({
            shown: !s.hidden && s.getBoundingClientRect().width > 0,
            text: s.textContent,
        }));
    assert.deepEqual(await sign(), {shown: true, text: 'おしまい'});
    // Over the middle of the picture.
    const [picture, box] = await page.evaluate(() =>
        ['#I_Me', '#EndSign'].map((id) =>
            document.querySelector(id).getBoundingClientRect().toJSON(),
        ),
    );
    const centre = (r) => [r.x + r.width / 2, r.y + r.height / 2];
    centre(box).forEach((v, i) => assert.ok(Math.abs(v - centre(picture)[i]) < 1.5));
    await waitFor(page, 'the sign to go', () => document.querySelector('#EndSign').hidden, 4000);
    assert.deepEqual(page.errors, []);
});
