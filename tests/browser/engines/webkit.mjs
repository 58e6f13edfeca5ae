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

// A promise that fails after ms, saying what did not end, rather than stalling a run.
function bounded(promise, ms, what) {
    let timer;
    const late = new Promise((_, fail) => {
        timer = setTimeout(() => fail(new Error(`${what} did not end in ${ms / 1000} s`)), ms);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// One WebKitWebDriver with one MiniBrowser session, in a process group of its own so
// that ending it ends the browser under it too; nothing of one page's driver reaches
// the next page.
async function startSession(env) {
    const port = await freePort();
    const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], {
        env,
        stdio: 'ignore',
        detached: true,
    });
    const ended = new Promise((done) => driverProcess.once('exit', done));
    const kill = async () => {
        for (const signal of ['SIGTERM', 'SIGKILL']) {
            try {
                process.kill(-driverProcess.pid, signal);
            } catch {
                return; // the group is gone
            }
            if (
                await bounded(ended, 5000, 'WebKitWebDriver').then(
                    () => true,
                    () => false,
                )
            )
                return;
        }
    };
    try {
        await until(
            async () => (await fetch(`http://127.0.0.1:${port}/status`)).ok,
            'WebKitWebDriver',
        );
        const driver = await bounded(
            new Builder()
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
                .build(),
            30000,
            'A new MiniBrowser session',
        );
        await bounded(
            driver.manage().window().setRect({width: 800, height: 640}),
            10000,
            'Sizing the MiniBrowser window',
        );
        let quitting;
        const quit = () =>
            (quitting ??= bounded(driver.quit(), 10000, 'Quitting MiniBrowser').finally(kill));
        return {driver, quit, pid: driverProcess.pid};
    } catch (error) {
        await kill();
        throw error;
    }
}

export async function start({lang = 'ja'} = {}) {
    const scratch = mkdtempSync(join(tmpdir(), 'awacam-webkit-'));
    const locale = `${locales[lang]}.UTF-8`;
    execFileSync('localedef', ['-i', locales[lang], '-f', 'UTF-8', join(scratch, locale)]);
    const {xvfb, display} = await startXvfb();
    const env = {...process.env, DISPLAY: display, LOCPATH: scratch, LANG: locale, LC_ALL: locale};
    delete env.LANGUAGE;
    // Each page gets a browser of its own, so that a browser that dies takes no later
    // page with it.
    let quitLast = async () => {};
    let last;
    let pid;
    return {
        async open(url) {
            await quitLast();
            last = null;
            const session = await startSession(env);
            ({driver: last, quit: quitLast, pid} = session);
            return WebDriverTab.open(last, By, url, quitLast);
        },
        // The driver under the open page, whose process tree holds its browser.
        pid: () => pid,
        // What WebKitWebDriver says once the last page's web process has died under it (a
        // failed check of WebKit's own, seen in a few runs in a hundred), or null. An
        // assertion's failure is never one.
        async crashed(error) {
            if (!(error instanceof webDriverError.WebDriverError) || !last) return null;
            const said = [error.message];
            try {
                await bounded(last.getTitle(), 10000, 'Asking MiniBrowser its title');
            } catch (probe) {
                said.push(probe.message);
            }
            return said.find((text) => /session deleted because of page crash/.test(text)) ?? null;
        },
        async close() {
            try {
                await quitLast();
            } finally {
                xvfb.kill();
                rmSync(scratch, {recursive: true, force: true});
            }
        },
    };
}
