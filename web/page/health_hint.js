// What the core's camera watch tells the player: a line below the picture, and the same at
// the top of the full-screen view (the style sheet shows that one only there). The noisy
// hint offers a threshold; a click or tap on the line, or T, takes it. Each hint's text is
// named after the core's name for it (Dark: health.dark), and its full-screen form, where
// it has one, after that (health.noisyFullScreen).
import {keyName} from './key_names.js';
import {hasText, text} from './texts.js';

/** @typedef {import('../core/core_api.mjs').Hints} Hints */
/** @typedef {import('../core/core_api.mjs').Health} Health */
/** @typedef {import('../core/core_api.mjs').ScreenKeys} ScreenKeys */

// The text ids of each hint's code, in the line and in the full-screen view.
/** @param {Readonly<Hints>} hints */
function textsOf(hints) {
    /** @type {Record<number, string>} */
    const line = {};
    /** @type {Record<number, string>} */
    const overlay = {};
    for (const [name, code] of Object.entries(hints)) {
        if (code === hints.None) continue;
        const id = `health.${name[0].toLowerCase()}${name.slice(1)}`;
        line[code] = id;
        overlay[code] = hasText(`${id}FullScreen`) ? `${id}FullScreen` : id;
    }
    return {line, overlay};
}

export class HealthHint {
    // line: the element below the picture; overlay: the full-screen one; hints and keys:
    // the core's hint codes and keys; health() the core's health now; takeOffer(offer)
    // moves the threshold as the player would; changed() runs on each change of what is
    // told.
    /**
     * @param {HTMLElement} line
     * @param {HTMLElement} overlay
     * @param {object} options
     * @param {Readonly<Hints>} options.hints
     * @param {Readonly<ScreenKeys>} options.keys
     * @param {() => Health} options.health
     * @param {(offer: number) => void} options.takeOffer
     * @param {() => void} options.changed
     */
    constructor(line, overlay, {hints, keys, health, takeOffer, changed}) {
        this.line = line;
        this.overlay = overlay;
        this.hints = hints;
        this.texts = textsOf(hints);
        this.health = health;
        this.takeOffer = takeOffer;
        this.changed = changed;
        this.shown = {hint: hints.None, offer: 0};
        line.addEventListener('click', () => this.offer());
        document.addEventListener('keydown', (event) => {
            if (
                event.altKey ||
                event.ctrlKey ||
                event.metaKey ||
                keys[keyName(event)] !== 'offer' ||
                document.querySelector('dialog[open]')
            )
                return;
            event.preventDefault();
            this.offer();
        });
    }

    // After each tick: shows what the core tells, if that changed.
    update() {
        const {hint, offer} = this.health();
        if (hint === this.shown.hint && offer === this.shown.offer) return;
        this.shown = {hint, offer};
        // The line stays in place, empty when all is well, so that a screen reader hears
        // each new hint; the overlay, a box of its own, hides.
        show(this.line, this.texts.line[hint], offer);
        show(this.overlay, this.texts.overlay[hint], offer);
        this.overlay.hidden = hint === this.hints.None;
        this.line.classList.toggle('offer', hint === this.hints.Noisy);
        this.changed();
    }

    // Only the noisy hint, as the core has it now, moves the threshold.
    offer() {
        const {hint, offer} = this.health();
        if (hint === this.hints.Noisy) this.takeOffer(offer);
    }
}

/**
 * @param {HTMLElement} element
 * @param {string | undefined} id
 * @param {number} offer
 */
function show(element, id, offer) {
    element.textContent = id ? text(id, offer) : '';
}
