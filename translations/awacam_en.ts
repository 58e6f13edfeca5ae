<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TF_SelectVideo</name>
    <message>
        <source>ビデオデバイスとメディアタイプの選択</source>
        <translation>Select video device and media type</translation>
    </message>
    <message>
        <source>ビデオデバイスの選択</source>
        <translation>Select a video device</translation>
    </message>
    <message>
        <source>ビデオメディアタイプの選択（高解像度を選択すると、こま落ちなどします）</source>
        <translation>Select a video media type (high resolutions may drop frames)</translation>
    </message>
    <message>
        <source>Ok(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Webカメラを使った体感ゲーム</source>
        <translation>Webcam Motion Game</translation>
    </message>
    <message>
        <source>カメラに接続して表示します</source>
        <translation>Connect to a camera and show its picture</translation>
    </message>
    <message>
        <source>カメラに接続</source>
        <translation>Connect
camera</translation>
    </message>
    <message>
        <source>泡に手などを当てて全て割ろう</source>
        <translation>Touch the bubbles with your hands to pop them all</translation>
    </message>
    <message>
        <source>泡を割ろう</source>
        <translation>Pop the bubbles</translation>
    </message>
    <message>
        <source>泡をゆっくり手で扇いで、泡を浮かせよう</source>
        <translation>Fan the bubbles gently with your hands to keep them afloat</translation>
    </message>
    <message>
        <source>泡を風で浮かせる</source>
        <translation>Float the bubbles</translation>
    </message>
    <message>
        <source>閾値調整</source>
        <translation>Threshold</translation>
    </message>
</context>
<context>
    <name>awacam::TF_SelectVideo</name>
    <message>
        <source>デバイスと、メディアタイプを選択してください。</source>
        <translation>Select a device and a media type.</translation>
    </message>
</context>
<context>
    <name>awacam::TForm1</name>
    <message>
        <source>有効なカメラがありません</source>
        <translation>No usable camera found</translation>
    </message>
    <message>
        <source>1: 泡を割ろう&#x3000;&#x3000;2: 泡を風で浮かせる&#x3000;&#x3000;←→: 閾値 %1&#x3000;&#x3000;F11 / Esc: ウィンドウに戻る</source>
        <translation>1: Pop the bubbles    2: Float the bubbles    ←→: Threshold %1    F11 / Esc: Back to the window</translation>
    </message>
</context>
<context>
    <name>camera</name>
    <message>
        <source>カメラを使う権限がありません。このユーザーを video グループに加えて（sudo usermod -aG video ユーザー名）、ログインし直してください。</source>
        <translation>No permission to use the camera. Add this user to the video group (sudo usermod -aG video USERNAME), then log in again.</translation>
    </message>
    <message>
        <source>カメラは他のプログラムが使用中です。そのプログラムを終了してから、もう一度接続してください。</source>
        <translation>Another program is using the camera. Quit that program, then connect again.</translation>
    </message>
    <message>
        <source>USB の帯域が足りません。メディアタイプで MJPG を選ぶか、同じ USB ポートの他の機器を外してください。</source>
        <translation>Not enough USB bandwidth. Choose an MJPG media type, or unplug other devices on the same USB port.</translation>
    </message>
    <message>
        <source>カメラが取り外されました。カメラを接続し直してから、もう一度接続してください。</source>
        <translation>The camera was unplugged. Plug it in again, then connect again.</translation>
    </message>
    <message>
        <source>カメラがこのメディアタイプを受け付けませんでした。別のメディアタイプを選んでください。</source>
        <translation>The camera did not accept this media type. Choose another media type.</translation>
    </message>
    <message>
        <source>カメラから映像が届きません。カメラを接続し直すか、別のメディアタイプを選んでください。</source>
        <translation>No picture comes from the camera. Reconnect the camera or choose another media type.</translation>
    </message>
    <message>
        <source>カメラが見つかりません。</source>
        <translation>Camera not found.</translation>
    </message>
    <message>
        <source>カメラの代わりの動画ファイルを再生できません。</source>
        <translation>Cannot play the video file offered as a camera.</translation>
    </message>
    <message>
        <source>カメラの操作 %1 に失敗しました。</source>
        <translation>The camera operation %1 failed.</translation>
    </message>
    <message>
        <source>%1: %2 を求めましたが、%3 が返されました</source>
        <translation>%1: asked for %2, got %3</translation>
    </message>
    <message>
        <source>カメラが映像の送信をエラーで止めました。もう一度接続してください。</source>
        <translation>The camera stopped sending pictures with an error. Connect again.</translation>
    </message>
</context>
<context>
    <name>desktop</name>
    <message>
        <source>体感ゲーム</source>
        <translation>Motion Game</translation>
    </message>
    <message>
        <source>カメラの前で体を動かして、泡を割ったり風で浮かせたりして遊ぶ</source>
        <translation>Pop and float soap bubbles by moving in front of your webcam</translation>
    </message>
</context>
<context>
    <name>web</name>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>カメラ %1</source>
        <translation>Camera %1</translation>
    </message>
    <message>
        <source>カメラを使う許可がありません。アドレスバーの左にあるサイト情報のボタンから、このページにカメラの使用を許可して、もう一度接続してください。</source>
        <translation>No permission to use the camera. Allow this page to use the camera with the site information button at the left of the address bar, then connect again.</translation>
    </message>
    <message>
        <source>このページではカメラを使えません。https のアドレスで開くか、このコンピューターの http://localhost/ または http://127.0.0.1/ から開いてください。</source>
        <translation>This page cannot use the camera. Open it at an https address, or on this computer at http://localhost/ or http://127.0.0.1/.</translation>
    </message>
    <message>
        <source>ゲームの部品を読み込めませんでした。ページを読み込み直してください。</source>
        <translation>Could not load the game. Reload the page.</translation>
    </message>
    <message>
        <source>泡カメラ</source>
        <translation>awacam</translation>
    </message>
</context>
</TS>
