// Where there is no hover (a finger, a pen), a press on a control shows its tooltip's text
// beside it while the finger is held, for a few seconds at most; it goes when the control
// acts or at the next press, so that it never stays over the picture.
const ShownFor = 4000; // ms
const Gap = 2; // px between the control and the hint

// root: the window whose [data-hint] controls get it; tip: the element that shows it, a
// child of root placed by its left and top.
export function showHintsOnTouch(root, tip) {
    let timer = 0;
    const hide = () => {
        clearTimeout(timer);
        tip.hidden = true;
    };
    root.addEventListener('pointerdown', (event) => {
        hide();
        const control = event.target.closest('[data-hint]');
        if (event.pointerType === 'mouse' || !control || !control.title) return;
        tip.textContent = control.title;
        tip.hidden = false;
        // Below the control, kept inside the window.
        const left = Math.min(control.offsetLeft, root.offsetWidth - tip.offsetWidth - Gap);
        tip.style.left = `${Math.max(Gap, left)}px`;
        tip.style.top = `${control.offsetTop + control.offsetHeight + Gap}px`;
        timer = setTimeout(hide, ShownFor);
    });
    root.addEventListener('click', hide);
}
