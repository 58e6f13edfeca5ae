// The threshold control: positions 20 to 59 in steps of 1 by the arrow buttons, the keys
// and clicks in the track, while the thumb, a quarter of the track, can only be dragged
// over 20 to 50 and stands at its right end for 50 to 59.
export const Min = 20;
export const Max = 59;
const PageSize = 10;
const DragMax = Max - PageSize + 1;
export const Initial = 40;

// A held button or track repeats its step, as a desktop scroll bar does.
const RepeatDelay = 500;   // ms
const RepeatInterval = 50; // ms
// Wheel movement of a step, in pixels.
const WheelNotch = 50;

export class ThresholdScrollBar {
    // onChange(position) runs on every actual change, each step of a drag included.
    constructor(root, onChange) {
        this.root = root;
        this.onChange = onChange;
        this.track = root.querySelector('.track');
        this.thumb = root.querySelector('.thumb');
        this.position = Initial;
        this.repeatTimer = 0;
        this.drag = null;
        this.wheel = 0;

        root.addEventListener('keydown', (event) => this.onKey(event));
        root.addEventListener('wheel', (event) => this.onWheel(event), {passive: false});
        root.addEventListener('pointerdown', (event) => this.onPointerDown(event));
        root.addEventListener('pointermove', (event) => this.onPointerMove(event));
        for (const end of ['pointerup', 'pointercancel', 'lostpointercapture'])
            root.addEventListener(end, () => this.release());
        // A held finger is a held button, not the system's menu.
        root.addEventListener('contextmenu', (event) => event.preventDefault());
        new ResizeObserver(() => this.placeThumb()).observe(this.track);
        this.placeThumb();
    }

    setPosition(position) {
        position = Math.min(Max, Math.max(Min, position));
        if (position === this.position)
            return;
        this.position = position;
        this.root.setAttribute('aria-valuenow', String(position));
        this.placeThumb();
        this.onChange(position);
    }

    step(delta) { this.setPosition(this.position + delta); }

    // Thumb geometry in track pixels, for the thumb place min(position, 50).
    geometry() {
        const length = this.track.clientWidth;
        const width = Math.max(8, Math.round((length * PageSize) / (Max - Min + 1)));
        const room = Math.max(0, length - width);
        const place = Math.min(this.position, DragMax);
        return {width, room, left: Math.round(((place - Min) * room) / (DragMax - Min))};
    }

    placeThumb() {
        const {width, left} = this.geometry();
        this.thumb.style.width = `${width}px`;
        this.thumb.style.left = `${left}px`;
    }

    onKey(event) {
        // The classic keys of a horizontal scroll bar: up and page up lower, down and
        // page down raise, each by one.
        const steps =
            {ArrowLeft: -1, ArrowUp: -1, PageUp: -1, ArrowRight: 1, ArrowDown: 1, PageDown: 1};
        if (event.altKey || event.ctrlKey || event.metaKey)
            return;
        if (Object.hasOwn(steps, event.key))
            this.step(steps[event.key]);
        else if (event.key === 'Home')
            this.setPosition(Min);
        else if (event.key === 'End')
            this.setPosition(Max);
        else
            return;
        event.preventDefault();
    }

    onWheel(event) {
        // One step a notch, up or left lowering. A wheel's notch comes in one event of 50
        // pixels or more (or lines, or a page); a touchpad's small moves add up to one.
        const delta = event.deltaY !== 0 ? event.deltaY : event.deltaX;
        const pixels = delta * ([1, WheelNotch / 3, WheelNotch][event.deltaMode] ?? 1);
        this.wheel = Math.abs(pixels) >= WheelNotch ? pixels : this.wheel + pixels;
        if (Math.abs(this.wheel) >= WheelNotch) {
            this.step(Math.sign(this.wheel));
            this.wheel = 0;
        }
        event.preventDefault();
    }

    onPointerDown(event) {
        if (event.button !== 0)
            return;
        event.preventDefault();
        this.root.focus();
        this.release();
        this.root.setPointerCapture(event.pointerId);
        const target = event.target;
        if (target === this.thumb) {
            this.drag = {x: event.clientX, place: Math.min(this.position, DragMax)};
            this.drag.last = this.drag.place;
            return;
        }
        if (target.classList.contains('line')) {
            target.classList.add('pressed');
            this.pressed = target;
            this.repeat(() => {
                this.step(target.classList.contains('add') ? 1 : -1);
                return true;
            });
            return;
        }
        // The track beside the thumb: one step towards the pointer, repeated while the
        // thumb has not reached it.
        this.pointerX = event.clientX;
        const side = this.sideOfThumb(this.pointerX);
        if (side === 0)
            return;
        this.repeat(() => {
            if (this.sideOfThumb(this.pointerX) !== side)
                return false;
            this.step(side);
            return true;
        });
    }

    // -1 left of the thumb, 1 right of it, 0 on it.
    sideOfThumb(clientX) {
        const thumb = this.thumb.getBoundingClientRect();
        return clientX < thumb.left ? -1 : clientX >= thumb.right ? 1 : 0;
    }

    repeat(action) {
        if (!action())
            return;
        const again = () => {
            if (action())
                this.repeatTimer = setTimeout(again, RepeatInterval);
        };
        this.repeatTimer = setTimeout(again, RepeatDelay);
    }

    onPointerMove(event) {
        this.pointerX = event.clientX;
        if (!this.drag)
            return;
        const {room} = this.geometry();
        // The pointer moves in the viewport's pixels, the thumb in the scaled window's.
        const scale = this.track.getBoundingClientRect().width / (this.track.offsetWidth || 1);
        const perStep = (room * scale) / (DragMax - Min);
        const moved = perStep > 0 ? Math.round((event.clientX - this.drag.x) / perStep) : 0;
        const place = Math.min(DragMax, Math.max(Min, this.drag.place + moved));
        // Only a new thumb place is a change: a press on the thumb above 50 keeps the
        // position until the thumb actually moves.
        if (place === this.drag.last)
            return;
        this.drag.last = place;
        this.setPosition(place);
    }

    release() {
        clearTimeout(this.repeatTimer);
        this.repeatTimer = 0;
        this.drag = null;
        if (this.pressed) {
            this.pressed.classList.remove('pressed');
            this.pressed = null;
        }
    }
}
