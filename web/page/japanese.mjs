// Every text the player can see, by id, in Japanese: the language of the texts, as in the
// desktop window. The marks let lupdate put them in the English .ts, each under the
// desktop's context where the desktop shows the same text, so that both share one
// translation. lupdate reads a .mjs file with its C++ scanner: the marked texts are in
// double quotes, with no escapes.
const QT_TRANSLATE_NOOP = (context, source) => source;

export const japanese = {
    'Form1': QT_TRANSLATE_NOOP("TForm1", "Webカメラを使った体感ゲーム"),
    'B_VFW_Connect': QT_TRANSLATE_NOOP("TForm1", "カメラに接続"),
    'B_VFW_Connect.hint': QT_TRANSLATE_NOOP("TForm1", "カメラに接続して表示します"),
    'Label1': QT_TRANSLATE_NOOP("TForm1", "閾値調整"),
    'B_Go': QT_TRANSLATE_NOOP("TForm1", "泡を割ろう"),
    'B_Go.hint': QT_TRANSLATE_NOOP("TForm1", "泡に手などを当てて全て割ろう"),
    'B_Go2': QT_TRANSLATE_NOOP("TForm1", "泡を風で浮かせる"),
    'B_Go2.hint': QT_TRANSLATE_NOOP("TForm1", "泡をゆっくり手で扇いで、泡を浮かせよう"),

    'F_SelectVideo': QT_TRANSLATE_NOOP("TF_SelectVideo", "ビデオデバイスとメディアタイプの選択"),
    'F_SelectVideo.Label1': QT_TRANSLATE_NOOP("TF_SelectVideo", "ビデオデバイスの選択"),
    'F_SelectVideo.Label2': QT_TRANSLATE_NOOP(
        "TF_SelectVideo", "ビデオメディアタイプの選択（高解像度を選択すると、こま落ちなどします）"),
    'B_Ok': QT_TRANSLATE_NOOP("TF_SelectVideo", "Ok(&O)"),
    'B_Cancel': QT_TRANSLATE_NOOP("TF_SelectVideo", "Cancel(&C)"),
    'close': QT_TRANSLATE_NOOP("web", "閉じる"),
    // The page takes every frame as 4 bytes a pixel, whatever the camera sends; %1 x %2
    // is the size it delivers.
    'format': 'Major Type: Video - Sub Type: RGB32 Format: VideoInfo RGB %1X%2, 32 bits',
    'device.unnamed': QT_TRANSLATE_NOOP("web", "カメラ %1"),

    'message.caption': 'awacam',
    'message.ok': 'OK',
    'message.noCamera': QT_TRANSLATE_NOOP("awacam::TForm1", "有効なカメラがありません"),
    'message.selectBoth':
        QT_TRANSLATE_NOOP("awacam::TF_SelectVideo", "デバイスと、メディアタイプを選択してください。"),
    'message.notAllowed': QT_TRANSLATE_NOOP(
        "web", "カメラを使う許可がありません。アドレスバーの左にあるサイト情報のボタンから、" +
                   "このページにカメラの使用を許可して、もう一度接続してください。"),
    'message.busy': QT_TRANSLATE_NOOP(
        "camera", "カメラは他のプログラムが使用中です。そのプログラムを終了してから、" +
                      "もう一度接続してください。"),
    'message.unplugged': QT_TRANSLATE_NOOP(
        "camera", "カメラが取り外されました。カメラを接続し直してから、もう一度接続してください。"),
    'message.silent': QT_TRANSLATE_NOOP(
        "camera",
        "カメラから映像が届きません。カメラを接続し直すか、別のメディアタイプを選んでください。"),
    'message.failed': QT_TRANSLATE_NOOP("camera", "カメラの操作 %1 に失敗しました。"),
    'message.insecure': QT_TRANSLATE_NOOP(
        "web", "このページではカメラを使えません。https のアドレスで開くか、" +
                   "このコンピューターの http://localhost/ または http://127.0.0.1/ から開いてください。"),
    'message.noCore': QT_TRANSLATE_NOOP(
        "web", "ゲームの部品を読み込めませんでした。ページを読み込み直してください。"),
};
