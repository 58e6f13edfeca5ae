// How the page answers what its games do, as the window does: a sound for each pop, loss and
// end, a sign over the picture when a game ends (also in full screen), and each start
// button showing whether its game runs.
import {text} from './texts.js';

export class GameAnswer {
    // sign: the element over the picture that shows a game's end.
    constructor(core, sound, sign) {
        this.core = core;
        this.sound = sound;
        this.sign = sign;
        this.signTimer = 0;
        // Its size as the field's rows count it; the style sheet scales it with the picture.
        sign.style.setProperty('--text-rows', String(core.rules.endSignTextPixels));
        sign.style.setProperty('--field-rows', String(core.rules.fieldHeight));
        this.buttons = core.games.map((game) => {
            const button = document.getElementById(game.button);
            return {id: game.id, button, tip: button.title};
        });
        this.showRunning();
    }

    // After each tick.
    answer() {
        for (const event of this.core.events()) {
            this.sound.play(event.sound);
            if (event.kind === 'ended') this.showEnd(event.game);
        }
        this.showRunning();
    }

    // After a start button, and after each tick.
    showRunning() {
        for (const {id, button, tip} of this.buttons) {
            const running = this.core.running(id);
            if (button.getAttribute('aria-pressed') === String(running)) continue;
            button.setAttribute('aria-pressed', String(running));
            button.title = running ? `${tip}\n${text('game.running')}` : tip;
        }
    }

    showEnd(id) {
        this.sign.textContent = text(`end.${id}`);
        this.sign.hidden = false;
        clearTimeout(this.signTimer);
        this.signTimer = setTimeout(() => (this.sign.hidden = true), this.core.rules.endSignMs);
    }
}
