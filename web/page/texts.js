// The texts the player sees, by id: Japanese, or with useTexts other texts laid over them
// (another language's, from its generated/texts-<tag>.json); an id the other texts lack
// keeps its Japanese.
import {languages} from './generated/languages.mjs';
import {japanese} from './japanese.mjs';

// Japanese, the language of the texts.
const source = 'ja';

let texts = japanese;

// Lays other texts over the Japanese ones, from an object mapping ids to texts.
export function useTexts(dictionary) {
    texts = {...japanese, ...dictionary};
}

// Whether an id has a text of its own.
/** @param {string} id */
export function hasText(id) {
    return Object.hasOwn(japanese, id);
}

// The text of an id, with %1, %2, ... filled from the arguments, as the desktop's texts.
export function text(id, ...args) {
    const found = Object.hasOwn(texts, id) ? texts[id] : id;
    return String(found).replace(/%(\d)/g, (all, n) =>
        n >= 1 && n <= args.length ? String(args[n - 1]) : all,
    );
}

// Tags as browsers and desktops write them, "en_GB" or "en-gb", compared alike.
const normal = (tag) => String(tag).toLowerCase().replaceAll('_', '-');

// The desktop's rule: the first of the user's languages that one of ours serves, the
// narrowest that does ("pt-BR" before "pt"); Japanese when none does. A language serves a
// tag that is it or narrows it: "en" serves "en-GB", not the other way round.
export function pickLanguage(preferred, available = [source, ...languages]) {
    for (const tag of preferred) {
        const want = normal(tag);
        const serving = available.filter(
            (language) => want === normal(language) || want.startsWith(`${normal(language)}-`),
        );
        if (serving.length > 0) return serving.reduce((a, b) => (b.length > a.length ? b : a));
    }
    return source;
}

// A language's dictionary {Japanese: text} by id, from what the server gave for its
// texts-<tag>.json; entries that are not text are left out.
export function translatedById(dictionary) {
    const byId = {};
    if (dictionary === null || typeof dictionary !== 'object') return byId;
    for (const [id, text] of Object.entries(japanese)) {
        if (Object.hasOwn(dictionary, text) && typeof dictionary[text] === 'string')
            byId[id] = dictionary[text];
    }
    return byId;
}

// Switches to the language the user's languages ask for if its texts can be read;
// otherwise the page stays Japanese. Resolves to the language in use.
export async function chooseLanguage(preferred, fetchFile = fetch) {
    const language = pickLanguage(preferred ?? []);
    if (language === source) return source;
    let dictionary;
    try {
        const response = await fetchFile(`generated/texts-${language}.json`);
        if (!response.ok) return source;
        dictionary = await response.json();
    } catch {
        return source;
    }
    const translated = translatedById(dictionary);
    if (Object.keys(translated).length === 0) return source;
    useTexts(translated);
    return language;
}

// Shows a caption in an element; "&X" underlines X and makes Alt+X the element's key,
// kept lower-case in data-key ("&&" is a plain "&").
export function showCaption(element, caption) {
    element.replaceChildren();
    delete element.dataset.key;
    const parts = caption.split(/(&&|&.)/);
    for (const part of parts) {
        if (part === '&&') {
            element.append('&');
        } else if (part.length === 2 && part[0] === '&') {
            const underlined = document.createElement('u');
            underlined.textContent = part[1];
            element.append(underlined);
            element.dataset.key = part[1].toLowerCase();
            element.setAttribute('aria-keyshortcuts', `Alt+${part[1].toUpperCase()}`);
        } else if (part !== '') {
            element.append(part);
        }
    }
}

// Fills every element marked data-text (its caption), data-hint (its tooltip) or
// data-label (its name for screen readers, where it shows no text).
export function applyTexts(root) {
    for (const element of root.querySelectorAll('[data-text]'))
        showCaption(element, text(element.dataset.text));
    for (const element of root.querySelectorAll('[data-hint]'))
        element.title = text(element.dataset.hint);
    for (const element of root.querySelectorAll('[data-label]'))
        element.setAttribute('aria-label', text(element.dataset.label));
}
