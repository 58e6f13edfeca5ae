// The page's CPU use in each engine, beside its floor: a bare page of the same engine
// that only shows the same camera in a <video>. Both are measured the same way in one
// run, one after the other in the same browser: the CPU time of all the browser's
// processes over a while. The game page plays both games on the engine's own 30 fps
// camera (Chromium's playing a moving test card) and leaves a screenshot per engine.
//   node play-and-measure.mjs [SCREENSHOT_FOLDER] [SECONDS]
// (build the site first: scripts/web-build). Not a test: the figures depend on the machine.
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {measure, serveBarePage} from './cpu.mjs';
import {connect, waitFor} from './engines/checks.mjs';
import * as chromium from './engines/chromium.mjs';
import * as firefox from './engines/firefox.mjs';
import * as webkit from './engines/webkit.mjs';
import * as h from './harness.mjs';

const [shots = '.', seconds = '10'] = process.argv.slice(2);

// The floor's <video> is of the page's size.
const bare = await serveBarePage(640, 480);

const rows = [];
try {
    for (const engine of [chromium, firefox, webkit]) {
        const browser = await engine.start();
        try {
            const floorTab = await browser.open(bare.url);
            await waitFor(floorTab, 'the bare camera', () => globalThis.started === true);
            await h.sleep(2000);
            const floor = await measure(
                browser.pid(),
                Number(seconds),
                () => floorTab.evaluate(() => globalThis.presented),
                async () => {},
            );
            await floorTab.close();

            const tab = await browser.open(await h.siteUrl());
            await waitFor(tab, 'the page to start', () => globalThis.awacamPage !== undefined);
            await connect(tab);
            await waitFor(tab, 'two frames', () => globalThis.awacamPage.core.frameCount() >= 2);
            // Keep both games going: a game that ends is started again.
            const restart = async () => {
                await tab.click('#B_Go');
                await tab.click('#B_Go2');
            };
            await restart();
            await h.sleep(2000);
            writeFileSync(join(shots, `${engine.name.toLowerCase()}-playing.png`), await tab.png());
            const page = await measure(
                browser.pid(),
                Number(seconds),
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
    bare.close();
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
