#pragma once

#include <cstddef>
#include <iterator>

namespace awacam {

// Marks a Japanese text of a camera message for translation (context is always
// "camera"): lupdate reads it as QT_TRANSLATE_NOOP. The camera layer knows no Qt; each
// front end translates the texts where it shows them.
#define CAMERA_SENTENCE(context, text) text

// Every text of a camera message. The first group opens a message: what happened and
// what to do. The second names the device or file and says what is wrong with it.
enum class TMessageText {
    NoPermission,
    Busy,
    NoBandwidth,
    Unplugged,
    FailedCall,
    RefusedFormat,
    Silent,
    StreamFailed,
    NotFound,
    ClipUnplayable,

    Named,
    NamedSays,
    AskedGot,
    ClipNotListed,
    ClipCannotOpen,
    ClipCannotRead,
    ClipNotRegular,
    ClipTooBig,
    ClipNoMemory,
    ClipEmpty,
    ClipNoJpeg,
    ClipNotJpegAfter,
    ClipCutShort,
    ClipNoMarker,
    ClipNoImageData,
    ClipSecondStart,
    ClipStuffedByte,
    ClipShortLength,
    ClipShortHeader,
    ClipDataBeforeHeader,
    ClipFrameSize,
    ClipUndecodable,
    ClipStopsDecoding,
    ClipMostlyUndecodable,
    NotReplayFile,
    ReplayFormatOnly,
};

struct TMessageTextEntry {
    TMessageText Id;
    const char* Key; // the id in the web page's texts ("message." + Key)
    const char* Japanese;
};

// The one table of the texts, in Japanese, the language of the source texts; %1, %2...
// stand for names and figures that stay as they are. scripts/web-build makes the page's
// copy from this table: each entry opens with its id, its texts are C strings in
// double quotes.
inline constexpr TMessageTextEntry Texts[] = {
    {TMessageText::NoPermission, "noPermission",
     CAMERA_SENTENCE("camera",
                     "カメラを使う権限がありません。このユーザーを video グループに加えて"
                     "（sudo usermod -aG video ユーザー名）、ログインし直してください。")},
    {TMessageText::Busy, "busy",
     CAMERA_SENTENCE("camera", "カメラは他のプログラムが使用中です。そのプログラムを"
                               "終了してから、もう一度接続してください。")},
    {TMessageText::NoBandwidth, "noBandwidth",
     CAMERA_SENTENCE("camera", "USB の帯域が足りません。メディアタイプで MJPG を"
                               "選ぶか、同じ USB ポートの他の機器を外してください。")},
    {TMessageText::Unplugged, "unplugged",
     CAMERA_SENTENCE("camera", "カメラが取り外されました。カメラを接続し直してから、"
                               "もう一度接続してください。")},
    {TMessageText::FailedCall, "failed",
     CAMERA_SENTENCE("camera", "カメラの操作 %1 に失敗しました。")},
    {TMessageText::RefusedFormat, "refusedFormat",
     CAMERA_SENTENCE("camera", "カメラがこのメディアタイプを受け付けませんでした。"
                               "別のメディアタイプを選んでください。")},
    {TMessageText::Silent, "silent",
     CAMERA_SENTENCE("camera", "カメラから映像が届きません。カメラを接続し直すか、"
                               "別のメディアタイプを選んでください。")},
    {TMessageText::StreamFailed, "streamFailed",
     CAMERA_SENTENCE("camera", "カメラが映像の送信をエラーで止めました。"
                               "もう一度接続してください。")},
    {TMessageText::NotFound, "notFound", CAMERA_SENTENCE("camera", "カメラが見つかりません。")},
    {TMessageText::ClipUnplayable, "clipUnplayable",
     CAMERA_SENTENCE("camera", "カメラの代わりの動画ファイルを再生できません。")},

    {TMessageText::Named, "named", CAMERA_SENTENCE("camera", "%1")},
    {TMessageText::NamedSays, "namedSays", CAMERA_SENTENCE("camera", "%1: %2")},
    {TMessageText::AskedGot, "askedGot",
     CAMERA_SENTENCE("camera", "%1: %2 を求めましたが、%3 が返されました")},
    {TMessageText::ClipNotListed, "clipNotListed",
     CAMERA_SENTENCE("camera", "\"%1\" はカメラファイルとして指定されていません。")},
    {TMessageText::ClipCannotOpen, "clipCannotOpen",
     CAMERA_SENTENCE("camera", "\"%1\" を開けません: %2")},
    {TMessageText::ClipCannotRead, "clipCannotRead",
     CAMERA_SENTENCE("camera", "\"%1\" を読めません: %2")},
    {TMessageText::ClipNotRegular, "clipNotRegular",
     CAMERA_SENTENCE("camera", "\"%1\" は通常のファイルではありません。")},
    {TMessageText::ClipTooBig, "clipTooBig",
     CAMERA_SENTENCE("camera", "\"%1\" は %2 MiB を超えています。動画ファイルは全体を"
                               "読み込むため、%2 MiB までです。")},
    {TMessageText::ClipNoMemory, "clipNoMemory",
     CAMERA_SENTENCE("camera", "\"%1\" を読み込むメモリーが足りません: %2")},
    {TMessageText::ClipEmpty, "clipEmpty", CAMERA_SENTENCE("camera", "\"%1\" は空です。")},
    {TMessageText::ClipNoJpeg, "clipNoJpeg",
     CAMERA_SENTENCE("camera", "\"%1\" に JPEG のフレームがありません: JPEG の開始マーカーで"
                               "始まっていません。")},
    {TMessageText::ClipNotJpegAfter, "clipNotJpegAfter",
     CAMERA_SENTENCE("camera", "\"%1\" のフレーム %2 の後、バイト %3 に JPEG のフレームでない"
                               "データがあります。")},
    {TMessageText::ClipCutShort, "clipCutShort",
     CAMERA_SENTENCE("camera", "\"%1\" はフレーム %2 の途中で終わっています（ファイルが途中で"
                               "切れています）。")},
    {TMessageText::ClipNoMarker, "clipNoMarker",
     CAMERA_SENTENCE("camera", "\"%1\" はフレーム %2 のバイト %3 で壊れています: マーカーが"
                               "ありません。")},
    {TMessageText::ClipNoImageData, "clipNoImageData",
     CAMERA_SENTENCE("camera", "\"%1\" はフレーム %2 のバイト %3 で壊れています: 画像データの"
                               "前にフレームが終わっています。")},
    {TMessageText::ClipSecondStart, "clipSecondStart",
     CAMERA_SENTENCE("camera", "\"%1\" はフレーム %2 のバイト %3 で壊れています: フレームの中に"
                               "二つ目の開始マーカーがあります。")},
    {TMessageText::ClipStuffedByte, "clipStuffedByte",
     CAMERA_SENTENCE("camera", "\"%1\" はフレーム %2 のバイト %3 で壊れています: 画像データの"
                               "外にスタッフィングバイトがあります。")},
    {TMessageText::ClipShortLength, "clipShortLength",
     CAMERA_SENTENCE("camera", "\"%1\" はフレーム %2 のバイト %3 で壊れています: セグメントの"
                               "長さが 2 未満です。")},
    {TMessageText::ClipShortHeader, "clipShortHeader",
     CAMERA_SENTENCE("camera", "\"%1\" はフレーム %2 のバイト %3 で壊れています: フレーム"
                               "ヘッダーが短すぎます。")},
    {TMessageText::ClipDataBeforeHeader, "clipDataBeforeHeader",
     CAMERA_SENTENCE("camera", "\"%1\" はフレーム %2 のバイト %3 で壊れています: フレーム"
                               "ヘッダーの前に画像データがあります。")},
    {TMessageText::ClipFrameSize, "clipFrameSize",
     CAMERA_SENTENCE("camera", "\"%1\" に %2 x %3 ピクセルのフレームがあります（フレーム %4）。"
                               "再生できるのは %5 x %6 のフレームだけです。")},
    {TMessageText::ClipUndecodable, "clipUndecodable",
     CAMERA_SENTENCE("camera", "\"%1\" をデコードできません: 最初のフレームが壊れているか、"
                               "デコーダーが表示できない種類の JPEG です（CMYK、ロスレス、"
                               "12 ビットなど）。")},
    {TMessageText::ClipStopsDecoding, "clipStopsDecoding",
     CAMERA_SENTENCE("camera", "\"%1\" はフレーム %2 以降をデコードできません。")},
    {TMessageText::ClipMostlyUndecodable, "clipMostlyUndecodable",
     CAMERA_SENTENCE("camera", "\"%1\" はほとんどのフレームをデコードできません（最近再生した"
                               " %3 フレームのうち %2 フレーム）。")},
    {TMessageText::NotReplayFile, "notReplayFile",
     CAMERA_SENTENCE("camera", "\"%1\" はカメラの代わりの動画ファイルではありません。")},
    {TMessageText::ReplayFormatOnly, "replayFormatOnly",
     CAMERA_SENTENCE("camera",
                     "\"%1\" が出せるのは 640 x 480 ピクセルの MJPG のフレームだけです。")},
};

constexpr const TMessageTextEntry& TextEntry(TMessageText id) {
    return Texts[static_cast<std::size_t>(id)];
}

// The table is in the order of the ids, so that each id finds its entry at once.
constexpr bool InIdOrder() {
    for (std::size_t i = 0; i < std::size(Texts); ++i) {
        if (static_cast<std::size_t>(Texts[i].Id) != i)
            return false;
    }
    return true;
}
static_assert(InIdOrder() && std::size(Texts) == std::size_t(TMessageText::ReplayFormatOnly) + 1);

} // namespace awacam
