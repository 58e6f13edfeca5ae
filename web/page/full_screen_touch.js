// The full-screen view's own buttons where the screen is touched: one for each game and
// two that step the threshold, large, at the screen's edges and clear of the picture's
// middle (the style sheet's #FullScreenTouch). They fade while nobody touches the screen
// and come back at the next touch, which they also take.
import {text} from './texts.js';

export class TouchControls {
    // panel: the element that holds them; starts: the window's start buttons, whose
    // captions they show and whose clicks they make; step(direction) steps the threshold;
    // shownFor: ms they stay bright after a touch.
    constructor(panel, {starts, step}, shownFor) {
        this.panel = panel;
        this.shownFor = shownFor;
        this.fadeTimer = 0;
        this.value = panel.querySelector('.value');
        this.panel
            .querySelector('.games')
            .append(
                ...starts.map((start) => this.button(start.textContent, '', () => start.click())),
            );
        this.value.before(this.button('−', text('fullScreen.thresholdDown'), () => step(-1)));
        this.value.after(this.button('+', text('fullScreen.thresholdUp'), () => step(1)));
    }

    button(caption, label, press) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = caption;
        if (label) button.setAttribute('aria-label', label);
        button.addEventListener('click', press);
        return button;
    }

    // Bright again, for a while.
    wake() {
        this.panel.classList.remove('faded');
        clearTimeout(this.fadeTimer);
        this.fadeTimer = setTimeout(() => this.panel.classList.add('faded'), this.shownFor);
    }

    showThreshold(position) {
        this.value.textContent = String(position);
    }
}
