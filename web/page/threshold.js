// The threshold control, by the core's rules: positions min to max in steps by the arrow
// buttons, the keys and clicks in the track, while the thumb can only be dragged over min
// to the drag limit and stands at its right end from there on.

// A held button or track repeats its step, as a desktop scroll bar does.
const RepeatDelay = 500; // ms
const RepeatInterval = 50; // ms
// Wheel movement of a step, in pixels.
const WheelNotch = 50;

export class ThresholdScrollBar {
    // rules: the core's (thresholdMin, ...). onChange(position) runs on every actual
    // change, each step of a drag included.
    /**
     * @param {HTMLElement} root
     * @param {Readonly<import('../core/core_api.mjs').Rules>} rules
     * @param {(position: number) => void} onChange
     */
    constructor(root, rules, onChange) {
        this.root = root;
        this.onChange = onChange;
        this.min = rules.thresholdMin;
        this.max = rules.thresholdMax;
        this.dragMax = rules.thresholdDragMax;
        this.pageSize = rules.thresholdPageSize;
        this.lineStep = rules.thresholdStep;
        this.track = /** @type {HTMLElement} */ (root.querySelector('.track'));
        this.thumb = /** @type {HTMLElement} */ (root.querySelector('.thumb'));
        this.position = rules.thresholdStart;
        root.setAttribute('aria-valuemin', String(this.min));
        root.setAttribute('aria-valuemax', String(this.max));
        root.setAttribute('aria-valuenow', String(this.position));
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
        position = Math.min(this.max, Math.max(this.min, position));
        if (position === this.position) return;
        this.position = position;
        this.root.setAttribute('aria-valuenow', String(position));
        this.placeThumb();
        this.onChange(position);
    }

    // One step up (1) or down (-1).
    step(direction) {
        this.setPosition(this.position + direction * this.lineStep);
    }

    // Thumb geometry in track pixels, for the thumb place min(position, drag limit).
    geometry() {
        const {min, max, dragMax} = this;
        const length = this.track.clientWidth;
        // Never narrower than the style sheet's least, which a finger needs upright.
        const least = parseFloat(getComputedStyle(this.thumb).minWidth) || 0;
        const width = Math.max(least, Math.round((length * this.pageSize) / (max - min + 1)));
        const room = Math.max(0, length - width);
        const place = Math.min(this.position, dragMax);
        return {width, room, left: Math.round(((place - min) * room) / (dragMax - min))};
    }

    placeThumb() {
        const {width, left} = this.geometry();
        this.thumb.style.width = `${width}px`;
        this.thumb.style.left = `${left}px`;
    }

    onKey(event) {
        // The classic keys of a horizontal scroll bar: up and page up lower, down and
        // page down raise, each by one step.
        const steps = {
            ArrowLeft: -1,
            ArrowUp: -1,
            PageUp: -1,
            ArrowRight: 1,
            ArrowDown: 1,
            PageDown: 1,
        };
        if (event.altKey || event.ctrlKey || event.metaKey) return;
        if (Object.hasOwn(steps, event.key)) this.step(steps[event.key]);
        else if (event.key === 'Home') this.setPosition(this.min);
        else if (event.key === 'End') this.setPosition(this.max);
        else return;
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
        if (event.button !== 0) return;
        event.preventDefault();
        this.root.focus();
        this.release();
        this.root.setPointerCapture(event.pointerId);
        const target = event.target;
        if (target === this.thumb) {
            this.drag = {x: event.clientX, place: Math.min(this.position, this.dragMax)};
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
        if (side === 0) return;
        this.repeat(() => {
            if (this.sideOfThumb(this.pointerX) !== side) return false;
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
        if (!action()) return;
        const again = () => {
            if (action()) this.repeatTimer = setTimeout(again, RepeatInterval);
        };
        this.repeatTimer = setTimeout(again, RepeatDelay);
    }

    onPointerMove(event) {
        this.pointerX = event.clientX;
        if (!this.drag) return;
        const {room} = this.geometry();
        // The pointer moves in the viewport's pixels, the thumb in the scaled window's.
        const scale = this.track.getBoundingClientRect().width / (this.track.offsetWidth || 1);
        const perStep = (room * scale) / (this.dragMax - this.min);
        const moved = perStep > 0 ? Math.round((event.clientX - this.drag.x) / perStep) : 0;
        const place = Math.min(this.dragMax, Math.max(this.min, this.drag.place + moved));
        // Only a new thumb place is a change: a press on the thumb above the drag limit
        // keeps the position until the thumb actually moves.
        if (place === this.drag.last) return;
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
