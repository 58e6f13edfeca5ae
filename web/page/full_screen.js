// The picture alone on the whole screen, as the desktop's full-screen view: the largest
// 4:3 that fits, centred on black (the style sheet's html.full-screen), with a hint of the
// keys for a few seconds. F11 or a double-click (double tap) on the picture enter it;
// there the games' keys press their start buttons, the arrows work the threshold, and
// Escape, F11 or a double-click go back. Where the browser has no Fullscreen API (iPhone
// Safari), or refuses it, the picture fills the page's viewport instead.
import {onDoubleTap} from './double_tap.js';

const HintShownFor = 4000; // ms

const root = document.documentElement;
const fullscreenElement = () => document.fullscreenElement ?? document.webkitFullscreenElement;

export class FullScreen {
    // picture: the canvas; hint: the element for the hint; hintText(): its text now;
    // startKeys: a key's press of a start button, by the key's name; thresholdKey(event)
    // gives the scroll bar a key as its own.
    constructor(picture, hint, {hintText, startKeys, thresholdKey}) {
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
        document.activeElement?.blur();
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
        this.hintTimer = setTimeout(() => (this.hint.hidden = true), HintShownFor);
    }

    onKey(event) {
        if (event.altKey || event.ctrlKey || event.metaKey) return;
        if (event.key === 'F11') {
            event.preventDefault();
            if (this.active) this.leave();
            else if (!document.querySelector('dialog[open]')) this.enter();
            return;
        }
        if (!this.active) return;
        if (event.key === 'Escape') this.leave();
        else if (Object.hasOwn(this.keys, event.key)) this.keys[event.key]();
        else if (event.key.startsWith('Arrow')) this.thresholdKey(event);
        else return;
        event.preventDefault();
        event.stopPropagation();
    }
}
