#include "MainPageProbe.h"

#include "TextBlock.h"

#include "TempHome.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

using namespace Quorvel;

class CountdownTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempHome> home;
    std::unique_ptr<MainPage> page;

    QString status() const { return page->output->Text(); }
    bool running() const { return MainPageProbe::timer(*page)->isActive(); }

    // Ticks once and tells whether that tick started a capture.
    bool tick()
    {
        const int before = page->FrameCounter;
        MainPageProbe::tick(*page);
        return page->FrameCounter != before;
    }

private slots:
    void init()
    {
        home = std::make_unique<TempHome>();
        page = std::make_unique<MainPage>();
    }
    void cleanup()
    {
        page.reset();
        home.reset();
    }

    void countsDownAndCapturesEveryPeriodPlusOne()
    {
        MainPageProbe::startStop(*page);
        QCOMPARE(status(), QStringLiteral("Started Timer"));
        QVERIFY(running());
        for (int n : {3, 2, 1}) {
            QVERIFY(!tick());
            QCOMPARE(status(), QStringLiteral("Frame Captures in %1 secs").arg(n));
        }
        QVERIFY(tick());
        QCOMPARE(page->FrameCounter, 2); // the first frame of a run is number 2
        QCOMPARE(status(), QStringLiteral("Frame Captures in 1 secs"));
        QCOMPARE(page->timerValue, 3);
        for (int n : {3, 2, 1}) {
            QVERIFY(!tick());
            QCOMPARE(status(), QStringLiteral("Frame Captures in %1 secs").arg(n));
        }
        QVERIFY(tick());
        QCOMPARE(page->FrameCounter, 3);
    }

    void stopKeepsTheCountdown()
    {
        MainPageProbe::startStop(*page);
        tick();
        tick();
        QCOMPARE(status(), QStringLiteral("Frame Captures in 2 secs"));
        MainPageProbe::startStop(*page);
        QCOMPARE(status(), QStringLiteral("Stopped Timer"));
        QVERIFY(!running());
        MainPageProbe::startStop(*page);
        QCOMPARE(status(), QStringLiteral("Started Timer"));
        QVERIFY(!tick());
        QCOMPARE(status(), QStringLiteral("Frame Captures in 1 secs"));
        QVERIFY(tick());
    }

    void upWhileRunningReloadsTheCountdown()
    {
        MainPageProbe::startStop(*page);
        tick();
        tick();
        MainPageProbe::up(*page);
        QCOMPARE(status(), QStringLiteral("Timer Set to 4 Secs"));
        QVERIFY(running());
        QVERIFY(!tick());
        QCOMPARE(status(), QStringLiteral("Frame Captures in 4 secs"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(!tick());
        QVERIFY(tick()); // the fifth tick after the click
    }

    void periodDown_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("periodAfter");
        QTest::addColumn<int>("countdownAfter");
        // At the minimum the countdown is not reloaded: it keeps the 2 it had counted down to.
        QTest::newRow("at 3") << 3 << "Minimum Time is Set" << 3 << 2;
        QTest::newRow("at 4") << 4 << "Timer Set to 3 Secs" << 3 << 3;
    }

    void periodDown()
    {
        QFETCH(int, period);
        QFETCH(QString, text);
        QFETCH(int, periodAfter);
        QFETCH(int, countdownAfter);
        if (period == 4)
            MainPageProbe::up(*page);
        MainPageProbe::startStop(*page);
        if (period == 4)
            tick(), tick(), tick();
        else
            tick();
        MainPageProbe::down(*page);
        QCOMPARE(status(), text);
        QCOMPARE(page->timerSet, periodAfter);
        QCOMPARE(page->timerValue, countdownAfter);
    }

    void periodChangeWhileStoppedCountsFromTheNewPeriod()
    {
        MainPageProbe::up(*page);
        MainPageProbe::up(*page);
        QCOMPARE(status(), QStringLiteral("Timer Set to 5 Secs"));
        QVERIFY(!running());
        MainPageProbe::startStop(*page);
        tick();
        QCOMPARE(status(), QStringLiteral("Frame Captures in 5 secs"));
    }

    void numbersHaveNoGroupSeparator()
    {
        // A locale that groups thousands, so the test can tell.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        page->timerSet = 999;
        MainPageProbe::up(*page);
        QCOMPARE(status(), QStringLiteral("Timer Set to 1000 Secs"));
        MainPageProbe::tick(*page);
        QCOMPARE(status(), QStringLiteral("Frame Captures in 1000 secs"));
    }

    void resetEmptiesTheLastFaceIdsAndCounts()
    {
        const std::shared_ptr<FrameContext> last = page->newestFrame;
        last->facearray = QStringList{QStringLiteral("a"), QStringLiteral("b")};
        last->PosCount = 2;
        last->NeuCount = 1;
        last->NegCount = 4;
        page->timerValue = 0;
        QVERIFY(tick());
        const FrameContext &next = *page->newestFrame;
        QCOMPARE(next.facearray->size(), 2);
        QVERIFY(next.facearray->at(0).isNull() && next.facearray->at(1).isNull());
        QCOMPARE(next.PosCount + next.NeuCount + next.NegCount, 0);
        // The frame before keeps what it had: its record may still be on its way.
        QCOMPARE(*last->facearray, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(last->PosCount + last->NeuCount + last->NegCount, 7);
    }

    void statisticsButtonStopsTheTimer_data()
    {
        QTest::addColumn<bool>("startFirst");
        QTest::newRow("running") << true;
        QTest::newRow("stopped after running") << false;
    }

    void statisticsButtonStopsTheTimer()
    {
        QFETCH(bool, startFirst);
        MainPageProbe::startStop(*page);
        if (!startFirst)
            MainPageProbe::startStop(*page);
        MainPageProbe::graph(*page);
        QVERIFY(!running());
        QCOMPARE(page->StartStopFlag, startFirst);
    }
};

QTEST_MAIN(CountdownTest)
#include "CountdownTest.moc"
