// The page's CPU in Chromium against a bare page showing the same camera as the page shows
// its pictures: a 640 x 480 <video> at the game picture's place, mirrored as a looking-glass,
// and the preview's <video> beside it, both playing the one stream. The CPU time of all the
// browser's processes while the page plays both games on a 640 x 480, 30 fps fake camera (a
// moving test card), and while the bare page only shows it. The page is measured twice: as
// it runs (the camera's frames copied into the core where the browser can) and with the
// canvas read-back it has without VideoFrame. Rounds interleave the three, each in a fresh
// tab of one browser; figures are medians. Each round also gives what the rest of the
// machine used meanwhile: a round that shared its cores with other work reads high.
//   node bench/page_video.mjs [ROUNDS] [SECONDS]   (build the site first: scripts/web-build)
import {measure, serveBarePage} from '../tests/browser/cpu.mjs';
import {designWidgets} from '../tests/browser/design.mjs';
import * as h from '../tests/browser/harness.mjs';

const [rounds = 5, seconds = 10] = process.argv.slice(2).map(Number);
const settle = 2000; // after the camera starts, before measuring

const box = (name) => designWidgets().find((w) => w.name === name).box;
const bare = await serveBarePage({...box('I_Me'), mirror: true}, box('VideoWindow1'));
// Both pages in a viewport of the window's own size, where the page is drawn at its design
// size: at any other size the compositor scales the whole window, work the bare page's
// unscaled videos would not share.
const viewport = {width: box('Form1').width, height: box('Form1').height};
const browser = await h.launch(h.clip('moving'));
const pid = browser.process().pid;

async function video() {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    await tab.setViewport(viewport);
    await tab.goto(bare.url);
    await tab.waitForFunction(() => globalThis.started === true, {timeout: 10000});
    await h.sleep(settle);
    const figures = await measure(
        pid,
        seconds,
        () => tab.evaluate(() => globalThis.presented),
        () => tab.evaluate(() => 0),
    );
    await context.close();
    return figures;
}

// prepare runs before the page's scripts.
async function game(prepare = null) {
    const tab = await h.openPage(browser, {prepare});
    await tab.setViewport(viewport);
    await h.connect(tab);
    await h.waitForFrames(tab, 2);
    // Both games, started again whenever one ends.
    const restart = () => h.startEveryGame(tab);
    await restart();
    await h.sleep(settle);
    const figures = await measure(
        pid,
        seconds,
        () => tab.evaluate(() => globalThis.awacamPage.frames.presented),
        restart,
    );
    if (tab.errors.length) throw tab.errors[0];
    await tab.browserContext().close();
    return figures;
}

const variants = [
    ['video', 'bare page, camera in picture and preview', video],
    ['page', 'page, both games', () => game()],
    [
        'canvas',
        'page, both games, canvas read-back',
        () =>
            game(() => {
                delete globalThis.VideoFrame;
            }),
    ],
];
const results = Object.fromEntries(variants.map(([key]) => [key, []]));
try {
    for (let round = 0; round < rounds; round++)
        for (const [key, , run] of variants) results[key].push(await run());
} finally {
    await browser.close();
    bare.close();
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const cpu = (key) => median(results[key].map((r) => r.cpu));
console.log(`CPU of all of Chromium's processes, % of one core, ${rounds} rounds of ${seconds} s`);
for (const [key, what] of variants) {
    const each = results[key].map(
        (r) => `${r.cpu.toFixed(1)}% ${r.fps.toFixed(0)} fps, others ${r.others.toFixed(1)}%`,
    );
    console.log(`${what.padEnd(40)} median ${cpu(key).toFixed(1)}%   (${each.join(', ')})`);
}
console.log(`page, canvas read-back/video R ${(cpu('canvas') / cpu('video')).toFixed(3)}`);
console.log(`page/video R ${(cpu('page') / cpu('video')).toFixed(3)}`);
process.exit(0);
