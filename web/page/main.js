// The main window: the connect button and its dialog, the threshold, the games' start
// buttons, and the tick that hands the newest camera frame to the core and shows what it
// drew, at the core's tick period.
import * as camera from './camera.js';
import {CameraReturn} from './camera_return.js';
import {loadCore} from './core.js';
import {fitToViewport} from './fit.js';
import {centreCrop, cropInBox} from './frame_crop.mjs';
import {FrameCopy} from './frame_copy.js';
import {FrameCounter} from './frame_counter.js';
import {FrameGrab} from './frame_grab.js';
import {FullScreen} from './full_screen.js';
import {GameAnswer} from './game_answer.js';
import {GameSound} from './game_sound.js';
import {HealthHint} from './health_hint.js';
import {MessageBox} from './message_box.js';
import {installable} from './offline.js';
import {PictureView} from './picture_view.js';
import {SelectVideoDialog} from './select_video.js';
import {applyTexts, chooseLanguage, text} from './texts.js';
import {ThresholdScrollBar} from './threshold.js';
import {soundToggle} from './sound_toggle.js';
import {showHintsOnTouch} from './touch_hints.js';

const byId = (id) => document.getElementById(id);

class Form1 {
    /** @param {import('../core/core_api.mjs').Core} core */
    constructor(core) {
        this.core = core;
        this.rules = core.rules;
        this.grab = new FrameGrab(core.rules.fieldWidth, core.rules.fieldHeight);
        this.copy = new FrameCopy(core);
        this.copying = null; // the copy on its way: {stream, since}
        this.picture = new PictureView(byId('I_Me'));
        this.video = /** @type {HTMLVideoElement} */ (byId('VideoWindow1'));
        this.label = byId('L_kando');
        this.messages = new MessageBox(byId('MessageBox'));
        this.stream = null;
        this.device = null; // the connected camera, as camera.listDevices gives it
        this.allowed = null; // the camera permission when it was connected, promised
        this.unwatch = null; // ends the stream's listeners
        this.devices = [];
        this.connecting = false;
        this.cameraReturn = new CameraReturn((device, id) => this.takeBack(device, id));
        this.tickTimer = 0;
        this.frames = null;
        this.silence = {frames: -1, since: 0, reported: false};
        this.previewBox = {width: this.video.clientWidth, height: this.video.clientHeight};
        this.video.addEventListener('resize', () => this.fitPreview());

        this.SB_kando = new ThresholdScrollBar(byId('SB_kando'), core.rules, () =>
            this.SB_kandoChange(),
        );
        // The label starts at the start position; no change has run yet.
        this.label.textContent = String(this.SB_kando.position);
        this.dialog = new SelectVideoDialog(byId('F_SelectVideo'), {
            listFormats: (index) => camera.listFormats(this.devices[index].id),
            report: (error) =>
                this.report(camera.errorMessage(error, 'getUserMedia', this.dialogDeviceName())),
            warn: () => this.report(text('message.selectBoth')),
        });
        byId('B_VFW_Connect').addEventListener('click', () => this.B_VFW_ConnectClick());
        for (const game of core.games)
            byId(game.button).addEventListener('click', () => {
                this.core.start(game.id);
                this.answer.showRunning();
            });
        this.fullScreen = new FullScreen(
            byId('I_Me'),
            byId('FullScreenHint'),
            byId('FullScreenTouch'),
            core,
            {
                // The buttons' own clicks, so that their rules hold.
                starts: core.games.map((game) => ({key: game.key, button: byId(game.button)})),
                threshold: () => this.SB_kando.position,
                thresholdKey: (event) => this.SB_kando.onKey(event),
                thresholdStep: (direction) => this.SB_kando.step(direction),
            },
        );
        this.health = new HealthHint(byId('L_health'), byId('FullScreenHealth'), {
            hints: this.core.Hint,
            keys: this.core.screenKeys,
            health: () => this.core.health(),
            takeOffer: (offer) => this.SB_kando.setPosition(offer),
            // For testers: the figures behind each hint.
            changed: () => console.info(this.core.healthReport(this.SB_kando.position)),
        });
        this.sound = new GameSound(core.sounds());
        soundToggle(byId('B_Sound'), this.sound);
        this.answer = new GameAnswer(core, this.sound, byId('EndSign'));
        showHintsOnTouch(byId('Form1'), byId('TouchHint'));
        // The camera's light goes off with the page, also when it only goes to the cache.
        window.addEventListener('pagehide', () => this.disconnect());

        this.picture.show(this.core.shown());
    }

    report(message) {
        // A message is read where the controls are.
        this.fullScreen.leave();
        return this.messages.show(message);
    }

    dialogDeviceName() {
        const index = this.dialog.devices.selectedIndex;
        return index >= 0 && this.devices[index] ? this.devices[index].name : '';
    }

    SB_kandoChange() {
        this.label.textContent = String(this.SB_kando.position);
        this.fullScreen.showHint();
    }

    async B_VFW_ConnectClick() {
        // The press is what lets the page's sound start.
        this.sound.start();
        // The permission question is not modal; a second press meanwhile is ignored.
        if (this.connecting) return;
        this.connecting = true;
        try {
            await this.connect();
        } finally {
            this.connecting = false;
        }
    }

    async connect() {
        // The player chooses again: a camera unplugged before is not waited for any more.
        this.cameraReturn.forget();
        this.disconnect();
        this.dialog.clear();
        if (!camera.available()) {
            await this.report(text('message.insecure'));
            return;
        }
        try {
            this.devices = await camera.listDevices();
        } catch (error) {
            await this.report(camera.errorMessage(error, 'getUserMedia', ''));
            return;
        }
        if (this.devices.length === 0) {
            await this.report(text('message.noCamera'));
            return;
        }
        const choice = await this.dialog.open(this.devices.map((device) => device.name));
        if (!choice) return;
        const device = this.devices[choice.device];
        let stream;
        try {
            stream = await camera.start(device.id);
        } catch (error) {
            await this.report(camera.errorMessage(error, 'getUserMedia', device.name));
            return;
        }
        this.attach(stream, device);
        // Once started, the tick runs for good; while disconnected it finds no frame.
        if (!this.tickTimer)
            this.tickTimer = setInterval(() => this.Timer_mudaTimer(), this.rules.tickPeriodMs);
    }

    attach(stream, device) {
        this.stream = stream;
        this.device = device;
        this.allowed = camera.permission();
        this.frames = new FrameCounter(this.video);
        this.silence = {frames: -1, since: performance.now(), reported: false};
        // Ended with the stream: a browser may keep a stopped track, and its listeners too.
        this.unwatch = new AbortController();
        for (const track of stream.getVideoTracks())
            track.addEventListener('ended', () => this.ended(stream), {
                signal: this.unwatch.signal,
            });
        this.video.srcObject = stream;
        this.video.play().catch(() => {});
    }

    // The camera was unplugged or taken away by the system, or the player took back the
    // page's permission to use it, which the browser tells by the permission's change.
    async ended(stream) {
        if (stream !== this.stream) return;
        const device = this.device;
        const allowed = this.allowed;
        this.disconnect();
        const [was, now] = await Promise.all([allowed, camera.permission()]);
        // The player is connecting meanwhile.
        if (this.stream || this.connecting) return;
        if (now !== null && now !== 'granted' && now !== was) {
            this.report(`${text('message.withdrawn')}\n${device.name}`);
            return;
        }
        this.cameraReturn.watchFor(device);
        this.report(unplugged(device));
    }

    // The camera unplugged is back: connected again as the player had connected it, and the
    // message of its unplugging goes. Resolves to whether it is connected.
    async takeBack(device, id) {
        if (this.stream || this.connecting) return false;
        this.connecting = true;
        try {
            this.attach(await camera.start(id), {...device, id});
        } catch {
            // Not ready yet, or busy: the next change of the devices tries again.
            return false;
        } finally {
            this.connecting = false;
        }
        this.messages.drop(unplugged(device));
        return true;
    }

    disconnect() {
        this.unwatch?.abort();
        this.unwatch = null;
        camera.stop(this.stream);
        this.stream = null;
        this.frames?.stop();
        this.frames = null;
        this.video.srcObject = null;
    }

    frameSource() {
        const video = this.video;
        return this.stream &&
            video.readyState >= HTMLMediaElement.HAVE_CURRENT_DATA &&
            video.videoWidth > 0
            ? video
            : null;
    }

    // The frame goes into the core by the browser's copy where it can, through the canvas
    // otherwise. A copy is asynchronous: a tick that finds the last one still on its way is
    // skipped, so there is never more than one. One that has not settled within the silence
    // limit may never settle; it is given up, and its stream goes through the canvas.
    Timer_mudaTimer() {
        if (this.copying) {
            if (performance.now() - this.copying.since < this.rules.silenceLimitMs) return;
            this.copy.abandon(this.copying.stream);
            this.copying = null;
        }
        const source = this.frameSource();
        const copy = source && this.copy.start(source, this.stream);
        if (!copy) {
            this.tickByCanvas(source);
            return;
        }
        const copying = {stream: this.stream, since: performance.now()};
        this.copying = copying;
        this.copied(copy, copying);
    }

    async copied(copy, copying) {
        const stream = copying.stream;
        let layout = null;
        try {
            layout = await copy;
        } catch {
            // Refused: this stream goes through the canvas from now on, this tick included.
            this.copy.refuse(stream);
        }
        // Given up meanwhile: the ticks went on without it.
        if (this.copying !== copying) return;
        this.copying = null;
        // Disconnected meanwhile: the frame belongs to no stream.
        if (stream !== this.stream) this.tickWith(null);
        else if (layout) this.tickWith(this.copy.memory, layout);
        else this.tickByCanvas(this.frameSource());
    }

    // The tick with source's picture read back through the canvas, or with none.
    tickByCanvas(source) {
        this.tickWith(source && this.grab.grab(source));
    }

    // layout: how frame is laid out (one of the core's Layout), R, G, B, A when not given.
    tickWith(frame, layout) {
        this.core.tick(this.SB_kando.position, frame, layout);
        this.answer.answer();
        if (frame) this.picture.show(this.core.shown());
        this.health.update();
        this.watchSilence();
    }

    // The preview shows the part of the camera's picture the field shows, in its own box.
    fitPreview() {
        const {videoWidth: width, videoHeight: height} = this.video;
        if (!width || !height) return;
        const fit = cropInBox(
            width,
            height,
            centreCrop(width, height, {
                width: this.rules.fieldWidth,
                height: this.rules.fieldHeight,
            }),
            this.previewBox.width,
            this.previewBox.height,
        );
        const style = this.video.style;
        style.width = `${fit.width}px`;
        style.height = `${fit.height}px`;
        style.transform = `translate(${fit.shiftX}px, ${fit.shiftY}px)`;
        style.clipPath = `inset(${fit.inset.map((v) => `${v}px`).join(' ')})`;
    }

    // Silence is judged from the frames that arrive; a hidden page may get none, so its
    // time does not count, and where frames cannot be counted nothing is claimed.
    watchSilence() {
        if (!this.stream) return;
        const now = performance.now();
        const frames = this.frames.progress();
        if (document.hidden || frames === null) {
            this.silence.since = now;
            return;
        }
        if (frames !== this.silence.frames) {
            this.silence = {frames, since: now, reported: false};
            return;
        }
        if (!this.silence.reported && now - this.silence.since >= this.rules.silenceLimitMs) {
            this.silence.reported = true;
            this.report(`${text('message.silent')}\n${this.device.name}`);
        }
    }
}

const unplugged = (device) => `${text('message.unplugged')}\n${device.name}`;

async function start() {
    fitToViewport(byId('Form1'), [byId('F_SelectVideo'), byId('MessageBox')]);
    document.documentElement.lang = await chooseLanguage(navigator.languages);
    installable(document.documentElement.lang);
    // The window's title, also as the page's heading for screen readers.
    document.title = document.querySelector('h1').textContent = text('Form1');
    applyTexts(document);
    let core;
    try {
        core = await loadCore();
    } catch (error) {
        await new MessageBox(byId('MessageBox')).show(
            `${text('message.noCore')}\n${error.message ?? error}`,
        );
        return;
    }
    // For the console and the browser tests: the page, and through it the core's wrapper.
    globalThis.awacamPage = new Form1(core);
}

start();
