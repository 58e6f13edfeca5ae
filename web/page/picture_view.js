// The game's picture on its canvas. Where the engine draws 2D on an OffscreenCanvas, the
// canvas hands its drawing over to one: the engine then sends each new picture straight to
// the compositor, without a rendering update of the whole page per tick. Elsewhere the
// canvas draws itself.
export class PictureView {
    constructor(canvas) {
        this.context =
            typeof canvas.transferControlToOffscreen === 'function' &&
            typeof OffscreenCanvasRenderingContext2D === 'function'
                ? canvas.transferControlToOffscreen().getContext('2d')
                : canvas.getContext('2d');
        this.image = null; // the shown picture, as putImageData takes it
    }

    // picture: {width, height, data}, data R, G, B, A in memory that never moves, so one
    // ImageData over it serves until its size changes. Where it covers the canvas, it
    // replaces every pixel.
    show({width, height, data}) {
        const {canvas} = this.context;
        if (this.image?.width !== width || this.image.height !== height)
            this.image = new ImageData(data, width, height);
        if (width < canvas.width || height < canvas.height)
            this.context.clearRect(0, 0, canvas.width, canvas.height);
        this.context.putImageData(this.image, 0, 0);
    }
}
