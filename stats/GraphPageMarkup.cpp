// The parts of the page markup that are not widgets: the line chart's series and their view
// model, the individual's timeline with its emotion axis, the lines' storyboards and the
// details template of the individuals view.
#include "GraphPage.h"
#include "ui_GraphPage.h"

#include "EmotionCodes.h"
#include "Line.h"
#include "LineSeries.h"
#include "MasterDetailsView.h"
#include "NumericalAxis.h"
#include "RadialGauge.h"
#include "SfChart.h"
#include "Storyboard.h"
#include "TextBlock.h"
#include "ViewModel.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGridLayout>
#include <QLegend>
#include <QListView>
#include <QLabel>
#include <QPropertyAnimation>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorvel {

namespace {

const QColor positiveColour(67, 160, 71);
const QColor neutralColour(255, 179, 0);
const QColor negativeColour(229, 57, 53);
const QColor accentColour(0x2e, 0xc4, 0xb6);

void giveStoryboard(Line *line, int delayMs)
{
    auto *story = new Storyboard(line);
    auto *drawIn = new QPropertyAnimation(line, "progress", story);
    drawIn->setStartValue(0.0);
    drawIn->setEndValue(1.0);
    drawIn->setDuration(900 + delayMs);
    drawIn->setKeyValueAt(double(delayMs) / (900 + delayMs), 0.0);
    drawIn->setEasingCurve(QEasingCurve::OutCubic);
    story->addAnimation(drawIn);
    line->Resources().insert(QStringLiteral("story"), story);
}

LineSeries *makeLine(const QString &label, const QString &yPath, const QColor &colour, int connectionId)
{
    auto *series = new LineSeries;
    series->setProperty("connectionId", connectionId);
    series->setLabel(label);
    series->setYBindingPath(yPath);
    series->setColour(colour);
    return series;
}

// The times of a timeline's points along the bottom, at their points' places: eight at most,
// evenly spread, so that they never run into each other.
void labelTimes(QCategoryAxis *axis, const ObservableCollection<IndividualLineModel> *points)
{
    const int count = points ? points->Count() : 0;
    const int step = std::max(1, (count + 7) / 8);
    QList<ChartAxisLabel> labels;
    for (int i = 0; i < count; i += step)
        labels.append({double(i), points->at(i).Time});
    axis->setStartValue(0);
    showCategoryLabels(axis, labels);
}

// What the timeline shows, for a screen reader: each point's time and emotion in order.
QString spokenTimeline(const ObservableCollection<IndividualLineModel> &points)
{
    QStringList said;
    for (const IndividualLineModel &point : points) {
        const bool known = point.Emotion >= 1 && point.Emotion <= emotionCodeCount;
        said << point.Time + QLatin1Char(' ')
                    + (known ? QString::fromLatin1(emotionCodeTexts[point.Emotion - 1]) : QString::number(point.Emotion));
    }
    return said.join(QStringLiteral(", "));
}

QString factsOf(const IndividualData &person)
{
    QStringList facts;
    for (const QString &fact : {person.IndividualGender, person.IndividualAgeGroup}) {
        if (!fact.isEmpty())
            facts << fact;
    }
    return facts.join(QStringLiteral("  ·  "));
}

// A face whose record gives no name (null) still needs an entry a reader can hear and see.
QString shownName(const IndividualData &person)
{
    return person.IndividualName.isEmpty() ? QStringLiteral("(no name)") : person.IndividualName;
}

// The details template: the selected individual's name, gender and age group, and the timeline
// of their emotions, with the emotion names up the side (the page's NumericalAxis) and the
// times of the faces' records along the bottom.
void buildDetailsTemplate(MasterDetailsView *view)
{
    QWidget *pane = view->detailsPane();
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(6);

    auto *name = new TextBlock(pane);
    name->setObjectName(QStringLiteral("individualName"));
    name->setAccessibleDescription(QStringLiteral("Name"));
    auto *facts = new TextBlock(pane);
    facts->setObjectName(QStringLiteral("individualFacts"));
    facts->setAccessibleDescription(QStringLiteral("Gender and age group"));
    auto *noPoints = new TextBlock(QStringLiteral("None of this individual's faces has a known emotion."), pane);
    noPoints->setObjectName(QStringLiteral("individualNoPoints"));
    noPoints->setAccessibleDescription(QStringLiteral("Timeline"));
    noPoints->hide();
    layout->addWidget(name);
    layout->addWidget(facts);
    layout->addSpacing(8);
    layout->addWidget(noPoints);

    auto *timeline = new SfChart(pane);
    timeline->setObjectName(QStringLiteral("individualTimeline"));
    timeline->setHeader(QStringLiteral("Emotion over the run"));
    timeline->setAccessibleName(QStringLiteral("Timeline of the selected individual's emotions"));
    // A chart takes no keys; the list keeps the keyboard.
    timeline->setFocusPolicy(Qt::NoFocus);
    timeline->chart()->legend()->hide();
    auto *axis = new NumericalAxis;
    axis->setProperty("connectionId", 2);
    axis->setRange(0, 9);
    axis->setInterval(1);
    timeline->setSecondaryAxis(axis);
    // The times stand in for the points' places along the bottom; axes of one orientation on
    // one series share its range, so they stay under their points.
    QValueAxis *places = timeline->PrimaryAxis();
    auto *times = new QCategoryAxis;
    times->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    times->setTitleText(QStringLiteral("Time of the record"));
    times->setLabelsColor(places->labelsColor());
    times->setTitleBrush(places->titleBrush());
    times->setGridLineColor(places->gridLineColor());
    times->setLinePenColor(places->linePenColor());
    timeline->chart()->addAxis(times, Qt::AlignBottom);
    places->setVisible(false);
    auto *points = new LineSeries;
    points->setLabel(QStringLiteral("Emotion"));
    points->setYBindingPath(QStringLiteral("Emotion"));
    points->setColour(accentColour);
    timeline->addSeries(points);
    layout->addWidget(timeline, 1);

    // Each entry is its individual's name, on the screen and for a screen reader.
    view->setItemTemplate([](const QModelIndex &entry) {
        const auto *list = dynamic_cast<const ObservableCollection<IndividualData> *>(entry.model());
        return list ? shownName(list->at(entry.row())) : QString();
    });
    view->masterList()->setToolTip(QStringLiteral("Up and Down pick an individual"));
    QObject::connect(view, &MasterDetailsView::selectionChanged, pane,
                     [view, name, facts, noPoints, timeline, places, times, points](int row) {
        auto *list = dynamic_cast<ObservableCollection<IndividualData> *>(view->ItemsSource());
        const IndividualData *person = list && row >= 0 && row < list->Count() ? &list->at(row) : nullptr;
        ObservableCollection<IndividualLineModel> *chartData = person ? person->IndividualChartData.get() : nullptr;
        points->setItemsSource(chartData);
        labelTimes(times, chartData);
        // Each point in the middle of a slot of its own, a lone one too; a timeline never
        // grows once shown, so the chart does not fit its range again.
        const int count = chartData ? chartData->Count() : 0;
        places->setRange(-0.5, std::max(0, count - 1) + 0.5);
        if (!person)
            return;
        // The entry the keyboard moved to is the one shown as chosen.
        QListView *entries = view->masterList();
        const QModelIndex current = entries->currentIndex();
        if (!entries->selectionModel()->isSelected(current))
            entries->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        name->setText(shownName(*person));
        facts->setText(factsOf(*person));
        const bool empty = !chartData || chartData->Count() == 0;
        noPoints->setVisible(empty);
        timeline->setVisible(!empty);
        timeline->setAccessibleDescription(empty ? noPoints->text() : spokenTimeline(*chartData));
    });
}

} // namespace

void GraphPage::buildMarkupResources()
{
    // One view model for the three series: their data context, and its Collection their items.
    auto model = std::make_shared<ViewModel>();
    const struct
    {
        const char *label;
        const char *path;
        QColor colour;
        int id;
    } lines[] = {
        {"Positive", "Positive", positiveColour, 21},
        {"Neutral", "Neutral", neutralColour, 22},
        {"Negative", "Negative", negativeColour, 23},
    };
    for (const auto &line : lines) {
        LineSeries *series = makeLine(QString::fromLatin1(line.label), QString::fromLatin1(line.path), line.colour, line.id);
        series->setDataContext(model);
        series->setItemsSource(model->Collection());
        ui->chart->addSeries(series);
    }

    buildDetailsTemplate(ui->IndividualsView);

    giveStoryboard(ui->titleLine, 0);
    giveStoryboard(ui->gaugeLine, 250);
    giveStoryboard(ui->individualsLine, 0);

    ui->EngagementRadialControl->setTrailColour(accentColour);
    ui->AttentionRadialControl->setTrailColour(neutralColour);
}

} // namespace Quorvel
