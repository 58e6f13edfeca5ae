// Both games played through the page on clips whose motion is known: the page hands the
// frames over, the core judges them, and the bubbles are read back from the core.
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import * as h from './harness.mjs';

const Pop = 'pop';
const Float = 'float';
const browsers = [];
after(() => Promise.all(browsers.map((browser) => browser.close())));

// A page connected to a camera playing the clip, its history filled, the games seeded.
async function playing(clipName) {
    const browser = await h.launch(h.clip(clipName));
    browsers.push(browser);
    const page = await h.openPage(browser);
    await h.core(page, 'seed', 7);
    await h.connect(page);
    await h.waitForFrames(page, 2);
    return page;
}

// Polls the game's bubbles until done(bubbles); the time allowed only matters on a failure
// or a slow machine.
async function waitFor(page, game, done, timeout = 15000) {
    const end = Date.now() + timeout;
    for (;;) {
        const now = await h.bubbles(page, game);
        if (done(now)) return now;
        assert.ok(Date.now() < end, `gave up waiting: ${JSON.stringify(now)}`);
        await h.sleep(100);
    }
}

test('the pop game pops only where the picture moves', async () => {
    // The clip moves in the left half of the camera's picture: the right half of the
    // mirrored field, columns 320 and on.
    const page = await playing('leftNoise');
    await page.click('#B_Go');
    const laid = await h.bubbles(page, Pop);
    assert.ok(laid.length >= 10 && laid.length <= 29, `${laid.length} bubbles`);
    const touched = (b) => b.x + 31 >= 320;
    const inMotion = laid.filter(touched).length;
    assert.ok(inMotion > 0 && inMotion < laid.length, 'the seed lays bubbles on both sides');

    const now = await waitFor(
        page,
        Pop,
        (b) => b.filter((x) => x.alive).length === laid.length - inMotion,
    );
    for (const bubble of now) assert.equal(bubble.alive, !touched(bubble), JSON.stringify(bubble));
    await h.sleep(1000);
    assert.deepEqual(await h.bubbles(page, Pop), now, 'the bubbles beside the motion stay');
});

test('on motion everywhere the pop game ends while the float game rises and holds', async () => {
    const page = await playing('noise');
    await page.click('#B_Go');
    await page.click('#B_Go2');
    const floating = await h.bubbles(page, Float);
    assert.equal(floating.length, 3);
    await waitFor(page, Pop, (b) => b === null);
    // The wind beneath lifts every bubble to the top and keeps it there.
    const risen = await waitFor(page, Float, (b) => b.every((x) => x.y === 0));
    assert.ok(risen.every((b) => b.alive));
    await h.sleep(500);
    assert.ok((await h.bubbles(page, Float)).every((b) => b.alive && b.y === 0));

    // Its game gone, the pop button starts a new one.
    await page.click('#B_Go');
    assert.ok((await h.bubbles(page, Pop)).length >= 10);
    assert.deepEqual(page.errors, []);
});

test('on a still picture the float game sinks until it ends', async () => {
    const page = await playing('still');
    await page.click('#B_Go2');
    const start = await h.bubbles(page, Float);
    // Each sinks, from row 231 at most, falling up to 4 rows a tick, to row 448.
    const deepest = start.map((b) => b.y);
    await waitFor(page, Float, (now) => {
        if (now === null) return true;
        now.forEach((b, i) => {
            assert.ok(b.y >= deepest[i] - 3, `bubble ${i} rose: ${deepest[i]} -> ${b.y}`);
            deepest[i] = Math.max(deepest[i], b.y);
        });
        return false;
    });
    assert.deepEqual(page.errors, []);
});
