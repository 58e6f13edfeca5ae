// The games' sounds through Web Audio, from the core's own samples. A browser lets a page
// start sound only inside a press, so the context is made or resumed by start(), which the
// connect press and the speaker button call; until then, and while muted, nothing plays.
// Without Web Audio, or when it fails, the game plays on silently and says so once.
export class GameSound {
    // sounds: core.sounds(); muted: whether to start silent.
    constructor(sounds, muted = false) {
        this.sounds = sounds;
        this.muted = muted;
        this.context = null;
        this.buffers = [];
        this.failed = false;
        this.warned = false;
        // Tests listen here: (sound, when) for each sound started, when the context's time it
        // starts at.
        this.onPlay = null;
    }

    // Inside a user's press.
    start() {
        if (this.failed) return;
        try {
            if (!this.context) {
                const Context = globalThis.AudioContext ?? globalThis.webkitAudioContext;
                if (!Context) throw new Error('no Web Audio');
                // The shortest output the device allows: a pop is heard with the motion that
                // made it (about 18 ms in Chromium against about 48 for 'interactive').
                this.context = new Context({latencyHint: 0});
                this.buffers = this.sounds.map(({rate, samples}) => {
                    const buffer = this.context.createBuffer(1, samples.length, rate);
                    buffer.copyToChannel(samples, 0);
                    return buffer;
                });
            }
            if (this.context.state !== 'running') {
                this.context.resume().catch((e) => this.fail(e));
                // A context that never runs (no output device) plays nothing: say so once.
                setTimeout(() => {
                    if (this.context.state !== 'running') this.warn(this.context.state);
                }, 2000);
            }
        } catch (error) {
            this.fail(error);
        }
    }

    play(sound) {
        const buffer = this.buffers[sound];
        if (this.muted || this.failed || !buffer || this.context.state !== 'running') return;
        try {
            const source = this.context.createBufferSource();
            source.buffer = buffer;
            source.connect(this.context.destination);
            source.start();
            this.onPlay?.(sound, this.context.currentTime);
        } catch (error) {
            this.fail(error);
        }
    }

    fail(error) {
        this.failed = true;
        this.warn(error.message ?? error);
    }

    warn(why) {
        if (this.warned) return;
        this.warned = true;
        console.warn(`awacam: no sound (${why}); the game plays without it`);
    }
}
