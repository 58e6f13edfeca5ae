// The local server: the page's files with the types a browser needs, and nothing outside
// its folder.
import assert from 'node:assert/strict';
import {request} from 'node:http';
import {after, before, test} from 'node:test';

import {serve} from '../../web/serve.mjs';

import {site} from './harness.mjs';

let server;
before(async () => { server = await serve(site, 0); });
after(() => server.close());

// A raw request, so that paths reach the server as written.
function fetchRaw(method, path) {
    return new Promise((done, fail) => {
        const r =
            request({host: '127.0.0.1', port: server.address().port, method, path}, (response) => {
                response.resume();
                response.on('end', () => done(response));
            });
        r.on('error', fail);
        r.end();
    });
}

test('the page\'s files come with their types; the rest is refused', async () => {
    assert.equal(server.address().address, '127.0.0.1');
    for (const [method, path, status,
                type] of [['GET', '/', 200, 'text/html; charset=utf-8'],
                          ['GET', '/awacam_core.wasm', 200, 'application/wasm'],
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
        if (type)
            assert.equal(response.headers['content-type'], type, path);
    }
});
