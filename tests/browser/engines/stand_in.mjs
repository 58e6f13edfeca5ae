// A camera drawn on a canvas, put in place of the browser's camera from the test: the
// page's own code then runs as with a real one. kind is
//   'bands'     eight upright bands, red, green, blue, white, black, yellow, cyan, magenta;
//   'leftNoise' grey, with fresh noise each frame in the left half of the picture;
//   'silent'    a camera that starts and never delivers a frame;
//   'none'      no camera at all.
// The canvas is painted afresh each frame, as a camera sends frames whether or not the
// picture changes. Runs in the page.
export function useStandIn(kind) {
    // On the prototype: WebKit may collect navigator.mediaDevices' wrapper while nothing
    // in the page holds it, and properties set on the wrapper itself go with it.
    const media = Object.getPrototypeOf(navigator.mediaDevices);
    if (kind === 'none') {
        media.enumerateDevices = async () => [];
        return;
    }
    media.enumerateDevices = async () => [
        {kind: 'videoinput', label: `${kind} camera`, deviceId: kind, groupId: ''},
    ];
    media.getUserMedia = async () => {
        const canvas = document.createElement('canvas');
        canvas.width = 640;
        canvas.height = 480;
        const context = canvas.getContext('2d');
        const bands = ['#f00', '#0f0', '#00f', '#fff', '#000', '#ff0', '#0ff', '#f0f'];
        const noise = context.createImageData(320, 480);
        const paint = () => {
            if (kind === 'bands') {
                bands.forEach((colour, i) => {
                    context.fillStyle = colour;
                    context.fillRect(i * 80, 0, 80, 480);
                });
                return;
            }
            context.fillStyle = '#808080';
            context.fillRect(0, 0, 640, 480);
            for (let i = 0; i < noise.data.length; i += 4) {
                const v = Math.random() * 256;
                noise.data[i] = noise.data[i + 1] = noise.data[i + 2] = v;
                noise.data[i + 3] = 255;
            }
            context.putImageData(noise, 0, 0);
        };
        if (kind === 'silent') return canvas.captureStream(0);
        paint();
        setInterval(paint, 33);
        return canvas.captureStream(30);
    };
}
