// Debian's WebKitGTK MiniBrowser under WebKitWebDriver, on a private Xvfb display,
// driven by selenium-webdriver. Its mock camera draws a clock and a turning pie; the
// page's language comes from the process locale, compiled here for the run.
import {execFileSync, spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {Builder, By, error as webDriverError} from 'selenium-webdriver';

import {WebDriverTab} from './tab.mjs';

export const name = 'WebKit';
export const miniBrowser =
    process.env.AWACAM_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
// MiniBrowser grants every camera request in automation, and WebKitWebDriver has no
// command to set a permission.
export const canRefuse = false;

const locales = {ja: 'ja_JP', en: 'en_US'};

function freePort() {
    return new Promise((done, fail) => {
        const server = createServer().listen(0, '127.0.0.1', () => {
            const {port} = server.address();
            server.close(() => done(port));
        });
        server.on('error', fail);
    });
}

// Xvfb picks a free display and writes its number to the pipe.
function startXvfb() {
    const xvfb = spawn(
        'Xvfb',
        ['-displayfd', '3', '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
        {stdio: ['ignore', 'ignore', 'ignore', 'pipe']},
    );
    return new Promise((done, fail) => {
        let text = '';
        xvfb.stdio[3].on('data', (data) => {
            text += data;
            if (text.includes('\n')) done({xvfb, display: `:${text.trim()}`});
        });
        xvfb.on('exit', (code) => fail(new Error(`Xvfb ended with ${code}`)));
    });
}

async function until(check, what, timeout = 10000) {
    const end = Date.now() + timeout;
    for (;;) {
        try {
            if (await check()) return;
        } catch {
            // not up yet
        }
        if (Date.now() > end) throw new Error(`${what} did not come up`);
        await new Promise((done) => setTimeout(done, 100));
    }
}

export async function start({lang = 'ja'} = {}) {
    const scratch = mkdtempSync(join(tmpdir(), 'awacam-webkit-'));
    const locale = `${locales[lang]}.UTF-8`;
    execFileSync('localedef', ['-i', locales[lang], '-f', 'UTF-8', join(scratch, locale)]);
    const {xvfb, display} = await startXvfb();
    const port = await freePort();
    const env = {...process.env, DISPLAY: display, LOCPATH: scratch, LANG: locale, LC_ALL: locale};
    delete env.LANGUAGE;
    const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], {env, stdio: 'ignore'});
    const stop = () => {
        driverProcess.kill();
        xvfb.kill();
        rmSync(scratch, {recursive: true, force: true});
    };
    const session = async () => {
        const driver = await new Builder()
            .usingServer(`http://127.0.0.1:${port}`)
            .withCapabilities({
                browserName: 'MiniBrowser',
                'webkitgtk:browserOptions': {
                    binary: miniBrowser,
                    args: [
                        '--automation',
                        '--enable-media-stream=true',
                        '--enable-mock-capture-devices=true',
                    ],
                },
            })
            .build();
        await driver.manage().window().setRect({width: 800, height: 640});
        return driver;
    };
    // Each page gets a MiniBrowser of its own (WebKitWebDriver holds one session at a
    // time), so that a browser that dies takes no later page with it.
    let quitLast = async () => {};
    let last;
    try {
        await until(
            async () => (await fetch(`http://127.0.0.1:${port}/status`)).ok,
            'WebKitWebDriver',
        );
    } catch (error) {
        stop();
        throw error;
    }
    return {
        async open(url) {
            await quitLast();
            const driver = await session();
            last = driver;
            let quitting;
            quitLast = () => (quitting ??= driver.quit());
            return WebDriverTab.open(driver, By, url, quitLast);
        },
        pid: () => driverProcess.pid,
        // What WebKitWebDriver says once the last page's web process has died under it (a
        // failed check of WebKit's own, seen in a few runs in a hundred), or null. An
        // assertion's failure is never one.
        async crashed(error) {
            if (!(error instanceof webDriverError.WebDriverError) || !last) return null;
            const said = [error.message];
            try {
                await last.getTitle();
            } catch (probe) {
                said.push(probe.message);
            }
            return said.find((text) => /session deleted because of page crash/.test(text)) ?? null;
        },
        async close() {
            try {
                await quitLast();
            } finally {
                stop();
            }
        },
    };
}
