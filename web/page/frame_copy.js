// The camera's newest picture copied by the browser straight into the core's frame memory
// (VideoFrame.copyTo), sparing the canvas's draw and read-back: only a frame of exactly
// the field's size, upright and unflipped, since copyTo neither scales nor turns. It is
// converted to B, G, R, X where copyTo converts, or copied as it is when the frame is
// already four bytes a pixel. A stream whose copy was once refused or given up is not tried
// again.
export class FrameCopy {
    /** @param {import('../core/core_api.mjs').Core} core */
    constructor(core) {
        this.layouts = core.Layout;
        // Four-byte layouts a video frame may come in already, as the core takes them.
        /** @type {Record<string, number>} */
        this.ownLayouts = {
            RGBA: core.Layout.RGBA,
            RGBX: core.Layout.RGBA,
            BGRA: core.Layout.BGRX,
            BGRX: core.Layout.BGRX,
        };
        this.memory = core.frameMemory();
        this.width = core.rules.fieldWidth;
        this.height = core.rules.fieldHeight;
        this.format = null; // what copyTo converts to, known from the first frame
        this.refused = new WeakSet();
        this.frame = null; // the frame of the copy on its way
    }

    static available() {
        return (
            typeof VideoFrame === 'function' && typeof VideoFrame.prototype.copyTo === 'function'
        );
    }

    // Starts copying video's current picture: a promise of the Layout it resolves to, which
    // rejects when the browser refuses the copy; or null when this picture is not for
    // copying, and the caller reads it another way.
    start(video, stream) {
        if (!FrameCopy.available() || this.refused.has(stream)) return null;
        if (video.videoWidth !== this.width || video.videoHeight !== this.height) return null;
        let frame;
        try {
            frame = new VideoFrame(video);
        } catch {
            return null; // no picture to wrap yet
        }
        const options = this.fits(frame) && this.options(frame);
        if (!options) {
            frame.close();
            return null;
        }
        return this.copy(frame, options);
    }

    async copy(frame, {copy, layout}) {
        this.frame = frame;
        try {
            await frame.copyTo(this.memory, copy);
            return layout;
        } finally {
            if (this.frame === frame) this.close();
        }
    }

    close() {
        this.frame.close();
        this.frame = null;
    }

    refuse(stream) {
        this.refused.add(stream);
    }

    // Gives up the copy on its way, which may never settle: its frame is closed, so that the
    // camera gets its buffer back, and the stream is not copied again.
    abandon(stream) {
        this.refuse(stream);
        if (this.frame) this.close();
    }

    fits(frame) {
        const {visibleRect: rect, displayWidth, displayHeight} = frame;
        return (
            rect.width === this.width &&
            rect.height === this.height &&
            displayWidth === this.width &&
            displayHeight === this.height &&
            !frame.rotation &&
            !frame.flip
        );
    }

    // copyTo's options and the layout they give, or null.
    options(frame) {
        const layout = [{offset: 0, stride: this.width * 4}];
        this.format ??= this.formatFor(frame, layout);
        if (this.format)
            return {copy: {format: this.format, layout}, layout: this.layouts[this.format]};
        const own = this.ownLayouts[frame.format];
        return own ? {copy: {layout}, layout: own} : null;
    }

    // The format copyTo is asked to convert to: the one that spares the core a swap if the
    // engine has it, R, G, B, A if only that; '' where it converts to neither. An engine that
    // does not know the option copies the frame's own layout whatever is asked, so only one
    // that reads it is asked.
    formatFor(frame, layout) {
        let read = false;
        const converts = (format) => {
            try {
                frame.allocationSize({
                    get format() {
                        read = true;
                        return format;
                    },
                    layout,
                });
                return true;
            } catch {
                return false;
            }
        };
        const format = ['BGRX', 'RGBA'].find(converts);
        return read && format ? format : '';
    }
}
