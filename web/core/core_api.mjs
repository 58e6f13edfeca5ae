// The game's core, compiled to WebAssembly, behind named calls: the tick, the masks, both
// games and the play rules live there; this side only moves pictures in and out of its
// memory. No DOM here, so the page, the tests in Node and the benchmark all share it.

/**
 * What Emscripten's factory (awacam_core.js) resolves to: the binding's C functions, whose
 * pointers are offsets into HEAPU8, the module's memory.
 * @typedef {object} CoreModule
 * @property {Uint8Array} HEAPU8
 * @property {() => number} _web_rules
 * @property {() => number} _web_codes
 * @property {() => number} _web_frame
 * @property {(width: number, height: number) => number} _web_sprite_rgba
 * @property {() => void} _web_sprite_commit
 * @property {(threshold: number, layout: number) => void} _web_tick
 * @property {() => number} _web_shown_rgba
 * @property {() => number} _web_shown_width
 * @property {() => number} _web_shown_height
 * @property {(game: number) => number} _web_start
 * @property {() => number} _web_events
 * @property {() => number} _web_health
 * @property {(threshold: number) => number} _web_health_report
 * @property {() => number} _web_frame_count
 * @property {(game: number) => number} _web_bubbles
 * @property {(game: number, i: number, field: number) => number} _web_bubble
 * @property {() => number} _web_mask_rgba
 * @property {() => number} _web_mask_width
 * @property {() => number} _web_mask_height
 * @property {(seed: number) => void} _web_seed
 * @property {(sound: number) => number} _web_sound_samples
 * @property {(sound: number) => number} _web_sound_length
 * @property {() => number} _web_sound_rate
 * @property {(game: number) => number} _web_running
 */

/**
 * A game as the core lists it: its id, the id of its start button and the full-screen key
 * that presses it.
 * @typedef {{id: string, button: string, key: string}} Game
 */

/**
 * The play rules by name, as src/loop/play_rules.h has them, the binding's sprite limit and
 * the games.
 * @typedef {object} Rules
 * @property {number} fieldWidth
 * @property {number} fieldHeight
 * @property {number} tickPeriodMs
 * @property {number} silenceLimitMs
 * @property {number} endSignMs
 * @property {number} endSignTextPixels
 * @property {number} thresholdMin
 * @property {number} thresholdMax
 * @property {number} thresholdStart
 * @property {number} thresholdDragMax
 * @property {number} thresholdStep
 * @property {number} thresholdPageSize
 * @property {number} startPictureWidth
 * @property {number} startPictureHeight
 * @property {number} fullScreenHintMs
 * @property {number} fullScreenTextLines
 * @property {number} fullScreenTextMinPixels
 * @property {number} maxSpriteSide
 * @property {Game[]} games
 */

/**
 * How a frame's four bytes a pixel are ordered, as tick() takes them: as a canvas reads them
 * back, or B, G, R and a byte the core skips, as a browser can copy a video frame.
 * @typedef {{RGBA: number, BGRX: number}} Layouts
 */

/**
 * What the camera's health tells the player, as health().hint gives it, by the core's names
 * (Dark, Covered, ...); the page names only the ones it treats apart.
 * @typedef {{None: number, Noisy: number} & Record<string, number>} Hints
 */

/**
 * What a key does for the full-screen view (beside the games' keys), by the key's name as
 * Qt's portable names write it: F11, Esc, Left, T.
 * @typedef {Record<string, 'fullScreen' | 'leave' | 'threshold' | 'offer'>} ScreenKeys
 */

/**
 * A picture of four bytes a pixel, R, G, B, A, rows top to bottom, as ImageData takes it.
 * @typedef {{width: number, height: number, data: Uint8ClampedArray}} Picture
 */

/**
 * The camera's health after a tick: the hint (one of Hints), the threshold the noisy hint
 * offers, and the figures behind them.
 * @typedef {object} Health
 * @property {number} hint
 * @property {number} offer
 * @property {number} brightness
 * @property {number} spread
 * @property {number} marked
 * @property {number} changed
 * @property {number} still
 * @property {number} noise
 * @property {number} suggested
 */

/**
 * What a game did on a tick: game its id, the bubble's index and place (-1 and 0, 0 for an
 * end), and sound the index in sounds() of what answers it.
 * @typedef {{game: string, kind: 'popped' | 'lost' | 'ended', bubble: number, x: number, y: number, sound: number}} GameEvent
 */

/** @typedef {{x: number, y: number, flag: boolean}} Bubble */

export class Core {
    /** @param {CoreModule} module */
    constructor(module) {
        this.module = module;
        /** @type {Readonly<Rules>} */
        this.rules = Object.freeze(JSON.parse(this.string(module._web_rules())));
        this.frameBytes = this.rules.fieldWidth * this.rules.fieldHeight * 4;
        /** @type {{layout: Layouts, hint: Hints, screenKeys: {key: string, action: ScreenKeys[string]}[]}} */
        const codes = JSON.parse(this.string(module._web_codes()));
        /** @type {Readonly<Layouts>} */
        this.Layout = Object.freeze(codes.layout);
        /** @type {Readonly<Hints>} */
        this.Hint = Object.freeze(codes.hint);
        /** @type {Readonly<ScreenKeys>} */
        this.screenKeys = Object.freeze(
            Object.fromEntries(codes.screenKeys.map(({key, action}) => [key, action])),
        );
        /** @type {((threshold: number, layout: number) => void) | null} */
        this.tickWatch = null;
    }

    // The module's memory is fixed in size (its build allows no growth), so a view of it
    // stays valid for the whole run; what it shows changes with the next tick.
    /**
     * @param {number} pointer
     * @param {number} length
     */
    bytes(pointer, length) {
        return this.module.HEAPU8.subarray(pointer, pointer + length);
    }

    /** @param {number} pointer */
    string(pointer) {
        const heap = this.module.HEAPU8;
        return new TextDecoder().decode(heap.subarray(pointer, heap.indexOf(0, pointer)));
    }

    // The bubble's picture: {width, height, data} with data R, G, B, A bytes a pixel, rows
    // top to bottom. A sprite the core refuses leaves the one it has.
    /** @param {{width: number, height: number, data: ArrayLike<number>}} sprite */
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
    // (the fourth byte ignored), or with none (null); layout is one of this.Layout.
    /**
     * @param {number} threshold
     * @param {Uint8Array | Uint8ClampedArray | null} [frame]
     * @param {number} [layout]
     */
    tick(threshold, frame = null, layout = this.Layout.RGBA) {
        if (frame) {
            if (frame.length !== this.frameBytes)
                throw new Error(`a frame is ${this.frameBytes} bytes, not ${frame.length}`);
            const memory = this.frameMemory();
            if (frame.buffer !== memory.buffer || frame.byteOffset !== memory.byteOffset)
                memory.set(frame);
        }
        const given = frame ? layout : 0;
        this.tickWatch?.(threshold, given);
        this.module._web_tick(threshold, given);
    }

    // The shown picture as the tick left it, its data a view of the core's memory.
    /** @returns {Picture} */
    shown() {
        return this.picture(
            this.module._web_shown_rgba(),
            this.module._web_shown_width(),
            this.module._web_shown_height(),
        );
    }

    // The camera's health after the last tick; its hint is one of this.Hint.
    /** @returns {Health} */
    health() {
        return JSON.parse(this.string(this.module._web_health()));
    }

    // The figures behind the hint as one line, as the desktop writes it for testers.
    /** @param {number} threshold */
    healthReport(threshold) {
        return this.string(this.module._web_health_report(threshold));
    }

    // The games, as the core lists them: [{id, button, key}], with the id of its start
    // button and the full-screen key that presses it.
    get games() {
        return this.rules.games;
    }

    // A start button: true when the game of that id started.
    /** @param {string} id */
    start(id) {
        return this.startAt(this.gameIndex(id));
    }

    // The same by the game's place in the core's list; false for a place no game has.
    /** @param {number} place */
    startAt(place) {
        return this.module._web_start(place) === 1;
    }

    // Whether the game of that id runs.
    running(id) {
        return this.module._web_running(this.gameIndex(id)) === 1;
    }

    // What the games did on the last tick, in order: [{game, kind, bubble, x, y, sound}],
    // game its id, kind 'popped', 'lost' or 'ended', the bubble's index and place (-1 and 0,
    // 0 for an end), and sound the index in sounds() of what answers it.
    /** @returns {GameEvent[]} */
    events() {
        return JSON.parse(this.string(this.module._web_events()));
    }

    // Where the core keeps the game of that id; -1, a place no game has, for an unknown one.
    /** @param {string} id */
    gameIndex(id) {
        return this.rules.games.findIndex((game) => game.id === id);
    }

    /**
     * The games' sounds as the core made them, indexed as an event's sound: mono, samples
     * from -1 to 1.
     * @returns {{rate: number, samples: Float32Array}[]}
     */
    sounds() {
        const rate = this.module._web_sound_rate();
        const all = [];
        for (let i = 0; this.module._web_sound_length(i) > 0; i++) {
            const pcm = new Int16Array(
                this.module.HEAPU8.buffer,
                this.module._web_sound_samples(i),
                this.module._web_sound_length(i),
            );
            all.push({rate, samples: Float32Array.from(pcm, (v) => v / 32768)});
        }
        return all;
    }

    // ---- For tests only, over the binding's test exports; the page calls none of these.

    // Calls watch(threshold, layout) before each tick, layout 0 for a tick without a
    // frame; null stops it.
    /** @param {((threshold: number, layout: number) => void) | null} watch */
    watchTicks(watch) {
        this.tickWatch = watch;
    }

    // The motion mask of the last steady tick, as shown() gives the picture.
    /** @returns {Picture} */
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

    // The bubbles of the game of that id, flag true while in play, or null while that game
    // is not running.
    /**
     * @param {string} id
     * @returns {Bubble[] | null}
     */
    bubbles(id) {
        return this.bubblesAt(this.gameIndex(id));
    }

    // The same by the game's place in the list; null for a place no game has.
    /**
     * @param {number} place
     * @returns {Bubble[] | null}
     */
    bubblesAt(place) {
        const count = this.module._web_bubbles(place);
        if (count < 0) return null;
        /** @param {number} i @param {number} f */
        const field = (i, f) => this.bubbleField(place, i, f);
        return Array.from({length: count}, (_, i) => ({
            x: field(i, 0),
            y: field(i, 1),
            flag: field(i, 2) === 1,
        }));
    }

    // One field of a bubble as the binding gives it, by the game's place in the list (0 x,
    // 1 y, 2 flag): -1 for a game not running, an index out of range or an unknown field.
    /**
     * @param {number} place
     * @param {number} i
     * @param {number} field
     */
    bubbleField(place, i, field) {
        return this.module._web_bubble(place, i, field);
    }

    // Seeds the games' random numbers, so that their layout repeats.
    /** @param {number} seed */
    seed(seed) {
        this.module._web_seed(seed >>> 0);
    }

    // ---- End of the tests' calls.

    /**
     * @param {number} pointer
     * @param {number} width
     * @param {number} height
     * @returns {Picture}
     */
    picture(pointer, width, height) {
        const bytes = this.bytes(pointer, width * height * 4);
        return {
            width,
            height,
            data: new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length),
        };
    }
}
