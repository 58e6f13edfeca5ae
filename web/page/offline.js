// Installable and playable offline: the app manifest in the page's language, and the
// worker that keeps the page's files after one visit (service_worker.js).
export function installable(language) {
    const link = /** @type {HTMLLinkElement} */ (document.querySelector('link[rel="manifest"]'));
    link.href = `manifest-${language}.json`;
    // Without it (an insecure address, a private window) the page works, only not offline.
    navigator.serviceWorker?.register('service_worker.js').catch(() => {});
}
