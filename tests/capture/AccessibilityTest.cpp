// The capture page as a screen reader gets it: texts read as shown, changes announced.
#include "MainPageProbe.h"

#include "Button.h"
#include "TextBlock.h"

#include "ScreenReader.h"
#include "TempHome.h"

#include <QTest>

using namespace Quorvel;

class AccessibilityTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempHome> home;
    std::unique_ptr<ScreenReader> reader;
    std::unique_ptr<MainPage> page;

    QList<TextBlock *> hints() const { return {page->hinttxt1, page->hinttxt2, page->hinttxt3}; }

private slots:
    void init()
    {
        home = std::make_unique<TempHome>();
        reader = std::make_unique<ScreenReader>();
        page = std::make_unique<MainPage>();
        page->resize(1366, 768);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The camera start has settled (with no camera here, on "Camera Failed").
        QTRY_COMPARE(page->pendingOperations(), 0);
    }
    void cleanup()
    {
        page.reset();
        reader.reset();
        home.reset();
    }

    void everyTextIsReadAsItShows()
    {
        page->Result->setText(QStringLiteral("No Faces Detected!!!"));
        page->output->setText(QStringLiteral("Camera Live, Click Timer"));
        const QList<TextBlock *> texts = page->findChildren<TextBlock *>();
        QVERIFY(texts.contains(page->output) && texts.contains(page->Result));
        for (TextBlock *text : texts) {
            const QString which = text->objectName();
            QVERIFY2(!text->Text().isEmpty(), qPrintable(which));
            QCOMPARE(ScreenReader::read(text), text->Text());
            // What the text is for is still there, as its description.
            QVERIFY2(!ScreenReader::read(text, QAccessible::Description).isEmpty(), qPrintable(which));
        }
    }

    void buttonsKeepTheirNamesAndDescriptions_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("start") << "StopButton" << "Start or stop capturing";
        QTest::newRow("shorter") << "Downtimer" << "Shorten the capture period";
        QTest::newRow("longer") << "UpTimer" << "Lengthen the capture period";
        QTest::newRow("camera") << "CameraButton" << "Switch camera";
        QTest::newRow("statistics") << "GraphButton" << "Open statistics";
    }

    void buttonsKeepTheirNamesAndDescriptions()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        auto *control = page->findChild<Button *>(button);
        QVERIFY(control);
        QCOMPARE(ScreenReader::read(control), name);
        QVERIFY(!ScreenReader::read(control, QAccessible::Description).isEmpty());
    }

    void statusLineIsReadAndAnnouncedThroughTheCountdown()
    {
        const QStringList shownHints{" Positiveness = 0%", " Neutral = 0%", " Negativeness = 0%"};
        const auto hintsAsShown = [&] {
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(hints()[i]->Text(), shownHints[i]);
                QCOMPARE(ScreenReader::read(hints()[i]), shownHints[i]);
            }
        };
        hintsAsShown();

        MainPageProbe::startStop(*page);
        QCOMPARE(ScreenReader::read(page->output), QStringLiteral("Started Timer"));
        MainPageProbe::timer(*page)->stop(); // the test ticks

        for (const char *expected : {"Frame Captures in 3 secs", "Frame Captures in 2 secs"}) {
            reader->forget();
            MainPageProbe::tick(*page);
            QCOMPARE(page->output->Text(), QString::fromLatin1(expected));
            QCOMPARE(ScreenReader::read(page->output), QString::fromLatin1(expected));
            QCOMPARE(reader->heard(page->output, QAccessible::NameChanged), 1);
            hintsAsShown();
        }
        // A text set again unchanged is no news.
        reader->forget();
        page->output->setText(page->output->Text());
        QCOMPARE(reader->heard(page->output, QAccessible::NameChanged), 0);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
