// The capture page's network check, offline dialog, camera start and camera switching.
#include "MainPageProbe.h"

#include "Application.h"
#include "Button.h"
#include "CaptureElement.h"
#include "ContentDialog.h"
#include "DropShadowPanel.h"
#include "FakeCameraBackend.h"
#include "NetworkInformation.h"
#include "TextBlock.h"

#include "StderrCapture.h"
#include "TempHome.h"

#include <QApplication>
#include <QDirIterator>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace Quorvel;
using namespace Qt::StringLiterals;

namespace {
const QString live = u"Camera Live, Click Timer"_s;
const QString failed = u"Camera Failed"_s;
// Put on the status line before a press, to see whether the press wrote one.
const QString marker = u"(before the press)"_s;

// "noprofile", "none", "local", "constrained" or "online".
std::optional<NetworkConnectivityLevel> levelNamed(const QString &name)
{
    if (name == "none"_L1)
        return NetworkConnectivityLevel::None;
    if (name == "local"_L1)
        return NetworkConnectivityLevel::LocalAccess;
    if (name == "constrained"_L1)
        return NetworkConnectivityLevel::ConstrainedInternetAccess;
    if (name == "online"_L1)
        return NetworkConnectivityLevel::InternetAccess;
    return std::nullopt;
}

QStringList filesUnder(const QString &path)
{
    QStringList files;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}
} // namespace

class CameraTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempHome> home;
    std::shared_ptr<FakeCameraBackend> camera;
    std::unique_ptr<MainPage> page;

    void install(int devices)
    {
        camera = std::make_shared<FakeCameraBackend>(devices);
        CameraBackend::setOverride(camera);
    }

    // Shown at a real size, the page raises Loaded as it does in the window.
    void load()
    {
        page = std::make_unique<MainPage>();
        page->resize(1366, 768);
        page->show();
    }

    QString status() const { return page->output->Text(); }
    void press() { page->CameraButton->click(); }

    int opens() const
    {
        int total = 0;
        for (int i = 0; i < camera->deviceCount(); ++i)
            total += camera->device(i).opens;
        return total;
    }

    bool showing(int index) const
    {
        return camera->device(index).previewing && page->previewcontrol->still() == FakeCameraBackend::frame(index);
    }

    // Lets `count` held camera operations go, one at a time, noting each.
    void release(QStringList &log, int count)
    {
        for (int i = 0; i < count; ++i) {
            QTRY_VERIFY(!camera->pendingOperations().isEmpty());
            log << camera->pendingOperations().constFirst();
            camera->releaseNext();
        }
    }

private slots:
    void init()
    {
        home = std::make_unique<TempHome>();
        NetworkInformation::simulate(NetworkConnectivityLevel::InternetAccess);
        install(1);
    }

    void cleanup()
    {
        page.reset();
        // Dialogs still open end their page's cycle now that the page is gone.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                box->reject();
        }
        ContentDialog::setShownHook(nullptr);
        Application::setExitHook(nullptr);
        camera->setPending(false);
        camera->releaseAll();
        // No capture object outlives its page.
        QTRY_COMPARE(camera->openDevices(), 0);
        CameraBackend::setOverride(nullptr);
        camera.reset();
        NetworkInformation::stopSimulating();
        home.reset();
    }

    void networkCheck_data()
    {
        QTest::addColumn<QString>("atLoad");
        // Each answer: the network as it is when the user answers, then the button.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<bool>("hasInternet");
        QTest::addColumn<int>("exits");

        QTest::newRow("online at load") << "online" << QStringList{} << 0 << true << 0;
        QTest::newRow("local access only") << "local" << QStringList{} << 0 << true << 0;
        QTest::newRow("constrained access") << "constrained" << QStringList{} << 0 << true << 0;
        QTest::newRow("no profile, Retry offline, Retry online")
            << "noprofile" << QStringList{u"none Retry"_s, u"online Retry"_s} << 2 << true << 0;
        QTest::newRow("level none, dismissed offline, dismissed online")
            << "none" << QStringList{u"noprofile dismiss"_s, u"local dismiss"_s} << 2 << true << 0;
        QTest::newRow("Exit") << "noprofile" << QStringList{u"noprofile Exit"_s} << 1 << false << 1;
    }

    void networkCheck()
    {
        QFETCH(QString, atLoad);
        QFETCH(QStringList, answers);
        QFETCH(int, dialogs);
        QFETCH(bool, hasInternet);
        QFETCH(int, exits);

        Application app;
        int exited = 0;
        Application::setExitHook([&exited] { ++exited; });
        int shown = 0;
        int answered = 0;
        QList<QStringList> texts;
        ContentDialog::setShownHook([&](QMessageBox *box) {
            QStringList buttons;
            for (QAbstractButton *button : box->buttons()) {
                if (!button->isHidden())
                    buttons << button->text();
            }
            buttons.sort();
            texts << (QStringList{box->text(), box->informativeText()} + buttons);
            if (shown++ >= answers.size())
                return;
            const QStringList answer = answers.at(shown - 1).split(u' ');
            // Answered from the event loop, as a user would, not inside the show.
            QTimer::singleShot(0, box, [box, answer, &answered] {
                NetworkInformation::simulate(levelNamed(answer.at(0)));
                ++answered;
                if (answer.at(1) == "dismiss"_L1) {
                    // Escape, as a user dismisses it without a button.
                    QTest::keyClick(box, Qt::Key_Escape);
                    return;
                }
                for (QAbstractButton *button : box->buttons()) {
                    if (button->text() == answer.at(1))
                        button->click();
                }
            });
        });

        NetworkInformation::simulate(levelNamed(atLoad));
        load();
        QTRY_COMPARE(answered, int(answers.size()));
        // The last answer is acted on once the dialog's close reaches the page.
        QTRY_COMPARE(page->hasInternet, hasInternet);
        QTRY_COMPARE(exited, exits);
        QCOMPARE(shown, dialogs);
        const QStringList expected{u"No Internet connection"_s,
                                   u"This app needs Internet Connectivity. Please Check your Internet Connection and Try again"_s,
                                   u"Exit"_s, u"Retry"_s};
        for (const QStringList &dialog : texts)
            QCOMPARE(dialog, expected);
        // The camera starts whatever the network; nothing is written on the way, Exit included.
        QTRY_COMPARE(status(), live);
        QCOMPARE(filesUnder(home->path()), QStringList{});
    }

    // Listing the cameras loads the media back-ends: not before the window's first paint. Once
    // they are listed, the status line says what it always says.
    void camerasAreListedOnceThePageHasPainted()
    {
        struct FirstPaintWatch : QObject
        {
            FakeCameraBackend *backend = nullptr;
            std::optional<QStringList> atFirstPaint;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint && !atFirstPaint)
                    atFirstPaint = backend->pendingOperations();
                return false;
            }
        } watch;
        watch.backend = camera.get();
        camera->setPending(true);
        page = std::make_unique<MainPage>();
        page->resize(1366, 768);
        page->installEventFilter(&watch);
        page->show();
        QTRY_VERIFY(watch.atFirstPaint);
        QCOMPARE(*watch.atFirstPaint, QStringList());
        QTRY_COMPARE(camera->pendingOperations(), QStringList{u"enumerate"_s});
        camera->setPending(false);
        camera->releaseAll();
        QTRY_COMPARE(status(), live);
        QVERIFY(showing(0));
    }

    void cameraStartsBehindTheOpenDialog()
    {
        QPointer<QMessageBox> open;
        ContentDialog::setShownHook([&open](QMessageBox *box) { open = box; });
        NetworkInformation::simulate(std::nullopt);
        load();
        QVERIFY(open && open->isVisible());
        QTRY_COMPARE(status(), live);
        QVERIFY(open && open->isVisible());
        QVERIFY(!page->hasInternet);
    }

    void startFailure_data()
    {
        QTest::addColumn<int>("devices");
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no device") << 0 << false << "No video-capture device was found.";
        QTest::newRow("the device refuses") << 1 << true << "Fake camera 0 refused to start.";
    }

    void startFailure()
    {
        QFETCH(int, devices);
        QFETCH(bool, refuses);
        QFETCH(QString, reason);
        install(devices);
        if (refuses)
            camera->device(0).failInitialize = true;
        StderrCapture errors;
        load();
        QTRY_COMPARE(status(), failed);
        QVERIFY(!page->isPreviewing);
        QVERIFY(page->previewcontrol->still().isNull());
        // The camera button tries again, and fails the same way.
        page->output->setText(marker);
        press();
        QTRY_COMPARE(status(), failed);
        QCOMPARE(opens(), 0);
        // The shown text stays the system's; the reason is told once per failure, in one line.
        const QString line = "quorvel: Camera Failed: "_L1 + reason;
        QCOMPARE(QString::fromUtf8(errors.text()).split(u'\n').count(line), 2);
    }

    void switching_data()
    {
        QTest::addColumn<int>("devices");
        QTest::addColumn<QList<int>>("shownAfterEachPress");
        QTest::addColumn<QString>("statusAfterPress");
        QTest::newRow("one device restarts") << 1 << QList<int>{0, 0} << live;
        QTest::newRow("two devices alternate") << 2 << QList<int>{1, 0, 1} << marker;
        QTest::newRow("three devices use two") << 3 << QList<int>{1, 0, 1, 0} << marker;
    }

    void switching()
    {
        QFETCH(int, devices);
        QFETCH(QList<int>, shownAfterEachPress);
        QFETCH(QString, statusAfterPress);
        install(devices);
        load();
        QTRY_VERIFY(showing(0));
        QCOMPARE(status(), live);
        QVERIFY(page->isPreviewing);
        QVERIFY(page->Shadow->width() > 0);
        QCOMPARE(page->newestFrame->picWidth, double(page->Shadow->width()));
        QCOMPARE(page->newestFrame->picHeight, double(page->Shadow->height()));

        for (int press = 0; press < shownAfterEachPress.size(); ++press) {
            const int expected = shownAfterEachPress.at(press);
            page->output->setText(marker);
            this->press();
            QTRY_COMPARE(opens(), press + 2);
            QTRY_VERIFY2(showing(expected), qPrintable(u"press %1"_s.arg(press + 1)));
            QCOMPARE(status(), statusAfterPress);
            QVERIFY(page->isPreviewing);
            QCOMPARE(page->isUsingFrontCam, expected == 1);
            // The object given up was released: only the shown device is open.
            QCOMPARE(camera->openDevices(), 1);
        }
        for (int unused = 2; unused < devices; ++unused)
            QCOMPARE(camera->device(unused).opens, 0);
    }

    void switchAfterAFailedStartLeavesIsPreviewing()
    {
        install(2);
        camera->device(0).failInitialize = true;
        load();
        QTRY_COMPARE(status(), u"Camera Failed"_s);
        QVERIFY(!page->isPreviewing);
        press();
        QTRY_VERIFY(showing(1));
        // A switch writes no status and leaves the flag as the failed start set it.
        QCOMPARE(status(), u"Camera Failed"_s);
        QVERIFY(!page->isPreviewing);
        QVERIFY(page->isUsingFrontCam);
    }

    void switchFailingAfterTheFlipStartsTheFirstDevice()
    {
        install(2);
        camera->device(1).failPreview = true;
        load();
        QTRY_VERIFY(showing(0));

        page->output->setText(marker);
        press();
        QTRY_COMPARE(status(), live);
        QVERIFY(showing(0));
        QVERIFY(page->isUsingFrontCam);
        QCOMPARE(camera->device(1).opens, 1);
        QCOMPARE(camera->openDevices(), 1);

        // Still flipped, so the next press picks index 0 again.
        page->output->setText(marker);
        press();
        QTRY_COMPARE(camera->device(0).opens, 3);
        QTRY_VERIFY(showing(0));
        QCOMPARE(status(), marker);
        QVERIFY(!page->isUsingFrontCam);
        QCOMPARE(camera->device(1).opens, 1);
    }

    void pressesWhileWaiting_data()
    {
        QTest::addColumn<bool>("afterStart");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<int>("shownAtEnd");
        const QStringList toFirst{u"enumerate"_s, u"open fake-0"_s, u"startPreview fake-0"_s};
        const QStringList toSecond{u"enumerate"_s, u"open fake-1"_s, u"startPreview fake-1"_s};
        const QStringList stopFirst{u"stopPreview fake-0"_s};
        const QStringList stopSecond{u"stopPreview fake-1"_s};
        // Two presses while the start waits: they run after it, one after the other.
        QTest::newRow("during the start") << false << (toFirst + stopFirst + toSecond + stopSecond + toFirst) << 0;
        // The first press switches; two more while it waits follow it in turn.
        QTest::newRow("during a switch")
            << true << (stopFirst + toSecond + stopSecond + toFirst + stopFirst + toSecond) << 1;
    }

    void pressesWhileWaiting()
    {
        QFETCH(bool, afterStart);
        QFETCH(QStringList, operations);
        QFETCH(int, shownAtEnd);
        install(2);
        camera->setPending(true);
        load();
        QStringList log;
        if (afterStart) {
            release(log, 3);
            QTRY_VERIFY(showing(0));
            log.clear();
            press();
        }
        QTRY_COMPARE(camera->pendingOperations().size(), 1);
        press();
        press();
        QCOMPARE(camera->pendingOperations().size(), 1);
        release(log, int(operations.size()));
        QCOMPARE(log, operations);
        QTRY_VERIFY(showing(shownAtEnd));
        QVERIFY(camera->pendingOperations().isEmpty());
        QCOMPARE(page->isUsingFrontCam, shownAtEnd == 1);
        QCOMPARE(camera->openDevices(), 1);
    }

    void leavingReleasesTheCamera_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::addColumn<bool>("duringSwitch");
        QTest::newRow("left while live") << true << false;
        QTest::newRow("left during a switch") << true << true;
        QTest::newRow("destroyed while live") << false << false;
        QTest::newRow("destroyed during a switch") << false << true;
    }

    void leavingReleasesTheCamera()
    {
        QFETCH(bool, leave);
        QFETCH(bool, duringSwitch);
        install(2);
        load();
        QTRY_VERIFY(showing(0));
        if (duringSwitch) {
            camera->setPending(true);
            press();
            QTRY_COMPARE(camera->pendingOperations(), QStringList{u"stopPreview fake-0"_s});
            press();
        }
        const QPointer<MainPage> watched = page.get();
        if (leave)
            page.release()->retire(); // deletes itself once its operations end
        else
            page.reset();
        if (!duringSwitch)
            QCOMPARE(camera->openDevices(), 0);
        camera->setPending(false);
        camera->releaseAll();
        QTRY_VERIFY(watched.isNull());
        QTRY_COMPARE(camera->openDevices(), 0);
        // Nothing was opened for a page that has gone.
        QCOMPARE(opens(), 1);
    }
};

QTEST_MAIN(CameraTest)
#include "CameraTest.moc"
