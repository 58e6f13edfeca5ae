// Feeds the inputs that parity_native recorded to the WebAssembly tick and holds every
// result against the native one: the shown picture and the mask byte for byte, the frame
// count, the start presses, the games' bubbles and the camera's health.
// Usage: node parity.mjs PARITY_NATIVE NODE_BUILD_DIR
import { spawn } from 'node:child_process';
import { loadCore } from './load_core.mjs';

const [nativeProgram, coreDir] = process.argv.slice(2);
const W = 640, H = 480;

// Reads exact byte counts from a stream.
class TReader {
    constructor(stream) {
        this.it = stream[Symbol.asyncIterator]();
        this.chunks = [];
        this.length = 0;
    }
    async bytes(n) {
        while (this.length < n) {
            const { value, done } = await this.it.next();
            if (done) throw new Error(`native stream ended ${n - this.length} bytes early`);
            this.chunks.push(value);
            this.length += value.length;
        }
        const all = this.chunks.length === 1 ? this.chunks[0] : Buffer.concat(this.chunks);
        this.chunks = [all.subarray(n)];
        this.length = all.length - n;
        return all.subarray(0, n);
    }
    async int() {
        return (await this.bytes(4)).readInt32LE(0);
    }
}

const core = await loadCore(coreDir);
const native = spawn(nativeProgram, [], { stdio: ['ignore', 'pipe', 'inherit'] });
const exited = new Promise((resolve) => native.on('close', resolve));
const input = new TReader(native.stdout);

const failures = [];
function check(step, what, wasm, expected) {
    if (wasm !== expected && failures.length < 20)
        failures.push(`step ${step}: ${what}: wasm ${wasm}, native ${expected}`);
    return wasm === expected;
}

// Holds the wasm's R,G,B,A picture against native B,G,R bytes; returns the moved pixels
// (pure red) so the test can show the masks were not empty.
function comparePicture(step, what, rgbaPtr, w, h, bgr) {
    const heap = core.HEAPU8;
    let red = 0;
    for (let p = 0, q = rgbaPtr; p < w * h * 3; p += 3, q += 4) {
        if (heap[q] !== bgr[p + 2] || heap[q + 1] !== bgr[p + 1] || heap[q + 2] !== bgr[p] ||
            heap[q + 3] !== 255) {
            const i = p / 3;
            check(step, `${what} pixel (${i % w}, ${Math.floor(i / w)})`,
                  [heap[q], heap[q + 1], heap[q + 2], heap[q + 3]].join(','),
                  [bgr[p + 2], bgr[p + 1], bgr[p], 255].join(','));
            return -1;
        }
        if (bgr[p + 2] === 255 && bgr[p + 1] === 0 && bgr[p] === 0) ++red;
    }
    return red;
}

const seed = await input.int();
core._web_seed(seed >>> 0);
const sw = await input.int(), sh = await input.int();
const spriteBgra = await input.bytes(sw * sh * 4);
const spritePtr = core._web_sprite_rgba(sw, sh);
for (let i = 0; i < sw * sh * 4; i += 4) {
    core.HEAPU8[spritePtr + i] = spriteBgra[i + 2];
    core.HEAPU8[spritePtr + i + 1] = spriteBgra[i + 1];
    core.HEAPU8[spritePtr + i + 2] = spriteBgra[i];
    core.HEAPU8[spritePtr + i + 3] = spriteBgra[i + 3];
}
core._web_sprite_commit();

let ticks = 0, frames = 0, maskedTicks = 0, pops = 0, floatMoves = 0, hinted = 0;
const starts = [0, 0];
const last = [null, null];
for (let step = 0; ; ) {
    const kind = await input.int();
    if (kind === -1) break;
    if (kind === 1 || kind === 2) {
        const wasm = kind === 1 ? core._web_start_pop() : core._web_start_float();
        const expected = await input.int();
        check(step, `start ${kind === 1 ? 'pop' : 'float'}`, wasm, expected);
        starts[kind - 1] += expected;
        continue;
    }
    const threshold = await input.int(), hasFrame = await input.int();
    if (hasFrame) {
        const bgr = await input.bytes(W * H * 3);
        const heap = core.HEAPU8, ptr = core._web_frame_rgba();
        // A is not part of the frame; a value other than 255 shows it is ignored.
        for (let p = 0, q = ptr; p < W * H * 3; p += 3, q += 4) {
            heap[q] = bgr[p + 2];
            heap[q + 1] = bgr[p + 1];
            heap[q + 2] = bgr[p];
            heap[q + 3] = 7;
        }
        ++frames;
    }
    core._web_tick(threshold, hasFrame);
    check(step, 'frame count', core._web_frame_count(), await input.int());
    for (const [what, rgba, width, height] of [
        ['shown', core._web_shown_rgba, core._web_shown_width, core._web_shown_height],
        ['mask', core._web_mask_rgba, core._web_mask_width, core._web_mask_height],
    ]) {
        const w = await input.int(), h = await input.int();
        const bgr = await input.bytes(w * h * 3);
        if (check(step, `${what} size`, `${width()}x${height()}`, `${w}x${h}`)) {
            const red = comparePicture(step, what, rgba(), w, h, bgr);
            if (what === 'mask' && hasFrame && red > 0 && w === W) ++maskedTicks;
        }
    }
    for (const game of [0, 1]) {
        const n = await input.int();
        check(step, `game ${game} bubbles`, core._web_bubbles(game), n);
        const bubbles = [];
        for (let i = 0; i < n; ++i) {
            const b = [await input.int(), await input.int(), await input.int()];
            for (let f = 0; f < 3; ++f)
                check(step, `game ${game} bubble ${i} field ${f}`, core._web_bubble(game, i, f), b[f]);
            bubbles.push(b);
        }
        // Counted on the native side, to show that the script exercises the games.
        const before = last[game];
        if (before && n >= 0 && before.length === n)
            for (let i = 0; i < n; ++i) {
                if (game === 0 && before[i][2] === 1 && bubbles[i][2] === 0) ++pops;
                if (game === 1 && (before[i][0] !== bubbles[i][0] || before[i][1] !== bubbles[i][1]))
                    ++floatMoves;
            }
        last[game] = n >= 0 ? bubbles : null;
    }
    const health = [core._web_health_hint(), core._web_health_offer()];
    for (let i = 0; i < 7; ++i) health.push(core._web_health_figure(i));
    const expectedHealth = [];
    for (let i = 0; i < 9; ++i) expectedHealth.push(await input.int());
    check(step, 'health', health.join(','), expectedHealth.join(','));
    hinted += expectedHealth[0] !== 0 ? 1 : 0;
    ++ticks;
    ++step;
}
// Arguments out of range get the binding's "none" answers, never memory past a buffer.
for (const [what, wasm, expected] of [
    ['bubble past the end', core._web_bubble(0, 1000, 0), -1],
    ['bubble before the start', core._web_bubble(1, -1, 0), -1],
    ['unknown bubble field', core._web_bubble(1, 0, 3), -1],
    ['unknown game', core._web_bubbles(2), -1],
    ['empty sprite', core._web_sprite_rgba(0, 32), 0],
    ['huge sprite', core._web_sprite_rgba(32, 100000), 0],
    ['unknown health figure', core._web_health_figure(7), -1],
])
    check('end', what, wasm, expected);

const code = await exited;
if (code !== 0) failures.push(`parity_native exited with ${code}`);

console.log(`${ticks} ticks (${frames} frames), ${maskedTicks} with motion in the mask, ` +
            `${starts[0]} pop and ${starts[1]} float games started, ${pops} pops, ${floatMoves} float moves, ` +
            `${hinted} with a camera hint`);
// The same line the desktop writes for testers, from the module's memory.
const reportPtr = core._web_health_report(40);
const report = new TextDecoder().decode(core.HEAPU8.subarray(reportPtr, core.HEAPU8.indexOf(0, reportPtr)));
if (!report.startsWith('health: ')) failures.push(`health report: ${report}`);
// A script that no longer moves anything would compare nothing worth comparing.
if (frames < 100 || maskedTicks < 50 || pops < 10 || floatMoves < 10 || starts[0] < 2 || starts[1] < 2)
    failures.push('the script no longer exercises the tick and both games');
if (failures.length) {
    console.log(`parity: FAILED\n${failures.join('\n')}`);
    process.exit(1);
}
console.log('parity: wasm and native agree on every tick');
