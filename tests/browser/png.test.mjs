// The sprite's decoder gives the file's exact pixels, as ffmpeg reads them, and refuses
// what it cannot read.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {decodePng} from '../../web/page/png.mjs';

const sprite = fileURLToPath(new URL('../../res/bubble.png', import.meta.url));

test('the bubble sprite decodes to its exact straight-alpha pixels', async () => {
    const expected = execFileSync('ffmpeg', [
        '-loglevel',
        'error',
        '-i',
        sprite,
        '-f',
        'rawvideo',
        '-pix_fmt',
        'rgba',
        '-',
    ]);
    const image = await decodePng(readFileSync(sprite));
    assert.equal(image.width, 32);
    assert.equal(image.height, 32);
    assert.ok(Buffer.from(image.data).equals(expected));
    // Partly transparent pixels are what a canvas would have changed.
    assert.ok(image.data.some((v, i) => i % 4 === 3 && v > 0 && v < 255));
});

test('files that are not an 8-bit RGBA PNG are refused', async () => {
    const file = readFileSync(sprite);
    const rgb = Buffer.from(file);
    rgb[8 + 8 + 9] = 2; // colour type RGB in the header
    for (const [what, bytes, message] of [
        ['not a PNG', Buffer.from('GIF89a....'), /not a PNG/],
        ['cut short', file.subarray(0, 60), /cut short/],
        ['another kind', rgb, /not 8-bit RGBA/],
    ])
        await assert.rejects(decodePng(bytes), message, what);
});
