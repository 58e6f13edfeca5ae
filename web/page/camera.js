// The browser's camera: the cameras with their names, the size one delivers, and
// starting one. Every stream opened only to look is stopped at once, so the camera's
// light stays off.
import {Height, Width} from './core.js';
import {text} from './texts.js';

// Cameras need a secure context (https or the local computer); elsewhere the API is
// missing altogether.
export function available() {
    return (
        window.isSecureContext &&
        !!navigator.mediaDevices &&
        typeof navigator.mediaDevices.getUserMedia === 'function'
    );
}

export function stop(stream) {
    if (stream) for (const track of stream.getTracks()) track.stop();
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
    const named = devices.map((device, i) => ({
        id: device.deviceId,
        name: device.label || text('device.unnamed', i + 1),
        label: device.label,
        group: device.groupId,
        front: facesUser(device),
    }));
    // The cameras on the player's side (a phone's front camera) first, where the browser
    // tells; the order is kept otherwise.
    return named.sort((a, b) => Number(b.front) - Number(a.front));
}

function facesUser(device) {
    const facing =
        typeof device.getCapabilities === 'function'
            ? device.getCapabilities().facingMode
            : undefined;
    return Array.isArray(facing) && facing.includes('user');
}

// What the page asks of a camera: the field's size if it can, whatever it has if not;
// the tick scales what comes.
const constraints = (deviceId) => ({
    video: {deviceId: {exact: deviceId}, width: {ideal: Width}, height: {ideal: Height}},
});

// The description line of the size the camera delivers when asked as the game asks.
export async function listFormats(deviceId) {
    const stream = await navigator.mediaDevices.getUserMedia(constraints(deviceId));
    try {
        const track = stream.getVideoTracks()[0];
        const settings = track && track.getSettings ? track.getSettings() : {};
        const known = settings.width > 0 && settings.height > 0;
        return [text('format', known ? settings.width : Width, known ? settings.height : Height)];
    } finally {
        stop(stream);
    }
}

// The id that device (as listDevices gives it) has among the cameras now present, or null
// while it is not there: its own id, or, where the browser gave it a new one, the id of the
// camera of the same name in the same group.
export async function idNow(device) {
    const devices = await videoInputs();
    const same =
        devices.find((other) => other.deviceId === device.id) ??
        devices.find(
            (other) =>
                other.label !== '' &&
                other.label === device.label &&
                other.groupId !== '' &&
                other.groupId === device.group,
        );
    return same ? same.deviceId : null;
}

// The page's permission to use a camera: 'granted', 'denied' or 'prompt', or null where the
// browser does not tell.
export async function permission() {
    try {
        return (await navigator.permissions.query({name: 'camera'})).state;
    } catch {
        return null;
    }
}

export function start(deviceId) {
    return navigator.mediaDevices.getUserMedia(constraints(deviceId));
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
