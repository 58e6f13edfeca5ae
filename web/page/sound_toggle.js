// The speaker button and the M key: the sounds off and on, the button showing which. A
// press on the button is a user's press, so it may also start the sound.
import {text} from './texts.js';

export function soundToggle(button, sound) {
    const show = () => {
        button.setAttribute('aria-pressed', String(sound.muted));
        button.title = text(sound.muted ? 'sound.on' : 'sound.off');
        button.setAttribute('aria-label', button.title);
    };
    const toggle = () => {
        sound.muted = !sound.muted;
        if (!sound.muted) sound.start();
        show();
    };
    button.addEventListener('click', toggle);
    document.addEventListener('keydown', (event) => {
        if (event.key !== 'm' && event.key !== 'M') return;
        if (event.ctrlKey || event.altKey || event.metaKey || event.repeat) return;
        // Not while a dialog asks for the player's choice.
        if (document.querySelector('dialog[open]')) return;
        toggle();
    });
    show();
}
