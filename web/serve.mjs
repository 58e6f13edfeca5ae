// A small static server for the built page, on the local computer only. Run as
//   node web/serve.mjs SITE [PORT]
// or imported by the browser tests. SITE holds the page's folder (page/) and the folders
// beside it (core/), as the source tree does.
import {createReadStream} from 'node:fs';
import {realpath, stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, resolve, sep} from 'node:path';
import {pipeline} from 'node:stream';
import {fileURLToPath} from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json; charset=utf-8',
    '.png': 'image/png',
    // Streaming compilation of the core needs exactly this type.
    '.wasm': 'application/wasm',
};

const Page = 'page';

const inside = (root, path) => path === root || path.startsWith(root + sep);

// The page's folder is the address's root, so that the page has the short address; a folder
// beside it is at its own name, where the page's imports of ../core/ arrive.
async function placeOf(root, path) {
    const first = path.split('/')[1];
    const beside =
        first &&
        first !== Page &&
        (await stat(resolve(root, first)).catch(() => null))?.isDirectory();
    return resolve(root, beside ? '.' : Page, `.${path}`);
}

// The file a request names inside root, or null when it names none there. root is a real
// path; a symbolic link may point within it, never out of it.
async function fileFor(root, url) {
    let path;
    try {
        path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
    } catch {
        return null;
    }
    if (path.includes('\0')) return null;
    if (path.endsWith('/')) path += 'index.html';
    const file = await placeOf(root, path);
    if (!inside(root, file)) return null;
    try {
        const real = await realpath(file);
        return inside(root, real) && (await stat(real)).isFile() ? real : null;
    } catch {
        return null;
    }
}

// Serves root on 127.0.0.1:port (0: any free port); resolves to the listening server.
export async function serve(folder, port = 0) {
    const root = await realpath(resolve(folder));
    const server = createServer(async (request, response) => {
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405, {Allow: 'GET, HEAD'}).end();
            return;
        }
        const file = await fileFor(root, request.url);
        if (!file) {
            response
                .writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'})
                .end('not found\n');
            return;
        }
        response.writeHead(200, {
            'Content-Type': types[extname(file)] ?? 'application/octet-stream',
            'Cache-Control': 'no-cache',
            'X-Content-Type-Options': 'nosniff',
        });
        if (request.method === 'HEAD') {
            response.end();
            return;
        }
        // pipeline closes the file however the answer ends: sent whole, cut short by the
        // client, or failed on a read.
        pipeline(createReadStream(file), response, () => {});
    });
    return new Promise((done, fail) => {
        server.once('error', fail);
        server.listen(port, '127.0.0.1', () => done(server));
    });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [folder, port = '8080'] = process.argv.slice(2);
    if (!folder || !/^\d+$/.test(port) || Number(port) > 65535) {
        console.error('usage: node serve.mjs FOLDER [PORT]');
        process.exit(2);
    }
    try {
        const server = await serve(folder, Number(port));
        console.log(`awacam: http://127.0.0.1:${server.address().port}/  (Ctrl+C ends)`);
    } catch (error) {
        // Most often the port is taken by another program.
        console.error(`awacam: cannot serve on 127.0.0.1:${port}: ${error.message}`);
        process.exit(1);
    }
}
