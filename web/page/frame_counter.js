// Counts the camera frames that reach a video element. requestVideoFrameCallback sees
// each frame the engine presents; the element's playback figures count them too in some
// engines and stay 0 for a camera in others (Firefox, Safari), so they are believed
// only once they have counted one. Where neither counts, nothing is claimed.
export class FrameCounter {
    constructor(video) {
        this.video = video;
        this.presented = 0;
        this.handle = null;
        if (typeof video.requestVideoFrameCallback === 'function') {
            const next = () => {
                this.presented++;
                this.handle = video.requestVideoFrameCallback(next);
            };
            this.handle = video.requestVideoFrameCallback(next);
        }
    }

    // A number that grows with every frame that arrives, or null where this engine cannot
    // tell that a frame arrived.
    progress() {
        const quality =
            typeof this.video.getVideoPlaybackQuality === 'function'
                ? this.video.getVideoPlaybackQuality()
                : null;
        const played = quality ? quality.totalVideoFrames : 0;
        return this.handle !== null || played > 0 ? this.presented + played : null;
    }

    stop() {
        if (this.handle !== null) this.video.cancelVideoFrameCallback(this.handle);
        this.handle = null;
    }
}
