// Chromium with its fake camera playing a clip, the built page served on a free local
// port, and the page's own controls driven as a player would.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

import {serve} from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const site = resolve(here, '../../build/web/site');
export const chromium = process.env.AWACAM_CHROMIUM ?? '/usr/bin/chromium';

// The clips and the browsers' fresh profiles, gone with the run.
const scratch = mkdtempSync(join(tmpdir(), 'awacam-browser-'));
process.on('exit', () => rmSync(scratch, {recursive: true, force: true, maxRetries: 3}));

// Eight upright bands of these colours, left to right, never changing.
export const bandColours = [
    [255, 0, 0],
    [0, 255, 0],
    [0, 0, 255],
    [255, 255, 255],
    [0, 0, 0],
    [255, 255, 0],
    [0, 255, 255],
    [255, 0, 255],
];

const clipFilters = {
    still:
        bandColours
            .map(
                (c, i) =>
                    `color=0x${c.map((v) => v.toString(16).padStart(2, '0')).join('')}` +
                    `:s=80x480:r=30[b${i}]`,
            )
            .join(';') +
        ';' +
        bandColours.map((c, i) => `[b${i}]`).join('') +
        'hstack=inputs=8',
    // Grey, with fresh noise every frame in the left half of the camera's picture only.
    leftNoise:
        'color=gray:s=640x480:r=30[bg];color=gray:s=320x480:r=30,noise=alls=100:allf=t[n];' +
        '[bg][n]overlay=0:0',
    noise: 'color=gray:s=640x480:r=30,noise=alls=100:allf=t',
    // A test card with parts in motion, for looking at and measuring.
    moving: 'testsrc2=s=640x480:r=30',
};

// A 2 s Motion-JPEG clip of an ffmpeg filter graph, for a fake camera to play; extra
// options go to the encoder.
export function clipOf(name, filter, extra = []) {
    const file = join(scratch, `${name}.mjpeg`);
    execFileSync('ffmpeg', [
        ...['-loglevel', 'error', '-y', '-f', 'lavfi', '-i', filter, '-t', '2', '-q:v', '3'],
        ...extra,
        ...['-f', 'mjpeg', file],
    ]);
    return file;
}

export function clip(name) {
    return clipOf(name, clipFilters[name]);
}

// A browser whose camera plays the clip and that grants the camera, or with deny, refuses
// it as a player would; with siteSettings it asks nothing, and a site has the camera as its
// settings say (setCameraPermission). Its user's language is lang, Japanese unless told,
// whatever the machine's.
export async function launch(clipFile, {deny = false, siteSettings = false, lang = 'ja'} = {}) {
    const profile = mkdtempSync(join(scratch, 'profile-'));
    const args = [
        '--headless=new',
        '--disable-gpu',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--disable-quic',
        '--use-fake-device-for-media-stream',
        `--use-file-for-fake-video-capture=${clipFile}`,
        ...(siteSettings
            ? []
            : [deny ? '--deny-permission-prompts' : '--use-fake-ui-for-media-stream']),
        `--lang=${lang}`,
        `--accept-lang=${lang}`,
    ];
    if (process.getuid() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: chromium,
        headless: true,
        args,
        userDataDir: profile,
        defaultViewport: {width: 800, height: 640},
    });
    return browser;
}

let server = null;
export async function siteUrl() {
    if (!server) {
        server = await serve(site, 0);
        server.unref();
    }
    return `http://127.0.0.1:${server.address().port}/`;
}

// A fresh page in its own context; prepare runs in the page before its scripts. The page is
// the built site's unless url names another.
export async function openPage(browser, {prepare = null, url = null} = {}) {
    const context = await browser.createBrowserContext();
    url ??= await siteUrl();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error));
    page.on('console', (message) => {
        if (message.type() === 'error') errors.push(new Error(message.text()));
    });
    // The page loads its own files and nothing else.
    page.on('request', (request) => {
        if (new URL(request.url()).origin !== new URL(url).origin)
            errors.push(new Error(`request beyond the page's own files: ${request.url()}`));
    });
    if (prepare) await page.evaluateOnNewDocument(prepare);
    await page.goto(url);
    await page.waitForFunction(() => globalThis.awacamPage !== undefined);
    page.errors = errors;
    return page;
}

// The page's camera permission in its site settings, as the player sets it there:
// 'granted', 'denied' or 'prompt'. For a browser launched with siteSettings. The browser
// keeps such settings only while the session that made them is open.
const settingSessions = new WeakMap();
export async function setCameraPermission(page, setting) {
    const browser = page.browser();
    if (!settingSessions.has(browser))
        settingSessions.set(browser, await browser.target().createCDPSession());
    await settingSessions.get(browser).send('Browser.setPermission', {
        browserContextId: page.browserContext().id,
        origin: new URL(page.url()).origin,
        permission: {name: 'camera'},
        setting,
    });
}

// One of the calls of the page's wrapper of the core.
export const core = (page, call, ...args) =>
    page.evaluate((call, args) => globalThis.awacamPage.core[call](...args), call, args);

// The bubbles of the game of that id through the page's wrapper of the core, or null while
// it is not running.
export async function bubbles(page, game) {
    return page.evaluate((game) => {
        const bubbles = globalThis.awacamPage.core.bubbles(game);
        return bubbles && bubbles.map(({x, y, flag}) => ({x, y, alive: flag}));
    }, game);
}

// Waits for the message box and closes it with its button; resolves to its text.
export async function closeMessage(page) {
    await page.waitForSelector('#MessageBox[open]');
    const message = await page.$eval('#MessageBox p', (p) => p.textContent);
    await page.click('#MessageBox .ok');
    await page.waitForFunction(() => !document.querySelector('#MessageBox').open);
    return message;
}

// The connect button, then clicks on the dialog's first device, its format, and Ok. The
// waits' handles are let go, or each would keep its list's old lines alive in the page.
export async function connect(page) {
    await page.click('#B_VFW_Connect');
    (await page.waitForSelector('#F_SelectVideo[open] #LB_VideoDevice option')).dispose();
    await page.click('#LB_VideoDevice option');
    (await page.waitForSelector('#LB_VideoMediaType option')).dispose();
    await page.click('#LB_VideoMediaType option');
    await page.click('#B_Ok');
    await page.waitForFunction(() => !document.querySelector('#F_SelectVideo').open);
}

export async function waitForFrames(page, count) {
    await page.waitForFunction(
        (count) => globalThis.awacamPage.core.frameCount() >= count,
        {timeout: 10000},
        count,
    );
}

// Presses every game's start button, as the core lists the games; a running game's press
// does nothing, so this also starts again whichever has ended.
export const startEveryGame = (page) =>
    page.evaluate(() => {
        for (const game of globalThis.awacamPage.core.games)
            globalThis.document.getElementById(game.button).click();
    });

// The band clip's picture as the page shows it, mirrored: column x shows the clip's column
// 639 - x, each band within tolerance of its colour. read(x, y) gives a pixel's [r, g, b, a].
export async function assertMirroredBands(read, tolerance = 24) {
    for (let band = 0; band < 8; band++) {
        const x = band * 80 + 40;
        const seen = (await read(x, 240)).slice(0, 3);
        const expected = bandColours[7 - band];
        assert.ok(
            seen.every((v, i) => Math.abs(v - expected[i]) <= tolerance),
            `column ${x}: ${seen} is not ${expected}`,
        );
    }
}

// The pixel at (x, y) of what the page drew on its picture, as [r, g, b, a].
export function pixel(page, x, y) {
    return page.evaluate(
        (x, y) => Array.from(globalThis.awacamPage.picture.context.getImageData(x, y, 1, 1).data),
        x,
        y,
    );
}

// A screenshot's pixels: (x, y) in its own pixels gives [r, g, b]. ffmpeg decodes it to a
// PPM, whose header tells the size.
export function screenPixels(png) {
    const ppm = execFileSync(
        'ffmpeg',
        ['-loglevel', 'error', '-i', 'pipe:', '-f', 'image2pipe', '-c:v', 'ppm', 'pipe:'],
        {input: png, maxBuffer: 64 << 20},
    );
    const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.toString('latin1', 0, 32));
    assert.ok(header, 'a screenshot ffmpeg could not read');
    const [width, height] = [Number(header[1]), Number(header[2])];
    const start = header[0].length;
    assert.equal(ppm.length - start, width * height * 3);
    return (x, y) => {
        const at = start + (Math.floor(y) * width + Math.floor(x)) * 3;
        return [ppm[at], ppm[at + 1], ppm[at + 2]];
    };
}

// Where the picture's canvas lies on a screenshot, in its pixels: run in the page.
export function pictureBox() {
    const {x, y, width} = document.getElementById('I_Me').getBoundingClientRect();
    const ratio = globalThis.devicePixelRatio;
    return {left: x * ratio, top: y * ratio, scale: (width / 640) * ratio};
}

// The picture as it reached the screen, from a screenshot png with the canvas at box
// (pictureBox's): read(x, y) in the canvas's own pixels.
export function onScreen(png, box) {
    const screen = screenPixels(png);
    return (x, y) => screen(box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale);
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Counts, from now on, how the page's ticks take their frames: the browser's copies
// (copyTo calls, the most on their way at once, video frames made and closed), the
// canvas's grabs, and each tick's frame layout as the core is given it (0 none, 1 RGBA,
// 2 BGRX), in order. holdFrom: from that copy on (1 the first), each waits until
// globalThis.releaseCopies() is called; refuse: each copy is refused.
export function countFramePaths(page, {holdFrom = 0, refuse = false} = {}) {
    return page.evaluate(
        (holdFrom, refuse) => {
            const counts = {copies: 0, onTheirWay: 0, most: 0, made: 0, closed: 0, grabs: 0};
            counts.ticks = [];
            globalThis.framePaths = counts;
            let release;
            const held = new Promise((done) => (release = done));
            globalThis.releaseCopies = () => release();
            const Original = globalThis.VideoFrame;
            globalThis.VideoFrame = class extends Original {
                constructor(...args) {
                    super(...args);
                    counts.made++;
                }
                close() {
                    counts.closed++;
                    super.close();
                }
                async copyTo(...args) {
                    counts.copies++;
                    counts.most = Math.max(counts.most, ++counts.onTheirWay);
                    try {
                        if (holdFrom > 0 && counts.copies >= holdFrom) await held;
                        if (refuse) throw new DOMException('refused here', 'NotSupportedError');
                        return await super.copyTo(...args);
                    } finally {
                        counts.onTheirWay--;
                    }
                }
            };
            const grab = globalThis.awacamPage.grab;
            const grabOne = grab.grab.bind(grab);
            grab.grab = (source) => {
                counts.grabs++;
                return grabOne(source);
            };
            globalThis.awacamPage.core.watchTicks((threshold, layout) => counts.ticks.push(layout));
        },
        holdFrom,
        refuse,
    );
}

export const framePaths = (page) => page.evaluate(() => globalThis.framePaths);
