// A double-click by mouse and a double tap by finger or pen, as one event: browsers do not
// all turn two taps into a dblclick, and some into a zoom instead.
const TapGap = 400; // ms between the two taps
const TapSlop = 24; // px the second tap may be off the first

// Taps inside except (an element, or none) are not counted, and start the count anew.
export function onDoubleTap(target, handler, except = null) {
    let pointerType = 'mouse';
    let lastTap = null;
    target.addEventListener('pointerdown', (event) => (pointerType = event.pointerType));
    target.addEventListener('pointerup', (event) => {
        if (event.pointerType === 'mouse') return;
        if (except?.contains(event.target)) {
            lastTap = null;
            return;
        }
        const tap = {time: event.timeStamp, x: event.clientX, y: event.clientY};
        if (
            lastTap &&
            tap.time - lastTap.time <= TapGap &&
            Math.hypot(tap.x - lastTap.x, tap.y - lastTap.y) <= TapSlop
        ) {
            lastTap = null;
            handler(event);
        } else {
            lastTap = tap;
        }
    });
    // The dblclick a browser may make of two taps is already handled above.
    target.addEventListener('dblclick', (event) => {
        if (pointerType === 'mouse') handler(event);
    });
}
