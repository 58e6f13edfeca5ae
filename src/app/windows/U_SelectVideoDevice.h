#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QListWidget;
namespace Ui {
class TF_SelectVideo;
}

namespace awacam {

// Fills formats with the 640 x 480 formats of the device on row device of the device list.
using TListFormats = std::function<void(int device, QListWidget& formats)>;

// The modal dialog in which the user picks a camera and one of its 640 x 480 formats.
// Made once, hidden, and reused for every connection; selecting a device lists that
// device's formats through listFormats.
class TF_SelectVideo : public QDialog {
    Q_OBJECT
public:
    explicit TF_SelectVideo(TListFormats listFormats, QWidget* parent = nullptr);
    ~TF_SelectVideo() override;

    QListWidget& LB_VideoDevice();
    QListWidget& LB_VideoMediaType();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LB_VideoDeviceClick();
    void B_OkClick();

    std::unique_ptr<Ui::TF_SelectVideo> ui;
    TListFormats FListFormats;
};

// The selected row of a single-selection list, -1 when nothing is selected. The current
// row is not the same: keyboard focus can make a row current without selecting it.
int SelectedIndex(const QListWidget& list);

} // namespace awacam
