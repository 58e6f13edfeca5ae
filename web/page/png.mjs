// Decodes an 8-bit RGBA PNG (the bubble sprite's kind) to its exact straight-alpha
// pixels. A canvas would hand them back through premultiplied alpha, a level or three
// off wherever the sprite is partly transparent, and the bubbles would differ from the
// desktop's.
const signature = [137, 80, 78, 71, 13, 10, 26, 10];

async function inflate(parts) {
    const stream = new Blob(parts).stream().pipeThrough(new DecompressionStream('deflate'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
}

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a);
    const pb = Math.abs(p - b);
    const pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Resolves to {width, height, data} with data 4 bytes a pixel, rows top to bottom.
export async function decodePng(buffer) {
    const bytes = new Uint8Array(buffer);
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    if (bytes.length < 8 || signature.some((b, i) => bytes[i] !== b))
        throw new Error('not a PNG file');
    let width = 0;
    let height = 0;
    const compressed = [];
    for (let at = 8; at + 8 <= bytes.length;) {
        const length = view.getUint32(at);
        const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
        const data = bytes.subarray(at + 8, at + 8 + length);
        if (data.length !== length) throw new Error('PNG file cut short');
        if (type === 'IHDR') {
            width = view.getUint32(at + 8);
            height = view.getUint32(at + 12);
            // 8 bits, RGBA, no interlace: anything else is not the sprite.
            if (data[8] !== 8 || data[9] !== 6 || data[12] !== 0)
                throw new Error('PNG file is not 8-bit RGBA');
        } else if (type === 'IDAT') {
            compressed.push(data);
        } else if (type === 'IEND') {
            break;
        }
        at += 12 + length;
    }
    const stride = width * 4;
    const raw = await inflate(compressed);
    if (width === 0 || raw.length < height * (stride + 1)) throw new Error('PNG file cut short');
    const out = new Uint8ClampedArray(height * stride);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const row = y * stride;
        for (let x = 0; x < stride; x++) {
            const a = x >= 4 ? out[row + x - 4] : 0;
            const b = y > 0 ? out[row - stride + x] : 0;
            const c = x >= 4 && y > 0 ? out[row - stride + x - 4] : 0;
            const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
            if (predicted === undefined) throw new Error('PNG file has an unknown filter');
            out[row + x] = (line[x] + predicted) & 0xff;
        }
    }
    return {width, height, data: out};
}
