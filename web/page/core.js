// The game's core, compiled to WebAssembly: the tick, the masks and both games live
// there. This side only moves pictures in and out of its memory.
import {centreCrop} from './frame_crop.mjs';
import {decodePng} from './png.mjs';

// The play field, the size of every frame the tick takes.
export const Width = 640;
export const Height = 480;

async function loadSprite(url) {
    const response = await fetch(url);
    if (!response.ok)
        throw new Error(`${url}: ${response.status} ${response.statusText}`);
    return decodePng(await response.arrayBuffer());
}

export class Core {
    static async load() {
        // awacam_core.js, a classic script, defines the factory.
        if (typeof globalThis.createAwacamCore !== 'function')
            throw new Error('awacam_core.js did not load');
        const [module, sprite] =
            await Promise.all([globalThis.createAwacamCore(), loadSprite('bubble.png')]);
        const core = new Core(module);
        core.setSprite(sprite);
        return core;
    }

    constructor(module) {
        this.module = module;
        // The camera frame is drawn here at the field's size, its centre 4:3 scaled when
        // the camera delivers another size or shape.
        this.frameCanvas = document.createElement('canvas');
        this.frameCanvas.width = Width;
        this.frameCanvas.height = Height;
        this.frameContext = this.frameCanvas.getContext('2d', {willReadFrequently: true});
    }

    // Views are made afresh each time: a growing memory replaces the buffer.
    bytes(pointer, length) { return this.module.HEAPU8.subarray(pointer, pointer + length); }

    setSprite(image) {
        const pointer = this.module._web_sprite_rgba(image.width, image.height);
        this.bytes(pointer, image.data.length).set(image.data);
        this.module._web_sprite_commit();
    }

    // One frame tick, with the picture source's newest frame or, given null, none.
    tick(threshold, source) {
        if (source) {
            const crop = centreCrop(source.videoWidth, source.videoHeight);
            this.frameContext.drawImage(source, crop.x, crop.y, crop.width, crop.height, 0, 0,
                                        Width, Height);
            const frame = this.frameContext.getImageData(0, 0, Width, Height).data;
            this.bytes(this.module._web_frame_rgba(), frame.length).set(frame);
        }
        this.module._web_tick(threshold, source ? 1 : 0);
    }

    // The shown picture, as the tick left it.
    shown() {
        const width = this.module._web_shown_width();
        const height = this.module._web_shown_height();
        const pixels = this.bytes(this.module._web_shown_rgba(), width * height * 4);
        return new ImageData(new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length),
                             width, height);
    }

    startPop() { return this.module._web_start_pop() === 1; }

    startFloat() { return this.module._web_start_float() === 1; }
}
