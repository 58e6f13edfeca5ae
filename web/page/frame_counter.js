// Counts the camera frames that reach a video element. The element's playback figures
// count them in some engines and stay 0 for a camera in others (Firefox, Safari), so they
// are believed only once they have counted one; requestVideoFrameCallback sees each frame
// the engine presents, and is given up once the figures count, since a callback on every
// frame costs the page a rendering update of its own each time. Where neither counts,
// nothing is claimed.
export class FrameCounter {
    constructor(video) {
        this.video = video;
        this.called = 0; // frames the callback saw
        this.handle = null;
        if (typeof video.requestVideoFrameCallback === 'function') {
            const next = () => {
                this.called++;
                this.handle = this.played() > 0 ? null : video.requestVideoFrameCallback(next);
            };
            this.handle = video.requestVideoFrameCallback(next);
        }
    }

    played() {
        const quality =
            typeof this.video.getVideoPlaybackQuality === 'function'
                ? this.video.getVideoPlaybackQuality()
                : null;
        return quality ? quality.totalVideoFrames : 0;
    }

    // The frames that arrived so far, as far as this engine tells.
    get presented() {
        return this.called + this.played();
    }

    // A number that grows with every frame that arrives, or null where this engine cannot
    // tell that a frame arrived.
    progress() {
        return this.handle !== null || this.played() > 0 ? this.presented : null;
    }

    stop() {
        if (this.handle !== null) this.video.cancelVideoFrameCallback(this.handle);
        this.handle = null;
    }
}
