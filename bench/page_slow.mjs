// The page on a slow device: Chromium with its CPU slowed by DevTools' throttling, playing
// both games on a 640 x 480, 30 fps fake camera. For each slow-down: the ticks a second the
// page kept (the rule is one each 100 ms), the longest gap between two ticks, and the
// messages it showed (none is right: the camera never stops). Rounds interleave the rates,
// each in a fresh tab; figures are medians, the longest gap the longest of all rounds.
//   node bench/page_slow.mjs [ROUNDS] [SECONDS] [RATE...]   (build the site first)
import * as h from '../tests/browser/harness.mjs';

const [rounds = 3, seconds = 10, ...given] = process.argv.slice(2).map(Number);
const rates = given.length ? given : [4, 6];
const settle = 2000; // after the games start, before measuring

const browser = await h.launch(h.clip('moving'));

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

async function round(rate) {
    const tab = await h.openPage(browser);
    // Every tick and every message, as the page makes them.
    await tab.evaluate(() => {
        const page = globalThis.awacamPage;
        const tick = page.core.tick.bind(page.core);
        const report = page.report.bind(page);
        globalThis.slow = {ticks: [], spent: [], messages: []};
        page.core.tick = (...args) => {
            const now = performance.now();
            globalThis.slow.ticks.push(now);
            const result = tick(...args);
            globalThis.slow.spent.push(performance.now() - now);
            return result;
        };
        page.report = (message) => {
            globalThis.slow.messages.push(message);
            return report(message);
        };
    });
    const cdp = await tab.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', {rate});
    await h.connect(tab);
    await h.waitForFrames(tab, 2);
    const restart = () => h.startEveryGame(tab);
    await restart();
    await h.sleep(settle);
    const from = await tab.evaluate(() => performance.now());
    const started = Date.now();
    while (Date.now() - started < seconds * 1000) {
        await h.sleep(500);
        await restart();
    }
    const {ticks, spent, messages, to} = await tab.evaluate(() => ({
        ...globalThis.slow,
        to: performance.now(),
    }));
    if (tab.errors.length) throw tab.errors[0];
    await tab.browserContext().close();
    const kept = [from, ...ticks.filter((t) => t >= from && t <= to), to];
    let gap = 0;
    for (let i = 1; i < kept.length; i++) gap = Math.max(gap, kept[i] - kept[i - 1]);
    return {
        rate: ((kept.length - 2) * 1000) / (to - from),
        gap,
        core: median(spent.slice(-kept.length + 2)),
        messages,
    };
}

const results = Object.fromEntries(rates.map((rate) => [rate, []]));
try {
    for (let i = 0; i < rounds; i++)
        for (const rate of rates) results[rate].push(await round(rate));
} finally {
    await browser.close();
}

console.log(`Chromium, CPU slowed, both games, ${rounds} rounds of ${seconds} s`);
for (const rate of rates) {
    const each = results[rate];
    const messages = each.flatMap((r) => r.messages);
    console.log(
        `${rate}x: ticks a second ${each.map((r) => r.rate.toFixed(2)).join(' ')}, ` +
            `longest gap ${each.map((r) => r.gap.toFixed(0)).join(' ')} ms, ` +
            `the core's tick ${each.map((r) => r.core.toFixed(1)).join(' ')} ms, ` +
            `messages ${messages.length ? messages.map((m) => JSON.stringify(m)).join(', ') : 'none'}`,
    );
}
for (const rate of rates) {
    const each = results[rate];
    const gap = Math.max(...each.map((r) => r.gap));
    const shown = each.some((r) => r.messages.length) ? 'yes' : 'no';
    console.log(
        `${rate}x: ticks a second ${median(each.map((r) => r.rate)).toFixed(2)}, longest gap ` +
            `${gap.toFixed(0)} ms, a message shown: ${shown}`,
    );
}
process.exit(0);
