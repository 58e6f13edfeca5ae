// The camera's newest picture as the tick takes it: drawn into a canvas at the field's
// size, scaled when the camera delivers another, and read back as R, G, B, A bytes.
export class FrameGrab {
    constructor(width, height) {
        this.canvas = document.createElement('canvas');
        this.canvas.width = width;
        this.canvas.height = height;
        this.context = this.canvas.getContext('2d', {willReadFrequently: true});
    }

    grab(source) {
        const {width, height} = this.canvas;
        this.context.drawImage(source, 0, 0, width, height);
        return this.context.getImageData(0, 0, width, height).data;
    }
}
