// The texts the player sees, by id: Japanese, or with useTexts other texts laid over them
// (e.g. the English from texts-en.json); an id the other texts lack keeps its Japanese.
import {japanese} from './japanese.mjs';

let texts = japanese;

// Lays other texts over the Japanese ones, from an object mapping ids to texts.
export function useTexts(dictionary) {
    texts = {...japanese, ...dictionary};
}

// The text of an id, with %1, %2, ... filled from the arguments, as the desktop's texts.
export function text(id, ...args) {
    const found = Object.hasOwn(texts, id) ? texts[id] : id;
    return String(found).replace(/%(\d)/g, (all, n) =>
        n >= 1 && n <= args.length ? String(args[n - 1]) : all,
    );
}

// The desktop's rule: English when the first of the user's languages is set and is not
// Japanese; Japanese for a Japanese user and for one with no language set.
export function usesEnglish(languages) {
    const first = languages[0];
    return typeof first === 'string' && first !== '' && !/^ja(?:[-_]|$)/i.test(first);
}

// The English dictionary {Japanese: English} by id, from what the server gave for
// texts-en.json; entries that are not text are left out.
export function englishById(dictionary) {
    const byId = {};
    if (dictionary === null || typeof dictionary !== 'object') return byId;
    for (const [id, source] of Object.entries(japanese)) {
        if (Object.hasOwn(dictionary, source) && typeof dictionary[source] === 'string')
            byId[id] = dictionary[source];
    }
    return byId;
}

// Switches to English if the user's languages ask for it and the page's texts-en.json can
// be read; otherwise the page stays Japanese. Resolves to the language in use.
export async function chooseLanguage(languages, fetchFile = fetch) {
    if (!usesEnglish(languages ?? [])) return 'ja';
    let dictionary;
    try {
        const response = await fetchFile('texts-en.json');
        if (!response.ok) return 'ja';
        dictionary = await response.json();
    } catch {
        return 'ja';
    }
    const english = englishById(dictionary);
    if (Object.keys(english).length === 0) return 'ja';
    useTexts(english);
    return 'en';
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

// Fills every element marked data-text (its caption) or data-hint (its tooltip).
export function applyTexts(root) {
    for (const element of root.querySelectorAll('[data-text]'))
        showCaption(element, text(element.dataset.text));
    for (const element of root.querySelectorAll('[data-hint]'))
        element.title = text(element.dataset.hint);
}
