#include "U_SelectVideoDevice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <utility>

#include "error_report.h"
#include "shown_sentence.h"
#include "ui_U_SelectVideoDevice.h"
#include "window_fonts.h"

namespace awacam {

namespace {

// The busy cursor for as long as the listing runs, also when it throws.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

} // namespace

int SelectedIndex(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

TF_SelectVideo::TF_SelectVideo(TListFormats listFormats, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TF_SelectVideo>()),
      FListFormats(std::move(listFormats)) {
    setFont(DialogFont());
    ui->setupUi(this);
    setFixedSize(size());
    ui->Label1->adjustSize();
    ui->Label2->adjustSize();

    // Not currentRowChanged: a mouse press makes the row current before it selects it,
    // so the handler would still see the previous selection.
    connect(ui->LB_VideoDevice, &QListWidget::itemSelectionChanged, this,
            [this] { RunHandler(this, [this] { LB_VideoDeviceClick(); }); });
    ui->LB_VideoDevice->installEventFilter(this);
    ui->LB_VideoMediaType->installEventFilter(this);
    connect(ui->B_Ok, &QPushButton::clicked, this,
            [this] { RunHandler(this, [this] { B_OkClick(); }); });
    // Escape, the title bar's close and Alt+F4 reject the dialog as Cancel does.
    connect(ui->B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TF_SelectVideo::~TF_SelectVideo() = default;

QListWidget& TF_SelectVideo::LB_VideoDevice() {
    return *ui->LB_VideoDevice;
}

QListWidget& TF_SelectVideo::LB_VideoMediaType() {
    return *ui->LB_VideoMediaType;
}

bool TF_SelectVideo::eventFilter(QObject* watched, QEvent* event) {
    // Both lists open with nothing selected, but focus makes the first row current, so an
    // arrow would step past that row and, in a list of one, select nothing at all. The
    // first arrow selects the first row instead.
    auto* list = qobject_cast<QListWidget*>(watched);
    if (list != nullptr && event->type() == QEvent::KeyPress && list->count() > 0 &&
        SelectedIndex(*list) < 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_SelectVideo::LB_VideoDeviceClick() {
    const int selected = SelectedIndex(*ui->LB_VideoDevice);
    if (selected < 0)
        return;
    const TBusyCursor busy;
    FListFormats(selected, *ui->LB_VideoMediaType);
}

void TF_SelectVideo::B_OkClick() {
    if (SelectedIndex(*ui->LB_VideoDevice) < 0 || SelectedIndex(*ui->LB_VideoMediaType) < 0) {
        ReportError(this, ShownSentence(sentences::SelectBoth), QMessageBox::Information);
        return;
    }
    accept();
}

} // namespace awacam
