// The page's language, by the desktop's rule: the first of the user's languages that the
// page has texts for (generated/texts-<tag>.json), Japanese when none has, and Japanese
// whenever those texts cannot be read. A pseudo-language made from the English for this
// test only shows every text coming from the tables and none cut.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {cpSync, mkdirSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {after, before, test} from 'node:test';

import {serve} from '../../web/serve.mjs';
import * as h from './harness.mjs';

let english;
let japanese;
before(async () => {
    const clipFile = h.clip('still');
    [english, japanese] = await Promise.all([
        h.launch(clipFile, {lang: 'en-US'}),
        h.launch(clipFile, {lang: 'ja'}),
    ]);
});
after(() => Promise.all([english.close(), japanese.close()]));

// Every caption (as shown, with its underlined key) and tooltip on the page.
const shown = (page) =>
    page.evaluate(() => ({
        lang: document.documentElement.lang,
        title: document.title,
        texts: Array.from(document.querySelectorAll('[data-text], [data-hint]'), (e) => [
            e.dataset.text ?? e.dataset.hint,
            e.dataset.text ? e.innerHTML : '',
            e.title,
        ]),
    }));

const japaneseTexts = {
    lang: 'ja',
    title: 'Webカメラを使った体感ゲーム',
    texts: [
        ['B_VFW_Connect', 'カメラに接続', 'カメラに接続して表示します'],
        ['Label1', '閾値調整', ''],
        ['B_Go', '泡を割ろう', '泡に手などを当てて全て割ろう'],
        ['B_Go2', '泡を風で浮かせる', '泡をゆっくり手で扇いで、泡を浮かせよう'],
        ['sound.off', '', '音を消す（M キー）'],
        ['F_SelectVideo', 'ビデオデバイスとメディアタイプの選択', ''],
        ['close', '', '閉じる'],
        ['F_SelectVideo.Label1', 'ビデオデバイスの選択', ''],
        [
            'F_SelectVideo.Label2',
            'ビデオメディアタイプの選択（高解像度を選択すると、こま落ちなどします）',
            '',
        ],
        ['B_Ok', 'Ok(<u>O</u>)', ''],
        ['B_Cancel', 'Cancel(<u>C</u>)', ''],
        ['message.caption', 'awacam', ''],
        ['close', '', '閉じる'],
        ['message.ok', 'OK', ''],
    ],
};

test("an English user gets the desktop's English captions and tooltips", async () => {
    const page = await h.openPage(english);
    assert.deepEqual(await shown(page), {
        lang: 'en',
        title: 'Webcam Motion Game',
        texts: [
            ['B_VFW_Connect', 'Connect\ncamera', 'Connect to a camera and show its picture'],
            ['Label1', 'Motion threshold', ''],
            ['B_Go', 'Pop the bubbles', 'Touch the bubbles with your hands to pop them all'],
            [
                'B_Go2',
                'Float the bubbles',
                'Fan the bubbles gently with your hands to keep them afloat',
            ],
            ['sound.off', '', 'Sound off (M)'],
            ['F_SelectVideo', 'Select a video device and format', ''],
            ['close', '', 'Close'],
            ['F_SelectVideo.Label1', 'Select a video device', ''],
            [
                'F_SelectVideo.Label2',
                'Select a video format (high resolutions may drop frames)',
                '',
            ],
            ['B_Ok', '<u>O</u>K', ''],
            ['B_Cancel', '<u>C</u>ancel', ''],
            ['message.caption', 'awacam', ''],
            ['close', '', 'Close'],
            ['message.ok', 'OK', ''],
        ],
    });
    // Every text has its English but the few that are the same in both languages: a text
    // that lupdate did not see stays Japanese here.
    const untranslated = await page.evaluate(async () => {
        const {japanese} = await import('./japanese.mjs');
        const {text} = await import('./texts.js');
        return Object.keys(japanese).filter((id) => text(id) === japanese[id]);
    });
    assert.deepEqual(untranslated, ['format', 'message.caption', 'message.ok']);
    assert.deepEqual(page.errors, []);
});

// Each caption inside its window, clear of the others, and no button's caption cut.
async function assertFits(page, windowSelector) {
    const problems = await page.$eval(windowSelector, (win) => {
        const found = [];
        const boxes = [];
        for (const e of win.querySelectorAll('[data-text]')) {
            const r = e.getBoundingClientRect();
            const outer = e.offsetParent.getBoundingClientRect();
            const name = e.dataset.text;
            if (
                r.left < outer.left ||
                r.right > outer.right + 0.5 ||
                r.top < outer.top ||
                r.bottom > outer.bottom + 0.5
            )
                found.push(`${name} leaves its window`);
            if (e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight)
                found.push(`${name} is cut`);
            for (const [other, o] of boxes)
                if (r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom)
                    found.push(`${name} overlaps ${other}`);
            boxes.push([name, r]);
        }
        return found;
    });
    assert.deepEqual(problems, []);
}

test('the English captions fit their controls, in the window and in the dialog', async () => {
    const page = await h.openPage(english);
    await assertFits(page, '#Form1');
    await page.click('#B_VFW_Connect');
    await page.waitForSelector('#F_SelectVideo[open] #LB_VideoDevice option');
    await assertFits(page, '#F_SelectVideo .client');
});

// Two cameras without names, of which none starts once chosen.
function unnamedFailingCameras() {
    navigator.mediaDevices.enumerateDevices = async () => [
        {kind: 'videoinput', label: '', deviceId: 'a'},
        {kind: 'videoinput', label: '', deviceId: 'b'},
    ];
    navigator.mediaDevices.getUserMedia = async (constraints) => {
        if (constraints.video.deviceId) throw new DOMException('device gone', 'AbortError');
        return document.createElement('canvas').captureStream(0);
    };
}

test('messages and filled-in texts are English too, and the keys follow the captions', async () => {
    const page = await h.openPage(english, {prepare: unnamedFailingCameras});
    await page.click('#B_VFW_Connect');
    await page.waitForSelector('#F_SelectVideo[open] #LB_VideoDevice option');
    assert.deepEqual(await page.$$eval('#LB_VideoDevice option', (o) => o.map((x) => x.text)), [
        'Camera 1',
        'Camera 2',
    ]);
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyO');
    await page.keyboard.up('Alt');
    assert.equal(await h.closeMessage(page), 'Select a device and a video format.');

    await page.click('#LB_VideoDevice option:nth-child(2)');
    await page.waitForSelector('#MessageBox[open]');
    await assertFits(page, '#MessageBox');
    assert.equal(
        await h.closeMessage(page),
        'The camera operation getUserMedia failed.\nCamera 2: device gone',
    );
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Alt');
    await page.waitForFunction(() => !document.querySelector('#F_SelectVideo').open);
    assert.deepEqual(page.errors, []);
});

// Makes the page believe its user's languages are these.
const languages = (list) =>
    `Object.defineProperty(Navigator.prototype, 'languages', {get: () => ${JSON.stringify(list)}});`;

test('the first of the languages the page has texts for gives them, else Japanese', async () => {
    for (const [list, expected] of [
        [['ja'], 'ja'],
        [['ja-JP', 'en-US'], 'ja'],
        [['JA-jp'], 'ja'],
        [[], 'ja'],
        [[''], 'ja'],
        [['en-US', 'ja'], 'en'],
        [['fr', 'EN_gb'], 'en'],
        [['de-DE', 'ja', 'en'], 'ja'],
        [['jam'], 'ja'],
        [['fr'], 'ja'],
    ]) {
        const page = await h.openPage(english, {prepare: languages(list)});
        const texts = await shown(page);
        assert.equal(texts.lang, expected, JSON.stringify(list));
        if (expected === 'ja') assert.deepEqual(texts, japaneseTexts, JSON.stringify(list));
        await page.close();
    }
});

test("a Japanese user gets the Japanese texts and no other language's file", async () => {
    const page = await h.openPage(japanese);
    const asked = [];
    page.on('request', (request) => asked.push(new URL(request.url()).pathname));
    await page.reload();
    await page.waitForFunction(() => globalThis.awacamPage !== undefined);
    assert.deepEqual(await shown(page), japaneseTexts);
    assert.ok(!asked.some((file) => file.startsWith('/generated/texts-')), asked.join(' '));
    assert.deepEqual(page.errors, []);
});

// What the page's request for the English texts gets instead of the file.
const englishFile = (answer) => `{
    const fetchFile = window.fetch;
    window.fetch = (url, ...rest) =>
        String(url).endsWith('texts-en.json') ? (${answer})() : fetchFile(url, ...rest);
}`;

test('without a readable English file the page stays Japanese and works', async () => {
    for (const [what, answer] of [
        ['missing', `() => Promise.resolve(new Response('', {status: 404}))`],
        ['broken', `() => Promise.resolve(new Response('{"泡を割ろう": "Po'))`],
        ['not a dictionary', `() => Promise.resolve(new Response('["Pop"]'))`],
        ['without texts', `() => Promise.resolve(new Response('{"泡を割ろう": 5}'))`],
        ['unreachable', `() => Promise.reject(new TypeError('Failed to fetch'))`],
    ]) {
        const page = await h.openPage(english, {prepare: englishFile(answer)});
        assert.deepEqual(await shown(page), japaneseTexts, what);
        await page.click('#B_Go');
        assert.deepEqual(page.errors, [], what);
        await page.close();
    }
});

// The built site with the pseudo-language beside the English, as one more listed language
// would be: its texts made from the English .ts, and its list and manifests made again.
const pseudo = 'en-XA';
function pseudoSite() {
    const root = resolve(h.site, '../../..');
    const folder = mkdtempSync(join(tmpdir(), 'awacam-pseudo-'));
    process.on('exit', () => rmSync(folder, {recursive: true, force: true}));
    const site = join(folder, 'site');
    cpSync(h.site, site, {recursive: true});
    const english = join(root, 'translations', 'awacam_en.ts');
    const ts = join(folder, `awacam_${pseudo}.ts`);
    const tool = (...args) => execFileSync(args[0], args.slice(1), {cwd: root});
    tool('python3', 'tests/tools/pseudo_locale.py', english, ts, pseudo);
    tool('python3', 'tools/ts_to_json.py', join(site, 'page', 'generated'), english, ts);
    tool(process.execPath, 'tools/web_offline.mjs', site);
    return site;
}

// Texts that are the same in every language.
const everywhere = ['format', 'message.caption', 'message.ok'];

test('in a pseudo-language every text comes from the tables and none is cut', async () => {
    const server = await serve(pseudoSite(), 0);
    const browser = await h.launch(h.clip('still'), {lang: pseudo});
    const shots = join(h.site, '..', 'screens');
    mkdirSync(shots, {recursive: true});
    try {
        const url = `http://127.0.0.1:${server.address().port}/`;
        const page = await h.openPage(browser, {prepare: unnamedFailingCameras, url});
        const {lang, title, texts} = await shown(page);
        assert.equal(lang, pseudo);
        const bracketed = (text) => /^\[[^]*\]$/.test(text);
        assert.ok(bracketed(title), title);
        for (const [id, caption, hint] of texts) {
            if (everywhere.includes(id)) continue;
            const seen = caption ? caption.replace(/<\/?u>/g, '') : hint;
            assert.ok(bracketed(seen), `${id}: ${seen}`);
        }
        const same = await page.evaluate(async (ids) => {
            const {japanese} = await import('./japanese.mjs');
            const {text} = await import('./texts.js');
            return ids.filter((id) => text(id) !== japanese[id]);
        }, everywhere);
        assert.deepEqual(same, []);
        await assertFits(page, '#Form1');
        await page.screenshot({path: join(shots, 'pseudo-window.png')});

        // Each camera hint whole in its place below the picture, the longest left shown.
        const hints = await page.evaluate(async () => {
            const {japanese} = await import('./japanese.mjs');
            const {text} = await import('./texts.js');
            const line = document.getElementById('L_health');
            const ids = Object.keys(japanese).filter(
                (id) => id.startsWith('health.') && !id.endsWith('FullScreen'),
            );
            const seen = ids.map((id) => {
                line.textContent = text(id, 59);
                line.hidden = false;
                const fits =
                    line.scrollHeight <= line.clientHeight && line.scrollWidth <= line.clientWidth;
                return {id, text: line.textContent, fits};
            });
            line.textContent = seen.reduce((a, b) => (b.text.length > a.text.length ? b : a)).text;
            return seen;
        });
        assert.equal(hints.length, 6);
        for (const {id, text, fits} of hints) {
            assert.ok(bracketed(text), `${id}: ${text}`);
            assert.ok(fits, `${id} is cut: ${text}`);
        }
        await page.screenshot({path: join(shots, 'pseudo-hint.png')});

        // The full-screen key hint, whole inside the screen.
        await page.keyboard.press('F11');
        await page.waitForFunction(() =>
            document.documentElement.classList.contains('full-screen'),
        );
        const keys = await page.$eval('#FullScreenHint', (e) => {
            const r = e.getBoundingClientRect();
            return {
                text: e.textContent,
                inside:
                    r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight,
                cut: e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight,
            };
        });
        assert.ok(bracketed(keys.text), keys.text);
        assert.deepEqual({inside: keys.inside, cut: keys.cut}, {inside: true, cut: false});
        await page.screenshot({path: join(shots, 'pseudo-full-screen.png')});
        await page.keyboard.press('Escape');
        await page.waitForFunction(
            () => !document.documentElement.classList.contains('full-screen'),
        );

        await page.click('#B_VFW_Connect');
        await page.waitForSelector('#F_SelectVideo[open] #LB_VideoDevice option');
        const devices = await page.$$eval('#LB_VideoDevice option', (o) => o.map((x) => x.text));
        assert.ok(devices.every(bracketed), devices.join());
        await assertFits(page, '#F_SelectVideo .client');
        await page.screenshot({path: join(shots, 'pseudo-dialog.png')});

        // The longest message the page shows: a camera that fails, with its name.
        await page.click('#LB_VideoDevice option:nth-child(2)');
        await page.waitForSelector('#MessageBox[open]');
        await assertFits(page, '#MessageBox');
        await page.screenshot({path: join(shots, 'pseudo-message.png')});
        const message = await h.closeMessage(page);
        assert.ok(bracketed(message.split('\n')[0]), message);
        assert.deepEqual(page.errors, []);
    } finally {
        await browser.close();
        server.close();
    }
});
