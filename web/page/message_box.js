// The modal message box. Messages that arrive while one is shown wait their turn; each
// promise settles when its message is closed.
export class MessageBox {
    constructor(dialog) {
        this.dialog = dialog;
        this.textElement = dialog.querySelector('p');
        this.queue = [];
        dialog.querySelector('.ok').addEventListener('click', () => dialog.close());
        dialog.querySelector('.close').addEventListener('click', () => dialog.close());
        dialog.addEventListener('close', () => this.closed());
    }

    show(message) {
        return new Promise((resolve) => {
            this.queue.push({message, resolve});
            if (this.queue.length === 1) this.open();
        });
    }

    open() {
        this.textElement.textContent = this.queue[0].message;
        this.dialog.showModal();
        this.dialog.querySelector('.ok').focus();
    }

    // Takes back a message that is no longer true: closed if shown, dropped if waiting.
    drop(message) {
        for (const waiting of this.queue.slice(1).filter((entry) => entry.message === message)) {
            this.queue.splice(this.queue.indexOf(waiting), 1);
            waiting.resolve();
        }
        if (this.queue.length > 0 && this.queue[0].message === message) this.dialog.close();
    }

    closed() {
        this.queue.shift().resolve();
        if (this.queue.length > 0) this.open();
    }
}
