// The device and format dialog: its layout, listing a device's formats as the selection
// moves, and OK only with both chosen.
#include <QLabel>

#include "camera_fixture.h"

using namespace awacam;
using namespace awacam::test;

// Opens the main window on fake cameras around each test and works its selection dialog as a user
// would, by clicks and keys. Tests that need a connection pass a callback to ConnectWith, which
// hands it the dialog. A failed check inside the callback leaves just the callback, so the test
// goes on to verify the returned flag, then the captured reports and the fake kernel's counters,
// which tell whether a camera was started and with what format.
class TSelectVideoDeviceTest : public TFakeCamerasWindowTest {
    Q_OBJECT

    QPushButton* Button(TF_SelectVideo& dialog, const char* name) {
        return Child<QPushButton>(dialog, name);
    }

private slots:
    // Qt Test runs init and cleanup around each data row too, not just once per test function, so
    // a row never inherits the window of the row before it.
    void init() { Open(); }
    void cleanup() { Close(); }

    void dialog() {
        // The dialog exists, hidden, as soon as the window does, so its layout can be checked
        // without connecting.
        TF_SelectVideo& dialog = FForm->F_SelectVideo();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.size(), QSize(516, 309));
        // Equal minimum and maximum sizes keep the user from resizing the dialog.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ビデオデバイスとメディアタイプの選択"));
        QCOMPARE(dialog.font().pixelSize(), 11);
        // The first three families are compared and no more, so further fallbacks may follow them.
        QCOMPARE(dialog.font().families().mid(0, 3),
                 (QStringList{"Tahoma", "DejaVu Sans", "ＭＳ Ｐゴシック"}));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one. Both flags have to be off for Enter to do nothing.
        for (const char* name : {"B_Ok", "B_Cancel"}) {
            QVERIFY(!Button(dialog, name)->autoDefault());
            QVERIFY(!Button(dialog, name)->isDefault());
        }
        for (QListWidget* list : {&dialog.LB_VideoDevice(), &dialog.LB_VideoMediaType()})
            QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);

        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // focusWidget() is null while no window of the application is active, and the loop below
        // dereferences it.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.LB_VideoDevice().setFocus();
        QStringList order;
        // Five reads for four widgets: the name is noted before each Tab, so the fifth one shows
        // that Tab wraps from B_Cancel back to the device list.
        for (int i = 0; i < 5; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"LB_VideoDevice", "LB_VideoMediaType", "B_Ok", "B_Cancel",
                                     "LB_VideoDevice"}));
        dialog.hide();
    }

    void components_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place"); // an empty size: the label sizes itself
        QTest::addColumn<QString>("caption");
        // The object name doubles as the row's title. The two lists have no caption, hence the
        // empty default.
        auto row = [](const char* name, QRect place, const char* caption = "") {
            QTest::newRow(name) << QString::fromLatin1(name) << place << QString::fromUtf8(caption);
        };
        row("Label1", {8, 8, 0, 0}, "ビデオデバイスの選択");
        row("LB_VideoDevice", {8, 24, 490, 97});
        row("Label2", {8, 141, 0, 0},
            "ビデオメディアタイプの選択（高解像度を選択すると、こま落ちなどします）");
        row("LB_VideoMediaType", {8, 160, 490, 97});
        // The ampersand marks the shortcut letter: this caption is what makes Alt+O press the
        // button in the keyboard test below.
        row("B_Ok", {342, 263, 75, 25}, "Ok(&O)");
        row("B_Cancel", {423, 263, 75, 25}, "Cancel(&C)");
    }
    void components() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        auto* widget = FForm->F_SelectVideo().findChild<QWidget*>(name);
        QVERIFY(widget);
        // Label rows give a size of 0 by 0, so just their corner is compared; their width depends
        // on the font and is checked against the size hint further down.
        if (place.size().isEmpty())
            QCOMPARE(widget->pos(), place.topLeft());
        else
            QCOMPARE(widget->geometry(), place);
        QCOMPARE(Caption(widget), caption);
        // A label shows its whole caption.
        if (auto* label = qobject_cast<QLabel*>(widget))
            QVERIFY(label->width() >= label->sizeHint().width());
    }

    // By mouse and by arrow keys, each device passed over lists its own formats, with
    // none of them selected.
    void selectingADeviceListsItsFormats() {
        // Takes over error reporting before the dialog opens and until the test returns, so a
        // listing failure is recorded and can be checked after the callback.
        TReports reports;
        const bool shown = ConnectWith(*FForm, [&](TF_SelectVideo& dialog) {
            QListWidget& devices = dialog.LB_VideoDevice();
            QListWidget& formats = dialog.LB_VideoMediaType();
            QCOMPARE(Lines(devices), (QStringList{"USB Camera", "HD Webcam", "Wide Cam"}));
            QCOMPARE(formats.count(), 0);

            // The first camera offers two formats and the second one, so a list left over from the
            // other camera cannot pass for the right one.
            const QStringList first = Descriptions({V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_MJPEG});
            const QStringList second = Descriptions({V4L2_PIX_FMT_MJPEG});
            ClickRow(devices, 0);
            QCOMPARE(Lines(formats), first);
            // A format is selected first, so that the -1 after moving to the next device proves
            // the selection was dropped and not merely never made.
            ClickRow(formats, 1);
            QCOMPARE(SelectedIndex(formats), 1);
            ClickRow(devices, 1);
            QCOMPARE(Lines(formats), second);
            QCOMPARE(SelectedIndex(formats), -1);

            // Starts from row 1, clicked above: Down reaches row 2, which has no formats to list,
            // then Up returns to row 1 and Up again to row 0.
            const std::pair<Qt::Key, QStringList> steps[] = {
                {Qt::Key_Down, {}}, {Qt::Key_Up, second}, {Qt::Key_Up, first}};
            for (const auto& [key, want] : steps) {
                QTest::keyClick(&devices, key);
                QCOMPARE(Lines(formats), want);
                QCOMPARE(SelectedIndex(formats), -1);
            }
            QCOMPARE(QApplication::overrideCursor(), nullptr);
            QTest::mouseClick(Child<QPushButton>(dialog, "B_Cancel"), Qt::LeftButton);
        });
        QVERIFY(shown);
        QCOMPARE(reports.messages, QStringList());
    }

    // Keyboard only: the dialog opens with nothing selected and the focus in the device
    // list; in either list the first arrow, up or down, selects the first row, and each
    // step in the device list lists the formats of the camera it reaches.
    void arrowKeysAloneChooseEveryCameraAndFormat_data() {
        QTest::addColumn<bool>("oneCamera");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("rows");       // the camera selected after each key
        QTest::addColumn<std::uint32_t>("started"); // by a Down in the formats, then Alt+O
        const int down = Qt::Key_Down, up = Qt::Key_Up;
        const std::uint32_t yuyv = V4L2_PIX_FMT_YUYV, mjpeg = V4L2_PIX_FMT_MJPEG;
        // The second Down has nowhere to go and must leave row 0 selected.
        QTest::newRow("one camera, down")
            << true << QList<int>{down, down} << QList<int>{0, 0} << yuyv;
        QTest::newRow("one camera, up") << true << QList<int>{up} << QList<int>{0} << yuyv;
        // The first Down selects row 0, the next two reach 1 and 2, the fourth stays on the last
        // row, and Up goes back to 1. The camera started is therefore the second, whose first
        // format is MJPEG.
        QTest::newRow("three cameras, down and back")
            << false << QList<int>{down, down, down, down, up} << QList<int>{0, 1, 2, 2, 1}
            << mjpeg;
        // The second Up stays on row 0, and Down then moves to row 1, so MJPEG is expected here
        // too.
        QTest::newRow("three cameras, up first")
            << false << QList<int>{up, up, down} << QList<int>{0, 0, 1} << mjpeg;
    }
    void arrowKeysAloneChooseEveryCameraAndFormat() {
        QFETCH(bool, oneCamera);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, rows);
        QFETCH(std::uint32_t, started);
        // Points at whichever kernel drives the window, so the counters read at the end belong to
        // the cameras that were really used.
        std::shared_ptr<TFakeKernel> kernel = FCams->Kernel;
        if (oneCamera) {
            // The window from init goes first, then one with a single camera takes its place. The
            // kernel is shared with the back end, which lets the test still read its counters.
            FForm.reset();
            kernel = std::make_shared<TFakeKernel>();
            kernel->AddNodes(
                UvcCamera(0, "USB Camera", "usb-1", {{V4L2_PIX_FMT_YUYV, Discrete({{640, 480}})}}));
            auto stack = std::make_unique<TCaptureStack>();
            stack->Add(std::make_unique<TV4l2Backend>(kernel));
            FForm = std::make_unique<TForm1>(std::move(stack));
            FForm->show();
        }
        // Indexed by the camera's row, so its size is also the number of devices expected. The
        // third camera's entry is empty.
        const std::vector<QStringList> formats =
            oneCamera ? std::vector{Descriptions({V4L2_PIX_FMT_YUYV})}
                      : std::vector{Descriptions({V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_MJPEG}),
                                    Descriptions({V4L2_PIX_FMT_MJPEG}), QStringList()};
        TReports reports;
        const bool shown = ConnectWith(*FForm, [&](TF_SelectVideo& dialog) {
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QListWidget& devices = dialog.LB_VideoDevice();
            QCOMPARE(devices.count(), static_cast<int>(formats.size()));
            QCOMPARE(QApplication::focusWidget(), &devices);
            QCOMPARE(SelectedIndex(devices), -1);
            for (int i = 0; i < keys.size(); ++i) {
                QTest::keyClick(&devices, Qt::Key(keys[i]));
                QCOMPARE(SelectedIndex(devices), rows[i]);
                QCOMPARE(Lines(dialog.LB_VideoMediaType()),
                         formats[static_cast<std::size_t>(rows[i])]);
            }
            QTest::keyClick(&devices, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), &dialog.LB_VideoMediaType());
            // As with devices, the first arrow selects row 0, so the format started is the first
            // one of the camera reached: YUYV for row 0, MJPEG for row 1.
            QTest::keyClick(&dialog.LB_VideoMediaType(), Qt::Key_Down);
            QCOMPARE(SelectedIndex(dialog.LB_VideoMediaType()), 0);
            QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
            // A shortcut presses the button through an animated click that is released a moment
            // later, so the dialog closes after keyClick has returned and has to be waited for.
            QTRY_VERIFY(!dialog.isVisible());
        });
        QVERIFY(shown);
        QCOMPARE(reports.messages, QStringList());
        const TFakeCounts counts = kernel->Counts();
        QCOMPARE(counts.StreamOns, 1);
        QCOMPARE(counts.SetFormats.back(), started);
    }

    // Enter presses nothing; OK closes the dialog only with a device and a format chosen.
    void okNeedsADeviceAndAFormat_data() {
        // A row of -1 means that list is left untouched.
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("format");
        QTest::newRow("nothing selected") << -1 << -1;
        QTest::newRow("device, no format chosen") << 0 << -1;
        // Row 2 lists no formats, so there is nothing to choose even with the device selected.
        QTest::newRow("device without 640x480 formats") << 2 << -1;
        QTest::newRow("device and format") << 0 << 1;
    }
    void okNeedsADeviceAndAFormat() {
        QFETCH(int, device);
        QFETCH(int, format);
        // The row that names a format names a device as well, so the format alone decides.
        const bool complete = format >= 0;
        TReports reports;
        bool accepted = false;
        const bool shown = ConnectWith(*FForm, [&](TF_SelectVideo& dialog) {
            if (device >= 0)
                ClickRow(dialog.LB_VideoDevice(), device);
            if (format >= 0)
                ClickRow(dialog.LB_VideoMediaType(), format);
            QPushButton* ok = Button(dialog, "B_Ok");
            ok->setFocus();
            // Enter goes to the focused OK button and to the format list before the mouse is used.
            // With the dialog still open and no message so far, the one counted below can come
            // from the click alone.
            QTest::keyClick(ok, Qt::Key_Return);
            QTest::keyClick(&dialog.LB_VideoMediaType(), Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            QCOMPARE(reports.messages, QStringList());

            QTest::mouseClick(ok, Qt::LeftButton);
            // A simulated mouse click is handled before the call returns, so no wait is needed
            // here, unlike with Alt+O.
            accepted = !dialog.isVisible();
            QCOMPARE(accepted, complete);
            QCOMPARE(reports.messages.size(), complete ? 0 : 1);
        });
        QVERIFY(shown);
        if (!complete)
            QCOMPARE(reports.messages,
                     QStringList{QStringLiteral("デバイスと、メディアタイプを選択してください。")});
        // A refused OK must not have started a stream on any of the fake cameras.
        QCOMPARE(FCams->Kernel->Counts().StreamOns, complete ? 1 : 0);
    }

    // A device that fails to list is reported with the cursor back to normal; the formats
    // on show stay those of the device that listed them, and that device is the one OK
    // starts.
    void listingFailureIsReportedAndRestoresTheCursor() {
        TReports reports;
        const bool shown = ConnectWith(*FForm, [&](TF_SelectVideo& dialog) {
            ClickRow(dialog.LB_VideoDevice(), 0);
            // Unplugged after the dialog has listed the devices: row 1 is still there to be
            // clicked, and asking it for its formats then fails.
            FCams->Kernel->Unplug("/dev/video2", ENODEV);
            ClickRow(dialog.LB_VideoDevice(), 1);
            QCOMPARE(reports.messages.size(), 1);
            QVERIFY(reports.messages[0].contains(QStringLiteral("取り外されました")));
            QVERIFY(reports.messages[0].contains(QStringLiteral("/dev/video2")));
            QCOMPARE(QApplication::overrideCursor(), nullptr);
            QCOMPARE(Lines(dialog.LB_VideoMediaType()),
                     Descriptions({V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_MJPEG}));
            // Row 1 exists in the first camera's list alone, since the unplugged camera offered a
            // single format. Starting it as MJPEG shows that OK used the device whose formats are
            // on show, not the row clicked last.
            ClickRow(dialog.LB_VideoMediaType(), 1);
            QTest::mouseClick(Button(dialog, "B_Ok"), Qt::LeftButton);
        });
        QVERIFY(shown);
        // Still the one report from the failed listing: starting the first camera added none.
        QCOMPARE(reports.messages.size(), 1);
        const TFakeCounts counts = FCams->Kernel->Counts();
        QCOMPARE(counts.StreamOns, 1);
        QCOMPARE(counts.SetFormats.back(), std::uint32_t{V4L2_PIX_FMT_MJPEG});
    }
};

QTEST_MAIN(TSelectVideoDeviceTest)
#include "select_video_device_test.moc"
