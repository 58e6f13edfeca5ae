// The browser's camera: the cameras with their names, whether one can deliver 640 x 480,
// and starting one. Every stream opened only to look is stopped at once, so the camera's
// light stays off.
import {Height, Width} from './core.js';
import {text} from './texts.js';

// Cameras need a secure context (https or the local computer); elsewhere the API is
// missing altogether.
export function available() {
    return window.isSecureContext && !!navigator.mediaDevices &&
           typeof navigator.mediaDevices.getUserMedia === 'function';
}

export function stop(stream) {
    if (stream)
        for (const track of stream.getTracks())
            track.stop();
}

async function videoInputs() {
    const all = await navigator.mediaDevices.enumerateDevices();
    return all.filter((device) => device.kind === 'videoinput');
}

// The cameras, named. Names and ids come only with permission, so it is asked for
// when they are missing; with no camera at all nothing is asked.
export async function listDevices() {
    let devices = await videoInputs();
    if (devices.length > 0 && devices.some((device) => !device.label || !device.deviceId)) {
        stop(await navigator.mediaDevices.getUserMedia({video: true}));
        devices = await videoInputs();
    }
    return devices.map((device, i) => ({
                           id: device.deviceId,
                           name: device.label || text('device.unnamed', i + 1),
                       }));
}

function covers(range, value) {
    return !range || range.max === undefined || (range.min ?? 0) <= value && value <= range.max;
}

// The description lines of the 640 x 480 mode, when the camera can deliver it.
export async function listFormats(deviceId) {
    const stream =
        await navigator.mediaDevices.getUserMedia({video: {deviceId: {exact: deviceId}}});
    try {
        const track = stream.getVideoTracks()[0];
        const capabilities = track && track.getCapabilities ? track.getCapabilities() : {};
        return covers(capabilities.width, Width) && covers(capabilities.height, Height)
                   ? [text('format.640x480')]
                   : [];
    } finally {
        stop(stream);
    }
}

export function start(deviceId) {
    return navigator.mediaDevices.getUserMedia(
        {video: {deviceId: {exact: deviceId}, width: {ideal: Width}, height: {ideal: Height}}});
}

// What the user reads about a failed camera call: a sentence saying what to do, then
// the camera's name and the browser's own words.
export function errorMessage(error, call, deviceName) {
    const name = error && error.name;
    let sentence;
    switch (name) {
    case 'NotFoundError':
    case 'OverconstrainedError':
        return text('message.noCamera');
    case 'NotAllowedError':
    case 'SecurityError':
        sentence = text('message.notAllowed');
        break;
    case 'NotReadableError':
        sentence = text('message.busy');
        break;
    default:
        sentence = text('message.failed', call);
    }
    const detail = error && error.message ? error.message : String(name || error);
    return `${sentence}\n${deviceName ? `${deviceName}: ` : ''}${detail}`;
}
