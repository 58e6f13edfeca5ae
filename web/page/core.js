// Loads the core for the page: Emscripten's factory from awacam_core.js (a classic script
// beside its wrapper in ../core/) and the bubble sprite from the page's own folder.
import {Core} from '../core/core_api.mjs';
import {decodePng} from './png.mjs';

// The play field, the size of every frame the tick takes: the core's, known once it has
// loaded, which is before anything asks a camera for frames.
export let Width = 0;
export let Height = 0;

async function loadSprite(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    return decodePng(await response.arrayBuffer());
}

export async function loadCore() {
    if (typeof globalThis.createAwacamCore !== 'function')
        throw new Error('awacam_core.js did not load');
    const [module, sprite] = await Promise.all([
        globalThis.createAwacamCore(),
        loadSprite('bubble.png'),
    ]);
    const core = new Core(module);
    core.setSprite(sprite);
    ({fieldWidth: Width, fieldHeight: Height} = core.rules);
    return core;
}
