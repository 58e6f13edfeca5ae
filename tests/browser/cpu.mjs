// Measuring a browser's CPU use from /proc, and the floor it is held against: a bare page
// that only shows the camera, asked as the game asks it, in a <video>.
import {
    copyFileSync,
    mkdirSync,
    mkdtempSync,
    readdirSync,
    readFileSync,
    rmSync,
    writeFileSync,
} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {serve} from '../../web/serve.mjs';

import {sleep} from './harness.mjs';

const ticksPerSecond = 100; // USER_HZ, as /proc gives the times
const counter = new URL('../../web/page/frame_counter.js', import.meta.url);

// utime + stime, in ticks, of pid and every process below it.
export function cpuTicks(root) {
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

// The busy time of the whole machine, in ticks: all cores, all processes.
function machineTicks() {
    const [user, nice, system, , , irq, softirq, steal] = readFileSync('/proc/stat', 'utf8')
        .split('\n')[0]
        .split(/\s+/)
        .slice(1)
        .map(Number);
    return user + nice + system + irq + softirq + steal;
}

// The CPU use of pid and its children, % of one core, and the camera frames a second
// (presented() counts them) over seconds, while keep() runs every 500 ms; beside them,
// others: what the rest of the machine used meanwhile, which a figure may have shared
// its cores with.
export async function measure(pid, seconds, presented, keep) {
    const framesBefore = await presented();
    const before = cpuTicks(pid);
    const machineBefore = machineTicks();
    const started = Date.now();
    while (Date.now() - started < seconds * 1000) {
        await sleep(500);
        await keep();
    }
    const used = cpuTicks(pid) - before;
    const all = machineTicks() - machineBefore;
    const wall = (Date.now() - started) / 1000;
    const percent = (ticks) => (100 * ticks) / ticksPerSecond / wall;
    return {
        cpu: percent(used),
        others: percent(Math.max(0, all - used)),
        fps: ((await presented()) - framesBefore) / wall,
    };
}

// Serves the bare page: one <video> a box ({x, y, width, height} in CSS pixels, the picture
// filling it, mirror for a looking-glass), all playing the one camera stream; width x height
// alone is one unmirrored <video>. globalThis.started once they play, globalThis.presented
// counts the frames of the first as the page counts its preview's. Resolves to {url, close}.
export async function serveBarePage(...boxes) {
    if (typeof boxes[0] === 'number') boxes = [{x: 0, y: 0, width: boxes[0], height: boxes[1]}];
    const site = mkdtempSync(join(tmpdir(), 'awacam-bare-'));
    // A site as the server takes one: the page in its page/ folder.
    const folder = join(site, 'page');
    mkdirSync(folder);
    const videos = boxes.map(
        ({x, y, width, height, mirror = false}) =>
            `<video muted playsinline style="position: absolute; left: ${x}px; top: ${y}px; ` +
            `width: ${width}px; height: ${height}px; object-fit: fill; background: black` +
            `${mirror ? '; transform: scaleX(-1)' : ''}"></video>`,
    );
    writeFileSync(
        join(folder, 'index.html'),
        '<!DOCTYPE html><meta charset="utf-8"><title>camera only</title>' +
            videos.join('') +
            '<script type="module" src="bare.mjs"></script>',
    );
    // Its frames are counted as the page counts its own.
    copyFileSync(counter, join(folder, 'frame_counter.js'));
    writeFileSync(
        join(folder, 'bare.mjs'),
        `
import {FrameCounter} from './frame_counter.js';
const videos = [...document.querySelectorAll('video')];
const stream = await navigator.mediaDevices.getUserMedia(
    {video: {width: {ideal: 640}, height: {ideal: 480}}});
for (const video of videos) video.srcObject = stream;
const counter = new FrameCounter(videos[0]);
Object.defineProperty(globalThis, 'presented', {get: () => counter.presented});
await Promise.all(videos.map((video) => video.play()));
globalThis.started = true;
`,
    );
    const server = await serve(site, 0);
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        close() {
            server.close();
            rmSync(site, {recursive: true, force: true});
        },
    };
}
