// A key as Qt's portable key names write it, the names the core's tables of keys use.
/** @type {Record<string, string>} */
const Portable = {
    Escape: 'Esc',
    ArrowLeft: 'Left',
    ArrowRight: 'Right',
    ArrowUp: 'Up',
    ArrowDown: 'Down',
};

/** @param {KeyboardEvent} event */
export function keyName(event) {
    const {key} = event;
    return Portable[key] ?? (key.length === 1 ? key.toUpperCase() : key);
}
