<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TF_SelectVideo</name>
    <message>
        <source>ビデオデバイスとメディアタイプの選択</source>
        <translation>Select a video device and format</translation>
    </message>
    <message>
        <source>ビデオデバイスの選択</source>
        <translation>Select a video device</translation>
    </message>
    <message>
        <source>ビデオメディアタイプの選択（高解像度を選択すると、こま落ちなどします）</source>
        <translation>Select a video format (high resolutions may drop frames)</translation>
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
        <translation>Motion threshold</translation>
    </message>
</context>
<context>
    <name>TGameAnswer</name>
    <message>
        <source>ぜんぶ割れた！</source>
        <translation>All popped!</translation>
    </message>
    <message>
        <source>おしまい</source>
        <translation>All bubbles fell</translation>
    </message>
    <message>
        <source>（いま遊んでいます）</source>
        <translation>(playing now)</translation>
    </message>
</context>
<context>
    <name>THealth</name>
    <message>
        <source>暗すぎて動きがよく見えません。部屋を明るくするか、窓ではなく明かりの方を向いてください。</source>
        <translation>Too dark to see motion well. Add light to the room, or face a lamp rather than a window.</translation>
    </message>
    <message>
        <source>カメラのレンズがふさがれているようです。</source>
        <translation>The camera&apos;s lens looks covered.</translation>
    </message>
    <message>
        <source>映像がざらついていて、だれも動かなくても動きが見えます。T キーで閾値を %1 にします。</source>
        <translation>The picture is noisy: motion is seen with nobody moving. Press T to set the motion threshold to %1.</translation>
    </message>
    <message>
        <source>映像がざらついていて、だれも動かなくても動きが見えます。ここをクリック（または T キー）で閾値を %1 にします。</source>
        <translation>The picture is noisy: motion is seen with nobody moving. Click here (or press T) to set the motion threshold to %1.</translation>
    </message>
    <message>
        <source>映像がざらつきすぎていて、だれも動かなくても泡が割れます。閾値を上げても防げないので、部屋を明るくしてください。</source>
        <translation>The picture is too noisy: bubbles pop with nobody moving, and no motion threshold prevents it. Add light to the room.</translation>
    </message>
    <message>
        <source>画面の大部分が一度に変わりました（明かりやカメラの明るさ調整）。</source>
        <translation>Most of the picture changed at once (a light, or the camera adjusting its brightness).</translation>
    </message>
    <message>
        <source>画面の大部分が一度に変わりました（明かりやカメラの明るさ調整）。いま割れた泡はそのためです。</source>
        <translation>Most of the picture changed at once (a light, or the camera adjusting its brightness). Bubbles popped just now were popped by that.</translation>
    </message>
</context>
<context>
    <name>awacam::TF_SelectVideo</name>
    <message>
        <source>デバイスと、メディアタイプを選択してください。</source>
        <translation>Select a device and a video format.</translation>
    </message>
</context>
<context>
    <name>awacam::TForm1</name>
    <message>
        <source>有効なカメラがありません</source>
        <translation>No usable camera found.</translation>
    </message>
    <message>
        <source>1: 泡を割ろう&#x3000;&#x3000;2: 泡を風で浮かせる&#x3000;&#x3000;←→: 閾値 %1&#x3000;&#x3000;F11 / Esc: ウィンドウに戻る</source>
        <translation>1: Pop the bubbles    2: Float the bubbles    ←→: Threshold %1    F11 / Esc: Back to the window</translation>
    </message>
    <message>
        <source>音を消す（M キー）</source>
        <translation>Sound off (M)</translation>
    </message>
    <message>
        <source>音を出す（M キー）</source>
        <translation>Sound on (M)</translation>
    </message>
    <message>
        <source>－ ＋: 閾値 %1&#x3000;&#x3000;ダブルタップ: ウィンドウに戻る</source>
        <translation>− +: Threshold %1    Double tap: Back to the window</translation>
    </message>
    <message>
        <source>閾値を下げる</source>
        <translation>Lower the threshold</translation>
    </message>
    <message>
        <source>閾値を上げる</source>
        <translation>Raise the threshold</translation>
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
        <translation>Not enough USB bandwidth. Choose the MJPG video format, or unplug other devices on the same USB port.</translation>
    </message>
    <message>
        <source>カメラが取り外されました。カメラを接続し直してから、もう一度接続してください。</source>
        <translation>The camera was unplugged. Plug the camera back in, then connect again.</translation>
    </message>
    <message>
        <source>カメラがこのメディアタイプを受け付けませんでした。別のメディアタイプを選んでください。</source>
        <translation>The camera did not accept this video format. Choose another video format.</translation>
    </message>
    <message>
        <source>カメラから映像が届きません。カメラを接続し直すか、別のメディアタイプを選んでください。</source>
        <translation>No picture comes from the camera. Reconnect the camera or choose another video format.</translation>
    </message>
    <message>
        <source>カメラが見つかりません。</source>
        <translation>Camera not found.</translation>
    </message>
    <message>
        <source>カメラの代わりの動画ファイルを再生できません。</source>
        <translation>The video file given as a camera cannot be played.</translation>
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
        <translation>The camera stopped sending pictures because of an error. Connect again.</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はカメラファイルとして指定されていません。</source>
        <translation>&quot;%1&quot; is not one of the camera files.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; を開けません: %2</source>
        <translation>&quot;%1&quot; cannot be opened: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; を読めません: %2</source>
        <translation>&quot;%1&quot; cannot be read: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; は通常のファイルではありません。</source>
        <translation>&quot;%1&quot; is not a regular file.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; は %2 MiB を超えています。動画ファイルは全体を読み込むため、%2 MiB までです。</source>
        <translation>&quot;%1&quot; is more than %2 MiB; replay clips are read whole and may be at most %2 MiB.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; を読み込むメモリーが足りません: %2</source>
        <translation>&quot;%1&quot; cannot be read for lack of memory: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; は空です。</source>
        <translation>&quot;%1&quot; is empty.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; に JPEG のフレームがありません: JPEG の開始マーカーで始まっていません。</source>
        <translation>&quot;%1&quot; holds no JPEG frame: it does not begin with a JPEG start-of-image marker.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; のフレーム %2 の後、バイト %3 に JPEG のフレームでないデータがあります。</source>
        <translation>&quot;%1&quot; holds data that is not a JPEG frame after frame %2, at byte %3.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はフレーム %2 の途中で終わっています（ファイルが途中で切れています）。</source>
        <translation>&quot;%1&quot; ends inside frame %2 (the file is cut short).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はフレーム %2 のバイト %3 で壊れています: マーカーがありません。</source>
        <translation>&quot;%1&quot; is damaged in frame %2 at byte %3: a marker was expected.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はフレーム %2 のバイト %3 で壊れています: 画像データの前にフレームが終わっています。</source>
        <translation>&quot;%1&quot; is damaged in frame %2 at byte %3: the frame ends before any image data.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はフレーム %2 のバイト %3 で壊れています: フレームの中に二つ目の開始マーカーがあります。</source>
        <translation>&quot;%1&quot; is damaged in frame %2 at byte %3: a second start of image inside the frame.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はフレーム %2 のバイト %3 で壊れています: 画像データの外にスタッフィングバイトがあります。</source>
        <translation>&quot;%1&quot; is damaged in frame %2 at byte %3: a stuffed byte outside the image data.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はフレーム %2 のバイト %3 で壊れています: セグメントの長さが 2 未満です。</source>
        <translation>&quot;%1&quot; is damaged in frame %2 at byte %3: a segment length below 2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はフレーム %2 のバイト %3 で壊れています: フレームヘッダーが短すぎます。</source>
        <translation>&quot;%1&quot; is damaged in frame %2 at byte %3: a frame header that is too short.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はフレーム %2 のバイト %3 で壊れています: フレームヘッダーの前に画像データがあります。</source>
        <translation>&quot;%1&quot; is damaged in frame %2 at byte %3: image data before the frame header.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; に %2 x %3 ピクセルのフレームがあります（フレーム %4）。再生できるのは %5 x %6 のフレームだけです。</source>
        <translation>&quot;%1&quot; has a frame of %2 x %3 pixels (frame %4); only %5 x %6 frames can be replayed.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; をデコードできません: 最初のフレームが壊れているか、デコーダーが表示できない種類の JPEG です（CMYK、ロスレス、12 ビットなど）。</source>
        <translation>&quot;%1&quot; cannot be decoded: its first frame is damaged, or is a kind of JPEG the decoder cannot show (CMYK, lossless or 12-bit, for example).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はフレーム %2 以降をデコードできません。</source>
        <translation>&quot;%1&quot; cannot be decoded from frame %2 on.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はカメラの代わりの動画ファイルではありません。</source>
        <translation>&quot;%1&quot; is not a replay file.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; が出せるのは 640 x 480 ピクセルの MJPG のフレームだけです。</source>
        <translation>The replay file &quot;%1&quot; offers only MJPG frames of 640 x 480 pixels.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はほとんどのフレームをデコードできません（最近再生した %3 フレームのうち %2 フレーム）。</source>
        <translation>&quot;%1&quot; cannot be decoded in most of its frames (%2 of the last %3 played).</translation>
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
    <message>
        <source>カメラの映像と泡</source>
        <translation>The camera&apos;s picture with the bubbles</translation>
    </message>
    <message>
        <source>このブラウザーに保存されたゲームのコピーが壊れています。ネットワークにつないで、ページを読み込み直してください。</source>
        <translation>The copy of the game saved in this browser is damaged. Connect to a network and reload the page.</translation>
    </message>
    <message>
        <source>カメラを使う許可が取り消されました。アドレスバーの左にあるサイト情報のボタンから、このページにカメラの使用を許可して、もう一度接続してください。</source>
        <translation>Permission to use the camera was taken back. Allow this page to use the camera with the site information button at the left of the address bar, then connect again.</translation>
    </message>
</context>
</TS>
