// Keeps the page's files, so that after one visit the game starts without the server.
// scripts/web-build writes in the files with the SHA-256 of each, their version (a digest of
// their contents) and the texts of a damaged copy: a new build is a new worker, which on the
// next visit online fetches the new files whole and drops the old ones. The page loads all
// of its files at its start, so one still running keeps what it has.
//
// A kept file is served only while its bytes are the build's. One that is not (a disk that
// lost part of it, a write cut short) is dropped and fetched again; a load of the page checks
// every file first, so that a copy that cannot be mended offline is told, not started.
const Build = {version: 'unbuilt', files: {}, texts: {}};
const Kept = `awacam-${Build.version}`;
// The page's language, which the page gives in the worker's address (offline.js).
const language = new URL(self.location.href).searchParams.get('lang');

const address = (file) => new URL(file, self.registration.scope).href;

async function asBuilt(file, bytes) {
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    const hex = Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
    return hex === Build.files[file];
}

const withBytes = (response, bytes) =>
    new Response(bytes, {
        status: response.status,
        statusText: response.statusText,
        headers: response.headers,
    });

// The file from the server: its answer, and whether that is the build's file whole. Rejects
// when the server cannot be reached.
async function fetchFile(file) {
    const response = await fetch(address(file), {cache: 'no-cache'});
    const bytes = await response.arrayBuffer();
    return {answer: withBytes(response, bytes), whole: response.ok && (await asBuilt(file, bytes))};
}

// The file from the server, kept when it is the build's; resolves to the server's answer
// whatever it is (a newer build's file is the server's to give), or to null when the server
// cannot be reached.
async function fetchAgain(cache, file) {
    let fetched;
    try {
        fetched = await fetchFile(file);
    } catch {
        return null;
    }
    if (fetched.whole) await cache.put(address(file), fetched.answer.clone());
    return fetched.answer;
}

// The kept file if it is intact; otherwise it is dropped and fetched again.
async function intact(cache, file) {
    const kept = await cache.match(address(file));
    if (kept) {
        const bytes = await kept.arrayBuffer();
        if (await asBuilt(file, bytes)) return withBytes(kept, bytes);
        await cache.delete(address(file));
    }
    return fetchAgain(cache, file);
}

async function serve(file) {
    return (await intact(await caches.open(Kept), file)) ?? Response.error();
}

async function load(file) {
    const cache = await caches.open(Kept);
    const files = Object.keys(Build.files);
    const responses = await Promise.all(files.map((each) => intact(cache, each)));
    return responses.includes(null) ? damaged() : responses[files.indexOf(file)];
}

const escaped = (text) =>
    text.replace(/[&<>"]/g, (c) => ({'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'})[c]);

// What a load offline finds when a file it needs is damaged: a page that says so, in the
// page's language.
function damaged() {
    const lang = Object.hasOwn(Build.texts, language) ? language : 'ja';
    const {title, sentence} = Build.texts[lang];
    const html =
        '<!DOCTYPE html>\n' +
        `<html lang="${lang}"><head><meta charset="utf-8">\n` +
        '<meta http-equiv="Content-Security-Policy" ' +
        `content="default-src 'none'; style-src 'unsafe-inline'; img-src data:">\n` +
        '<meta name="viewport" content="width=device-width, initial-scale=1">\n' +
        // No icon to fetch: the kept one may be damaged too.
        '<link rel="icon" href="data:,">\n' +
        `<title>${escaped(title)}</title>\n` +
        '<style>body { margin: 2em; font: 16px/1.5 sans-serif; }</style></head>\n' +
        `<body><p id="damaged">${escaped(sentence)}</p></body></html>\n`;
    return new Response(html, {
        status: 503,
        headers: {'Content-Type': 'text/html; charset=utf-8'},
    });
}

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches
            .open(Kept)
            .then((cache) =>
                Promise.all(
                    Object.keys(Build.files).map(async (file) => {
                        const {answer, whole} = await fetchFile(file);
                        // A copy that cannot be had whole is not a copy: the worker before,
                        // if any, stays.
                        if (!whole) throw new Error(`${file}: not the build's bytes`);
                        await cache.put(address(file), answer);
                    }),
                ),
            )
            .then(() => self.skipWaiting()),
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) =>
                Promise.all(
                    names
                        .filter((name) => name.startsWith('awacam-') && name !== Kept)
                        .map((name) => caches.delete(name)),
                ),
            )
            .then(() => self.clients.claim()),
    );
});

// The kept files by their addresses; the core's lie beside the page's folder, not in it.
let files = null;
const fileAt = (href) => {
    files ??= new Map(Object.keys(Build.files).map((file) => [address(file), file]));
    return files.get(href);
};

self.addEventListener('fetch', (event) => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== 'GET') return;
    // The folder's own address is its index.html; a query changes no file.
    const file =
        url.href.split(/[?#]/)[0] === self.registration.scope
            ? 'index.html'
            : fileAt(url.origin + url.pathname);
    if (!file) return;
    event.respondWith(request.mode === 'navigate' ? load(file) : serve(file));
});
