#include "GraphPageProbe.h"

#include "BarSeries.h"
#include "Grid.h"
#include "Image.h"
#include "PieSeries3D.h"
#include "SfChart3D.h"
#include "TextBlock.h"

#include "TempHome.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QDir>
#include <QLabel>
#include <QPieSlice>
#include <QTest>

using namespace Quorvel;

namespace {

// A face of the run text: emotion, gender, age group.
struct Face
{
    const char *emotion;
    const char *gender;
    const char *age;
};

QString runText(const QList<QPair<int, QList<Face>>> &records)
{
    QStringList texts;
    int faceNumber = 0;
    for (const auto &[imageId, faces] : records) {
        QStringList faceTexts;
        for (const Face &f : faces) {
            faceTexts << QStringLiteral("{\"FaceID\": \"00000000-0000-0000-0000-%1\", \"Name\": \"Unknown\", "
                                        "\"Emotion\": \"%2\", \"Gender\": \"%3\", \"AgeGroup\": \"%4\"}")
                             .arg(++faceNumber, 12, 10, QLatin1Char('0'))
                             .arg(QLatin1String(f.emotion), QLatin1String(f.gender), QLatin1String(f.age));
        }
        texts << QStringLiteral("{\"TimeStamp\": \"10:15:30\", \"Positive\": 50.0, \"Neutral\": 25.0, \"Negative\": 25.0, "
                                "\"FaceIDArray\": [%1], \"ImageID\": %2}")
                     .arg(faceTexts.join(QStringLiteral(", ")))
                     .arg(imageId);
    }
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

const QList<Face> happyHappyNeutral{{"Happy", "male", "Youth"}, {"Happy", "female", "Youth"}, {"Neutral", "female", "Below18"}};

QList<int> slicesOf(PieSeries3D *series)
{
    QList<int> counts;
    for (QPieSlice *slice : series->pieSeries()->slices())
        counts << int(slice->value());
    return counts;
}

QStringList labelsOf(PieSeries3D *series)
{
    QStringList labels;
    for (QPieSlice *slice : series->pieSeries()->slices())
        labels << slice->label();
    return labels;
}

QStringList coloursOf(PieSeries3D *series)
{
    QStringList colours;
    for (QPieSlice *slice : series->pieSeries()->slices())
        colours << slice->brush().color().name(QColor::HexArgb);
    return colours;
}

// Each bar's length at its own category.
QList<int> barsOf(BarSeries *series)
{
    QList<int> lengths;
    const auto sets = series->barSeries()->barSets();
    for (int i = 0; i < sets.size(); ++i)
        lengths << int(sets[i]->at(i));
    return lengths;
}

PieSeries3D *onlyPie(SfChart3D *chart)
{
    return chart->Series().size() == 1 ? qobject_cast<PieSeries3D *>(chart->Series().first()) : nullptr;
}

BarSeries *onlyBars(SfChart *chart)
{
    return chart->Series().size() == 1 ? qobject_cast<BarSeries *>(chart->Series().first()) : nullptr;
}

} // namespace

class DrillDownTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempHome> home;

    // A shown page with the run replayed, its points drawn.
    std::unique_ptr<GraphPage> replayed(const QList<QPair<int, QList<Face>>> &records)
    {
        auto page = std::make_unique<GraphPage>();
        GraphPageProbe::timer(*page)->stop();
        page->OnNavigatedTo(QString(runText(records)));
        for (qsizetype i = 0; i < records.size(); ++i)
            GraphPageProbe::tick(*page);
        page->resize(1600, 900);
        page->show();
        QCoreApplication::processEvents();
        return page;
    }

    // Where the chart draws a series' point of the record at that position.
    static QPointF pointOf(GraphPage &page, int series, int position)
    {
        QLineSeries *line = GraphPageProbe::series(page, series)->lineSeries();
        return GraphPageProbe::chart(page)->chart()->mapToPosition(line->at(position), line);
    }

    static void click(GraphPage &page, int position, int series = 0)
    {
        GraphPageProbe::released(page, GraphPageProbe::series(page, series), pointOf(page, series, position));
    }

    static bool lookupsEnded(GraphPage &page)
    {
        return QTest::qWaitFor([&] { return page.pendingOperations() == 0; }, 5000);
    }

    void storeFrame(int number, QSize size)
    {
        const QDir folder(home->pictures() + QStringLiteral("/Quorvel"));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(0x30, 0x80, 0xc0));
        QVERIFY(picture.save(folder.filePath(QString::number(number) + QStringLiteral(".jpg")), "JPG"));
    }

private slots:
    void init() { home = std::make_unique<TempHome>(); }
    void cleanup() { home.reset(); }

    void clickShowsTheRecord_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QList<int>>("emotions");
        QTest::addColumn<QList<int>>("genders");
        QTest::addColumn<QList<int>>("ages");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("shown");
        QTest::newRow("seed") << 0 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << QList<int>{0, 0} << QList<int>{0, 0, 0, 0}
                              << QStringLiteral("0.jpg") << false;
        QTest::newRow("Happy, Happy, Neutral, frame 17")
            << 1 << QList<int>{2, 0, 1, 0, 0, 0, 0, 0} << QList<int>{1, 2} << QList<int>{1, 2, 0, 0} << QStringLiteral("17.jpg")
            << true;
        QTest::newRow("unknown emotion, Above50")
            << 2 << QList<int>{0, 0, 0, 0, 0, 1, 0, 0} << QList<int>{0, 1} << QList<int>{0, 0, 0, 1} << QStringLiteral("3.jpg")
            << false;
    }

    void clickShowsTheRecord()
    {
        QFETCH(int, position);
        QFETCH(QList<int>, emotions);
        QFETCH(QList<int>, genders);
        QFETCH(QList<int>, ages);
        QFETCH(QString, file);
        QFETCH(bool, shown);
        storeFrame(17, QSize(64, 48));
        auto page = replayed({{17, happyHappyNeutral}, {3, {{"Bored", "female", "Above50"}}}});

        const QPointF at = pointOf(*page, 0, position);
        GraphPageProbe::released(*page, GraphPageProbe::series(*page, 0), at);
        QCOMPARE(GraphPageProbe::mousePoint(*page), at);
        QCOMPARE(GraphPageProbe::filename(*page), file);

        PieSeries3D *emotion = onlyPie(GraphPageProbe::pieChart2(*page));
        PieSeries3D *gender = onlyPie(GraphPageProbe::pieChart3(*page));
        BarSeries *bars = onlyBars(GraphPageProbe::barChart(*page));
        QVERIFY(emotion && gender && bars);
        QCoreApplication::processEvents();
        QCOMPARE(slicesOf(emotion), emotions);
        QCOMPARE(labelsOf(emotion), (QStringList{"Happy", "Surprise", "Neutral", "Sad", "Angry", "Contempt", "Disgust", "Fear"}));
        QCOMPARE(coloursOf(emotion), (QStringList{"#ff006400", "#ffa1ea00", "#ffffd300", "#ffff8000", "#ffff0000", "#ffff0080",
                                                  "#ffa901c0", "#ff0080ff"}));
        QCOMPARE(slicesOf(gender), genders);
        QCOMPARE(labelsOf(gender), (QStringList{"Male", "Female"}));
        QCOMPARE(coloursOf(gender), (QStringList{"#ff00008b", "#ffff1493"}));
        QCOMPARE(barsOf(bars), ages);
        QCOMPARE(bars->categoryAxis()->categories(), (QStringList{"Under18", "Youth", "MiddleAged", "OldAged"}));
        QStringList barColours;
        for (QBarSet *set : bars->barSeries()->barSets())
            barColours << set->brush().color().name(QColor::HexArgb);
        QCOMPARE(barColours, (QStringList{"#ffff0000", "#ffff8c00", "#ffadff2f", "#ff006400"}));
        QCOMPARE(bars->barSeries()->type(), QAbstractSeries::SeriesTypeHorizontalStackedBar);
        QCOMPARE(bars->categoryAxis()->orientation(), Qt::Vertical);

        // The last pie built is the gender pie's; rotation, explode and tooltips are on.
        QCOMPARE(GraphPageProbe::pieSeries(*page), gender);
        QCOMPARE(GraphPageProbe::barSeries(*page), bars);
        QVERIFY(GraphPageProbe::pieChart2(*page)->EnableRotation());
        QVERIFY(GraphPageProbe::pieChart3(*page)->EnableRotation());
        QVERIFY(emotion->ExplodeOnMouseClick() && emotion->ShowTooltip() && bars->ShowTooltip());
        QVERIFY(GraphPageProbe::pieChart2(*page)->isVisibleTo(page.get()));
        QVERIFY(GraphPageProbe::barChart(*page)->isVisibleTo(page.get()));

        QVERIFY(lookupsEnded(*page));
        QCOMPARE(GraphPageProbe::imageview(*page)->Source().size(), shown ? QSize(64, 48) : QImage().size());
    }

    void aClickOnTheChartPicksTheSameRecordOnAnySeries()
    {
        auto page = replayed({{2, {{"Happy", "male", "Youth"}}},
                              {5, {{"Sad", "female", "Youth"}, {"Sad", "female", "Youth"}}},
                              {9, {{"Fear", "male", "Youth"}}}});
        for (int series = 0; series < 3; ++series) {
            click(*page, 2, series);
            QCOMPARE(GraphPageProbe::filename(*page), QStringLiteral("5.jpg"));
            QCOMPARE(slicesOf(onlyPie(GraphPageProbe::pieChart3(*page))), (QList<int>{0, 2}));
        }
        // A release of the left button on the chart itself, at the third record's point.
        SfChart *chart = GraphPageProbe::chart(*page);
        const QPoint at = chart->mapFromScene(chart->chart()->mapToScene(pointOf(*page, 1, 3)));
        QTest::mousePress(chart->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(chart->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(GraphPageProbe::filename(*page), QStringLiteral("9.jpg"));
        QCOMPARE(slicesOf(onlyPie(GraphPageProbe::pieChart3(*page))), (QList<int>{1, 0}));
    }

    void aSecondClickRebuildsTheChartsInTheirGrids()
    {
        auto page = replayed({{2, happyHappyNeutral}, {3, {{"Fear", "male", "MiddleAged"}}}});
        // A grid that holds something already never hosts its chart.
        Grid *occupied = GraphPageProbe::barGrid(*page);
        occupied->addChild(new QLabel(QStringLiteral("kept"), occupied));
        click(*page, 1);
        const QPointer<ChartSeries> firstPie = GraphPageProbe::pieChart2(*page)->Series().value(0);
        const QPointer<ChartSeries> firstBars = GraphPageProbe::barChart(*page)->Series().value(0);
        click(*page, 2);
        QCoreApplication::processEvents();

        QVERIFY(!firstPie && !firstBars);
        PieSeries3D *emotion = onlyPie(GraphPageProbe::pieChart2(*page));
        QVERIFY(emotion && onlyPie(GraphPageProbe::pieChart3(*page)) && onlyBars(GraphPageProbe::barChart(*page)));
        QCOMPARE(slicesOf(emotion), (QList<int>{0, 0, 0, 0, 0, 0, 0, 1}));
        QCOMPARE(coloursOf(emotion).first(), QStringLiteral("#ff006400"));
        QCOMPARE(barsOf(onlyBars(GraphPageProbe::barChart(*page))), (QList<int>{0, 0, 1, 0}));
        // Hosted by the first click; the second finds the grids occupied.
        const QList<QPair<Grid *, QWidget *>> hosts{{GraphPageProbe::pieGrid2(*page), GraphPageProbe::pieChart2(*page)},
                                                    {GraphPageProbe::pieGrid3(*page), GraphPageProbe::pieChart3(*page)}};
        for (const auto &[grid, hosted] : hosts) {
            QCOMPARE(hosted->parentWidget(), grid);
            QCOMPARE(grid->ChildrenCount(), 1);
        }
        QVERIFY(GraphPageProbe::barChart(*page)->parentWidget() != occupied);
        QCOMPARE(occupied->ChildrenCount(), 1);
    }

    void aClickBringsBackTheEmotionPieAfterAReplayFailure()
    {
        auto page = std::make_unique<GraphPage>();
        GraphPageProbe::timer(*page)->stop();
        // The second record has no "Positive": its tick fails and collapses the emotion pie.
        QString text = runText({{2, happyHappyNeutral}, {3, happyHappyNeutral}});
        text.replace(text.lastIndexOf(QStringLiteral("\"Positive\"")), 10, QStringLiteral("\"Elsewhere\""));
        page->OnNavigatedTo(text);
        page->resize(1600, 900);
        page->show();
        GraphPageProbe::tick(*page);
        QCoreApplication::processEvents();
        click(*page, 1);
        GraphPageProbe::tick(*page);
        QVERIFY(!GraphPageProbe::output(*page)->Text().isEmpty());
        QVERIFY(!GraphPageProbe::pieChart2(*page)->isVisibleTo(page.get()));

        click(*page, 1);
        QVERIFY(GraphPageProbe::pieChart2(*page)->isVisibleTo(page.get()));
        QCOMPARE(slicesOf(onlyPie(GraphPageProbe::pieChart2(*page))).first(), 2);
    }

    void aDeletedFrameKeepsThePreviousPicture()
    {
        storeFrame(2, QSize(64, 48));
        storeFrame(3, QSize(40, 30));
        auto page = replayed({{2, happyHappyNeutral}, {3, {{"Fear", "male", "Youth"}}}});
        click(*page, 1);
        QVERIFY(lookupsEnded(*page));
        QCOMPARE(GraphPageProbe::imageview(*page)->Source().size(), QSize(64, 48));

        QVERIFY(QFile::remove(home->pictures() + QStringLiteral("/Quorvel/3.jpg")));
        click(*page, 2);
        QVERIFY(lookupsEnded(*page));
        QCOMPARE(GraphPageProbe::filename(*page), QStringLiteral("3.jpg"));
        QCOMPARE(slicesOf(onlyPie(GraphPageProbe::pieChart3(*page))), (QList<int>{1, 0}));
        QCOMPARE(GraphPageProbe::imageview(*page)->Source().size(), QSize(64, 48));
        QVERIFY(GraphPageProbe::output(*page)->Text().isEmpty());
    }

    void overlappingLookupsShowTheLatestClick_data()
    {
        QTest::addColumn<bool>("latestStored");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("latest found") << true << QSize(40, 30);
        // The older lookup finds its frame, but a later click has been made: the view keeps
        // what it showed before both.
        QTest::newRow("latest missing") << false << QSize(32, 32);
    }

    void overlappingLookupsShowTheLatestClick()
    {
        QFETCH(bool, latestStored);
        QFETCH(QSize, shown);
        storeFrame(4, QSize(32, 32));
        storeFrame(2, QSize(64, 48));
        if (latestStored)
            storeFrame(3, QSize(40, 30));
        auto page = replayed({{4, happyHappyNeutral}, {2, happyHappyNeutral}, {3, happyHappyNeutral}});
        click(*page, 1);
        QVERIFY(lookupsEnded(*page));
        QCOMPARE(GraphPageProbe::imageview(*page)->Source().size(), QSize(32, 32));

        click(*page, 2);
        click(*page, 3);
        QVERIFY(lookupsEnded(*page));
        QCOMPARE(GraphPageProbe::filename(*page), QStringLiteral("3.jpg"));
        QCOMPARE(GraphPageProbe::imageview(*page)->Source().size(), shown);
    }

    void aClickWithoutARecordChangesNothing_data()
    {
        QTest::addColumn<bool>("pointed");
        QTest::newRow("no nearest point") << false;
        QTest::newRow("past the end of the Collection") << true;
    }

    void aClickWithoutARecordChangesNothing()
    {
        QFETCH(bool, pointed);
        auto page = replayed({});
        // A series over three records, bound to the page's view model that holds only the seed.
        ObservableCollection<Model> longer;
        for (int i = 0; i < 3; ++i)
            longer.Add(Model());
        SfChart other;
        auto owned = std::make_unique<LineSeries>();
        LineSeries *line = owned.get();
        line->setYBindingPath(QStringLiteral("Positive"));
        line->setItemsSource(&longer);
        line->setDataContext(GraphPageProbe::series(*page, 0)->DataContext());
        if (pointed) {
            other.addSeries(owned.release());
            other.resize(400, 300);
            other.show();
        }
        QCoreApplication::processEvents();
        const QPointF at = pointed ? other.chart()->mapToPosition(line->lineSeries()->at(2), line->lineSeries()) : QPointF(5, 5);

        GraphPageProbe::released(*page, line, at);
        QVERIFY(GraphPageProbe::pieChart2(*page)->Series().isEmpty());
        QVERIFY(GraphPageProbe::barChart(*page)->Series().isEmpty());
        QCOMPARE(GraphPageProbe::pieGrid2(*page)->ChildrenCount(), 0);
        QVERIFY(GraphPageProbe::filename(*page).isEmpty());
        QCOMPARE(page->pendingOperations(), 0);
    }
};

QTEST_MAIN(DrillDownTest)
#include "DrillDownTest.moc"
