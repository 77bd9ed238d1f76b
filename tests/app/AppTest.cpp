#include "App.h"
#include "Frame.h"
#include "MainPage.h"
#include "SingleInstance.h"
#include "Window.h"

#include "StderrCapture.h"
#include "TempHome.h"

#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace Quorvel;

class AppTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempHome> home;
    std::unique_ptr<App> app;

    static QStringList filesUnder(const QString &path)
    {
        QStringList files;
        QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    }

    Frame *rootFrame() const { return qobject_cast<Frame *>(Window::Current()->Content()); }

private slots:
    void init()
    {
        home = std::make_unique<TempHome>();
        app = std::make_unique<App>();
    }

    void cleanup()
    {
        Window::release();
        app.reset();
        home.reset();
    }

    void constructionAsksForFullScreen()
    {
        QVERIFY(app->_contentLoaded);
        QCOMPARE(ApplicationView::PreferredLaunchWindowingMode(), ApplicationViewWindowingMode::FullScreen);
    }

    void firstLaunchShowsCapturePageFullScreen()
    {
        app->OnLaunched({false, QStringLiteral("--ignored argument")});
        QVERIFY(rootFrame());
        QVERIFY(qobject_cast<MainPage *>(rootFrame()->Content()));
        QCOMPARE(Window::Current()->activationCount(), 1);
        QVERIFY(Window::Current()->windowState() & Qt::WindowFullScreen);
    }

    void prelaunchThenLaunch()
    {
        app->OnLaunched({true, {}});
        QVERIFY(rootFrame());
        QVERIFY(!rootFrame()->Content());
        QCOMPARE(Window::Current()->activationCount(), 0);
        QVERIFY(!Window::Current()->isVisible());

        app->OnLaunched({false, {}});
        QVERIFY(qobject_cast<MainPage *>(rootFrame()->Content()));
        QCOMPARE(Window::Current()->activationCount(), 1);
    }

    void laterLaunchKeepsThePage()
    {
        app->OnLaunched({false, {}});
        Frame *frame = rootFrame();
        QPointer<Page> page = frame->Content();
        app->OnLaunched({false, QStringLiteral("again")});
        QCOMPARE(rootFrame(), frame);
        QCOMPARE(frame->Content(), page.data());
        QCOMPARE(Window::Current()->activationCount(), 2);
    }

    void contentThatIsNoFrameIsReplaced()
    {
        Window::Current()->setContent(new QLabel(QStringLiteral("not a frame")));
        app->OnLaunched({false, {}});
        QVERIFY(rootFrame());
        QVERIFY(qobject_cast<MainPage *>(rootFrame()->Content()));
    }

    void navigationFailureNamesThePageType()
    {
        app->OnLaunched({false, {}});
        QPointer<Page> page = rootFrame()->Content();
        StderrCapture err;
        QVERIFY(!rootFrame()->Navigate(QStringLiteral("Quorvel.NoSuchPage")));
        QVERIFY2(err.text().contains("Failed to load Page Quorvel.NoSuchPage"), "the error is written out");
        QCOMPARE(rootFrame()->Content(), page.data()); // the app goes on with the page it had
    }

    void everyNavigationMakesANewPage()
    {
        app->OnLaunched({false, {}});
        QPointer<Page> first = rootFrame()->Content();
        QVERIFY(rootFrame()->Navigate<MainPage>());
        QPointer<Page> second = rootFrame()->Content();
        QVERIFY(second && second != first);
        // The page that was left goes away once its own work has ended.
        QTRY_VERIFY(first.isNull());
    }

    void suspensionCompletesAtOnce()
    {
        app->OnLaunched({false, {}});
        const QStringList before = filesUnder(home->path());
        SuspendingEventArgs args = app->raiseSuspending();
        QVERIFY(args.SuspendingOperation.GetDeferral().isCompleted());
        QCOMPARE(filesUnder(home->path()), before);
    }

    void laterStartHandsItsLaunchOver()
    {
        const QString name = QDir(home->path()).filePath(QStringLiteral("instance.sock"));
        SingleInstance running(name);
        QVERIFY(running.listen());
        QSignalSpy launches(&running, &SingleInstance::launchRequested);

        bool handedOff = false;
        std::unique_ptr<QThread> second(QThread::create([&] {
            SingleInstance later(name);
            handedOff = later.handOff(QStringLiteral("one two")) == SingleInstance::HandOff::HandedOver;
        }));
        second->start();
        QTRY_VERIFY(second->isFinished());
        QVERIFY(handedOff);
        QCOMPARE(launches.count(), 1);
        QCOMPARE(launches.first().first().toString(), QStringLiteral("one two"));
    }

    void startWithNoRunningProgramIsTheFirstLaunch()
    {
        const QString name = QDir(home->path()).filePath(QStringLiteral("stale.sock"));
        {
            SingleInstance died(name);
            QVERIFY(died.listen());
        }
        SingleInstance first(name);
        QCOMPARE(first.handOff(QStringLiteral("x"), 500), SingleInstance::HandOff::NoneRunning);
        QVERIFY(first.listen());
    }

    void secondProcessExitsAndFirstGoesOn()
    {
        QProcess first;
        first.setProgram(QStringLiteral(QUORVEL_BINARY));
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start();
        QVERIFY(first.waitForStarted());
        // The running program answers on its socket once it has started.
        const QString socket = SingleInstance::defaultServerName();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 15000);

        QProcess second;
        second.start(QStringLiteral(QUORVEL_BINARY), {QStringLiteral("some"), QStringLiteral("args")});
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        first.terminate();
        QVERIFY(first.waitForFinished(10000));
    }
};

QTEST_MAIN(AppTest)
#include "AppTest.moc"
