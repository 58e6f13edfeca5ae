// axe-core finds nothing wrong with the page in any state a player meets, in both
// languages: before connecting, the dialog, a message over it, playing (with a camera
// hint on the line below the picture), and full screen, with a mouse and by touch, where
// it has buttons of its own. The picture has a role and a name, and the hint line is a
// polite live region.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {after, before, test} from 'node:test';

import * as h from './harness.mjs';

const axe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const browsers = {};
before(async () => {
    // The noisy clip brings a hint to the line below the picture while playing.
    const noise = h.clip('noise');
    for (const lang of ['ja', 'en-US']) browsers[lang] = await h.launch(noise, {lang});
});
after(() => Promise.all(Object.values(browsers).map((browser) => browser.close())));

// Every rule axe runs by default, the best practices among them; a violation is listed
// by its rule and the elements it found.
async function violations(page) {
    await page.evaluate(axe);
    const found = await page.evaluate(async () => {
        const {violations} = await globalThis.axe.run(document);
        return violations.map(({id, nodes}) => `${id}: ${nodes.map((n) => n.target).join(', ')}`);
    });
    return found;
}

for (const lang of ['ja', 'en-US']) {
    test(`no violation in any state (${lang})`, async () => {
        const page = await h.openPage(browsers[lang]);
        const check = async (state, on = page) =>
            assert.deepEqual(await violations(on), [], `${state} (${lang})`);

        await check('before connecting');
        await page.click('#B_VFW_Connect');
        await page.waitForSelector('#F_SelectVideo[open] #LB_VideoDevice option');
        await check('the dialog');
        await page.click('#B_Ok'); // nothing chosen: a message over the dialog
        await page.waitForSelector('#MessageBox[open]');
        await check('a message');
        await page.click('#MessageBox .ok');
        await page.click('#B_Cancel');

        await h.connect(page);
        await h.waitForFrames(page, 2);
        await page.click('#B_Go');
        await page.click('#B_Go2');
        await page.waitForFunction(() => document.getElementById('L_health').textContent !== '', {
            timeout: 15000,
        });
        await check('playing, with a hint');
        await page.keyboard.press('F11');
        await page.waitForFunction(() =>
            document.documentElement.classList.contains('full-screen'),
        );
        await check('full screen');
        assert.deepEqual(page.errors, []);
        await page.close();

        const touched = await h.openPage(browsers[lang]);
        // Touch is given by a reload.
        await touched.setViewport({width: 844, height: 390, hasTouch: true});
        await touched.reload();
        await touched.waitForFunction(() => globalThis.awacamPage !== undefined);
        await touched.keyboard.press('F11');
        await touched.waitForFunction(() =>
            ['full-screen', 'touch-screen'].every((name) =>
                document.documentElement.classList.contains(name),
            ),
        );
        await check('full screen by touch', touched);
        await touched.close();
    });
}

test('the picture is an image with a name, and the hint line a polite live region', async () => {
    const page = await h.openPage(browsers['en-US']);
    const session = await page.createCDPSession();
    const {nodes} = await session.send('Accessibility.getFullAXTree');
    const picture = nodes.find((node) => node.role?.value === 'image');
    assert.equal(picture?.name?.value, "The camera's picture with the bubbles");
    const line = await page.$eval('#L_health', (e) => ({
        role: e.getAttribute('role'),
        live: e.getAttribute('aria-live'),
        hidden: e.hidden || getComputedStyle(e).display === 'none',
    }));
    // There from the start, so that what is written into it later is announced.
    assert.deepEqual(line, {role: 'status', live: 'polite', hidden: false});
    await page.close();
});
