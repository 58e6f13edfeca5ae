// The Fullscreen API under WebKit's older names, which the page falls back to.
interface Document {
    webkitFullscreenElement?: Element | null;
    webkitExitFullscreen?: () => Promise<void>;
}
interface HTMLElement {
    webkitRequestFullscreen?: () => Promise<void>;
}
