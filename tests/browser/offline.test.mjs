// Installable and playable offline: after one visit the game starts and plays with the
// server gone, a rebuilt page replaces the kept one after the next visit online, and
// Chromium finds the page installable, named in the player's language.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, test} from 'node:test';

import {serve} from '../../web/serve.mjs';
import {japanese} from '../../build/web/site/page/japanese.mjs';
import * as h from './harness.mjs';

const tool = resolve(dirname(fileURLToPath(import.meta.url)), '../../tools/web_offline.mjs');
// A copy of the built page, to rebuild and to serve from a server of its own.
const copy = mkdtempSync(join(tmpdir(), 'awacam-offline-'));
cpSync(h.site, copy, {recursive: true});
const browsers = [];
after(async () => {
    await Promise.all(browsers.map((browser) => browser.close()));
    rmSync(copy, {recursive: true, force: true});
});

async function launch(options) {
    const browser = await h.launch(h.clip('noise'), options);
    browsers.push(browser);
    return browser;
}

const stopped = (server) => {
    server.closeAllConnections();
    return new Promise((done) => server.close(done));
};

// Loads the page and waits for its worker to control it.
async function visit(page, url) {
    await page.goto(url);
    await page.waitForFunction(() => globalThis.awacamPage !== undefined);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

test('after one visit it starts and plays offline; a new build is taken on the next visit', async () => {
    const browser = await launch();
    let server = await serve(copy, 0);
    const port = server.address().port;
    const url = `http://127.0.0.1:${port}/`;
    const page = await (await browser.createBrowserContext()).newPage();
    await visit(page, url);

    await stopped(server);
    await page.reload();
    await page.waitForFunction(() => globalThis.awacamPage !== undefined);
    await h.connect(page);
    await h.waitForFrames(page, 2);
    await page.click('#B_Go');
    const laid = (await h.bubbles(page, 'pop')).length;
    await page.waitForFunction(() => globalThis.awacamPage.core.bubbles('pop') === null, {
        timeout: 15000,
    });
    assert.ok(laid >= 10, 'offline, the pop game is played to its end');

    // Rebuilt with a changed file, on the same address.
    appendFileSync(join(copy, 'page', 'awacam.css'), '#Label1 { color: rgb(1, 2, 3); }\n');
    execFileSync(process.execPath, [tool, copy]);
    server = await serve(copy, port);
    const version = () => page.evaluate(() => caches.keys());
    const before = await version();
    await visit(page, url);
    await page.waitForFunction(
        (before) => caches.keys().then((now) => now.length === 1 && now[0] !== before[0]),
        {},
        before,
    );
    await visit(page, url);
    assert.equal(await page.$eval('#Label1', (l) => getComputedStyle(l).color), 'rgb(1, 2, 3)');
    await stopped(server);
});

const built = (site) =>
    JSON.parse(
        /^const Build = (.*);$/m.exec(readFileSync(join(site, 'page', 'service_worker.js')))[1],
    );

test('the worker keeps every file of the page and only those, each with its SHA-256', async () => {
    const {files, version} = built(h.site);
    assert.match(version, /^[0-9a-f]{16}$/);
    const page = await h.openPage(await launch());
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    // Everything the page loaded is kept; the worker's list is of addresses from its own.
    const {kept, loaded} = await page.evaluate((files) => {
        const worker = navigator.serviceWorker.controller.scriptURL;
        return {
            kept: files.map((file) => new URL(file, worker).pathname),
            loaded: performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname),
        };
    }, Object.keys(files));
    for (const file of loaded) assert.ok(kept.includes(file), `${file} is not kept`);
    assert.ok(kept.includes('/index.html') && !kept.includes('/service_worker.js'));
    assert.ok(kept.includes('/core/core_api.mjs'), 'the core beside the page is kept');
    for (const [file, sha256] of Object.entries(files))
        assert.equal(
            sha256,
            createHash('sha256')
                .update(readFileSync(join(h.site, 'page', file)))
                .digest('hex'),
            file,
        );
});

// The kept copy of file, as the worker keeps it, cut to its first half: a disk that lost
// part of it, or a write cut short. Run in the page.
async function damage(file) {
    const cache = await caches.open(
        (await caches.keys()).find((name) => name.startsWith('awacam-')),
    );
    const kept = await cache.match(file);
    const bytes = await kept.arrayBuffer();
    await cache.put(
        file,
        new Response(bytes.slice(0, bytes.byteLength >> 1), {headers: kept.headers}),
    );
}

// The kept copy's bytes of file, hex-encoded SHA-256. Run in the page.
async function keptDigest(file) {
    const cache = await caches.open(
        (await caches.keys()).find((name) => name.startsWith('awacam-')),
    );
    const kept = await cache.match(file);
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await kept.arrayBuffer()));
    return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

const started = (page) =>
    page.waitForFunction(() => globalThis.awacamPage !== undefined, {timeout: 10000});

// Each kind of file the page is made of, damaged in the kept copy: online the load mends it
// and the page plays; offline the page says the copy is damaged, in the player's language.
for (const lang of ['ja', 'en-US']) {
    test(`a damaged kept file is fetched again online, and told offline (${lang})`, async (t) => {
        const {files: digests, texts} = built(copy);
        // The core, a module of each kind, the page, its style and the sprite.
        const coreApi = Object.keys(digests).find((file) => file.endsWith('core_api.mjs'));
        const coreWasm = Object.keys(digests).find((file) => file.endsWith('awacam_core.wasm'));
        const files =
            lang === 'ja'
                ? [coreWasm, 'main.js', coreApi, 'index.html', 'awacam.css', 'bubble.png']
                : ['main.js'];
        const sentence = texts[lang.slice(0, 2)].sentence;
        const browser = await launch({lang});
        let server = await serve(copy, 0);
        const port = server.address().port;
        const url = `http://127.0.0.1:${port}/`;
        const page = await (await browser.createBrowserContext()).newPage();
        const errors = [];
        page.on('pageerror', (error) => errors.push(error.message));
        await visit(page, url);
        try {
            for (const file of files) {
                await page.evaluate(damage, file);
                const since = Date.now();
                await page.reload();
                await started(page);
                t.diagnostic(
                    `${file}: damaged, mended and started online in ${Date.now() - since} ms`,
                );
                assert.equal(
                    await page.evaluate(keptDigest, file),
                    digests[file],
                    `${file} is mended`,
                );
                assert.equal(
                    await page.$eval('#Form1', (form) => getComputedStyle(form).position),
                    'fixed',
                );
                await h.connect(page);
                await h.waitForFrames(page, 2);

                await page.evaluate(damage, file);
                await stopped(server);
                await page.reload();
                const told = await page.$eval('#damaged', (p) => p.textContent);
                assert.equal(told, sentence, file);
                assert.equal(
                    await page.evaluate(() => document.documentElement.lang),
                    lang.slice(0, 2),
                );
                assert.equal(await page.title(), texts[lang.slice(0, 2)].title);

                server = await serve(copy, port);
                await visit(page, url);
                assert.equal(
                    await page.evaluate(keptDigest, file),
                    digests[file],
                    `${file} is mended`,
                );
            }
            assert.deepEqual(errors, []);
        } finally {
            await stopped(server);
        }
    });
}

// A server whose file is not the build's (a folder copied over while a visitor loads it):
// the worker keeps nothing of it, and the page plays from the server as it is.
test('a copy that cannot be had whole is not kept', async () => {
    const other = mkdtempSync(join(tmpdir(), 'awacam-offline-'));
    try {
        cpSync(h.site, other, {recursive: true});
        appendFileSync(join(other, 'page', 'awacam.css'), '/* not the build */\n');
        const server = await serve(other, 0);
        const page = await (await (await launch()).createBrowserContext()).newPage();
        await page.evaluateOnNewDocument(() => {
            const register = ServiceWorkerContainer.prototype.register;
            ServiceWorkerContainer.prototype.register = function (...args) {
                const registered = register.apply(this, args);
                globalThis.workerEnd = registered.then(
                    ({installing: worker}) =>
                        new Promise((done) =>
                            worker.addEventListener('statechange', () => {
                                if (worker.state === 'redundant' || worker.state === 'activated')
                                    done(worker.state);
                            }),
                        ),
                );
                return registered;
            };
        });
        await page.goto(`http://127.0.0.1:${server.address().port}/`);
        await started(page);
        assert.equal(await page.evaluate(() => globalThis.workerEnd), 'redundant');
        assert.equal(await page.evaluate(() => navigator.serviceWorker.controller), null);
        await h.connect(page);
        await h.waitForFrames(page, 2);
        await stopped(server);
    } finally {
        rmSync(other, {recursive: true, force: true});
    }
});

test("Chromium finds it installable, named and described in the page's language", async () => {
    const english = JSON.parse(
        readFileSync(join(h.site, 'page', 'generated', 'texts-en.json'), 'utf8'),
    );
    const inEnglish = (id) => english[japanese[id]];
    for (const [lang, name, shortName, description] of [
        ['ja', japanese.Form1, japanese.shortName, japanese.description],
        ['en-US', inEnglish('Form1'), inEnglish('shortName'), inEnglish('description')],
    ]) {
        // In the browser's own profile: a private one never installs.
        const page = await (await launch({lang})).newPage();
        await visit(page, await h.siteUrl());
        const session = await page.createCDPSession();
        const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, [], lang);
        const {data, errors} = await session.send('Page.getAppManifest');
        assert.deepEqual(errors, [], lang);
        const manifest = JSON.parse(data);
        assert.equal(manifest.name, name, lang);
        assert.equal(manifest.short_name, shortName, lang);
        assert.equal(manifest.description, description, lang);
        assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/, lang);
        assert.match(manifest.background_color, /^#[0-9a-f]{6}$/, lang);
        assert.ok(
            manifest.icons.some((icon) => icon.purpose === 'maskable'),
            lang,
        );
    }
});

// A mask keeps at least the middle circle of 80% of the icon's width: the bubble lies
// inside it, and the rest is the manifest's background, opaque to the corners.
test('the maskable icon is the bubble inside the circle a mask keeps', () => {
    const manifest = JSON.parse(readFileSync(join(h.site, 'page', 'manifest-en.json'), 'utf8'));
    const {src, sizes} = manifest.icons.find((icon) => icon.purpose === 'maskable');
    const size = Number(sizes.split('x')[0]);
    const pixel = h.screenPixels(readFileSync(join(h.site, 'page', src)));
    const background = manifest.background_color.match(/[0-9a-f]{2}/g).map((v) => parseInt(v, 16));
    let bubble = 0;
    for (let y = 0; y < size; y += 2)
        for (let x = 0; x < size; x += 2) {
            const outside = Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) > 0.4 * size;
            const plain = pixel(x, y).every((v, i) => v === background[i]);
            if (outside) assert.ok(plain, `${x}, ${y} is ${pixel(x, y)}, outside the safe circle`);
            else bubble += plain ? 0 : 1;
        }
    // The bubble fills much of the circle, not a speck in it.
    assert.ok(bubble > (0.3 * (Math.PI * (0.4 * size) ** 2)) / 4, `${bubble} bubble pixels`);
    // Opaque: ffmpeg reads it as a picture without alpha.
    const format = execFileSync('ffprobe', [
        ...['-v', 'error', '-show_entries', 'stream=pix_fmt', '-of', 'csv=p=0'],
        join(h.site, 'page', src),
    ]);
    assert.equal(String(format).trim(), 'rgb24');
});
