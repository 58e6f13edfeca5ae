// Every text the player can see, by id. The Japanese ones are the desktop window's; a
// dictionary of other texts under the same ids (e.g. parsed from a JSON file) can be laid
// over them with useTexts, and an id it lacks keeps its Japanese text.
const japanese = {
    'Form1': 'Webカメラを使った体感ゲーム',
    'B_VFW_Connect': 'カメラに接続',
    'B_VFW_Connect.hint': 'カメラに接続して表示します',
    'Label1': '閾値調整',
    'B_Go': '泡を割ろう',
    'B_Go.hint': '泡に手などを当てて全て割ろう',
    'B_Go2': '泡を風で浮かせる',
    'B_Go2.hint': '泡をゆっくり手で扇いで、泡を浮かせよう',

    'F_SelectVideo': 'ビデオデバイスとメディアタイプの選択',
    'F_SelectVideo.Label1': 'ビデオデバイスの選択',
    'F_SelectVideo.Label2':
        'ビデオメディアタイプの選択（高解像度を選択すると、こま落ちなどします）',
    'B_Ok': 'Ok(&O)',
    'B_Cancel': 'Cancel(&C)',
    'close': '閉じる',
    // The page takes every frame as 4 bytes a pixel, whatever the camera sends.
    'format.640x480': 'Major Type: Video - Sub Type: RGB32 Format: VideoInfo RGB 640X480, 32 bits',
    'device.unnamed': 'カメラ {n}',

    'message.caption': 'awacam',
    'message.ok': 'OK',
    'message.noCamera': '有効なカメラがありません',
    'message.selectBoth': 'デバイスと、メディアタイプを選択してください。',
    'message.notAllowed':
        'カメラを使う許可がありません。アドレスバーの左にあるサイト情報のボタンから、' +
            'このページにカメラの使用を許可して、もう一度接続してください。',
    'message.busy': 'カメラは他のプログラムが使用中です。そのプログラムを終了してから、' +
                        'もう一度接続してください。',
    'message.unplugged':
        'カメラが取り外されました。カメラを接続し直してから、もう一度接続してください。',
    'message.silent':
        'カメラから映像が届きません。カメラを接続し直すか、別のメディアタイプを選んでください。',
    'message.failed': 'カメラの操作 {call} に失敗しました。',
    'message.insecure':
        'このページではカメラを使えません。https のアドレスで開くか、' +
            'このコンピューターの http://localhost/ または http://127.0.0.1/ から開いてください。',
    'message.noCore': 'ゲームの部品を読み込めませんでした。ページを読み込み直してください。',
};

let texts = japanese;

// Lays other texts over the Japanese ones, from an object mapping ids to texts.
export function useTexts(dictionary) { texts = {...japanese, ...dictionary}; }

// The text of an id, with {name} filled from values.
export function text(id, values = {}) {
    const found = Object.hasOwn(texts, id) ? texts[id] : id;
    return String(found).replace(
        /\{(\w+)\}/g, (all, name) => Object.hasOwn(values, name) ? String(values[name]) : all);
}

// Shows a caption in an element; "&X" underlines X and makes Alt+X the element's key,
// kept lower-case in data-key ("&&" is a plain "&").
export function showCaption(element, caption) {
    element.replaceChildren();
    delete element.dataset.key;
    const parts = caption.split(/(&&|&.)/);
    for (const part of parts) {
        if (part === '&&') {
            element.append('&');
        } else if (part.length === 2 && part[0] === '&') {
            const underlined = document.createElement('u');
            underlined.textContent = part[1];
            element.append(underlined);
            element.dataset.key = part[1].toLowerCase();
            element.setAttribute('aria-keyshortcuts', `Alt+${part[1].toUpperCase()}`);
        } else if (part !== '') {
            element.append(part);
        }
    }
}

// Fills every element marked data-text (its caption) or data-hint (its tooltip).
export function applyTexts(root) {
    for (const element of root.querySelectorAll('[data-text]'))
        showCaption(element, text(element.dataset.text));
    for (const element of root.querySelectorAll('[data-hint]'))
        element.title = text(element.dataset.hint);
}
