// Feeds the inputs that parity_native recorded to the WebAssembly tick and holds every
// result against the native one: the play rules, the shown picture and the mask byte for
// byte, the frame count, the start presses, the games' bubbles and events, and the camera's
// health.
// Two cores play side by side, one given each frame as a canvas reads it back (R, G, B, A)
// and one as a browser copies a video frame into its memory (B, G, R, X).
// Usage: node parity.mjs PARITY_NATIVE NODE_BUILD_DIR
import {spawn} from 'node:child_process';
import {loadCore} from '../../web/core/load_node.mjs';

const [nativeProgram, coreDir] = process.argv.slice(2);
const W = 640,
    H = 480;

// Reads exact byte counts from a stream.
class TReader {
    constructor(stream) {
        this.it = stream[Symbol.asyncIterator]();
        this.chunks = [];
        this.length = 0;
    }
    async bytes(n) {
        while (this.length < n) {
            const {value, done} = await this.it.next();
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
const copied = await loadCore(coreDir);
const cores = [
    ['RGBA', core],
    ['BGRX', copied],
];
const native = spawn(nativeProgram, [], {stdio: ['ignore', 'pipe', 'inherit']});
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
function comparePicture(step, what, heap, w, h, bgr) {
    let red = 0;
    for (let p = 0, q = 0; p < w * h * 3; p += 3, q += 4) {
        if (
            heap[q] !== bgr[p + 2] ||
            heap[q + 1] !== bgr[p + 1] ||
            heap[q + 2] !== bgr[p] ||
            heap[q + 3] !== 255
        ) {
            const i = p / 3;
            check(
                step,
                `${what} pixel (${i % w}, ${Math.floor(i / w)})`,
                [heap[q], heap[q + 1], heap[q + 2], heap[q + 3]].join(','),
                [bgr[p + 2], bgr[p + 1], bgr[p], 255].join(','),
            );
            return -1;
        }
        if (bgr[p + 2] === 255 && bgr[p + 1] === 0 && bgr[p] === 0) ++red;
    }
    return red;
}

// The page plays by the rules the desktop does, in the order parity_native writes them.
const ruleNames = [
    'fieldWidth',
    'fieldHeight',
    'tickPeriodMs',
    'silenceLimitMs',
    'thresholdMin',
    'thresholdMax',
    'thresholdStart',
    'thresholdDragMax',
    'thresholdStep',
    'thresholdPageSize',
    'startPictureWidth',
    'startPictureHeight',
    'fullScreenHintMs',
    'fullScreenTextLines',
    'fullScreenTextMinPixels',
];
check('rules', 'rule count', ruleNames.length, await input.int());
for (const name of ruleNames) check('rules', name, core.rules[name], await input.int());
check('rules', 'game count', core.games.length, await input.int());
const Pop = core.gameIndex('pop'),
    Float = core.gameIndex('float');
const eventKinds = ['popped', 'lost', 'ended'];

const seed = await input.int();
const sw = await input.int(),
    sh = await input.int();
const spriteBgra = await input.bytes(sw * sh * 4);
const spriteRgba = new Uint8Array(sw * sh * 4);
for (let i = 0; i < sw * sh * 4; i += 4) {
    spriteRgba[i] = spriteBgra[i + 2];
    spriteRgba[i + 1] = spriteBgra[i + 1];
    spriteRgba[i + 2] = spriteBgra[i];
    spriteRgba[i + 3] = spriteBgra[i + 3];
}
for (const [, c] of cores) {
    c.seed(seed);
    c.setSprite({width: sw, height: sh, data: spriteRgba});
}

// The frame in both layouts; the fourth byte is not part of it, and a value other than 255
// shows it is ignored.
function feed(threshold, bgr) {
    if (!bgr) {
        for (const [, c] of cores) c.tick(threshold, null);
        return;
    }
    const rgba = new Uint8Array(W * H * 4);
    const bgrx = copied.frameMemory();
    for (let p = 0, q = 0; p < W * H * 3; p += 3, q += 4) {
        rgba[q] = bgrx[q + 2] = bgr[p + 2];
        rgba[q + 1] = bgrx[q + 1] = bgr[p + 1];
        rgba[q + 2] = bgrx[q] = bgr[p];
        rgba[q + 3] = bgrx[q + 3] = 7;
    }
    core.tick(threshold, rgba);
    copied.tick(threshold, bgrx, copied.Layout.BGRX);
}

// What native wrote after a tick.
async function nativeTick() {
    const frameCount = await input.int();
    const pictures = [];
    for (let i = 0; i < 2; ++i) {
        const w = await input.int(),
            h = await input.int();
        pictures.push({w, h, bgr: await input.bytes(w * h * 3)});
    }
    const games = [];
    for (let game = 0; game < core.games.length; ++game) {
        const n = await input.int();
        const bubbles = [];
        for (let i = 0; i < n; ++i)
            bubbles.push([await input.int(), await input.int(), await input.int()]);
        games.push(n >= 0 ? bubbles : null);
    }
    const events = [];
    for (let n = await input.int(); n > 0; --n) {
        const event = [];
        for (let i = 0; i < 5; ++i) event.push(await input.int());
        events.push(event.join(','));
    }
    const health = [];
    for (let i = 0; i < 9; ++i) health.push(await input.int());
    return {frameCount, pictures, games, events, health};
}

// Holds one core's tick against native's; returns the mask's moved pixels.
function checkTick(step, c, expected) {
    check(step, 'frame count', c.frameCount(), expected.frameCount);
    let red = 0;
    for (const [i, what, picture] of [
        [0, 'shown', c.shown()],
        [1, 'mask', c.mask()],
    ]) {
        const {w, h, bgr} = expected.pictures[i];
        if (check(step, `${what} size`, `${picture.width}x${picture.height}`, `${w}x${h}`)) {
            const moved = comparePicture(step, what, picture.data, w, h, bgr);
            if (what === 'mask' && w === W) red = moved;
        }
    }
    for (const [game, {id}] of core.games.entries()) {
        const bubbles = expected.games[game];
        const wasmBubbles = c.bubbles(id);
        const n = bubbles ? bubbles.length : -1;
        check(step, `game ${game} bubbles`, wasmBubbles ? wasmBubbles.length : -1, n);
        for (let i = 0; i < n; ++i) {
            const w = wasmBubbles?.[i];
            const fields = w ? [w.x, w.y, w.flag ? 1 : 0] : [];
            for (let f = 0; f < 3; ++f)
                check(step, `game ${game} bubble ${i} field ${f}`, fields[f], bubbles[i][f]);
        }
    }
    const events = c
        .events()
        .map((e) =>
            [c.gameIndex(e.game), eventKinds.indexOf(e.kind), e.bubble, e.x, e.y].join(','),
        );
    check(step, 'events', events.join(' '), expected.events.join(' '));
    const h = c.health();
    const health = [
        h.hint,
        h.offer,
        h.brightness,
        h.spread,
        h.marked,
        h.changed,
        h.still,
        h.noise,
        h.suggested,
    ];
    check(step, 'health', health.join(','), expected.health.join(','));
    return red;
}

let ticks = 0,
    frames = 0,
    maskedTicks = 0,
    pops = 0,
    floatMoves = 0,
    hinted = 0;
const starts = core.games.map(() => 0);
const last = core.games.map(() => null);
const ended = core.games.map(() => 0);
for (let step = 0; ;) {
    const kind = await input.int();
    if (kind === -1) break;
    if (kind > 0) {
        const expected = await input.int();
        const {id} = core.games[kind - 1];
        for (const [layout, c] of cores)
            check(`${step} (${layout})`, `start ${id}`, c.start(id) ? 1 : 0, expected);
        starts[kind - 1] += expected;
        continue;
    }
    const threshold = await input.int(),
        hasFrame = await input.int();
    const bgr = hasFrame ? await input.bytes(W * H * 3) : null;
    if (hasFrame) ++frames;
    feed(threshold, bgr);
    const expected = await nativeTick();
    for (const [layout, c] of cores) {
        const red = checkTick(`${step} (${layout})`, c, expected);
        if (c === core && hasFrame && red > 0) ++maskedTicks;
    }
    // Counted on the native side, to show that the script exercises the games.
    for (const event of expected.events) {
        const [game, kind] = event.split(',').map(Number);
        if (eventKinds[kind] === 'ended') ++ended[game];
    }
    for (const game of [Pop, Float]) {
        const before = last[game];
        const bubbles = expected.games[game];
        if (before && bubbles && before.length === bubbles.length)
            for (let i = 0; i < bubbles.length; ++i) {
                if (game === Pop && before[i][2] === 1 && bubbles[i][2] === 0) ++pops;
                if (
                    game === Float &&
                    (before[i][0] !== bubbles[i][0] || before[i][1] !== bubbles[i][1])
                )
                    ++floatMoves;
            }
        last[game] = bubbles;
    }
    hinted += expected.health[0] !== 0 ? 1 : 0;
    ++ticks;
    ++step;
}
// Arguments out of range get the binding's "none" answers, never memory past a buffer.
for (const [what, wasm, expected] of [
    ['bubble past the end', core.bubbleField(0, 1000, 0), -1],
    ['bubble before the start', core.bubbleField(1, -1, 0), -1],
    ['unknown bubble field', core.bubbleField(1, 0, 3), -1],
    ['unknown game', core.bubblesAt(core.games.length), null],
    ['unknown game started', core.startAt(core.games.length), false],
    ['game before the start started', core.startAt(-1), false],
])
    check('end', what, wasm, expected);

// The wrapper says so, rather than writing through a null pointer or past the buffer.
for (const [what, call, message] of [
    [
        'empty sprite',
        () => core.setSprite({width: 0, height: 32, data: new Uint8Array(0)}),
        /sprite 0 x 32: the core takes 1 to 1024 pixels a side/,
    ],
    [
        'huge sprite',
        () => core.setSprite({width: 32, height: 100000, data: new Uint8Array(32 * 100000 * 4)}),
        /sprite 32 x 100000: the core takes 1 to 1024 pixels a side/,
    ],
    [
        'sprite over the limit',
        () => core.setSprite({width: 1025, height: 32, data: new Uint8Array(1025 * 32 * 4)}),
        /sprite 1025 x 32: the core takes 1 to 1024 pixels a side/,
    ],
    [
        'sprite data of another size',
        () => core.setSprite({width: 32, height: 32, data: new Uint8Array(10)}),
        /sprite 32 x 32: 10 bytes, not 4096/,
    ],
    [
        'frame of another size',
        () => core.tick(40, new Uint8Array(W * H * 3)),
        /a frame is 1228800 bytes/,
    ],
]) {
    let error = null;
    try {
        call();
    } catch (e) {
        error = e;
    }
    check('end', what, error && message.test(error.message), true);
}
check('end', 'frame count after the refused frame', core.frameCount(), 2);

const code = await exited;
if (code !== 0) failures.push(`parity_native exited with ${code}`);

console.log(
    `${ticks} ticks (${frames} frames), ${maskedTicks} with motion in the mask, ` +
        `${starts[0]} pop and ${starts[1]} float games started, ${ended[0]} and ${ended[1]} ended, ` +
        `${pops} pops, ${floatMoves} float moves, ` +
        `${hinted} with a camera hint`,
);
// The same line the desktop writes for testers.
const report = core.healthReport(40);
if (!report.startsWith('health: ')) failures.push(`health report: ${report}`);
// A script that no longer moves anything would compare nothing worth comparing.
if (
    frames < 100 ||
    maskedTicks < 50 ||
    pops < 10 ||
    floatMoves < 10 ||
    starts[0] < 2 ||
    starts[1] < 2 ||
    ended[0] < 1 ||
    ended[1] < 1
)
    failures.push('the script no longer exercises the tick and both games');
if (failures.length) {
    console.log(`parity: FAILED\n${failures.join('\n')}`);
    process.exit(1);
}
console.log('parity: wasm, in both frame layouts, and native agree on every tick');
