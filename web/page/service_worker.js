// Keeps the page's files, so that after one visit the game starts without the server.
// scripts/web-build writes in the files and their version, a digest of their contents: a
// new build is a new worker, which on the next visit online fetches the new files whole
// and drops the old ones. The page loads all of its files at its start, so one still
// running keeps what it has.
const Build = {version: 'unbuilt', files: []};
const Kept = `awacam-${Build.version}`;

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches
            .open(Kept)
            .then((cache) =>
                cache.addAll(Build.files.map((file) => new Request(file, {cache: 'no-cache'}))),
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

self.addEventListener('fetch', (event) => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== 'GET' || url.origin !== self.location.origin) return;
    const scope = new URL(self.registration.scope);
    // The folder's own address is its index.html; a query changes no file.
    const key = url.pathname === scope.pathname ? new URL('index.html', scope) : url;
    event.respondWith(
        caches
            .open(Kept)
            .then((cache) => cache.match(key.href, {ignoreSearch: true}))
            .then((kept) => kept ?? fetch(request)),
    );
});
