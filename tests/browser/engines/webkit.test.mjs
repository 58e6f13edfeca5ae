// The page's checks for every engine, in Webkit.
import {checkEngine} from './checks.mjs';
import * as engine from './webkit.mjs';

checkEngine(engine, {
    shot: process.env.AWACAM_SHOTS ? `${process.env.AWACAM_SHOTS}/webkit.png` : undefined,
});
