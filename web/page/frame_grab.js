import {centreCrop} from './frame_crop.mjs';

// The camera's newest picture as the tick takes it: its centre in the field's shape drawn
// into a canvas at the field's size, scaled when the camera delivers another size or
// shape, and read back as R, G, B, A bytes.
export class FrameGrab {
    constructor(width, height) {
        this.canvas = document.createElement('canvas');
        this.canvas.width = width;
        this.canvas.height = height;
        this.context = this.canvas.getContext('2d', {willReadFrequently: true});
    }

    grab(source) {
        const {width, height} = this.canvas;
        const crop = centreCrop(source.videoWidth, source.videoHeight, this.canvas);
        this.context.drawImage(
            source,
            crop.x,
            crop.y,
            crop.width,
            crop.height,
            0,
            0,
            width,
            height,
        );
        return this.context.getImageData(0, 0, width, height).data;
    }
}
