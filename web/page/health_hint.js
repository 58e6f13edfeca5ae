// What the core's camera watch tells the player: a line below the picture, and the same at
// the top of the full-screen view (the style sheet shows that one only there). The noisy
// hint offers a threshold; a click or tap on the line, or T, takes it.
import {Hint} from './core_api.mjs';
import {text} from './texts.js';

const Texts = {
    [Hint.Dark]: 'health.dark',
    [Hint.Covered]: 'health.covered',
    [Hint.Noisy]: 'health.noisy',
    [Hint.BigChange]: 'health.bigChange',
    [Hint.TooNoisy]: 'health.tooNoisy',
    [Hint.BigChangePopped]: 'health.bigChangePopped',
};
const FullScreenTexts = {...Texts, [Hint.Noisy]: 'health.noisyFullScreen'};

export class HealthHint {
    // line: the element below the picture; overlay: the full-screen one; health() the
    // core's health now; takeOffer(offer) moves the threshold as the player would;
    // changed() runs on each change of what is told.
    constructor(line, overlay, {health, takeOffer, changed}) {
        this.line = line;
        this.overlay = overlay;
        this.health = health;
        this.takeOffer = takeOffer;
        this.changed = changed;
        this.shown = {hint: Hint.None, offer: 0};
        line.addEventListener('click', () => this.offer());
        document.addEventListener('keydown', (event) => {
            if (
                event.altKey ||
                event.ctrlKey ||
                event.metaKey ||
                event.key.toLowerCase() !== 't' ||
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
        show(this.line, Texts[hint], offer);
        show(this.overlay, FullScreenTexts[hint], offer);
        this.overlay.hidden = hint === Hint.None;
        this.line.classList.toggle('offer', hint === Hint.Noisy);
        this.changed();
    }

    // Only the noisy hint, as the core has it now, moves the threshold.
    offer() {
        const {hint, offer} = this.health();
        if (hint === Hint.Noisy) this.takeOffer(offer);
    }
}

function show(element, id, offer) {
    element.textContent = id ? text(id, offer) : '';
}
