// The part of a camera's picture the field shows: all of a 4:3 one, the centre 4:3 of
// any other; and the preview box that shows just that part.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {centreCrop, cropInBox} from '../../web/page/frame_crop.mjs';

const field = {width: 640, height: 480};

test('the centre 4:3 of every shape of picture', () => {
    for (const [width, height, crop] of [
        [640, 480, {x: 0, y: 0, width: 640, height: 480}],
        [320, 240, {x: 0, y: 0, width: 320, height: 240}],
        // a portrait phone camera
        [480, 640, {x: 0, y: 140, width: 480, height: 360}],
        [720, 1280, {x: 0, y: 370, width: 720, height: 540}],
        // wide cameras
        [1280, 720, {x: 160, y: 0, width: 960, height: 720}],
        [1920, 1080, {x: 240, y: 0, width: 1440, height: 1080}],
        // sizes that do not divide evenly stay whole pixels, centred
        [352, 288, {x: 0, y: 12, width: 352, height: 264}],
        [641, 480, {x: 0, y: 0, width: 640, height: 480}],
    ])
        assert.deepEqual(centreCrop(width, height, field), crop, `${width} x ${height}`);
});

test('the preview shows only the crop, filling its box', () => {
    // A 4:3 picture fills the box as it is.
    assert.deepEqual(cropInBox(640, 480, centreCrop(640, 480, field), 64, 48), {
        width: 64,
        height: 48,
        shiftX: -0,
        shiftY: -0,
        inset: [0, 0, 0, 0],
    });
    // A portrait one is drawn larger, moved up by its cut top, and cut top and bottom.
    const fit = cropInBox(480, 640, centreCrop(480, 640, field), 60, 45);
    assert.deepEqual(fit, {
        width: 60,
        height: 80,
        shiftX: -0,
        shiftY: -17.5,
        inset: [17.5, 0, 17.5, 0],
    });
    // What stays seen is the box: the drawn size less the insets.
    assert.equal(fit.width - fit.inset[1] - fit.inset[3], 60);
    assert.equal(fit.height - fit.inset[0] - fit.inset[2], 45);
});
