// Loads the Node build of the WebAssembly core. The .wasm is read here and handed over,
// because the loader's own fetch of a local path fails under Node.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

export async function loadCore(dir) {
    const require = createRequire(import.meta.url);
    const createAwacamCore = require(resolve(dir, 'awacam_core.js'));
    return createAwacamCore({ wasmBinary: readFileSync(resolve(dir, 'awacam_core.wasm')) });
}
