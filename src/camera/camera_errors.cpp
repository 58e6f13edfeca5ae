/*
 * Builds the messages for camera failures: a sentence in Japanese, then a line with the device
 * and, where there is one, the detail. CallError picks the sentence from the error number and
 * passes refused access on to NoPermissionError. Errors are returned, so throwing them is up to
 * the caller.
 */
#include "camera_errors.h"

#include <cerrno>
#include <system_error>

namespace awacam {

namespace {

// err is an errno value, to be read right after the failing call, before another overwrites it.
std::string SystemText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

std::string Compose(const std::string& sentence, const std::string& device,
                    const std::string& detail) {
    // For EACCES the second line reads like "/dev/video0: Permission denied".
    return sentence + "\n" + device + ": " + detail;
}

} // namespace

TCameraError NoPermissionError(const std::string& device, int err) {
    return TCameraError(
        Compose("カメラを使う権限がありません。このユーザーを video グループに加えて"
                "（sudo usermod -aG video ユーザー名）、ログインし直してください。",
                device, SystemText(err)));
}

TCameraError CallError(const std::string& call, const std::string& device, int err) {
    switch (err) {
    case EACCES:
    case EPERM:
        return NoPermissionError(device, err);
    case EBUSY:
        return TCameraError(Compose("カメラは他のプログラムが使用中です。そのプログラムを"
                                    "終了してから、もう一度接続してください。",
                                    device, SystemText(err)));
    case ENOSPC:
        return TCameraError(Compose("USB の帯域が足りません。メディアタイプで MJPG を"
                                    "選ぶか、同じ USB ポートの他の機器を外してください。",
                                    device, SystemText(err)));
    // These four share one sentence; the system text after the device still tells them apart.
    case ENODEV:
    case ENOENT:
    case ENXIO:
    case EIO:
        return TCameraError(Compose("カメラが取り外されました。カメラを接続し直してから、"
                                    "もう一度接続してください。",
                                    device, SystemText(err)));
    // Only here does the name of the call reach the message.
    default:
        return TCameraError(
            Compose("カメラの操作 " + call + " に失敗しました。", device, SystemText(err)));
    }
}

TCameraError RefusedFormatError(const std::string& device, const std::string& asked,
                                const std::string& answered) {
    // With no error number to explain, the detail names the format asked for and the one returned.
    return TCameraError(Compose("カメラがこのメディアタイプを受け付けませんでした。"
                                "別のメディアタイプを選んでください。",
                                device,
                                asked + " を求めましたが、" + answered + " が返されました"));
}

std::string SilentStreamMessage(const std::string& device) {
    // Ends with the device alone, as silence brings no detail.
    return "カメラから映像が届きません。カメラを接続し直すか、別のメディアタイプを"
           "選んでください。\n" +
           device;
}

} // namespace awacam
