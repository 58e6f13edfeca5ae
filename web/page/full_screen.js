// The picture alone on the whole screen, as the desktop's full-screen view: the largest
// picture of the field's shape that fits, centred on black (the style sheet's
// html.full-screen, sized by the core's rules set here), with a hint of the keys for a few
// seconds. F11 or a double-click (double tap) on the picture enter it; there the games'
// keys press their start buttons, the arrows work the threshold, and Escape, F11 or a
// double-click go back. Where the browser has no Fullscreen API (iPhone Safari), or refuses
// it, the picture fills the page's viewport instead.
import {onDoubleTap} from './double_tap.js';
import {keyName} from './key_names.js';

const root = document.documentElement;
const fullscreenElement = () => document.fullscreenElement ?? document.webkitFullscreenElement;

export class FullScreen {
    // picture: the canvas; hint: the element for the hint; core: its rules and keys;
    // hintText(): the hint's text now; startKeys: a key's press of a start button, by the
    // key's name; thresholdKey(event) gives the scroll bar a key as its own.
    constructor(picture, hint, {rules, screenKeys}, {hintText, startKeys, thresholdKey}) {
        for (const [name, value] of [
            ['--field-aspect', rules.fieldWidth / rules.fieldHeight],
            ['--full-screen-text-lines', rules.fullScreenTextLines],
            ['--full-screen-text-min', `${rules.fullScreenTextMinPixels}px`],
        ])
            root.style.setProperty(name, String(value));
        this.hintShownFor = rules.fullScreenHintMs;
        this.screenKeys = screenKeys;
        this.hint = hint;
        this.hintText = hintText;
        this.hintTimer = 0;
        this.keys = startKeys;
        this.thresholdKey = thresholdKey;

        document.addEventListener('keydown', (event) => this.onKey(event), true);
        onDoubleTap(document, (event) => {
            if (this.active) this.leave();
            else if (event.target === picture) this.enter();
        });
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
        this.hint.textContent = this.hintText();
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
