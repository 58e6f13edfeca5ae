// The device and format dialog: the device list, the chosen device's formats, and Ok,
// which closes it only with both chosen. Closing it any other way is Cancel.
export class SelectVideoDialog {
    // listFormats(index) resolves to the description lines of device index's formats;
    // report(error) tells the user of a failed listing; warn() of a press of Ok with
    // something unchosen.
    constructor(dialog, {listFormats, report, warn}) {
        this.dialog = dialog;
        this.devices = dialog.querySelector('#LB_VideoDevice');
        this.formats = dialog.querySelector('#LB_VideoMediaType');
        this.ok = dialog.querySelector('#B_Ok');
        this.cancel = dialog.querySelector('#B_Cancel');
        this.listFormats = listFormats;
        this.report = report;
        this.warn = warn;
        this.listing = 0;
        this.busy = 0;
        this.finish = null;

        this.devices.addEventListener('change', () => this.LB_VideoDeviceClick());
        this.ok.addEventListener('click', () => this.B_OkClick());
        this.cancel.addEventListener('click', () => this.close(null));
        dialog.querySelector('.close').addEventListener('click', () => this.close(null));
        // Escape: the dialog's own cancel.
        dialog.addEventListener('cancel', (event) => {
            event.preventDefault();
            this.close(null);
        });
        dialog.addEventListener('keydown', (event) => this.onKey(event));
    }

    // Empties both lists, as every connection attempt does first.
    clear() {
        this.listing++;
        this.devices.length = 0;
        this.formats.length = 0;
    }

    // Shows the dialog with the device names; resolves to {device, format}, the chosen
    // indices, or to null for Cancel.
    open(names) {
        this.clear();
        for (const name of names) this.devices.add(new Option(name));
        this.devices.selectedIndex = -1;
        this.dialog.showModal();
        this.devices.focus();
        return new Promise((resolve) => (this.finish = resolve));
    }

    close(result) {
        if (!this.finish) return;
        // A listing still under way is of no use any more.
        this.listing++;
        const finish = this.finish;
        this.finish = null;
        this.dialog.close();
        finish(result);
    }

    async LB_VideoDeviceClick() {
        const selected = this.devices.selectedIndex;
        if (selected < 0) return;
        // A format of the device selected before must not be taken for this one's.
        this.formats.length = 0;
        const listing = ++this.listing;
        this.setBusy(1);
        try {
            const lines = await this.listFormats(selected);
            if (listing !== this.listing) return;
            for (const line of lines) this.formats.add(new Option(line));
            this.formats.selectedIndex = -1;
        } catch (error) {
            if (listing === this.listing) this.report(error);
        } finally {
            this.setBusy(-1);
        }
    }

    B_OkClick() {
        if (this.devices.selectedIndex < 0 || this.formats.selectedIndex < 0) {
            this.warn();
            return;
        }
        this.close({device: this.devices.selectedIndex, format: this.formats.selectedIndex});
    }

    // The hourglass while a device is opened to read its formats.
    setBusy(delta) {
        this.busy += delta;
        document.documentElement.classList.toggle('busy', this.busy > 0);
    }

    // Alt and the underlined letter press a button.
    onKey(event) {
        if (!event.altKey || event.ctrlKey || event.metaKey) return;
        const key = event.key.toLowerCase();
        for (const button of [this.ok, this.cancel]) {
            if (button.dataset.key === key) {
                event.preventDefault();
                button.click();
                return;
            }
        }
    }
}
