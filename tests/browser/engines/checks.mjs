// What every engine must show of the page, in the same steps for each: it loads clean,
// connects through the dialog, shows the camera mirrored, runs both games, tells silence
// from a camera that delivers, and gives the camera messages.
import assert from 'node:assert/strict';
import {writeFileSync} from 'node:fs';
import {after, before, test} from 'node:test';

// The built page's texts: some of them are made at build time.
import {japanese} from '../../../build/web/site/page/japanese.mjs';
import * as h from '../harness.mjs';

import {useStandIn} from './stand_in.mjs';

const Pop = 'pop';
const Float = 'float';

export async function waitFor(tab, what, fn, arg, timeout = 10000) {
    const end = Date.now() + timeout;
    for (;;) {
        const value = await tab.evaluate(fn, arg);
        if (value) return value;
        assert.ok(Date.now() < end, `gave up waiting for ${what}`);
        await h.sleep(100);
    }
}

const messageOpen = (tab) => tab.evaluate(() => document.querySelector('#MessageBox').open);

// Waits for the message box and closes it with its button; resolves to its text.
async function closeMessage(tab) {
    await waitFor(tab, 'the message box', () => document.querySelector('#MessageBox').open);
    const message = await tab.evaluate(() => document.querySelector('#MessageBox p').textContent);
    await tab.click('#MessageBox .ok');
    await waitFor(
        tab,
        'the message box to close',
        () => !document.querySelector('#MessageBox').open,
    );
    return message;
}

// The dialog by clicks: the first device, its format line, Ok. Resolves to the line.
export async function connect(tab) {
    await tab.click('#B_VFW_Connect');
    await waitFor(
        tab,
        'the device list',
        () =>
            document.querySelector('#F_SelectVideo').open &&
            document.querySelectorAll('#LB_VideoDevice option').length > 0,
    );
    await tab.click('#LB_VideoDevice option');
    await waitFor(
        tab,
        'the format list',
        () => document.querySelectorAll('#LB_VideoMediaType option').length > 0,
    );
    const line = await tab.evaluate(() => document.querySelector('#LB_VideoMediaType option').text);
    await tab.click('#LB_VideoMediaType option');
    await tab.click('#B_Ok');
    await waitFor(tab, 'the dialog to close', () => !document.querySelector('#F_SelectVideo').open);
    return line;
}

// The frames that reached the page, as its silence watch counts them.
const arrived = (tab) => tab.evaluate(() => globalThis.awacamPage.frames.progress());
const pixel = (tab, x, y) =>
    tab.evaluate(
        (at) =>
            Array.from(globalThis.awacamPage.picture.context.getImageData(at[0], at[1], 1, 1).data),
        [x, y],
    );
const bubbles = (tab, game) =>
    tab.evaluate((game) => {
        const bubbles = globalThis.awacamPage.core.bubbles(game);
        return bubbles && bubbles.map(({x, y, flag}) => ({x, y, alive: flag}));
    }, game);

// engine: a module of this folder (name, canRefuse, start); shot: where its screenshot goes.
export function checkEngine(engine, {shot} = {}) {
    let browser;
    let url;
    before(async () => {
        url = await h.siteUrl();
        browser = await engine.start();
    });
    after(() => browser?.close());

    // A test of pages, run once more in a fresh browser if the engine itself crashed under
    // it (its browser.crashed says so), with a line naming the crash. A driver that stops
    // answering fails the test within a minute instead of stalling the run.
    function pageTest(name, body) {
        test(name, {timeout: 60000}, async (t) => {
            try {
                await body();
            } catch (error) {
                const crash = await browser.crashed?.(error);
                if (!crash) throw error;
                const line =
                    `${engine.name} CRASHED under the test (${crash}; the test had ` +
                    `"${error.message}"): running it once more in a fresh browser`;
                console.warn(line);
                t.diagnostic(line);
                await body();
            }
        });
    }

    async function open(standIn = null) {
        const tab = await browser.open(url);
        await waitFor(tab, 'the page to start', () => globalThis.awacamPage !== undefined);
        if (standIn) await tab.evaluate(useStandIn, standIn);
        return tab;
    }

    async function assertClean(tab) {
        assert.deepEqual(await tab.errors(), []);
        // Everything the page fetched, whichever engine: its own files only.
        const fetched = await tab.evaluate(() =>
            performance.getEntriesByType('resource').map((entry) => entry.name),
        );
        assert.ok(fetched.length > 0);
        for (const file of fetched) assert.equal(new URL(file).origin, new URL(url).origin, file);
    }

    pageTest(
        `${engine.name}: its own camera connects through the dialog and keeps delivering, ` +
            'with no false message over 10 s',
        async () => {
            const tab = await open();
            assert.equal(await tab.evaluate(() => document.documentElement.lang), 'ja');
            const line = await connect(tab);
            assert.match(
                line,
                /^Major Type: Video - Sub Type: RGB32 Format: VideoInfo RGB \d+X\d+, 32 bits$/,
            );
            await waitFor(tab, 'two frames', () => globalThis.awacamPage.core.frameCount() >= 2);
            const start = await arrived(tab);
            await h.sleep(10000);
            assert.equal(await messageOpen(tab), false, 'a message while frames come');
            assert.ok((await arrived(tab)) - start >= 150, 'frames came all along');
            if (shot) writeFileSync(shot, await tab.png());
            await assertClean(tab);
            await tab.close();
        },
    );

    pageTest(
        `${engine.name}: the picture is mirrored and the threshold is not selectable text`,
        async () => {
            const tab = await open('bands');
            await connect(tab);
            await waitFor(tab, 'the picture', () => globalThis.awacamPage.core.frameCount() >= 2);
            await h.sleep(500);
            await h.assertMirroredBands((x, y) => pixel(tab, x, y), 40);
            // And so it reaches the screen, whichever way this engine draws it.
            const onScreen = h.onScreen(await tab.png(), await tab.evaluate(h.pictureBox));
            await h.assertMirroredBands(onScreen, 40);
            assert.equal(
                await tab.evaluate(() => {
                    const style = getComputedStyle(document.getElementById('SB_kando'));
                    return style.userSelect || style.webkitUserSelect;
                }),
                'none',
            );
            await assertClean(tab);
            await tab.close();
        },
    );

    pageTest(
        `${engine.name}: both games run, and only the bubbles over the motion pop`,
        async () => {
            const tab = await open('leftNoise');
            await tab.evaluate(() => globalThis.awacamPage.core.seed(7));
            await connect(tab);
            await waitFor(tab, 'the history', () => globalThis.awacamPage.core.frameCount() >= 2);
            // Every sound the page starts; the connect press started its sound.
            await tab.evaluate(() => {
                const played = (globalThis.played = []);
                globalThis.awacamPage.sound.onPlay = (sound) => played.push(sound);
            });
            await tab.click('#B_Go');
            await tab.click('#B_Go2');
            const laid = await bubbles(tab, Pop);
            // The motion is in the camera's left half: the mirrored field's right half.
            const touched = (b) => b.x + 31 >= 320;
            const inMotion = laid.filter(touched).length;
            assert.ok(
                inMotion > 0 && inMotion < laid.length,
                'the seed lays bubbles on both sides',
            );
            const floating = await bubbles(tab, Float);
            assert.equal(floating.length, 3);

            const end = Date.now() + 15000;
            let now;
            while (
                (now = await bubbles(tab, Pop)).filter((b) => b.alive).length >
                laid.length - inMotion
            ) {
                assert.ok(Date.now() < end, `gave up waiting: ${JSON.stringify(now)}`);
                await h.sleep(100);
            }
            for (const bubble of now)
                assert.equal(bubble.alive, !touched(bubble), JSON.stringify(bubble));
            // Each pop was heard (and each float bubble lost beside the motion).
            const played = await tab.evaluate(() => globalThis.played.length);
            assert.ok(played >= inMotion, `${played} sounds for ${inMotion} pops`);
            await h.sleep(1000);
            assert.deepEqual(await bubbles(tab, Pop), now, 'the bubbles beside the motion stay');
            // The float game moved meanwhile: up over the motion, down beside it.
            const moved = await bubbles(tab, Float);
            assert.ok(moved === null || moved.some((b, i) => b.y !== floating[i].y));
            await assertClean(tab);
            await tab.close();
        },
    );

    for (const [camera, sentence] of [
        ['none', japanese['message.noCamera']],
        ['silent', japanese['message.silent']],
    ]) {
        pageTest(
            `${engine.name}: camera ${camera} gives its message, and the page goes on`,
            async () => {
                const tab = await open(camera);
                if (camera === 'none') await tab.click('#B_VFW_Connect');
                else await connect(tab);
                const message = await closeMessage(tab);
                assert.ok(message.startsWith(sentence), message);
                assert.equal(
                    await tab.evaluate(() => document.querySelector('#F_SelectVideo').open),
                    false,
                );
                await assertClean(tab);
                await tab.close();
            },
        );
    }

    test(
        `${engine.name}: a refused camera gives its message`,
        {skip: engine.canRefuse ? false : `${engine.name} cannot be made to refuse`},
        async () => {
            const refusing = await engine.start({deny: true});
            try {
                const tab = await refusing.open(url);
                await waitFor(tab, 'the page to start', () => globalThis.awacamPage !== undefined);
                await tab.click('#B_VFW_Connect');
                const message = await closeMessage(tab);
                assert.ok(message.startsWith(japanese['message.notAllowed']), message);
                await assertClean(tab);
            } finally {
                await refusing.close();
            }
        },
    );
}
