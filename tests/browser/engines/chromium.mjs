// Debian's Chromium, headless, its fake camera playing a clip made with ffmpeg.
import * as h from '../harness.mjs';

import {PuppeteerTab} from './tab.mjs';

export const name = 'Chromium';
export const canRefuse = true;

export async function start({deny = false, lang = 'ja', clip = 'moving'} = {}) {
    const browser = await h.launch(h.clip(clip), {deny, lang});
    return {
        async open(url) {
            return PuppeteerTab.open(await browser.createBrowserContext(), url);
        },
        pid: () => browser.process().pid,
        close: () => browser.close(),
    };
}
