#include "camera_errors.h"

#include <cerrno>
#include <system_error>

#include "camera_sentence.h"

namespace awacam {

namespace {

std::string SystemText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

std::string Compose(const std::string& sentence, const std::string& device,
                    const std::string& detail) {
    return sentence + "\n" + device + ": " + detail;
}

} // namespace

TCameraError NoPermissionError(const std::string& device, int err) {
    return TCameraError(Compose(
        CAMERA_SENTENCE("camera",
                        "カメラを使う権限がありません。このユーザーを video グループに加えて"
                        "（sudo usermod -aG video ユーザー名）、ログインし直してください。"),
        device, SystemText(err)));
}

TCameraError CallError(const std::string& call, const std::string& device, int err) {
    switch (err) {
    case EACCES:
    case EPERM:
        return NoPermissionError(device, err);
    case EBUSY:
        return TCameraError(
            Compose(CAMERA_SENTENCE("camera", "カメラは他のプログラムが使用中です。そのプログラムを"
                                              "終了してから、もう一度接続してください。"),
                    device, SystemText(err)));
    case ENOSPC:
        return TCameraError(Compose(
            CAMERA_SENTENCE("camera", "USB の帯域が足りません。メディアタイプで MJPG を"
                                      "選ぶか、同じ USB ポートの他の機器を外してください。"),
            device, SystemText(err)));
    case ENODEV:
    case ENOENT:
    case ENXIO:
    case EIO:
        return TCameraError(
            Compose(CAMERA_SENTENCE("camera", "カメラが取り外されました。カメラを接続し直してから、"
                                              "もう一度接続してください。"),
                    device, SystemText(err)));
    default:
        return TCameraError(Compose(FillPattern(FailedCallLine, {call}), device, SystemText(err)));
    }
}

TCameraError RefusedFormatError(const std::string& device, const std::string& asked,
                                const std::string& answered) {
    return TCameraError(
        std::string(CAMERA_SENTENCE("camera", "カメラがこのメディアタイプを受け付けませんでした。"
                                              "別のメディアタイプを選んでください。")) +
        "\n" + FillPattern(RefusedFormatLine, {device, asked, answered}));
}

std::string SilentStreamMessage(const std::string& device) {
    return std::string(CAMERA_SENTENCE("camera",
                                       "カメラから映像が届きません。カメラを接続し直すか、"
                                       "別のメディアタイプを選んでください。")) +
           "\n" + device;
}

std::string StreamFailedMessage(const std::string& device, int err) {
    return Compose(CAMERA_SENTENCE("camera", "カメラが映像の送信をエラーで止めました。"
                                             "もう一度接続してください。"),
                   device, SystemText(err));
}

} // namespace awacam
