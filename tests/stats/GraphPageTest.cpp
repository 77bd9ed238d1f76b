/*
 * Checks how the page replays a recorded run: the JSON text is handed over by OnNavigatedTo, a
 * tick adds one record to the list that the chart's series share, and the tick after the last
 * record stops the timer and starts the grouping. Small helpers build the run text from faces and
 * records, and the tests call the probe's tick instead of waiting for the timer. The other tests
 * cover failing records, the markup's connections and bindings, navigation between the pages, and
 * use by keyboard and screen reader. The list begins with a seed record, so the first replayed
 * record has index 1.
 */
#include "GraphPageProbe.h"

#include "Button.h"
#include "Frame.h"
#include "Pivot.h"
#include "Image.h"
#include "Line.h"
#include "MainPage.h"
#include "RadialGauge.h"
#include "SfChart3D.h"
#include "SfChart.h"
#include "Storyboard.h"
#include "TextBlock.h"
#include "XamlTypeInfoProvider.h"

#include "StderrCapture.h"
#include "TempHome.h"

#include <QAccessible>
#include <QListView>
#include <QTest>

#include <cmath>

using namespace Quorvel;

namespace {

// A run text as the capture page writes it; faces are (emotion, gender, age group) with null
// written as JSON null.
QString face(const QString &id, const char *emotion, const char *gender, const char *age)
{
    // Puts quotes round a value but leaves null bare, so Happy becomes "Happy" and a null pointer
    // becomes the JSON literal null. Nothing is escaped, so values must hold no quote or
    // backslash.
    const auto text = [](const char *value) {
        return value ? QStringLiteral("\"%1\"").arg(QLatin1String(value)) : QStringLiteral("null");
    };
    return QStringLiteral("{\"FaceID\": \"%1\", \"Name\": \"Unknown\", \"Emotion\": %2, \"Gender\": %3, \"AgeGroup\": %4}")
        .arg(id, text(emotion), text(gender), text(age));
}

// Neutral is written with two decimals, so a test value with more digits would reach the page
// rounded. The default time stamp carries seven fractional digits to show that the page cuts them
// off.
QString record(double neutral, const QStringList &faces, int imageId = 2, const char *stamp = "10:15:30.1234567")
{
    // The values go in through one arg() call, which fills all the places in a single pass; a
    // percent sign inside the faces' text could not be mistaken for a place marker.
    return QStringLiteral("{\"TimeStamp\": \"%1\", \"Positive\": 10.0, \"Neutral\": %2, \"Negative\": 20.0, "
                          "\"FaceIDArray\": [%3], \"ImageID\": %4}")
        .arg(QLatin1String(stamp), QString::number(neutral, 'f', 2), faces.join(QLatin1Char(',')), QString::number(imageId));
}

// An empty list gives "[]", a valid run with no records.
QString run(const QStringList &records)
{
    return QLatin1Char('[') + records.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Pads the number with zeros to twelve decimal digits, so id(1) ends in 000000000001 and the whole
// text has the 36 characters of a GUID.
QString id(int n)
{
    return QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

} // namespace

// Qt Test runs the private slots as tests and calls init and cleanup around each one, and around
// each row of a test with a _data slot, so every row starts with a TempHome of its own.
class GraphPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempHome> home;

    // Navigating only stores the text. It is parsed during a tick, so broken text passes through
    // here and shows up as a failure later.
    static std::unique_ptr<GraphPage> pageWith(const QString &text)
    {
        auto page = std::make_unique<GraphPage>();
        page->OnNavigatedTo(text);
        return page;
    }

private slots:
    void init() { home = std::make_unique<TempHome>(); }
    void cleanup() { home.reset(); }

    void newPageStartsItsReplayTimerWithTheMarkupLoaded()
    {
        GraphPage page;
        QVERIFY(GraphPageProbe::timer(page)->isActive());
        QCOMPARE(GraphPageProbe::timer(page)->interval(), 1000);
        QVERIFY(GraphPageProbe::contentLoaded(page));
        // The text is an optional: before any navigation it is absent, which is a different state
        // from an empty run.
        QVERIFY(!GraphPageProbe::jsonDatabase(page).has_value());
        // The three series share one view model whose list starts with the seed record.
        const auto &seed = GraphPageProbe::collection(page);
        // The seed makes the list one longer than the number of records replayed; the other tests
        // rely on this when they expect tick + 1 entries.
        QCOMPARE(seed.Count(), 1);
        QCOMPARE(seed[0].Time, QStringLiteral("0"));
        QCOMPARE(seed[0].ImageIndex, 0);
        QCOMPARE(seed[0].Neutral, 0.0);
        for (int i = 1; i < 3; ++i) {
            QCOMPARE(GraphPageProbe::series(page, i)->ItemsSource(), GraphPageProbe::series(page, 0)->ItemsSource());
        }
        // Another page has a view model of its own.
        GraphPage other;
        QVERIFY(GraphPageProbe::series(other, 0)->ItemsSource() != GraphPageProbe::series(page, 0)->ItemsSource());
    }

    void theTextIsStoredAsGivenAndOtherKindsAreRefused()
    {
        GraphPage page;
        const QString text = run({record(0, {face(id(1), "Happy", "male", "Youth")})});
        page.OnNavigatedTo(text);
        QCOMPARE(*GraphPageProbe::jsonDatabase(page), text);
        // A variant holding a number is refused at once, whereas a variant holding nothing is
        // accepted and fails at the tick, as absentTextFailsEveryTick shows.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, page.OnNavigatedTo(QVariant(42)));
    }

    void emptyRunEndsAtTheFirstTick()
    {
        auto page = pageWith(QStringLiteral("[]"));
        // With no records, the closing tick is the first one. The list keeps its seed alone, and
        // the gauge stays without a value because there is no record to take a mean from.
        GraphPageProbe::tick(*page);
        QVERIFY(!GraphPageProbe::timer(*page)->isActive());
        QCOMPARE(GraphPageProbe::collection(*page).Count(), 1);
        QVERIFY(!GraphPageProbe::engagement(*page)->hasValue());
        QVERIFY(GraphPageProbe::faceIDList(*page).isEmpty());
        // The grouping has started (and, without a service here, said why it failed); the
        // replay itself reported nothing.
        QVERIFY(!GraphPageProbe::output(*page)->Text().contains(QLatin1String("replay step")));
    }

    void recordsArriveOneATickAndTheRunEndsAtTickNPlusOne()
    {
        // Three records with one, two and one faces. Face 1 comes back in the last record, so the
        // id list must show it twice, and the image ids 2, 3 and 17 differ from the records'
        // positions.
        auto page = pageWith(run({record(0, {face(id(1), "Happy", "male", "Youth")}, 2),
                                  record(0, {face(id(2), "Sad", "female", "Youth"), face(id(3), "Fear", "female", "Youth")}, 3,
                                         "10:15:31"),
                                  record(0, {face(id(1), "Happy", "male", "Youth")}, 17)}));
        const auto &collection = GraphPageProbe::collection(*page);
        for (int tick = 1; tick <= 3; ++tick) {
            GraphPageProbe::tick(*page);
            QCOMPARE(collection.Count(), tick + 1);
            QVERIFY(GraphPageProbe::timer(*page)->isActive());
            // One append is one new point in every series, at x = its position, drawn on the
            // next turn of the event loop.
            const auto *line = GraphPageProbe::series(*page, 1)->lineSeries();
            // The list has grown but the line has not yet been redrawn: at tick 1 it still holds
            // only the seed's point. After the event loop has turned it holds two, the new one at
            // x = 1.
            QCOMPARE(line->count(), tick);
            QCoreApplication::processEvents();
            QCOMPARE(line->count(), tick + 1);
            QCOMPARE(line->at(tick).x(), double(tick));
        }
        // The fourth tick finds no record left after three, so it stops the timer and adds
        // nothing.
        GraphPageProbe::tick(*page);
        QVERIFY(!GraphPageProbe::timer(*page)->isActive());
        QCOMPARE(collection.Count(), 4);

        // The first stamp was written as 10:15:30.1234567 and is cut to whole seconds; the second
        // had no fraction and comes through unchanged.
        QCOMPARE(collection[1].Time, QStringLiteral("10:15:30"));
        QCOMPARE(collection[2].Time, QStringLiteral("10:15:31"));
        QCOMPARE(collection[1].ImageIndex, 2);
        QCOMPARE(collection[3].ImageIndex, 17);
        QCOMPARE(collection[2].TotalFaces, 2);
        // Every face id in replay order, nothing merged.
        QCOMPARE(GraphPageProbe::faceIDList(*page), (QStringList{id(1), id(2), id(3), id(1)}));
        QVERIFY(!GraphPageProbe::output(*page)->Text().contains(QLatin1String("replay step")));
    }

    // A row gives the neutral share of each record and the gauge's value after each tick, so the
    // running mean is checked at every step and not only at the end.
    void engagementIsOneHundredLessTheMeanNeutral_data()
    {
        QTest::addColumn<QList<double>>("neutral");
        QTest::addColumn<QList<double>>("gauge");
        QTest::newRow("none neutral") << QList<double>{0.0} << QList<double>{100.0};
        // The expected 0 has to be met exactly, because QCOMPARE's tolerance for doubles is
        // relative and leaves no room at zero.
        QTest::newRow("all neutral") << QList<double>{100.0} << QList<double>{0.0};
        // After the first record the gauge shows 100 - 50 = 50; after the second the mean is (50 +
        // 0) / 2 = 25, so it shows 75.
        QTest::newRow("two records") << QList<double>{50.0, 0.0} << QList<double>{50.0, 75.0};
        QTest::newRow("thirds") << QList<double>{33.33, 33.33, 33.34} << QList<double>{100 - 33.33, 100 - (33.33 + 33.33) / 2,
                                                                                         100 - (33.33 + 33.33 + 33.34) / 3};
    }

    void engagementIsOneHundredLessTheMeanNeutral()
    {
        QFETCH(QList<double>, neutral);
        QFETCH(QList<double>, gauge);
        QStringList records;
        for (double n : neutral)
            records << record(n, {face(id(1), "Neutral", "male", "Youth")});
        auto page = pageWith(run(records));
        for (double expected : gauge) {
            GraphPageProbe::tick(*page);
            // The same additions in the same order as summing every record again.
            QCOMPARE(GraphPageProbe::engagement(*page)->Value(), expected);
        }
    }

    // The rows fix both the matching texts and what happens to a text that matches none: such an
    // emotion counts as Contempt and as negative, such a gender as Female, and such an age group
    // as OldAged.
    void facesAreCountedByExactText_data()
    {
        QTest::addColumn<QStringList>("faces");
        QTest::addColumn<QList<int>>("counts"); // Happy Surprise Neutral Sad Angry Contempt Disgust Fear Pos Neg
        QTest::addColumn<QList<int>>("people"); // Male Female Under18 Youth MiddleAged OldAged
        QTest::newRow("happy and contempt")
            << QStringList{face(id(1), "Happy", "male", "Below18"), face(id(2), "Contempt", "female", "MiddleAged")}
            << QList<int>{1, 0, 0, 0, 0, 1, 0, 0, 1, 1} << QList<int>{1, 1, 1, 0, 1, 0};
        // The match is case-sensitive. "happy" lands in Contempt and in the negative count, and
        // "Male" lands in Female. "Above50" has no count under that name and is counted as
        // OldAged.
        QTest::newRow("capital Male, Above50, lower-case happy")
            << QStringList{face(id(1), "happy", "Male", "Above50")} << QList<int>{0, 0, 0, 0, 0, 1, 0, 0, 0, 1}
            << QList<int>{0, 1, 0, 0, 0, 1};
        // A JSON null is no failure here; it is counted just like a text that matches nothing.
        QTest::newRow("null members") << QStringList{face(id(1), nullptr, nullptr, nullptr)}
                                      << QList<int>{0, 0, 0, 0, 0, 1, 0, 0, 0, 1} << QList<int>{0, 1, 0, 0, 0, 1};
        // Six faces, but positive and negative add up to five: Surprise is the one positive, Sad,
        // Angry, Disgust and Fear are the four negatives, and Neutral belongs to neither.
        QTest::newRow("every other label")
            << QStringList{face(id(1), "Surprise", "male", "Youth"), face(id(2), "Neutral", "male", "Youth"),
                           face(id(3), "Sad", "male", "Youth"), face(id(4), "Angry", "male", "Youth"),
                           face(id(5), "Disgust", "male", "Youth"), face(id(6), "Fear", "male", "Youth")}
            << QList<int>{0, 1, 1, 1, 1, 0, 1, 1, 1, 4} << QList<int>{6, 0, 0, 6, 0, 0};
    }

    void facesAreCountedByExactText()
    {
        QFETCH(QStringList, faces);
        QFETCH(QList<int>, counts);
        QFETCH(QList<int>, people);
        auto page = pageWith(run({record(0, faces)}));
        GraphPageProbe::tick(*page);
        // Checked before the list is read: after a failed tick there would be only the seed, and
        // index 1 below would lie past the end.
        QCOMPARE(GraphPageProbe::output(*page)->Text(), QString());
        const Model &m = GraphPageProbe::collection(*page)[1];
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        QCOMPARE((QList<int>{m.HappyFaces, m.SurpriseFaces, m.NeutralFaces, m.SadFaces, m.AngryFaces, m.ContemptFaces,
                             m.DisgustFaces, m.FearFaces, m.PosFaces, m.NegFaces}),
                 counts);
        QCOMPARE((QList<int>{m.Male, m.Female, m.Under18, m.Youth, m.MiddleAged, m.OldAged}), people);
        QCOMPARE(m.TotalFaces, int(faces.size()));
    }

    void failureIsDescribedOnEveryTickAndKeptAfterAGoodOne()
    {
        GraphPage page;
        // The text breaks off after a member's colon, so the parser fails before any record can be
        // read.
        page.OnNavigatedTo(QStringLiteral("[{\"TimeStamp\": "));
        // A child widget that has not been shown yet also counts as hidden in Qt. The page must be
        // shown first for the isHidden check below to say anything about the failed tick.
        page.show();
        // A picture is put in so that the failing tick has something to clear; otherwise the null
        // check below would pass without it.
        GraphPageProbe::imageview(page)->setSource(QImage(4, 4, QImage::Format_ARGB32));
        GraphPageProbe::tick(page);
        const QString description = GraphPageProbe::output(page)->Text();
        QVERIFY2(description.contains(QLatin1String("parse_error")), qPrintable(description));
        QVERIFY2(description.contains(QLatin1String("parsing the run text")), qPrintable(description));
        QVERIFY(GraphPageProbe::imageview(page)->Source().isNull());
        QVERIFY(GraphPageProbe::pieChart2(page)->isHidden());
        QVERIFY(GraphPageProbe::timer(page)->isActive());

        // Shown anew on the next tick.
        GraphPageProbe::output(page)->setText(QString());
        // The output was emptied just before, so the same words can only have come from this tick.
        GraphPageProbe::tick(page);
        QCOMPARE(GraphPageProbe::output(page)->Text(), description);

        // A good tick leaves the description where it is.
        page.OnNavigatedTo(run({record(0, {face(id(1), "Happy", "male", "Youth")})}));
        // The page takes new text while its timer is still running. Two entries mean the seed and
        // this record; the two failed ticks have added nothing.
        GraphPageProbe::tick(page);
        QCOMPARE(GraphPageProbe::collection(page).Count(), 2);
        QCOMPARE(GraphPageProbe::output(page)->Text(), description);
    }

    void aFailedRecordIsTriedAgainWithItsIdsCollectedAgain()
    {
        // A record without a "ImageID" fails after its face count: the next tick tries it again.
        auto page = pageWith(QStringLiteral("[{\"TimeStamp\": \"10:00:00\", \"Positive\": 1.0, \"Neutral\": 2.0, "
                                            "\"Negative\": 3.0, \"FaceIDArray\": []}]"));
        GraphPageProbe::tick(*page);
        // The first failure leaves the timer running, and this second tick meets the same record
        // again.
        GraphPageProbe::tick(*page);
        // The position moves on only past a record that went through. Were it raised before the
        // failure, the replay would silently skip the record.
        QCOMPARE(GraphPageProbe::count(*page), 0);
        const QString text = GraphPageProbe::output(*page)->Text();
        // The description begins with the exception's type and names the member, so a reader can
        // tell a missing member from one with a wrong value.
        QVERIFY2(text.startsWith(QLatin1String("std::out_of_range: ")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("\"ImageID\"")), qPrintable(text));
        QVERIFY(GraphPageProbe::timer(*page)->isActive());
    }

    void imageIdIsAWholeNumber_data()
    {
        QTest::addColumn<QString>("imageId");
        QTest::addColumn<int>("index"); // -1: the record fails
        QTest::newRow("integer") << QStringLiteral("17") << 17;
        // A number written with a point is accepted as long as its value is whole, while 2.5 is
        // refused and not rounded.
        QTest::newRow("with a point") << QStringLiteral("2.0") << 2;
        QTest::newRow("fraction") << QStringLiteral("2.5") << -1;
        // This is 2 to the power of 32, plus 1. Plain narrowing to 32 bits would turn it into 1
        // and show a wrong image, so the record has to fail instead.
        QTest::newRow("past 32 bits") << QStringLiteral("4294967297") << -1;
        QTest::newRow("text") << QStringLiteral("\"2\"") << -1;
    }

    void imageIdIsAWholeNumber()
    {
        QFETCH(QString, imageId);
        QFETCH(int, index);
        auto page = pageWith(QStringLiteral("[{\"TimeStamp\": \"10:00:00\", \"Positive\": 1.0, \"Neutral\": 2.0, "
                                            "\"Negative\": 3.0, \"FaceIDArray\": [], \"ImageID\": %1}]")
                                 .arg(imageId));
        GraphPageProbe::tick(*page);
        // A failing row must leave the position at 0 and name the member in the output. For the
        // others, index 1 is the replayed record, after the seed.
        if (index < 0) {
            QCOMPARE(GraphPageProbe::count(*page), 0);
            QVERIFY(GraphPageProbe::output(*page)->Text().contains(QLatin1String("\"ImageID\"")));
        } else {
            QCOMPARE(GraphPageProbe::collection(*page)[1].ImageIndex, index);
        }
    }

    void absentTextFailsEveryTick()
    {
        GraphPage page;
        // An empty variant is accepted here and leaves the page without text. The failure comes
        // with each tick, and the timer goes on.
        page.OnNavigatedTo(QVariant());
        GraphPageProbe::tick(page);
        QVERIFY(GraphPageProbe::output(page)->Text().contains(QLatin1String("no run text")));
        QVERIFY(GraphPageProbe::timer(page)->isActive());
    }

    void connectIgnoresIdsOutsideItsTable_data()
    {
        QTest::addColumn<int>("connectionId");
        QTest::newRow("page") << 1;
        QTest::newRow("details view") << 13;
        QTest::newRow("past the table") << 27;
        QTest::newRow("zero") << 0;
    }

    void connectIgnoresIdsOutsideItsTable()
    {
        QFETCH(int, connectionId);
        GraphPage page;
        QObject stranger;
        // The flag is cleared first because the constructor has already set it; only then does the
        // check below prove that Connect sets it even for an id it does not know.
        GraphPageProbe::setContentLoaded(page, false);
        // The target is a plain QObject, which fits no element type. Passing it with an id from
        // the table throws, as the next test shows, so getting through means that the id was
        // ignored.
        GraphPageProbe::connect(page, connectionId, &stranger);
        QVERIFY(GraphPageProbe::contentLoaded(page));
        if (connectionId != 1)
            QCOMPARE(GraphPageProbe::bindingConnector(page, connectionId, &page), nullptr);
    }

    void aWrongElementIsATypeError()
    {
        GraphPage page;
        QObject stranger;
        // Id 20 is in the table, so its target is checked for type. The mismatch ends in an
        // exception at once and not in a null pointer that is used later.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, GraphPageProbe::connect(page, 20, &stranger));
    }

    void theDetailsViewIsBoundOnceAtTheFirstLoading()
    {
        GraphPage page;
        MasterDetailsView *view = GraphPageProbe::individualsView(page);
        // Building the page does not bind the view; the list arrives with the first showing.
        QCOMPARE(view->ItemsSource(), nullptr);
        page.show();
        QCOMPARE(view->ItemsSource(), page.Individuals());
        // Loading again binds nothing again; an explicit update does.
        view->setItemsSource(nullptr);
        // The source was set to null above, so a second binding would be visible. Neither a signal
        // raised by hand nor another showing brings the list back.
        page.hide();
        emit page.Loading();
        page.show();
        QCOMPARE(view->ItemsSource(), nullptr);
        GraphPageProbe::updateBindings(page);
        QCOMPARE(view->ItemsSource(), page.Individuals());
        // Individuals added after the binding show in the list.
        IndividualData person;
        person.IndividualName = QStringLiteral("Unknown 1");
        // Added to the page's list, not to the view: the row appears because the view's model
        // follows the bound list.
        page.Individuals()->Add(person);
        QCOMPARE(view->masterList()->model()->rowCount(), 1);
        QCOMPARE(view->masterList()->model()->index(0, 0).data().toString(), QStringLiteral("Unknown 1"));
        // One whose record had no name still has an entry to see and hear.
        page.Individuals()->Add(IndividualData());
        QCOMPARE(view->masterList()->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("(no name)"));
    }

    void eachLineBeginsItsStoryWhenLoaded()
    {
        GraphPage page;
        const auto lines = page.findChildren<Line *>();
        QCOMPARE(lines.size(), 3);
        // The storyboard is found in the line's own resources under "story"; the cast gives null
        // if the entry is missing or of another type, which the loop below rules out for all three
        // lines.
        const auto story = [](Line *line) { return qobject_cast<Storyboard *>(line->Resources().value(QStringLiteral("story"))); };
        for (Line *line : lines)
            QVERIFY(story(line));
        page.show();
        // The lines of the first view are loaded; the one on the individuals view waits for it.
        for (Line *line : lines)
            QCOMPARE(story(line)->state() == QAbstractAnimation::Running, line->isVisible());
        Line *hidden = *std::find_if(lines.begin(), lines.end(), [](Line *line) { return !line->isVisible(); });
        // Moving the slider to the second view shows the waiting line for the first time, and that
        // must start its storyboard.
        GraphPageProbe::contentSlider(page)->setCurrentIndex(1);
        QCOMPARE(story(hidden)->state(), QAbstractAnimation::Running);
        // Loaded again, it begins again.
        Line *first = lines.first();
        // Stopped by hand so that the running state checked below can only come from the line
        // being shown again.
        story(first)->stop();
        first->hide();
        first->show();
        QCOMPARE(story(first)->state(), QAbstractAnimation::Running);
    }

    void statisticsButtonHandsTheRunOverAndBackStartsANewRun()
    {
        // The page that is left writes emotiondata.json into this folder, so the folder must exist
        // before the button is clicked.
        QDir().mkpath(home->pictures());
        Frame frame;
        XamlTypeInfoProvider types;
        frame.setTypeProvider(&types);
        QVERIFY(frame.Navigate<MainPage>());
        auto *capture = qobject_cast<MainPage *>(frame.Content());
        QVERIFY(capture);
        const std::string text = run({record(0, {face(id(1), "Happy", "male", "Youth")})}).toStdString();
        capture->JsonDatabase = text;
        // A value unlike the starting one. The new page made by Back must show 1 and "[]", which
        // proves that nothing of this run was carried over.
        capture->FrameCounter = 7;
        // The frame may delete the page it leaves. The guarded pointer turns null in that case,
        // and the checks on the old page are then passed over.
        QPointer<MainPage> left = capture;
        capture->GraphButton->click();

        auto *stats = qobject_cast<GraphPage *>(frame.Content());
        QVERIFY(stats);
        QCOMPARE(*GraphPageProbe::jsonDatabase(*stats), QString::fromStdString(text));
        if (left) {
            QCOMPARE(left->JsonDatabase, text);
            QCOMPARE(left->FrameCounter, 7);
        }
        // The run's file is written by the page that was left.
        QTRY_VERIFY(QFile::exists(home->pictures() + QStringLiteral("/emotiondata.json")));

        // The only record is now replayed, but the closing tick has not come, so the timer is
        // still running when Back is clicked and has to be stopped by it.
        GraphPageProbe::tick(*stats);
        QPointer<GraphPage> old = stats;
        GraphPageProbe::back(*stats);
        QVERIFY(old.isNull() || !GraphPageProbe::timer(*old)->isActive());
        auto *fresh = qobject_cast<MainPage *>(frame.Content());
        QVERIFY(fresh);
        // A new page may be placed at the address of a deleted one, so the two pointers need to
        // differ only while the old page is still alive.
        QVERIFY(fresh != capture || left.isNull());
        QCOMPARE(fresh->JsonDatabase, std::string("[]"));
        QCOMPARE(fresh->FrameCounter, 1);
    }

    void backAfterTheEndNavigatesToo()
    {
        Frame frame;
        XamlTypeInfoProvider types;
        frame.setTypeProvider(&types);
        QVERIFY(frame.Navigate(QStringLiteral("Quorvel.GraphPage"), QStringLiteral("[]")));
        auto *stats = qobject_cast<GraphPage *>(frame.Content());
        QVERIFY(stats);
        // An empty run ends at its first tick, so Back is clicked here with the timer already
        // stopped and the grouping started.
        GraphPageProbe::tick(*stats);
        QVERIFY(!GraphPageProbe::timer(*stats)->isActive());
        GraphPageProbe::back(*stats);
        QVERIFY(qobject_cast<MainPage *>(frame.Content()));
    }

    void theKeyboardPicksARecordAndHearsItsValues()
    {
        auto page = pageWith(run({record(25, {face(id(1), "Happy", "male", "Youth")}),
                                  record(50, {face(id(2), "Sad", "female", "Youth"), face(id(3), "Sad", "male", "Youth")}, 3)}));
        page->resize(1366, 768);
        page->show();
        GraphPageProbe::tick(*page);
        GraphPageProbe::tick(*page);
        // The points are drawn on the next turn of the event loop; without this the keys would be
        // pressed before the chart has both records.
        QCoreApplication::processEvents();
        SfChart *lineChart = GraphPageProbe::chart(*page);
        lineChart->setFocus();
        // End goes to the last record, whose Neutral is 50 against 25 in the first, so the
        // description shows which one is current.
        QTest::keyClick(lineChart, Qt::Key_End);
        QVERIFY2(lineChart->accessibleDescription().contains(QLatin1String("Neutral 50")),
                 qPrintable(lineChart->accessibleDescription()));
        QTest::keyClick(lineChart, Qt::Key_Return);
        // The last record's charts, in words too.
        QCOMPARE(GraphPageProbe::pieChart2(*page)->Series().size(), 1);
        // Both faces of the second record are Sad, hence "Sad 2". Only the beginning of the text
        // is compared, so the labels that follow are left open.
        QVERIFY2(GraphPageProbe::pieChart2(*page)->accessibleDescription().startsWith(QLatin1String("Happy 0, Surprise 0, Neutral 0, Sad 2")),
                 qPrintable(GraphPageProbe::pieChart2(*page)->accessibleDescription()));
        QCOMPARE(GraphPageProbe::pieChart3(*page)->accessibleDescription(), QStringLiteral("Male 1, Female 1"));
        QCOMPARE(GraphPageProbe::filename(*page), QStringLiteral("3.jpg"));
        // Moving alone picks nothing; Space then picks the earlier record just as Return did, and
        // the file name goes from 3.jpg to 2.jpg, after the records' image ids.
        QTest::keyClick(lineChart, Qt::Key_Left);
        QTest::keyClick(lineChart, Qt::Key_Space);
        QCOMPARE(GraphPageProbe::filename(*page), QStringLiteral("2.jpg"));
    }

    void aPageDeletedDuringAFrameLookupIsLeftAlone()
    {
        // The folder has to exist for the lookup to have something to wait for when the page is
        // deleted.
        QDir().mkpath(home->pictures() + QStringLiteral("/Quorvel"));
        auto page = pageWith(run({record(25, {face(id(1), "Happy", "male", "Youth")})}));
        page->resize(1366, 768);
        page->show();
        GraphPageProbe::tick(*page);
        QCoreApplication::processEvents();
        SfChart *lineChart = GraphPageProbe::chart(*page);
        lineChart->setFocus();
        QTest::keyClick(lineChart, Qt::Key_End);
        QTest::keyClick(lineChart, Qt::Key_Return);
        // The file name is set as soon as the record is picked, before the event loop has run
        // again, so the lookup is still under way at this point.
        QCOMPARE(GraphPageProbe::filename(*page), QStringLiteral("2.jpg"));
        // The lookup waits for its folder; the page goes meanwhile, and the lookup ends by itself.
        StderrCapture errors;
        page.reset();
        // Gives the waiting lookup time to resume after its page is gone. Anything it printed to
        // stderr would be caught, since the capture began before the page was deleted.
        QTest::qWait(50);
        QCOMPARE(errors.text(), QByteArray());
    }

    void aScreenReaderReadsTheShownTexts()
    {
        auto page = pageWith(run({record(25, {face(id(1), "Happy", "male", "Youth")})}));
        page->show();
        GraphPageProbe::tick(*page);
        QAccessibleInterface *gauge = QAccessible::queryAccessibleInterface(GraphPageProbe::engagement(*page));
        QVERIFY(gauge);
        QVERIFY2(gauge->text(QAccessible::Name).contains(GraphPageProbe::engagement(*page)->valueText()),
                 qPrintable(gauge->text(QAccessible::Name)));
        // The record's Neutral is 25, so the gauge reads 100 - 25 = 75.
        QVERIFY(GraphPageProbe::engagement(*page)->valueText().contains(QLatin1String("75")));

        // Navigating without a text makes the next tick fail, which puts a message into the output
        // for the screen reader to find.
        page->OnNavigatedTo(QVariant());
        GraphPageProbe::tick(*page);
        QAccessibleInterface *status = QAccessible::queryAccessibleInterface(GraphPageProbe::output(*page));
        QCOMPARE(status->text(QAccessible::Name), GraphPageProbe::output(*page)->Text());
    }
};

// The test class with Q_OBJECT is defined in this .cpp, so moc's output has to be included after
// it for the program to link.
QTEST_MAIN(GraphPageTest)
#include "GraphPageTest.moc"
