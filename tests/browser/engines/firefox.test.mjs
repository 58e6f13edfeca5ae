// The page's checks for every engine, in Firefox.
import {checkEngine} from './checks.mjs';
import * as engine from './firefox.mjs';

checkEngine(engine, {
    shot: process.env.AWACAM_SHOTS ? `${process.env.AWACAM_SHOTS}/firefox.png` : undefined,
});
