#include "MainPageProbe.h"

#include "Button.h"
#include "Canvas.h"
#include "Frame.h"
#include "Markup.h"
#include "Storage.h"
#include "TextBlock.h"
#include "XamlTypeInfoProvider.h"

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

    void keyboardStartsTheCountdownOnceAndSpacePressesTheFocusedButton()
    {
        MainPage page;
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        page.StopButton->setFocus();
        QTest::keyClick(&page, Qt::Key_T);
        QTRY_COMPARE(page.output->Text(), QStringLiteral("Started Timer"));
        QTest::qWait(300); // the shortcut's click animation, and nothing after it
        QCOMPARE(page.output->Text(), QStringLiteral("Started Timer"));

        // Space belongs to whichever button has the focus.
        page.UpTimer->setFocus();
        QTest::keyClick(page.UpTimer, Qt::Key_Space);
        QTRY_COMPARE(page.output->Text(), QStringLiteral("Timer Set to 4 Secs"));
        QVERIFY(page.StartStopFlag);
    }

    void everyConnectionHasItsElement_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        for (const MainPage::Connection &c : MainPage::connections())
            QTest::newRow(c.name) << c.id << QString::fromLatin1(c.name) << QString::fromLatin1(c.type->className());
    }

    void everyConnectionHasItsElement()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QString, type);
        MainPage page;
        // The root is connection 1 and takes no element name.
        QObject *element = id == 1 ? &page : page.findChild<QObject *>(name);
        QVERIFY(element);
        QCOMPARE(element->property("connectionId").toInt(), id);
        if (id == 1)
            QVERIFY(element->inherits(qPrintable(type)));
        else
            QCOMPARE(QString::fromLatin1(element->metaObject()->className()), type);
    }

    // The other way round: the markup numbers nothing that the page does not take.
    void everyNumberedElementIsConnected()
    {
        MainPage page;
        QList<int> numbered{page.property("connectionId").toInt()};
        const auto children = page.findChildren<QObject *>();
        for (QObject *child : children) {
            if (child->property("connectionId").isValid())
                numbered << child->property("connectionId").toInt();
        }
        std::sort(numbered.begin(), numbered.end());
        QList<int> connected;
        for (const MainPage::Connection &c : MainPage::connections())
            connected << c.id;
        QCOMPARE(numbered, connected);
        QCOMPARE(connected.size(), 34);
    }

    void wrongTypedTargetFailsTheConstruction()
    {
        QPushButton notAText;
        setConnectionSubstitute([&](int id, QObject *target) -> QObject * { return id == 25 ? &notAText : target; });
        Frame frame;
        QString reason;
        frame.onNavigationFailed([&](Frame *, const NavigationFailedEventArgs &e) { reason = e.SourcePageType + ": " + e.Reason; });
        XamlTypeInfoProvider types;
        frame.setTypeProvider(&types);
        const bool navigated = frame.Navigate<MainPage>();
        setConnectionSubstitute({});
        QVERIFY(!navigated);
        QVERIFY(!frame.Content());
        QVERIFY2(reason.startsWith(QLatin1String("Quorvel.MainPage: ")), qPrintable(reason));
        QVERIFY2(reason.contains(QLatin1String("25")) && reason.contains(QLatin1String("output")), qPrintable(reason));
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

    void failedCheckLeavesTheFolderAlone()
    {
        const QString folder = home->pictures() + "/Quorvel";
        QDir().mkpath(folder);
        writeFile(folder + "/3.jpg", "kept");
        int creations = 0;
        Storage::setFaultHook([&](const char *step, const QString &) {
            if (QByteArray(step) == "TryGetItem")
                throw std::runtime_error("storage unavailable");
            if (QByteArray(step) == "CreateFolder")
                ++creations;
        });
        {
            MainPage page; // its check fails, so it creates the folder that is there already
            QTRY_COMPARE(creations, 1);
        }
        Storage::setFaultHook({});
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
