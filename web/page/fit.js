// Fits the window to the viewport, from a phone to a 4K monitor, by scaling it whole: the
// desktop layout is kept at every size, never reflowed, except where the viewport is taller
// than wide, where the style sheet lays the window out upright at its own size. Each dialog
// over it is scaled the same, and less where it would not fit, so that it can always be
// finished.
const root = document.documentElement;

const scaleToFit = (width, height) =>
    Math.min(root.clientWidth / width, root.clientHeight / height);

// The window's scale goes in --scale, which the style sheet applies, and its place, centred
// on whole pixels, in --left and --top; each dialog's scale in its own --fit.
// The window's own size is its style sheet's, which the layout test holds to the design.
export function fitToViewport(form, dialogs) {
    const fitDialog = (dialog) => {
        if (dialog.offsetWidth === 0) return;
        const windowScale = scaleToFit(form.offsetWidth, form.offsetHeight);
        const own = scaleToFit(dialog.offsetWidth, dialog.offsetHeight);
        dialog.style.setProperty('--fit', String(Math.min(windowScale, own)));
    };
    const fitAll = () => {
        const scale = scaleToFit(form.offsetWidth, form.offsetHeight);
        const centre = (room, size) => `${Math.round((room - size * scale) / 2)}px`;
        root.style.setProperty('--scale', String(scale));
        root.style.setProperty('--left', centre(root.clientWidth, form.offsetWidth));
        root.style.setProperty('--top', centre(root.clientHeight, form.offsetHeight));
        dialogs.forEach(fitDialog);
    };
    // A dialog's size changes with what it holds (a message's length, a language).
    const observer = new ResizeObserver((entries) => entries.forEach((e) => fitDialog(e.target)));
    dialogs.forEach((dialog) => observer.observe(dialog));
    window.addEventListener('resize', fitAll);
    fitAll();
}
