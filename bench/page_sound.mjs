// How soon a pop is heard in the page after the tick that popped it, in Chromium: the pop
// game plays on a fake camera full of motion, and each sound the page starts is tapped on
// its own way to the output; the first sample that is not silence, on the audio clock taken
// to the page's clock by the context's output timestamp, is when it is heard. Prints each
// round and, last, the median in milliseconds.
//   node bench/page_sound.mjs [ROUNDS]   (build the site first: scripts/web-build)
import * as h from '../tests/browser/harness.mjs';

const [rounds = 20] = process.argv.slice(2).map(Number);

// In the page, before its scripts: every buffer source started also feeds a tap of its own,
// which keeps the page-clock time of its first sound in globalThis.heardAt.
function tapEverySound() {
    globalThis.heardAt = [];
    const Source = globalThis.AudioBufferSourceNode;
    const start = Source.prototype.start;
    Source.prototype.start = function (...args) {
        const context = this.context;
        const tap = context.createScriptProcessor(256, 1, 1);
        const entry = {tick: globalThis.lastTick, heard: null};
        globalThis.heardAt.push(entry);
        tap.onaudioprocess = (event) => {
            const input = event.inputBuffer.getChannelData(0);
            const first = input.findIndex((v) => Math.abs(v) > 1e-3);
            if (first < 0 || entry.heard !== null) return;
            const rendered = event.playbackTime - (input.length - first) / context.sampleRate;
            const out = context.getOutputTimestamp();
            entry.heard = out.performanceTime + (rendered - out.contextTime) * 1000;
            this.disconnect(tap);
            tap.disconnect();
        };
        this.connect(tap);
        tap.connect(context.destination);
        return start.apply(this, args);
    };
}

const browser = await h.launch(h.clip('noise'));
const page = await h.openPage(browser, {prepare: tapEverySound});
await h.connect(page);
await h.waitForFrames(page, 2);
await page.evaluate(() => {
    const core = globalThis.awacamPage.core;
    const tick = core.tick.bind(core);
    core.tick = (...args) => {
        globalThis.lastTick = performance.now();
        tick(...args);
    };
});
const latencies = [];
while (latencies.length < rounds) {
    await page.evaluate(() => (globalThis.heardAt = []));
    await page.click('#B_Go');
    await h.sleep(3500);
    const heard = await page.evaluate(() => globalThis.heardAt);
    // The pops only: the end's sound starts on the tick of the last pop.
    for (const {tick, heard: at} of heard.slice(0, -2))
        if (at !== null && latencies.length < rounds) latencies.push(at - tick);
    // Until the game ends, so that the next press starts a new one.
    await page.waitForFunction(() => !globalThis.awacamPage.core.running('pop'), {timeout: 15000});
}
await browser.close();
latencies.forEach((ms, i) => console.log(`round ${i + 1}: ${ms.toFixed(1)} ms`));
const sorted = [...latencies].sort((a, b) => a - b);
console.log(`max ${sorted.at(-1).toFixed(1)} ms`);
console.log(`page sound latency ms ${sorted[sorted.length >> 1].toFixed(1)}`);
process.exit(0);
