// The parts of the page markup that are not widgets: the line chart's series and their view
// model, the individual's timeline with its emotion axis, the lines' storyboards and the
// details template of the individuals view.
#include "GraphPage.h"
#include "ui_GraphPage.h"

#include "Line.h"
#include "LineSeries.h"
#include "MasterDetailsView.h"
#include "NumericalAxis.h"
#include "RadialGauge.h"
#include "SfChart.h"
#include "Storyboard.h"
#include "TextBlock.h"
#include "ViewModel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QValueAxis>
#include <QVBoxLayout>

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

// "Name", "Gender", "Age group" and the timeline of the selected individual.
void buildDetailsTemplate(MasterDetailsView *view)
{
    QWidget *pane = view->detailsPane();
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto *name = new TextBlock(pane);
    name->setObjectName(QStringLiteral("individualName"));
    name->setAccessibleDescription(QStringLiteral("Name"));
    auto *facts = new TextBlock(pane);
    facts->setObjectName(QStringLiteral("individualFacts"));
    facts->setAccessibleDescription(QStringLiteral("Gender and age group"));
    layout->addWidget(name);
    layout->addWidget(facts);

    auto *timeline = new SfChart(pane);
    timeline->setObjectName(QStringLiteral("individualTimeline"));
    timeline->setHeader(QStringLiteral("Emotion over the run"));
    timeline->setXAxisTitle(QStringLiteral("Face, in the order it was matched"));
    timeline->setAccessibleName(QStringLiteral("Timeline of the selected individual's emotions"));
    auto *axis = new NumericalAxis;
    axis->setProperty("connectionId", 2);
    axis->setRange(0, 9);
    axis->setInterval(1);
    timeline->setSecondaryAxis(axis);
    auto *points = new LineSeries;
    points->setLabel(QStringLiteral("Emotion"));
    points->setYBindingPath(QStringLiteral("Emotion"));
    points->setColour(accentColour);
    timeline->addSeries(points);
    layout->addWidget(timeline, 1);

    view->setItemTemplate([](const QModelIndex &entry) {
        const auto *list = dynamic_cast<const ObservableCollection<IndividualData> *>(entry.model());
        return list ? list->at(entry.row()).IndividualName : QString();
    });
    QObject::connect(view, &MasterDetailsView::selectionChanged, pane, [view, name, facts, points](int row) {
        auto *list = dynamic_cast<ObservableCollection<IndividualData> *>(view->ItemsSource());
        if (!list || row < 0 || row >= list->Count()) {
            points->setItemsSource(nullptr);
            return;
        }
        const IndividualData &person = list->at(row);
        name->setText(person.IndividualName);
        facts->setText(person.IndividualGender + QStringLiteral(" · ") + person.IndividualAgeGroup);
        points->setItemsSource(person.IndividualChartData.get());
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
