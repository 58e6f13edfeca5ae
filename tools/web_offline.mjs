// Makes a built page installable and playable offline:
//     node tools/web_offline.mjs SITE
// writes into SITE/page the app manifests (manifest-<tag>.json for Japanese and each
// language of generated/languages.mjs, named and described from the page's texts and
// generated/texts-<tag>.json), and into its service_worker.js the site's files, as
// addresses from the page's folder (../core/... for the core), with the SHA-256 of each,
// their version, a digest of their names and contents, and the texts the worker shows
// itself, in each language. Run after every other file of SITE is in place; running it
// again gives the same result.
import {createHash} from 'node:crypto';
import {readdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join, posix, relative, sep} from 'node:path';
import {pathToFileURL} from 'node:url';

const Worker = 'service_worker.js';
const BuildLine = /^const Build = .*;$/m;

// The window's face colour, behind the page as it starts and in its title bar.
const Face = '#f0f0f0';

function manifest(lang, texts) {
    const icon = (src, size, purpose) => ({
        src,
        sizes: `${size}x${size}`,
        type: 'image/png',
        purpose,
    });
    return {
        lang,
        name: texts.Form1,
        short_name: texts.shortName,
        description: texts.description,
        id: './',
        start_url: './',
        scope: './',
        display: 'standalone',
        background_color: Face,
        theme_color: Face,
        // The maskable one is the bubble on the face colour, inside the circle every mask
        // keeps (scripts/web-build).
        icons: [
            icon('icon-192.png', 192, 'any'),
            icon('icon-512.png', 512, 'any'),
            icon('icon-maskable-512.png', 512, 'maskable'),
        ],
    };
}

// Every file under folder, as paths relative to it with forward slashes, sorted.
function filesIn(folder) {
    return readdirSync(folder, {withFileTypes: true})
        .flatMap((entry) => {
            const path = join(folder, entry.name);
            return entry.isDirectory()
                ? filesIn(path).map((file) => join(entry.name, file))
                : [entry.name];
        })
        .map((file) => file.split(sep).join('/'))
        .sort();
}

const site = process.argv[2];
if (!site) {
    console.error('usage: node tools/web_offline.mjs SITE');
    process.exit(2);
}
const page = join(site, 'page');

// The page's texts as built: the modules they are made of at build time are only there.
const {japanese} = await import(pathToFileURL(join(page, 'japanese.mjs')).href);
const {languages} = await import(pathToFileURL(join(page, 'generated', 'languages.mjs')).href);
const translated = (lang) => {
    const file = join(page, 'generated', `texts-${lang}.json`);
    const texts = JSON.parse(readFileSync(file, 'utf8'));
    return Object.fromEntries(
        Object.entries(japanese).map(([id, source]) => [id, texts[source] ?? source]),
    );
};
const workerTexts = {};
for (const [lang, texts] of [
    ['ja', japanese],
    ...languages.map((lang) => [lang, translated(lang)]),
]) {
    writeFileSync(
        join(page, `manifest-${lang}.json`),
        JSON.stringify(manifest(lang, texts), null, 1) + '\n',
    );
    workerTexts[lang] = {title: texts.Form1, sentence: texts['message.damaged']};
}

const files = {};
const digest = createHash('sha256');
for (const file of filesIn(site).map((name) => posix.relative('page', name))) {
    if (file === Worker) continue;
    const bytes = readFileSync(join(page, file));
    files[file] = createHash('sha256').update(bytes).digest('hex');
    digest.update(`${file}\0`).update(bytes).update('\0');
}
const build = {version: digest.digest('hex').slice(0, 16), files, texts: workerTexts};
const worker = readFileSync(join(page, Worker), 'utf8');
if (!BuildLine.test(worker)) {
    console.error(`${relative('.', join(page, Worker))}: no "const Build = ...;" line to fill`);
    process.exit(1);
}
writeFileSync(
    join(page, Worker),
    worker.replace(BuildLine, `const Build = ${JSON.stringify(build)};`),
);
console.log(`offline version ${build.version}, ${Object.keys(files).length} files`);
