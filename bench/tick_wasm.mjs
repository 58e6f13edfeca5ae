// Times the WebAssembly tick in Node as the page drives it: the frame copied into the
// module's memory, one tick, and the shown picture fetched (the page never reads the
// mask). Prints one line per repetition: "wasm_tick_us <microseconds per tick>".
// Usage: node tick_wasm.mjs NODE_BUILD_DIR FRAMES_FILE REPETITIONS
import {readFileSync} from 'node:fs';
import {loadCore} from '../web/core/load_node.mjs';

const [coreDir, framesFile, repetitions = '5'] = process.argv.slice(2);
const core = await loadCore(coreDir);
const {fieldWidth: W, fieldHeight: H} = core.rules;
const ticksPerRepetition = 200;
const threshold = 40; // tick_bench's

const bgr = readFileSync(framesFile);
const frames = [];
for (let at = 0; at + W * H * 3 <= bgr.length; at += W * H * 3) {
    const rgba = new Uint8Array(W * H * 4);
    for (let p = at, q = 0; q < rgba.length; p += 3, q += 4) {
        rgba[q] = bgr[p + 2];
        rgba[q + 1] = bgr[p + 1];
        rgba[q + 2] = bgr[p];
        rgba[q + 3] = 255;
    }
    frames.push(rgba);
}

let next = 0;
function tick() {
    core.tick(threshold, frames[next++ % frames.length]);
    return core.shown();
}
// Warm-up: the history, and long enough for the engine to move the module to its
// optimising compiler, which takes a few hundred ticks.
for (let i = 0; i < 400; ++i) tick();
for (let r = 0; r < Number(repetitions); ++r) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < ticksPerRepetition; ++i) tick();
    const ns = Number(process.hrtime.bigint() - start);
    console.log(`wasm_tick_us ${(ns / ticksPerRepetition / 1000).toFixed(2)}`);
}
