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

    closed() {
        this.queue.shift().resolve();
        if (this.queue.length > 0) this.open();
    }
}
