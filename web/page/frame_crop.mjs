// The part of a camera's picture that the field shows: all of a picture of the field's
// shape, the centre of that shape of any other (a portrait phone camera's, a wide one's),
// so that the picture is only ever scaled, never stretched.
export function centreCrop(width, height, field) {
    const cropWidth = Math.min(width, Math.round((height * field.width) / field.height));
    const cropHeight = Math.min(height, Math.round((width * field.height) / field.width));
    return {
        x: Math.floor((width - cropWidth) / 2),
        y: Math.floor((height - cropHeight) / 2),
        width: cropWidth,
        height: cropHeight,
    };
}

// How a picture of width x height drawn to fill its element shows only crop in a box of
// boxWidth x boxHeight: the element's size, the shift that brings the crop to the box's
// corner, and the inset that hides the rest (top, right, bottom, left), all in CSS px.
export function cropInBox(width, height, crop, boxWidth, boxHeight) {
    const sx = boxWidth / crop.width;
    const sy = boxHeight / crop.height;
    return {
        width: width * sx,
        height: height * sy,
        shiftX: -crop.x * sx,
        shiftY: -crop.y * sy,
        inset: [
            crop.y * sy,
            (width - crop.x - crop.width) * sx,
            (height - crop.y - crop.height) * sy,
            crop.x * sx,
        ],
    };
}
