// Debian's Firefox ESR, headless, driven by puppeteer-core over WebDriver BiDi. Its fake
// camera is switched on by prefs: a single device whose picture is one colour that
// slowly changes, with the time written over it.
import puppeteer from 'puppeteer-core';

import {PuppeteerTab} from './tab.mjs';

export const name = 'Firefox';
export const firefox = process.env.AWACAM_FIREFOX ?? '/usr/bin/firefox-esr';
export const canRefuse = true;

// deny: the camera is refused as by a player who says no to the question.
export async function start({deny = false, lang = 'ja'} = {}) {
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: firefox,
        headless: true,
        // The window's own size: setting a viewport needs BiDi commands that older ESRs lack.
        defaultViewport: null,
        args: ['--window-size=800,640'],
        extraPrefsFirefox: {
            'media.navigator.streams.fake': true,
            'media.navigator.permission.disabled': !deny,
            'permissions.default.camera': deny ? 2 : 0,
            'intl.accept_languages': lang,
            'intl.locale.requested': lang,
        },
    });
    return {
        async open(url) {
            return PuppeteerTab.open(await browser.createBrowserContext(), url);
        },
        pid: () => browser.process().pid,
        close: () => browser.close(),
    };
}
