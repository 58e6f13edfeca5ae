// The local server: the page's files with the types a browser needs, and nothing outside
// its folder.
import assert from 'node:assert/strict';
import {mkdir, mkdtemp, rm, symlink, writeFile} from 'node:fs/promises';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {serve} from '../../web/serve.mjs';

import {site} from './harness.mjs';

let server;
before(async () => {
    server = await serve(site, 0);
});
after(() => server.close());

// A raw request, so that paths reach the server as written; resolves with the body read.
function fetchRaw(method, path, to = server) {
    return new Promise((done, fail) => {
        const r = request(
            {host: '127.0.0.1', port: to.address().port, method, path},
            (response) => {
                let body = '';
                response.setEncoding('utf8');
                response.on('data', (chunk) => {
                    body += chunk;
                });
                response.on('end', () => done(Object.assign(response, {body})));
            },
        );
        r.on('error', fail);
        r.end();
    });
}

test("the page's files come with their types; the rest is refused", async () => {
    assert.equal(server.address().address, '127.0.0.1');
    for (const [method, path, status, type] of [
        ['GET', '/', 200, 'text/html; charset=utf-8'],
        ['GET', '/core/awacam_core.wasm', 200, 'application/wasm'],
        ['GET', '/core/core_api.mjs', 200, 'text/javascript; charset=utf-8'],
        ['GET', '/main.js', 200, 'text/javascript; charset=utf-8'],
        ['HEAD', '/bubble.png', 200, 'image/png'],
        ['GET', '/missing.js', 404],
        ['GET', '/../../../README.md', 404],
        ['GET', '/%2e%2e/%2e%2e/%2e%2e/README.md', 404],
        ['GET', '/..%2f..%2f..%2fREADME.md', 404],
        ['GET', '/%00', 404],
        ['GET', '/%zz', 404],
        ['POST', '/', 405],
    ]) {
        const response = await fetchRaw(method, path);
        assert.equal(response.statusCode, status, `${method} ${path}`);
        if (type) assert.equal(response.headers['content-type'], type, path);
    }
});

// A link inside the folder is followed only while its target stays inside: the folder's
// files may be links into a build tree, but a link to /etc/passwd is not a page file.
test('symbolic links are served only when they resolve inside the folder', async () => {
    const scratch = await mkdtemp(join(tmpdir(), 'awacam-serve-'));
    try {
        const site = join(scratch, 'site');
        const folder = join(site, 'page');
        await mkdir(join(folder, 'sub'), {recursive: true});
        await writeFile(join(folder, 'index.html'), 'page');
        await writeFile(join(scratch, 'secret.txt'), 'secret');
        await mkdir(join(scratch, 'elsewhere'));
        await writeFile(join(scratch, 'elsewhere', 'a.txt'), 'secret');
        await symlink(join(folder, 'index.html'), join(folder, 'sub', 'same.html'));
        await symlink('../../secret.txt', join(folder, 'out.txt'));
        await symlink('/etc/passwd', join(folder, 'passwd.txt'));
        await symlink(join(scratch, 'elsewhere'), join(folder, 'dir'));
        await symlink(join(scratch, 'elsewhere'), join(site, 'beside'));
        // Served through a link to the site itself, as a build may arrange.
        await symlink(site, join(scratch, 'link'));
        const local = await serve(join(scratch, 'link'), 0);
        try {
            for (const [path, status] of [
                ['/', 200],
                ['/sub/same.html', 200],
                ['/out.txt', 404],
                ['/passwd.txt', 404],
                ['/dir/a.txt', 404],
                ['/beside/a.txt', 404],
                ['/sub/../out.txt', 404],
            ]) {
                const response = await fetchRaw('GET', path, local);
                assert.equal(response.statusCode, status, path);
                assert.notEqual(response.body, 'secret', path);
                if (status === 200) assert.equal(response.body, 'page', path);
            }
        } finally {
            local.close();
        }
    } finally {
        await rm(scratch, {recursive: true, force: true});
    }
});
