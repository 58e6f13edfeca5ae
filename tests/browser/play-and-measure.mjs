// Plays both games on a 30 fps clip in headless Chromium, saves a screenshot, and
// measures the CPU time of all the browser's processes over a while:
//   node play-and-measure.mjs [SCREENSHOT.png] [SECONDS]
// (build the site first: scripts/web-build). Not a test: the figure depends on the machine.
import {readdirSync, readFileSync} from 'node:fs';

import * as h from './harness.mjs';

const [shot = 'awacam-playing.png', seconds = '10'] = process.argv.slice(2);
const ticksPerSecond = 100; // USER_HZ, as /proc gives the times

// utime + stime, in ticks, of pid and every process below it.
function cpuTicks(root) {
    const parents = new Map();
    const times = new Map();
    for (const name of readdirSync('/proc')) {
        if (!/^\d+$/.test(name))
            continue;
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

const browser = await h.launch(h.clip('moving'));
try {
    const page = await h.openPage(browser);
    await h.connect(page);
    await h.waitForFrames(page, 2);
    // Keep both games going: a game that ends is started again.
    const restart = async () => {
        await page.click('#B_Go');
        await page.click('#B_Go2');
    };
    await restart();
    await h.sleep(1500);
    await page.screenshot({path: shot, clip: {x: 0, y: 0, width: 756, height: 605}});

    const pid = browser.process().pid;
    const before = cpuTicks(pid);
    const started = Date.now();
    while (Date.now() - started < Number(seconds) * 1000) {
        await h.sleep(500);
        await restart();
    }
    const used = (cpuTicks(pid) - before) / ticksPerSecond;
    const wall = (Date.now() - started) / 1000;
    console.log(`screenshot: ${shot}`);
    console.log(`browser CPU: ${used.toFixed(2)} s in ${wall.toFixed(1)} s = ${
        ((100 * used) / wall).toFixed(1)}% of one core`);
} finally {
    await browser.close();
}
