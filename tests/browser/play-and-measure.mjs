// The page's CPU use in each engine, beside its floor: a bare page of the same engine
// that only shows the same camera in a <video>. Both are measured the same way in one
// run, one after the other in the same browser: the CPU time of all the browser's
// processes over a while. The game page plays both games on the engine's own 30 fps
// camera (Chromium's playing a moving test card) and leaves a screenshot per engine.
//   node play-and-measure.mjs [SCREENSHOT_FOLDER] [SECONDS]
// (build the site first: scripts/web-build). Not a test: the figures depend on the machine.
import {mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {serve} from '../../web/serve.mjs';

import {connect, waitFor} from './engines/checks.mjs';
import * as chromium from './engines/chromium.mjs';
import * as firefox from './engines/firefox.mjs';
import * as webkit from './engines/webkit.mjs';
import * as h from './harness.mjs';

const [shots = '.', seconds = '10'] = process.argv.slice(2);
const ticksPerSecond = 100; // USER_HZ, as /proc gives the times

// utime + stime, in ticks, of pid and every process below it.
function cpuTicks(root) {
    const parents = new Map();
    const times = new Map();
    for (const name of readdirSync('/proc')) {
        if (!/^\d+$/.test(name)) continue;
        let stat;
        try {
            stat = readFileSync(`/proc/${name}/stat`, 'utf8');
        } catch {
            continue; // gone meanwhile
        }
        // The command name may hold blanks; the fields after it are fixed.
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        parents.set(Number(name), Number(fields[1]));
        times.set(Number(name), Number(fields[11]) + Number(fields[12]));
    }
    let total = 0;
    for (const [pid, time] of times) {
        for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
            if (p === root) {
                total += time;
                break;
            }
        }
    }
    return total;
}

// The floor: the camera, asked as the page asks it, in a <video> of the page's size.
const bare = mkdtempSync(join(tmpdir(), 'awacam-bare-'));
writeFileSync(
    join(bare, 'index.html'),
    '<!DOCTYPE html><meta charset="utf-8"><title>camera only</title>' +
        '<video id="v" muted playsinline width="640" height="480"></video>' +
        '<script type="module" src="bare.mjs"></script>',
);
writeFileSync(
    join(bare, 'bare.mjs'),
    `
const video = document.getElementById('v');
globalThis.presented = 0;
const next = () => { globalThis.presented++; video.requestVideoFrameCallback(next); };
video.requestVideoFrameCallback(next);
video.srcObject = await navigator.mediaDevices.getUserMedia(
    {video: {width: {ideal: 640}, height: {ideal: 480}}});
await video.play();
globalThis.started = true;
`,
);
const bareServer = await serve(bare, 0);
const bareUrl = `http://127.0.0.1:${bareServer.address().port}/`;

// CPU use and camera frames a second over the while, while keep() runs every 500 ms.
async function measure(browser, presented, keep) {
    const pid = browser.pid();
    const framesBefore = await presented();
    const before = cpuTicks(pid);
    const started = Date.now();
    while (Date.now() - started < Number(seconds) * 1000) {
        await h.sleep(500);
        await keep();
    }
    const used = (cpuTicks(pid) - before) / ticksPerSecond;
    const wall = (Date.now() - started) / 1000;
    return {cpu: (100 * used) / wall, fps: ((await presented()) - framesBefore) / wall};
}

const rows = [];
try {
    for (const engine of [chromium, firefox, webkit]) {
        const browser = await engine.start();
        try {
            const floorTab = await browser.open(bareUrl);
            await waitFor(floorTab, 'the bare camera', () => globalThis.started === true);
            await h.sleep(2000);
            const floor = await measure(
                browser,
                () => floorTab.evaluate(() => globalThis.presented),
                async () => {},
            );
            await floorTab.close();

            const tab = await browser.open(await h.siteUrl());
            await waitFor(tab, 'the page to start', () => globalThis.awacamPage !== undefined);
            await connect(tab);
            await waitFor(tab, 'two frames', () => globalThis.awacamCore._web_frame_count() >= 2);
            // Keep both games going: a game that ends is started again.
            const restart = async () => {
                await tab.click('#B_Go');
                await tab.click('#B_Go2');
            };
            await restart();
            await h.sleep(2000);
            await tab.screenshot(join(shots, `${engine.name.toLowerCase()}-playing.png`));
            const page = await measure(
                browser,
                () => tab.evaluate(() => globalThis.awacamPage.frames.presented),
                restart,
            );
            await tab.close();
            rows.push({engine: engine.name, floor, page});
        } finally {
            await browser.close();
        }
    }
} finally {
    bareServer.close();
    rmSync(bare, {recursive: true, force: true});
}

const pct = (v) => `${v.toFixed(1)}%`.padStart(7);
console.log(`CPU of all the browser's processes over ${seconds} s, % of one core`);
console.log('engine      camera-only floor   page, both games   page/floor');
for (const {engine, floor, page} of rows)
    console.log(
        `${engine.padEnd(10)}  ${pct(floor.cpu)} (${floor.fps.toFixed(0)} fps)   ${pct(
            page.cpu,
        )} (${page.fps.toFixed(0)} fps)   ${(page.cpu / floor.cpu).toFixed(2)}`,
    );
process.exit(0);
