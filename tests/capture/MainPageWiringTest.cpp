#include "MainPageProbe.h"

#include "Button.h"
#include "Canvas.h"
#include "Storage.h"
#include "TextBlock.h"

#include "TempHome.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace Quorvel;

class MainPageWiringTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempHome> home;

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void init() { home = std::make_unique<TempHome>(); }
    void cleanup() { home.reset(); }

    void newPageStartsARun()
    {
        MainPage page;
        QCOMPARE(page.JsonDatabase, std::string("[]"));
        QCOMPARE(page.timerSet, 3);
        QCOMPARE(page.timerValue, 3);
        QCOMPARE(page.FrameCounter, 1);
        QCOMPARE(page.checkGroup, QStringLiteral("tarnwhistle"));
        QVERIFY(!MainPageProbe::timer(page)->isActive());
        QCOMPARE(MainPageProbe::timer(page)->interval(), 1000);
        QVERIFY(page._contentLoaded);
        // The overlay canvas has a declared size for the face positions.
        QVERIFY(page.ImageGrid->Width() > 0 && page.ImageGrid->Height() > 0);
    }

    void everyButtonIsReachableFromTheKeyboard()
    {
        MainPage page;
        for (Button *button : {page.CameraButton, page.GraphButton, page.UpTimer, page.StopButton, page.Downtimer}) {
            QVERIFY(button);
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
            QVERIFY2(!button->shortcut().isEmpty(), qPrintable(button->objectName()));
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
            QVERIFY(button->focusPolicy() & Qt::TabFocus);
        }
    }

    void spaceOnTheFocusedStartButtonTogglesOnce()
    {
        MainPage page;
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        page.StopButton->setFocus();
        QTest::keyClick(page.StopButton, Qt::Key_Space);
        QTRY_COMPARE(page.output->Text(), QStringLiteral("Started Timer"));
        QTest::qWait(300); // the shortcut's click animation, and nothing after it
        QCOMPARE(page.output->Text(), QStringLiteral("Started Timer"));
        QVERIFY(page.StartStopFlag);
    }

    void wrongTypedTargetFailsNamingTheConnection()
    {
        MainPage page;
        QPushButton notAText;
        try {
            page.Connect(25, &notAText);
            QFAIL("a push button is no status line");
        } catch (const std::exception &e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.contains(QLatin1String("25")) && message.contains(QLatin1String("output")), e.what());
        }
    }

    void unknownConnectionOnlyMarksTheContentLoaded()
    {
        MainPage page;
        TextBlock *statusLine = page.output;
        page._contentLoaded = false;
        QLabel stray;
        page.Connect(35, &stray);
        page.Connect(0, &stray);
        QVERIFY(page._contentLoaded);
        QCOMPARE(page.output, statusLine);
        QCOMPARE(page.GetBindingConnector(25, page.output), nullptr);
    }

    void secondInitializeComponentDoesNothing()
    {
        MainPage page;
        const int children = page.findChildren<QObject *>().size();
        TextBlock *statusLine = page.output;
        page.InitializeComponent();
        QCOMPARE(page.findChildren<QObject *>().size(), children);
        QCOMPARE(page.output, statusLine);
    }

    void missingFolderIsCreated()
    {
        {
            MainPage page;
            QTRY_VERIFY(QFileInfo(home->pictures() + "/Quorvel").isDir());
        }
        QVERIFY(QDir(home->pictures() + "/Quorvel").isEmpty());
    }

    void existingItemIsLeftAlone_data()
    {
        QTest::addColumn<bool>("asFolder");
        QTest::newRow("folder with frames") << true;
        QTest::newRow("file named Quorvel") << false;
    }

    void existingItemIsLeftAlone()
    {
        QFETCH(bool, asFolder);
        const QString item = home->pictures() + "/Quorvel";
        QDir().mkpath(home->pictures());
        if (asFolder) {
            QDir().mkpath(item);
            writeFile(item + "/2.jpg", "earlier frame");
        } else {
            writeFile(item, "a file");
        }
        MainPage page;
        QCoro::waitFor(MainPageProbe::checkFolder(page));
        QCOMPARE(QFileInfo(item).isDir(), asFolder);
        QFile kept(asFolder ? item + "/2.jpg" : item);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray(asFolder ? "earlier frame" : "a file"));
    }

    void failedCheckThenCreationKeepsTheFolder()
    {
        const QString folder = home->pictures() + "/Quorvel";
        QDir().mkpath(folder);
        writeFile(folder + "/3.jpg", "kept");
        MainPage page;
        // A check that fails answers "missing"; the creation that follows must not harm the folder.
        QVERIFY(!QCoro::waitFor(page.IfStorageItemExist(home->pictures(), QStringLiteral("no/such"))));
        QCoro::waitFor(Storage::CreateFolderAsync(home->pictures(), QStringLiteral("Quorvel")));
        QFile kept(folder + "/3.jpg");
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
    }

    void unwritablePicturesIsReported()
    {
        writeFile(home->pictures(), "Pictures is a file, so nothing can be created in it");
        MainPage page;
        QTRY_VERIFY(page.output->Text().contains(QLatin1String("Cannot create the folder")));
        // The page stays usable.
        MainPageProbe::up(page);
        QCOMPARE(page.output->Text(), QStringLiteral("Timer Set to 4 Secs"));
    }
};

QTEST_MAIN(MainPageWiringTest)
#include "MainPageWiringTest.moc"
