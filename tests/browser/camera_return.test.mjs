// A camera unplugged and plugged in again is connected again by itself, and its message goes;
// a camera that is not the one unplugged is never taken without the player. The fake camera
// is unplugged by ending its track, and comes back with the browser's devicechange; what the
// browser lists when it does is stood in for.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import * as h from './harness.mjs';

let browser;
before(async () => {
    browser = await h.launch(h.clip('still'));
});
after(() => browser.close());

// How the camera the browser lists after the unplug differs from the one unplugged; a new
// id is opened as the fake camera's own.
function listAfterUnplug(change) {
    const devices = navigator.mediaDevices;
    const enumerate = devices.enumerateDevices.bind(devices);
    const open = devices.getUserMedia.bind(devices);
    let ownId = '';
    devices.enumerateDevices = async () =>
        (await enumerate()).map((device) => {
            if (device.kind !== 'videoinput') return device;
            ownId = device.deviceId;
            return {
                kind: device.kind,
                deviceId: change.id ? 'new id' : device.deviceId,
                label: change.label ? 'another camera' : device.label,
                groupId: change.group ? 'another group' : device.groupId,
            };
        });
    devices.getUserMedia = (constraints) => {
        if (constraints.video?.deviceId?.exact === 'new id')
            constraints = {video: {...constraints.video, deviceId: {exact: ownId}}};
        return open(constraints);
    };
}

const unplug = (page) =>
    page.evaluate(() =>
        globalThis.awacamPage.stream.getVideoTracks()[0].dispatchEvent(new Event('ended')),
    );
const devicesChange = (page) =>
    page.evaluate(() => navigator.mediaDevices.dispatchEvent(new Event('devicechange')));
const messageOpen = (page) => page.$eval('#MessageBox', (box) => box.open);

for (const [camera, change, takenBack] of [
    ['the same camera', {}, true],
    ['the same camera under a new id', {id: true}, true],
    ['another camera', {id: true, label: true, group: true}, false],
    ['a camera of the same name in another group', {id: true, group: true}, false],
]) {
    test(`${camera} plugged in after an unplug is ${takenBack ? '' : 'not '}taken`, async () => {
        const page = await h.openPage(browser);
        await h.connect(page);
        await page.waitForFunction(() => globalThis.awacamPage.frames?.progress() > 0);
        // Connected, a change of the devices changes nothing.
        const stream = await page.evaluateHandle(() => globalThis.awacamPage.stream);
        await devicesChange(page);
        await h.sleep(300);
        assert.ok(await page.evaluate((s) => s === globalThis.awacamPage.stream, stream));

        await page.evaluate(listAfterUnplug, change);
        await unplug(page);
        await page.waitForSelector('#MessageBox[open]');
        await devicesChange(page);
        if (takenBack) {
            await page.waitForFunction(() => !document.querySelector('#MessageBox').open);
            await page.waitForFunction(() => globalThis.awacamPage.frames?.progress() > 0);
            const settings = await page.evaluate(() =>
                globalThis.awacamPage.stream.getVideoTracks()[0].getSettings(),
            );
            assert.deepEqual([settings.width, settings.height], [640, 480], 'the same format');
            await h.sleep(500);
            await h.assertMirroredBands((x, y) => h.pixel(page, x, y));
        } else {
            await h.sleep(1000);
            assert.ok(await messageOpen(page), 'the message stays');
            assert.equal(await page.evaluate(() => globalThis.awacamPage.stream), null);
            await h.closeMessage(page);
        }
        // The player's own connection goes as before.
        await h.connect(page);
        await page.waitForFunction(() => globalThis.awacamPage.frames?.progress() > 0);
        assert.deepEqual(page.errors, []);
        await page.close();
    });
}

// Once the player has pressed connect, the camera unplugged is theirs to choose again.
test('a camera unplugged is not taken back once the player connects anew', async () => {
    const page = await h.openPage(browser);
    await h.connect(page);
    await page.waitForFunction(() => globalThis.awacamPage.frames?.progress() > 0);
    await unplug(page);
    await h.closeMessage(page);
    await page.click('#B_VFW_Connect');
    await page.waitForSelector('#F_SelectVideo[open] #LB_VideoDevice option');
    await page.click('#B_Cancel');
    await devicesChange(page);
    await h.sleep(1000);
    assert.equal(await page.evaluate(() => globalThis.awacamPage.stream), null);
    assert.deepEqual(page.errors, []);
    await page.close();
});
