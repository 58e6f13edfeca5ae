// The game's core, compiled to WebAssembly, behind named calls: the tick, the masks, both
// games and the play rules live there; this side only moves pictures in and out of its
// memory. No DOM here, so the page, the tests in Node and the benchmark all share it.

// How a frame's four bytes a pixel are ordered, as tick() takes them: as a canvas reads them
// back, or B, G, R and a byte the core skips, as a browser can copy a video frame.
export const Layout = Object.freeze({RGBA: 1, BGRX: 2});

// What the camera's health tells the player, as health().hint gives it.
export const Hint = Object.freeze({
    None: 0,
    Dark: 1,
    Covered: 2,
    Noisy: 3,
    BigChange: 4,
    TooNoisy: 5,
    BigChangePopped: 6,
});

export class Core {
    // module: what Emscripten's factory (awacam_core.js) resolved to.
    constructor(module) {
        this.module = module;
        // fieldWidth, fieldHeight, tickPeriodMs, silenceLimitMs, threshold*, startPicture*,
        // maxSpriteSide: see src/loop/play_rules.h; games: see games below.
        this.rules = Object.freeze(JSON.parse(this.string(module._web_rules())));
        this.frameBytes = this.rules.fieldWidth * this.rules.fieldHeight * 4;
    }

    // The module's memory is fixed in size (its build allows no growth), so a view of it
    // stays valid for the whole run; what it shows changes with the next tick.
    bytes(pointer, length) {
        return this.module.HEAPU8.subarray(pointer, pointer + length);
    }

    string(pointer) {
        const heap = this.module.HEAPU8;
        return new TextDecoder().decode(heap.subarray(pointer, heap.indexOf(0, pointer)));
    }

    // The bubble's picture: {width, height, data} with data R, G, B, A bytes a pixel, rows
    // top to bottom. A sprite the core refuses leaves the one it has.
    setSprite({width, height, data}) {
        if (data.length !== width * height * 4)
            throw new Error(
                `sprite ${width} x ${height}: ${data.length} bytes, not ` + `${width * height * 4}`,
            );
        const pointer = this.module._web_sprite_rgba(width, height);
        if (!pointer) {
            const max = this.rules.maxSpriteSide;
            throw new Error(
                `sprite ${width} x ${height}: the core takes 1 to ${max} pixels a side`,
            );
        }
        this.bytes(pointer, data.length).set(data);
        this.module._web_sprite_commit();
    }

    // Where the next frame goes, for a caller that writes it there itself (a video frame's
    // copyTo); tick() takes that view without copying it again.
    frameMemory() {
        return this.bytes(this.module._web_frame(), this.frameBytes);
    }

    // One frame tick, with a frame of fieldWidth x fieldHeight pixels of four bytes in layout
    // (the fourth byte ignored), or with none (null).
    tick(threshold, frame = null, layout = Layout.RGBA) {
        if (frame) {
            if (frame.length !== this.frameBytes)
                throw new Error(`a frame is ${this.frameBytes} bytes, not ${frame.length}`);
            const memory = this.frameMemory();
            if (frame.buffer !== memory.buffer || frame.byteOffset !== memory.byteOffset)
                memory.set(frame);
        }
        this.module._web_tick(threshold, frame ? layout : 0);
    }

    // The shown picture as the tick left it: {width, height, data}, data a view of
    // R, G, B, A bytes in the core's memory, as ImageData takes it.
    shown() {
        return this.picture(
            this.module._web_shown_rgba(),
            this.module._web_shown_width(),
            this.module._web_shown_height(),
        );
    }

    // The camera's health after the last tick: {hint, offer, brightness, spread, marked,
    // changed, still, noise, suggested}; hint is one of the Hint values below.
    health() {
        return JSON.parse(this.string(this.module._web_health()));
    }

    // The figures behind the hint as one line, as the desktop writes it for testers.
    healthReport(threshold) {
        return this.string(this.module._web_health_report(threshold));
    }

    // The games, as the core lists them: [{id, button, key}], with the id of its start
    // button and the full-screen key that presses it.
    get games() {
        return this.rules.games;
    }

    // A start button: true when the game of that id started.
    start(id) {
        return this.module._web_start(this.gameIndex(id)) === 1;
    }

    // What the games did on the last tick, in order: [{game, kind, bubble, x, y}], game its
    // id, kind 'popped', 'lost' or 'ended', and the bubble's index and place (-1 and 0, 0 for
    // an end).
    events() {
        return JSON.parse(this.string(this.module._web_events()));
    }

    // Where the core keeps the game of that id; -1, a place no game has, for an unknown one.
    gameIndex(id) {
        return this.rules.games.findIndex((game) => game.id === id);
    }

    // For tests only, over the binding's test exports.

    // The motion mask of the last steady tick, as shown() gives the picture.
    mask() {
        return this.picture(
            this.module._web_mask_rgba(),
            this.module._web_mask_width(),
            this.module._web_mask_height(),
        );
    }

    // The frames stored so far: 0, 1 or 2.
    frameCount() {
        return this.module._web_frame_count();
    }

    // The bubbles of the game of that id, [{x, y, flag}] with flag true while in play, or
    // null while that game is not running.
    bubbles(id) {
        const game = this.gameIndex(id);
        const count = this.module._web_bubbles(game);
        if (count < 0) return null;
        const field = (i, f) => this.module._web_bubble(game, i, f);
        return Array.from({length: count}, (_, i) => ({
            x: field(i, 0),
            y: field(i, 1),
            flag: field(i, 2) === 1,
        }));
    }

    // Seeds the games' random numbers, so that their layout repeats.
    seed(seed) {
        this.module._web_seed(seed >>> 0);
    }

    picture(pointer, width, height) {
        const bytes = this.bytes(pointer, width * height * 4);
        return {
            width,
            height,
            data: new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length),
        };
    }
}
