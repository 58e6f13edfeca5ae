// The camera's hint on the page: below the picture at the window's place for it, clear of
// every control, in both languages; at the top of the full-screen view; the noisy hint's
// offer taken by a click or T as the player's own change of the threshold, and nothing
// else moving it; each change written to the console for testers. Screenshots go to
// build/web/screens/ to be looked at.
import assert from 'node:assert/strict';
import {mkdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, test} from 'node:test';

import {japanese} from '../../build/web/site/page/japanese.mjs';
import {designWidgets} from './design.mjs';
import * as h from './harness.mjs';

const shots = join(h.site, '..', 'screens');
mkdirSync(shots, {recursive: true});
const english = JSON.parse(
    readFileSync(join(h.site, 'page', 'generated', 'texts-en.json'), 'utf8'),
);
const textOf = (lang, id, offer) =>
    (lang === 'en' ? english[japanese[id]] : japanese[id]).replace('%1', String(offer));

// A still test card, clean, with fresh camera-like noise on every frame (enough to pop
// bubbles at 40, or more than any threshold quiets), or darkened to a mean brightness of
// about 20.
const still = 'testsrc2=s=640x480:r=30,trim=end_frame=1,loop=loop=-1:size=1,setpts=N/30/TB';
const scenes = {
    clean: still,
    noisy: `${still},noise=alls=9:allf=t`,
    tooNoisy: `${still},noise=alls=16:allf=t`,
    dark: `${still},lutrgb=r=val*0.16:g=val*0.16:b=val*0.16`,
};
const clips = {};
function clip(scene) {
    // 4:2:0, as cameras send it: Chromium's fake camera shows a 4:4:4 clip as green.
    clips[scene] ??= h.clipOf(`health-${scene}`, scenes[scene], ['-pix_fmt', 'yuvj420p']);
    return clips[scene];
}

const browsers = {};
async function browserFor(scene, lang) {
    const key = `${scene}-${lang}`;
    browsers[key] ??= h.launch(clip(scene), {lang});
    return browsers[key];
}
after(async () => {
    await Promise.all(Object.values(browsers).map(async (b) => (await b).close()));
});

// A page connected to the scene's camera, counting the frames its tick takes, and keeping
// what the console is told and, for each change of the hint below the picture, the frame
// it came on and its text ('' for none).
async function connected(scene, lang) {
    const page = await h.openPage(await browserFor(scene, lang));
    page.infos = [];
    page.on('console', (message) => {
        if (message.type() === 'info') page.infos.push(message.text());
    });
    await page.evaluate(() => {
        globalThis.frames = 0;
        const core = globalThis.awacamPage.core;
        core.watchTicks((threshold, layout) => {
            globalThis.frames += layout ? 1 : 0;
            // The frame since which the core has seen noise that pops bubbles at this
            // threshold, the noisy hint's condition, as the last tick left it.
            if (core.health().suggested > threshold) globalThis.noisyFrom ??= globalThis.frames;
            else globalThis.noisyFrom = undefined;
        });
        const line = document.getElementById('L_health');
        globalThis.hintLog = [];
        new MutationObserver(() =>
            globalThis.hintLog.push({
                frame: globalThis.frames,
                noisyFrom: globalThis.noisyFrom,
                text: line.textContent,
            }),
        ).observe(line, {attributes: true, childList: true});
    });
    await h.connect(page);
    return page;
}

const frames = (page) => page.evaluate(() => globalThis.frames);
const waitForFrames = (page, count) =>
    page.waitForFunction((count) => globalThis.frames >= count, {timeout: 20000}, count);
const threshold = (page) =>
    page.$eval('#SB_kando', (bar) => Number(bar.getAttribute('aria-valuenow')));

// The hint is told once its condition has lasted 3 s. A dark picture is dark from the first
// frame: by 4 s of frames it shows. The noisy hints' condition begins only once the noise
// has been measured, some ticks in and more on a busy machine: they show by 3 s of frames
// after it began.
async function waitForHint(page, id) {
    await page.waitForFunction(() => document.getElementById('L_health').textContent !== '', {
        timeout: 15000,
    });
    const {hint, offer, lang, shown} = await page.evaluate(() => ({
        ...globalThis.awacamPage.core.health(),
        lang: document.documentElement.lang,
        shown: globalThis.hintLog.at(-1),
    }));
    assert.equal(shown.text, textOf(lang, id, offer), `hint ${hint}`);
    if (id === 'health.dark') assert.ok(shown.frame <= 40, `shown on frame ${shown.frame}`);
    else
        assert.ok(
            shown.noisyFrom !== undefined && shown.frame - shown.noisyFrom <= 30,
            `shown on frame ${shown.frame}, noisy from frame ${shown.noisyFrom}`,
        );
    return {offer, lang};
}

// The hint stands in the window's box for it (res/U_main.ui), shows its whole text, and
// covers neither the picture nor any control.
async function assertPlace(page) {
    const design = designWidgets().find((w) => w.name === 'L_health').box;
    const {box, fits, overlaps} = await page.evaluate(() => {
        const form = document.getElementById('Form1');
        const origin = form.getBoundingClientRect();
        const scale = origin.width / form.offsetWidth;
        const inForm = (e) => {
            const r = e.getBoundingClientRect();
            return {
                x: (r.x - origin.x) / scale,
                y: (r.y - origin.y) / scale,
                width: r.width / scale,
                height: r.height / scale,
            };
        };
        const line = document.getElementById('L_health');
        const hint = inForm(line);
        const apart = (a, b) =>
            a.x + a.width <= b.x ||
            b.x + b.width <= a.x ||
            a.y + a.height <= b.y ||
            b.y + b.height <= a.y;
        return {
            box: Object.fromEntries(Object.entries(hint).map(([k, v]) => [k, Math.round(v)])),
            fits: line.scrollHeight <= line.clientHeight && line.scrollWidth <= line.clientWidth,
            overlaps: Array.from(form.children)
                .filter((e) => e !== line && !e.hidden && e.getClientRects().length)
                .filter((e) => !apart(hint, inForm(e)))
                .map((e) => e.id),
        };
    });
    assert.deepEqual(box, design);
    assert.ok(fits, 'the whole text shows');
    assert.deepEqual(overlaps, []);
}

const logged = (page, offer, position) =>
    page.infos.some((line) => line.includes(`noisy offer ${offer} | threshold ${position} `));

const takeWays = {
    click: (page) => page.click('#L_health'),
    T: (page) => page.keyboard.press('t'),
};

for (const {lang, way, fullScreen} of [
    {lang: 'ja', way: 'click', fullScreen: false},
    {lang: 'en', way: 'click', fullScreen: false},
    {lang: 'en', way: 'T', fullScreen: false},
    {lang: 'ja', way: 'T', fullScreen: true},
]) {
    const where = fullScreen ? 'in full screen' : 'in the window';
    test(`${lang}: the noisy hint offers a threshold; ${way} ${where} takes it`, async () => {
        const page = await connected('noisy', lang);
        if (fullScreen) await page.keyboard.press('F11');
        const {offer, lang: shownIn} = await waitForHint(page, 'health.noisy');
        assert.equal(shownIn, lang);
        assert.ok(offer > 40 && offer <= 59, `offer ${offer}`);
        // Told, not taken: the threshold is the player's.
        assert.equal(await threshold(page), 40);
        assert.ok(logged(page, offer, 40), page.infos.join('\n'));
        const overlay = () =>
            page.$eval('#FullScreenHealth', (e) => {
                const r = e.getBoundingClientRect();
                return {
                    text: e.textContent,
                    shown: r.width > 0,
                    top: r.top,
                    bottom: r.bottom,
                    height: innerHeight,
                };
            });
        if (fullScreen) {
            const seen = await overlay();
            assert.equal(seen.text, textOf(lang, 'health.noisyFullScreen', offer));
            assert.ok(
                seen.shown && seen.top >= 0 && seen.bottom < seen.height / 4,
                JSON.stringify(seen),
            );
            await page.screenshot({path: join(shots, `health-full-screen-${lang}.png`)});
        } else {
            assert.equal((await overlay()).shown, false, "the overlay is full screen's only");
            await assertPlace(page);
            await page.screenshot({path: join(shots, `health-${lang}.png`)});
        }

        // The offer may have risen meanwhile; the one taken is the one the core has now.
        const now = await page.evaluate(() => globalThis.awacamPage.core.health().offer);
        await takeWays[way](page);
        assert.equal(await threshold(page), now);
        assert.equal(await page.$eval('#L_kando', (e) => e.textContent), String(now));
        await page.waitForFunction(() => document.getElementById('L_health').textContent === '');
        assert.equal((await overlay()).shown, false);
        // Nothing else moves it.
        await waitForFrames(page, (await frames(page)) + 20);
        assert.equal(await threshold(page), now);
        // Written on each change of the hint, and only then.
        const log = await page.evaluate(() => globalThis.hintLog);
        assert.ok(
            log.every((entry, i) => i === 0 || entry.text !== log[i - 1].text),
            JSON.stringify(log.slice(0, 4)),
        );
        assert.equal(page.infos.length, log.length, page.infos.join('\n'));
        assert.deepEqual(page.errors, []);
        await page.close();
    });
}

test('every hint the core can give has its texts on the page', async () => {
    const page = await h.openPage(await browserFor('clean', 'ja'));
    const {hints, texts} = await page.evaluate(() => ({
        hints: globalThis.awacamPage.core.Hint,
        texts: globalThis.awacamPage.health.texts,
    }));
    assert.ok(Object.keys(hints).length >= 5, JSON.stringify(hints));
    for (const [name, code] of Object.entries(hints)) {
        if (name === 'None') continue;
        for (const shown of [texts.line, texts.overlay])
            assert.ok(Object.hasOwn(japanese, shown[code]), `${name}: ${shown[code]}`);
    }
    assert.equal(texts.overlay[hints.Noisy], 'health.noisyFullScreen');
    await page.close();
});

test('a clean still camera gets no hint; a dark one the dark hint, which moves nothing', async () => {
    const clean = await connected('clean', 'ja');
    const dark = await connected('dark', 'en');
    await waitForFrames(clean, 60);
    assert.deepEqual(await clean.evaluate(() => globalThis.hintLog), []);
    assert.deepEqual(clean.infos, []);

    await waitForHint(dark, 'health.dark');
    assert.ok(
        dark.infos.some((line) => line.includes('health: dark offer 0 | threshold 40 ')),
        dark.infos.join('\n'),
    );
    await assertPlace(dark);
    await takeWays.click(dark);
    await takeWays.T(dark);
    assert.equal(await threshold(dark), 40);
    assert.deepEqual([...clean.errors, ...dark.errors], []);
});

test('en: noise that no threshold quiets asks for light, offers nothing, and stays at the top', async () => {
    const page = await connected('tooNoisy', 'en');
    const {offer} = await waitForHint(page, 'health.tooNoisy');
    assert.ok(offer > 59, `offer ${offer}`);
    assert.ok(!(await page.$eval('#L_health', (e) => e.textContent)).includes(String(offer)));
    await assertPlace(page);
    await page.screenshot({path: join(shots, 'health-too-noisy-en.png')});
    await takeWays.click(page);
    await takeWays.T(page);
    assert.equal(await threshold(page), 40);
    await page.focus('#SB_kando');
    await page.keyboard.press('End');
    assert.equal(await threshold(page), 59);
    await waitForFrames(page, (await frames(page)) + 40);
    assert.equal(
        await page.$eval('#L_health', (e) => (e.hidden ? '' : e.textContent)),
        textOf('en', 'health.tooNoisy', offer),
    );
    assert.deepEqual(page.errors, []);
    await page.close();
});
