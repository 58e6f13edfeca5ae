// The page's checks for every engine, in Chromium.
import {checkEngine} from './checks.mjs';
import * as engine from './chromium.mjs';

checkEngine(engine, {
    shot: process.env.AWACAM_SHOTS ? `${process.env.AWACAM_SHOTS}/chromium.png` : undefined,
});
