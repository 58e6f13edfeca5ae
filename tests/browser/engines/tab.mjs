// One tab of the page, the same few calls whichever engine and driver is under it:
// puppeteer for Chromium and Firefox, WebDriver for WebKit.

// In-page recorders for what a driver cannot report itself.
function recordErrors() {
    globalThis.pageErrors = [];
    addEventListener('error', (event) => globalThis.pageErrors.push(String(event.message)));
    addEventListener('unhandledrejection', (event) =>
        globalThis.pageErrors.push(String(event.reason)),
    );
    const error = console.error.bind(console);
    console.error = (...args) => {
        globalThis.pageErrors.push(args.join(' '));
        error(...args);
    };
}

export class PuppeteerTab {
    constructor(page, origin) {
        this.page = page;
        this.seen = [];
        page.on('pageerror', (error) => this.seen.push(String(error)));
        page.on('console', (message) => {
            if (message.type() === 'error') this.seen.push(message.text());
        });
        page.on('request', (request) => {
            if (new URL(request.url()).origin !== origin)
                this.seen.push(`request beyond the page's own files: ${request.url()}`);
        });
    }

    static async open(context, url) {
        const page = await context.newPage();
        const tab = new PuppeteerTab(page, new URL(url).origin);
        await page.goto(url);
        return tab;
    }

    evaluate(fn, ...args) {
        return this.page.evaluate(fn, ...args);
    }
    click(selector) {
        return this.page.click(selector);
    }
    // The viewport as a PNG, in a Buffer.
    async png() {
        return Buffer.from(await this.page.screenshot());
    }
    errors() {
        return this.seen;
    }
    close() {
        return this.page.close();
    }
}

export class WebDriverTab {
    // quit ends the tab's own session.
    constructor(driver, By, quit) {
        this.driver = driver;
        this.By = By;
        this.quit = quit;
    }

    // Errors while the page loads are seen only as a page that does not start: WebDriver
    // gives no console, so the recorder goes in once the page is there.
    static async open(driver, By, url, quit) {
        await driver.get(url);
        const tab = new WebDriverTab(driver, By, quit);
        await tab.evaluate(recordErrors);
        return tab;
    }

    // WebDriver awaits a promise the script returns.
    evaluate(fn, ...args) {
        return this.driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args);
    }

    async click(selector) {
        await this.driver.findElement(this.By.css(selector)).click();
    }

    async png() {
        return Buffer.from(await this.driver.takeScreenshot(), 'base64');
    }

    async errors() {
        return this.evaluate(() => globalThis.pageErrors);
    }
    close() {
        return this.quit();
    }
}
