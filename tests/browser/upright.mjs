// The page held upright, taller than wide: the picture the full width at the top, and below
// it every control a finger can hit and every text readable.
import assert from 'node:assert/strict';

const LeastTarget = 44; // CSS px a side
const LeastText = 12; // CSS px

const targets = [
    '#B_VFW_Connect',
    '#B_Go',
    '#B_Go2',
    '#B_Sound',
    '#SB_kando .sub',
    '#SB_kando .thumb',
    '#SB_kando .add',
];
const texts = ['#B_VFW_Connect', '#B_Go', '#B_Go2', '#Label1', '#L_kando', '#L_health'];

const overlap = (a, b) =>
    a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

export async function assertUpright(page) {
    const seen = await page.evaluate(
        (targets, texts) => {
            const box = (selector) => {
                const r = document.querySelector(selector).getBoundingClientRect();
                return {selector, x: r.x, y: r.y, width: r.width, height: r.height};
            };
            const size = (selector) =>
                parseFloat(getComputedStyle(document.querySelector(selector)).fontSize);
            return {
                view: {width: innerWidth, height: innerHeight},
                picture: box('#I_Me'),
                targets: targets.map(box),
                texts: texts.map((selector) => ({selector, size: size(selector)})),
            };
        },
        targets,
        texts,
    );
    const {view, picture} = seen;
    assert.ok(
        Math.abs(picture.x) < 0.5 &&
            Math.abs(picture.y) < 0.5 &&
            Math.abs(picture.width - view.width) < 0.5 &&
            Math.abs(picture.height - (view.width * 3) / 4) < 0.5,
        `the picture ${JSON.stringify(picture)} does not take the width of ${JSON.stringify(view)}`,
    );
    for (const [i, target] of seen.targets.entries()) {
        const what = `${target.selector} ${JSON.stringify(target)}`;
        assert.ok(target.width >= LeastTarget && target.height >= LeastTarget, `${what} is small`);
        assert.ok(target.y >= picture.y + picture.height, `${what} is not below the picture`);
        assert.ok(
            target.x >= 0 &&
                target.x + target.width <= view.width + 0.5 &&
                target.y + target.height <= view.height + 0.5,
            `${what} leaves the viewport`,
        );
        for (const other of seen.targets.slice(i + 1))
            assert.ok(!overlap(target, other), `${what} covers ${other.selector}`);
    }
    for (const {selector, size} of seen.texts)
        assert.ok(size >= LeastText, `${selector}'s text is ${size} px`);
}
