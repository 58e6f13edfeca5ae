// Installable and playable offline: the app manifest in the page's language, and the
// worker that keeps the page's files after one visit (service_worker.js); it words what it
// has to say itself in the page's language, which its address gives it.
export function installable(language) {
    const link = /** @type {HTMLLinkElement} */ (document.querySelector('link[rel="manifest"]'));
    link.href = `manifest-${language}.json`;
    // Without it (an insecure address, a private window) the page works, only not offline.
    navigator.serviceWorker
        ?.register(`service_worker.js?lang=${encodeURIComponent(language)}`)
        .catch(() => {});
}
