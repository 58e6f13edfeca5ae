// Loads the Node build of the core (build/web/node/) as a Core. The .wasm is read here and
// handed over, because the module's own fetch of a local path fails under Node.
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {resolve} from 'node:path';

import {Core} from './core_api.mjs';

export async function loadCore(dir) {
    const require = createRequire(import.meta.url);
    const createAwacamCore = require(resolve(dir, 'awacam_core.js'));
    return new Core(
        await createAwacamCore({wasmBinary: readFileSync(resolve(dir, 'awacam_core.wasm'))}),
    );
}
