// Every text the player can see, by id, in Japanese: the language of the texts, as in the
// desktop window. The windows' captions, tooltips and shared sentences and the camera
// messages are the desktop's, from modules that scripts/web-build makes into generated/.
// The page's own texts are marked so that lupdate puts them in each language's .ts under
// "web"; lupdate reads a .mjs file with its C++ scanner: the marked texts are in double
// quotes, with no escapes.
import {cameraTexts} from "./generated/camera_texts.mjs";
import {forms, sentences} from "./generated/window_texts.mjs";

// The main window has a Label1 too: the page names the dialog's labels by the dialog.
const {Label1, Label2, ...dialog} = forms.F_SelectVideo;

const QT_TRANSLATE_NOOP = (context, source) => source;

export const japanese = {
    ...forms.Form1,
    ...dialog,
    "F_SelectVideo.Label1": Label1,
    "F_SelectVideo.Label2": Label2,
    ...sentences,
    "close": QT_TRANSLATE_NOOP("web", "閉じる"),
    // The page takes every frame as 4 bytes a pixel, whatever the camera sends; %1 x %2
    // is the size it delivers.
    "format": "Major Type: Video - Sub Type: RGB32 Format: VideoInfo RGB %1X%2, 32 bits",
    "device.unnamed": QT_TRANSLATE_NOOP("web", "カメラ %1"),

    "message.caption": "awacam",
    "message.ok": "OK",
    "message.notAllowed": QT_TRANSLATE_NOOP(
        "web",
        "カメラを使う許可がありません。アドレスバーの左にあるサイト情報のボタンから、" +
            "このページにカメラの使用を許可して、もう一度接続してください。"
    ),
    // The player took the permission back in the browser's site settings while playing.
    "message.withdrawn": QT_TRANSLATE_NOOP(
        "web",
        "カメラを使う許可が取り消されました。アドレスバーの左にあるサイト情報のボタンから、" +
            "このページにカメラの使用を許可して、もう一度接続してください。"
    ),
    // The camera messages the page shares with the desktop, from the desktop's table.
    ...Object.fromEntries(
        ["busy", "unplugged", "silent", "failed"].map((key) => [`message.${key}`, cameraTexts[key]])
    ),
    "message.insecure": QT_TRANSLATE_NOOP(
        "web",
        "このページではカメラを使えません。https のアドレスで開くか、" +
            "このコンピューターの http://localhost/ または http://127.0.0.1/ から開いてください。"
    ),
    "message.noCore": QT_TRANSLATE_NOOP(
        "web",
        "ゲームの部品を読み込めませんでした。ページを読み込み直してください。"
    ),
    // The offline worker's page, when a kept file is damaged and the server cannot be
    // reached to fetch it again.
    "message.damaged": QT_TRANSLATE_NOOP(
        "web",
        "このブラウザーに保存されたゲームのコピーが壊れています。" +
            "ネットワークにつないで、ページを読み込み直してください。"
    ),
    // The name under the icon of the installed page.
    "shortName": QT_TRANSLATE_NOOP("web", "泡カメラ"),
    // The installed page's description: the desktop entry's.
    "description": QT_TRANSLATE_NOOP(
        "desktop",
        "カメラの前で体を動かして、泡を割ったり風で浮かせたりして遊ぶ"
    ),
    // The picture's name for screen readers.
    "I_Me.label": QT_TRANSLATE_NOOP("web", "カメラの映像と泡")
};
