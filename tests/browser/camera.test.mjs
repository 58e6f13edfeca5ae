// Connecting a camera through the page's dialog, and every way a camera can fail, each
// with its message, after which the page still works.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import * as h from './harness.mjs';

const sentences = {
    noCamera: '有効なカメラがありません',
    selectBoth: 'デバイスと、メディアタイプを選択してください。',
    notAllowed: 'カメラを使う許可がありません。',
    busy: 'カメラは他のプログラムが使用中です。',
    unplugged: 'カメラが取り外されました。',
    withdrawn: 'カメラを使う許可が取り消されました。',
    silent: 'カメラから映像が届きません。',
    insecure: 'このページではカメラを使えません。',
};

let browser;
let clipFile;
before(async () => {
    clipFile = h.clip('still');
    browser = await h.launch(clipFile);
});
after(() => browser.close());

// The camera's own picture, mirrored.
const assertMirroredBands = (page) => h.assertMirroredBands((x, y) => h.pixel(page, x, y));

const isOpen = (page, id) => page.$eval(id, (dialog) => dialog.open);
const selected = (page, id) => page.$eval(id, (list) => list.selectedIndex);
// Keeps every stream the page opens, to see which are still running.
function recordStreams() {
    const open = navigator.mediaDevices.getUserMedia.bind(navigator.mediaDevices);
    globalThis.openedStreams = [];
    navigator.mediaDevices.getUserMedia = async (constraints) => {
        const stream = await open(constraints);
        globalThis.openedStreams.push(stream);
        return stream;
    };
}
const liveStreams = (page) =>
    page.evaluate(
        () =>
            globalThis.openedStreams.filter((s) =>
                s.getTracks().some((t) => t.readyState === 'live'),
            ).length,
    );

// Still works: the threshold answers its keys and the label follows.
async function assertUsable(page) {
    await page.focus('#SB_kando');
    await page.keyboard.press('End');
    assert.equal(await page.$eval('#L_kando', (l) => l.textContent), '59');
    await page.keyboard.press('Home');
    assert.equal(await page.$eval('#L_kando', (l) => l.textContent), '20');
}

test('the dialog connects the camera by keyboard, and the picture is mirrored', async () => {
    const page = await h.openPage(browser, {prepare: recordStreams});
    await page.click('#B_VFW_Connect');
    await page.waitForSelector('#F_SelectVideo[open] #LB_VideoDevice option');
    assert.equal(
        await page.$eval('#F_SelectVideo .caption span', (s) => s.textContent),
        'ビデオデバイスとメディアタイプの選択',
    );
    assert.deepEqual(await page.$$eval('#LB_VideoDevice option', (o) => o.map((x) => x.text)), [
        clipFile,
    ]);
    assert.equal(await selected(page, '#LB_VideoDevice'), -1);

    // Ok with nothing chosen, then with only the device: the check, the dialog stays.
    await page.click('#B_Ok');
    assert.equal(await h.closeMessage(page), sentences.selectBoth);
    assert.ok(await isOpen(page, '#F_SelectVideo'));
    await page.focus('#LB_VideoDevice');
    await page.keyboard.press('ArrowDown');
    await page.waitForSelector('#LB_VideoMediaType option');
    assert.deepEqual(await page.$$eval('#LB_VideoMediaType option', (o) => o.map((x) => x.text)), [
        'Major Type: Video - Sub Type: RGB32 Format: VideoInfo RGB 640X480, 32 bits',
    ]);
    assert.equal(await liveStreams(page), 0, 'listing the formats leaves the camera off');
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyO');
    await page.keyboard.up('Alt');
    assert.equal(await h.closeMessage(page), sentences.selectBoth);

    await page.focus('#LB_VideoMediaType');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyO');
    await page.keyboard.up('Alt');
    assert.equal(await isOpen(page, '#F_SelectVideo'), false);
    await h.waitForFrames(page, 2);
    await page.waitForFunction(() => globalThis.awacamPage.core.shown().height === 480);
    await h.sleep(300);
    await assertMirroredBands(page);
    assert.equal(await liveStreams(page), 1);

    // A reconnection that is cancelled: the camera is off, the picture stays.
    const shownBefore = await h.pixel(page, 40, 240);
    await page.click('#B_VFW_Connect');
    await page.waitForSelector('#F_SelectVideo[open] #LB_VideoDevice option');
    assert.equal(await liveStreams(page), 0, 'a new connection first turns the camera off');
    assert.equal(await selected(page, '#LB_VideoDevice'), -1, 'the lists start afresh');
    assert.equal(await page.$$eval('#LB_VideoMediaType option', (o) => o.length), 0);
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Alt');
    assert.equal(await isOpen(page, '#F_SelectVideo'), false);
    await h.sleep(300);
    assert.deepEqual(await h.pixel(page, 40, 240), shownBefore);
    assert.deepEqual(page.errors, []);
});

test('an ended track disconnects with its message; reconnecting keeps the history', async () => {
    const page = await h.openPage(browser);
    await h.connect(page);
    await h.waitForFrames(page, 2);
    // The tick reads the threshold as it stands.
    await page.evaluate(() =>
        globalThis.awacamPage.core.watchTicks((threshold) => {
            globalThis.lastThreshold = threshold;
        }),
    );
    await page.focus('#SB_kando');
    await page.keyboard.press('Home');
    for (let i = 0; i < 7; i++) await page.keyboard.press('ArrowRight');
    await page.waitForFunction(() => globalThis.lastThreshold === 27);

    await page.evaluate(() => {
        const track = globalThis.awacamPage.stream.getVideoTracks()[0];
        track.dispatchEvent(new Event('ended'));
    });
    const message = await h.closeMessage(page);
    assert.ok(message.startsWith(sentences.unplugged), message);
    assert.ok(message.endsWith(`\n${clipFile}`), message);
    assert.equal(await page.$eval('#VideoWindow1', (v) => v.srcObject), null);
    await assertUsable(page);

    await h.connect(page);
    assert.equal(await h.core(page, 'frameCount'), 2, 'the history is kept');
    await h.sleep(500);
    await assertMirroredBands(page);

    // Leaving the page turns the camera off.
    const ended = await page.evaluate(() => {
        const track = globalThis.awacamPage.stream.getVideoTracks()[0];
        window.dispatchEvent(new PageTransitionEvent('pagehide'));
        return track.readyState;
    });
    assert.equal(ended, 'ended');
    assert.deepEqual(page.errors, []);
});

test('refused permission gives its message and the page goes on', async () => {
    const refusing = await h.launch(clipFile, {deny: true});
    try {
        const page = await h.openPage(refusing);
        await page.click('#B_VFW_Connect');
        const message = await h.closeMessage(page);
        assert.ok(message.startsWith(sentences.notAllowed), message);
        assert.equal(await isOpen(page, '#F_SelectVideo'), false);
        await assertUsable(page);
        await page.click('#B_VFW_Connect');
        assert.ok((await h.closeMessage(page)).startsWith(sentences.notAllowed));
        assert.deepEqual(page.errors, []);
    } finally {
        await refusing.close();
    }
});

// The player takes the page's camera back in the browser's site settings while playing,
// denying it or setting it to ask again; the browser ends the camera's track.
test('permission taken back while playing is told as such, and the page goes on', async () => {
    const browser = await h.launch(clipFile, {siteSettings: true});
    try {
        const page = await h.openPage(browser);
        for (const setting of ['denied', 'prompt']) {
            await h.setCameraPermission(page, 'granted');
            await h.connect(page);
            await page.waitForFunction(() => globalThis.awacamPage.frames?.progress() > 0);
            await h.setCameraPermission(page, setting);
            const message = await h.closeMessage(page);
            assert.ok(message.startsWith(sentences.withdrawn), `${setting}: ${message}`);
            assert.ok(message.endsWith(`\n${clipFile}`), message);
            assert.equal(await page.$eval('#VideoWindow1', (v) => v.srcObject), null);
            await assertUsable(page);
        }
        // Denied, a connection is refused as at the start.
        await h.setCameraPermission(page, 'denied');
        await page.click('#B_VFW_Connect');
        assert.ok((await h.closeMessage(page)).startsWith(sentences.notAllowed));
        assert.deepEqual(page.errors, []);
    } finally {
        await browser.close();
    }
});

// Connections by the page's own controls, counted after a forced garbage collection: the
// nodes of the page, and the listeners on them and on the streams.
test('300 connections leave no nodes and no listeners behind', async (t) => {
    const page = await h.openPage(browser);
    const session = await page.createCDPSession();
    // Twice: what the first collection lets go of may hold more until the next.
    const counters = async () => {
        await session.send('HeapProfiler.collectGarbage');
        await h.sleep(100);
        await session.send('HeapProfiler.collectGarbage');
        const {nodes, jsEventListeners} = await session.send('Memory.getDOMCounters');
        return {nodes, listeners: jsEventListeners};
    };
    const connectTimes = (times) =>
        page.evaluate(async (times) => {
            const until = async (done) => {
                while (!done()) await new Promise((next) => setTimeout(next, 5));
            };
            const form = globalThis.awacamPage;
            const [devices, formats] = ['#LB_VideoDevice', '#LB_VideoMediaType'].map((id) =>
                document.querySelector(id),
            );
            for (let i = 0; i < times; i++) {
                document.getElementById('B_VFW_Connect').click();
                await until(() => devices.length > 0);
                devices.selectedIndex = 0;
                devices.dispatchEvent(new Event('change'));
                await until(() => formats.length > 0);
                formats.selectedIndex = 0;
                document.getElementById('B_Ok').click();
                await until(() => !form.connecting);
            }
        }, times);
    await connectTimes(10);
    const before = await counters();
    await connectTimes(300);
    const after = await counters();
    t.diagnostic(`after 10 and after 310 connections: ${JSON.stringify([before, after])}`);
    assert.deepEqual(after, before);
    await h.waitForFrames(page, 2);
    assert.deepEqual(page.errors, []);
});

// Cameras the browser's fake cannot be: stand-ins put into the page before it runs.
const stubs = {
    'no camera': () => {
        navigator.mediaDevices.enumerateDevices = async () => [];
    },
    'no camera API': () => {
        Object.defineProperty(Navigator.prototype, 'mediaDevices', {get: () => undefined});
    },
    'a busy camera': () => {
        navigator.mediaDevices.getUserMedia = async () => {
            throw new DOMException('Could not start video source', 'NotReadableError');
        };
    },
    // A camera that is there and is started, but never delivers a frame.
    'a silent camera': () => {
        navigator.mediaDevices.enumerateDevices = async () => [
            {kind: 'videoinput', label: 'silent camera', deviceId: 'silent'},
        ];
        navigator.mediaDevices.getUserMedia = async () => {
            const canvas = document.createElement('canvas');
            canvas.width = 640;
            canvas.height = 480;
            return canvas.captureStream(0);
        };
    },
};

test('a camera of another size is scaled to the field', async () => {
    const page = await h.openPage(browser, {
        prepare: () => {
            navigator.mediaDevices.enumerateDevices = async () => [
                {kind: 'videoinput', label: 'small camera', deviceId: 'small'},
            ];
            navigator.mediaDevices.getUserMedia = async () => {
                // Offers 640 x 480 and sends 320 x 240 (as a browser may that takes the
                // size asked for as a mere wish): red on the left, blue on the right,
                // painted afresh each frame.
                const canvas = document.createElement('canvas');
                canvas.width = 320;
                canvas.height = 240;
                const context = canvas.getContext('2d');
                setInterval(() => {
                    context.fillStyle = 'red';
                    context.fillRect(0, 0, 160, 240);
                    context.fillStyle = 'blue';
                    context.fillRect(160, 0, 160, 240);
                }, 30);
                const stream = canvas.captureStream(30);
                stream.getVideoTracks()[0].getCapabilities = () => ({
                    width: {min: 1, max: 1280},
                    height: {min: 1, max: 720},
                });
                return stream;
            };
        },
    });
    await h.connect(page);
    await h.waitForFrames(page, 2);
    await page.waitForFunction(() => globalThis.awacamPage.core.shown().height === 480);
    // Mirrored and stretched over all 640 x 480.
    for (const [x, y, colour] of [
        [10, 10, [0, 0, 255]],
        [310, 470, [0, 0, 255]],
        [330, 10, [255, 0, 0]],
        [630, 470, [255, 0, 0]],
    ])
        assert.deepEqual((await h.pixel(page, x, y)).slice(0, 3), colour, `at ${x}, ${y}`);
    assert.deepEqual(page.errors, []);
});

// How far each gets: the connect button alone, the device's formats, or a connection.
async function pressConnect(page) {
    await page.click('#B_VFW_Connect');
}
async function chooseDevice(page) {
    await page.click('#B_VFW_Connect');
    await page.waitForSelector('#F_SelectVideo[open] #LB_VideoDevice option');
    await page.click('#LB_VideoDevice option');
}

for (const [camera, act, expected] of [
    ['no camera', pressConnect, sentences.noCamera],
    ['no camera API', pressConnect, sentences.insecure],
    ['a busy camera', chooseDevice, sentences.busy],
    ['a silent camera', h.connect, sentences.silent],
]) {
    test(`${camera} gives its message and the page goes on`, async () => {
        const page = await h.openPage(browser, {prepare: stubs[camera]});
        await act(page);
        const message = await h.closeMessage(page);
        assert.ok(message.startsWith(expected), message);
        if (act === chooseDevice) {
            // The dialog stays for another choice, or Cancel.
            assert.ok(await isOpen(page, '#F_SelectVideo'));
            await page.click('#B_Cancel');
        }
        assert.equal(await isOpen(page, '#F_SelectVideo'), false);
        await assertUsable(page);
        // Each attempt tells it again.
        await act(page);
        assert.ok((await h.closeMessage(page)).startsWith(expected));
        assert.deepEqual(page.errors, []);
    });
}
