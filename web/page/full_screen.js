// The picture alone on the whole screen, as the desktop's full-screen view: the largest
// picture of the field's shape that fits, centred on black (the style sheet's
// html.full-screen, sized by the core's rules set here), with a hint of the keys for a few
// seconds. F11 or a double-click (double tap) on the picture enter it; there the games'
// keys press their start buttons, the arrows work the threshold, and Escape, F11 or a
// double-click go back. Where the primary pointer is a finger, the view has buttons for
// the same instead, and the hint says how to go back. Where the browser has no Fullscreen
// API (iPhone Safari), or refuses it, the picture fills the page's viewport instead.
import {onDoubleTap} from './double_tap.js';
import {TouchControls} from './full_screen_touch.js';
import {keyName} from './key_names.js';
import {text} from './texts.js';

const root = document.documentElement;
const fullscreenElement = () => document.fullscreenElement ?? document.webkitFullscreenElement;
const touchScreen = matchMedia('(pointer: coarse)');

// A hint's parts (two spaces or more apart) each kept on a line of its own where it fits,
// so that a narrow screen breaks it between them; its text stays as it was.
/** @param {HTMLElement} element @param {string} hint */
function showParts(element, hint) {
    element.replaceChildren(
        ...hint.split(/(\s{2,})/).map((piece, i) => {
            if (i % 2 === 1) return piece;
            const part = document.createElement('span');
            part.textContent = piece;
            return part;
        }),
    );
}

export class FullScreen {
    // picture: the canvas; hint: the element for the hint; panel: the element for the
    // touch buttons; core: its rules and keys; starts: [{key, button}], the window's start
    // buttons and the keys that press them; threshold() is the scroll bar's position,
    // thresholdKey(event) gives it a key and thresholdStep(direction) a step, each by its
    // own rules.
    constructor(
        picture,
        hint,
        panel,
        {rules, screenKeys},
        {starts, threshold, thresholdKey, thresholdStep},
    ) {
        for (const [name, value] of [
            ['--field-aspect', rules.fieldWidth / rules.fieldHeight],
            ['--full-screen-text-lines', rules.fullScreenTextLines],
            ['--full-screen-text-min', `${rules.fullScreenTextMinPixels}px`],
        ])
            root.style.setProperty(name, String(value));
        this.hintShownFor = rules.fullScreenHintMs;
        this.screenKeys = screenKeys;
        this.hint = hint;
        this.hintTimer = 0;
        this.keys = Object.fromEntries(starts.map(({key, button}) => [key, () => button.click()]));
        this.threshold = threshold;
        this.thresholdKey = thresholdKey;
        this.touch = new TouchControls(
            panel,
            {starts: starts.map(({button}) => button), step: thresholdStep},
            this.hintShownFor,
        );

        const sense = () => {
            root.classList.toggle('touch-screen', touchScreen.matches);
            this.showHint();
        };
        touchScreen.addEventListener('change', sense);
        sense();
        document.addEventListener('keydown', (event) => this.onKey(event), true);
        document.addEventListener('pointerdown', () => this.active && this.touch.wake(), true);
        // Taps on the view's buttons are theirs: two quick ones step twice and stay.
        onDoubleTap(
            document,
            (event) => {
                if (this.active) this.leave();
                else if (event.target === picture) this.enter();
            },
            panel,
        );
        // The browser's own way back (its Escape) ends the view too.
        for (const name of ['fullscreenchange', 'webkitfullscreenchange']) {
            document.addEventListener(name, () => {
                if (this.active && !fullscreenElement()) this.leave();
            });
        }
    }

    get active() {
        return root.classList.contains('full-screen');
    }

    enter() {
        if (this.active) return;
        root.classList.add('full-screen');
        // A hidden control must not take the keys meant for the view.
        /** @type {HTMLElement | null} */ (document.activeElement)?.blur();
        const request = root.requestFullscreen ?? root.webkitRequestFullscreen;
        // Refused, it stays a view over the whole viewport.
        request?.call(root)?.catch?.(() => {});
        this.showHint();
        this.touch.wake();
    }

    leave() {
        if (!this.active) return;
        root.classList.remove('full-screen');
        clearTimeout(this.hintTimer);
        this.hint.hidden = true;
        if (fullscreenElement())
            (document.exitFullscreen ?? document.webkitExitFullscreen)
                .call(document)
                ?.catch?.(() => {});
    }

    // The hint again, with the threshold as it is now.
    showHint() {
        if (!this.active) return;
        const position = this.threshold();
        const id = touchScreen.matches ? 'fullScreen.touchHint' : 'fullScreen.hint';
        showParts(this.hint, text(id, position));
        this.touch.showThreshold(position);
        this.hint.hidden = false;
        clearTimeout(this.hintTimer);
        this.hintTimer = setTimeout(() => (this.hint.hidden = true), this.hintShownFor);
    }

    onKey(event) {
        if (event.altKey || event.ctrlKey || event.metaKey) return;
        const name = keyName(event);
        const action = this.screenKeys[name];
        if (action === 'fullScreen') {
            event.preventDefault();
            if (this.active) this.leave();
            else if (!document.querySelector('dialog[open]')) this.enter();
            return;
        }
        if (!this.active) return;
        if (action === 'leave') this.leave();
        else if (Object.hasOwn(this.keys, name)) this.keys[name]();
        else if (action === 'threshold') this.thresholdKey(event);
        else return;
        event.preventDefault();
        event.stopPropagation();
    }
}
