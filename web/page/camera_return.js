// A camera that comes back after it was unplugged: at each change of the devices, the camera
// that was lost is looked for among those present (camera.idNow), and once found it is
// handed back. Only that camera: another one is never taken without the player.
import * as camera from './camera.js';

export class CameraReturn {
    // back(device, id): connects device again, present now under id; resolves to whether
    // it did.
    constructor(back) {
        this.back = back;
        this.lost = null;
        this.looking = false;
        this.again = false;
        navigator.mediaDevices?.addEventListener('devicechange', () => this.look());
    }

    watchFor(device) {
        this.lost = device;
    }

    forget() {
        this.lost = null;
    }

    // Changes come in bursts, and a camera may be listed only after the first of them: one
    // that comes while a look is under way is looked at once more afterwards.
    async look() {
        if (this.looking) {
            this.again = true;
            return;
        }
        this.looking = true;
        try {
            do {
                this.again = false;
                const lost = this.lost;
                if (!lost) return;
                const id = await camera.idNow(lost).catch(() => null);
                if (id !== null && lost === this.lost && (await this.back(lost, id)))
                    this.lost = null;
            } while (this.again);
        } finally {
            this.looking = false;
        }
    }
}
