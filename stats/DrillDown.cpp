// The drill-down of a clicked record: two pies, the age-group bars and the stored frame.
#include "GraphPage.h"

#include "FailureReport.h"

#include "BarModel.h"
#include "BarSeries.h"
#include "ChartColorModel.h"
#include "Grid.h"
#include "Guarded.h"
#include "Image.h"
#include "LineSeries.h"
#include "PieModel.h"
#include "PieSeries3D.h"
#include "SfChart.h"
#include "SfChart3D.h"
#include "Storage.h"
#include "UnhandledError.h"
#include "ViewModel.h"

#include <QImageReader>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Quorvel {

namespace {

// One slice or bar: its label, the record's count behind it and its colour (#AARRGGBB).
struct Segment
{
    const char *label;
    int Model::*count;
    QRgb colour;
};

const Segment emotionSlices[] = {
    {"Happy", &Model::HappyFaces, 0xFF006400}, // DarkGreen
    {"Surprise", &Model::SurpriseFaces, 0xFFA1EA00},
    {"Neutral", &Model::NeutralFaces, 0xFFFFD300},
    {"Sad", &Model::SadFaces, 0xFFFF8000},
    {"Angry", &Model::AngryFaces, 0xFFFF0000}, // Red
    {"Contempt", &Model::ContemptFaces, 0xFFFF0080},
    {"Disgust", &Model::DisgustFaces, 0xFFA901C0},
    {"Fear", &Model::FearFaces, 0xFF0080FF},
};

const Segment genderSlices[] = {
    {"Male", &Model::Male, 0xFF00008B},     // DarkBlue
    {"Female", &Model::Female, 0xFFFF1493}, // DeepPink
};

const Segment ageBars[] = {
    {"Under18", &Model::Under18, 0xFFFF0000},       // Red
    {"Youth", &Model::Youth, 0xFFFF8C00},           // DarkOrange
    {"MiddleAged", &Model::MiddleAged, 0xFFADFF2F}, // GreenYellow
    {"OldAged", &Model::OldAged, 0xFF006400},       // DarkGreen
};

// The steps the three charts share: the chart emptied and shown, one item per segment with the
// record's count, the new series over them appended, its palette the segments' colours, and the
// chart hosted by its grid while the grid is empty.
template<class Series, class Item, size_t N>
Series *showSegments(SfChartBase *chart, Grid *grid, Series *series, const Segment (&segments)[N],
                     const Model &record, QString Item::*label, int Item::*count)
{
    chart->clearSeries();
    chart->setVisible(true);

    auto *items = new ObservableCollection<Item>(series);
    for (const Segment &segment : segments) {
        Item item;
        item.*label = QString::fromLatin1(segment.label);
        item.*count = record.*segment.count;
        items->Add(std::move(item));
    }
    series->setItemsSource(items);
    series->setShowTooltip(true);
    chart->addSeries(series);
    QStringList said;
    for (const Segment &segment : segments)
        said << QString::fromLatin1(segment.label) + QLatin1Char(' ') + QString::number(record.*segment.count);
    chart->setSummary(said.join(QStringLiteral(", ")));

    auto colours = std::make_shared<ChartColorModel>();
    for (const Segment &segment : segments)
        colours->CustomBrushes().append(QBrush(QColor::fromRgba(segment.colour)));
    auto *first = qobject_cast<ItemsSeries *>(chart->Series().first());
    first->setPalette(ChartColorPalette::Custom);
    first->setColorModel(std::move(colours));

    if (grid->ChildrenCount() == 0)
        grid->addChild(chart);
    return series;
}

PieSeries3D *newPie()
{
    auto *pie = new PieSeries3D;
    pie->setExplodeOnMouseClick(true);
    pie->setXBindingPath(QStringLiteral("XData"));
    pie->setYBindingPath(QStringLiteral("YData"));
    return pie;
}

} // namespace

void GraphPage::Series_PointerReleased(LineSeries *sender, QPointF position)
{
    mousePoint = position;
    const double x = sender->FindNearestChartPoint(mousePoint);
    // No point near the pointer, or one that names no record: nothing to show.
    if (!(x > -1.0 && x < double(std::numeric_limits<int>::max()) + 1.0))
        return;
    const int i = int(std::trunc(x));
    const auto *context = std::any_cast<std::shared_ptr<ViewModel>>(&sender->DataContext());
    if (!context || !*context)
        return;
    const ObservableCollection<Model> &collection = *(*context)->Collection();
    if (i >= collection.Count())
        return;
    const Model &R = collection[i];

    PieChart2->setEnableRotation(true);
    PieSeries = showSegments(PieChart2, PieGrid2, newPie(), emotionSlices, R, &PieModel::XData, &PieModel::YData);
    PieChart3->setEnableRotation(true);
    PieSeries = showSegments(PieChart3, PieGrid3, newPie(), genderSlices, R, &PieModel::XData, &PieModel::YData);

    auto *bars = new BarSeries;
    bars->setIsTransposed(true);
    bars->setXBindingPath(QStringLiteral("Class"));
    bars->setYBindingPath(QStringLiteral("Number"));
    barSeries = showSegments(BarChart, BarGrid, bars, ageBars, R, &BarModel::Class, &BarModel::Number);

    startDetached(ImageSearch(QString::number(R.ImageIndex)));
}

QCoro::Task<> GraphPage::ImageSearch(QString xdata)
{
    auto hold = holdOperation();
    const quint64 lookup = ++latestLookup;
    // A later click's lookup decides what the view shows; this one's result is then dropped.
    const auto overtaken = [&] { return lookup != latestLookup; };
    try {
        // The field names the latest lookup's file; this lookup keeps its own.
        const QString name = xdata + QStringLiteral(".jpg");
        filename = name;
        const QString folder = co_await guarded(this, Storage::GetFolderAsync(Storage::PicturesLibrary(), QStringLiteral("Quorvel")));
        if (overtaken())
            co_return;
        const QString file = co_await guarded(this, Storage::GetFileAsync(folder, name));
        if (overtaken())
            co_return;
        const std::unique_ptr<QFile> stream = co_await guarded(this, Storage::OpenReadAsync(file));
        if (overtaken())
            co_return;
        QImageReader reader(stream.get());
        const QImage picture = reader.read();
        if (picture.isNull())
            throw std::runtime_error(reader.errorString().toStdString());
        Imageview->setSource(picture);
        // What a screen reader hears for the picture.
        Imageview->setText(QStringLiteral("Stored frame ") + name);
    } catch (const std::exception &) {
        // A frame that cannot be shown leaves the view as it was; the charts already show the
        // record. The reason still goes to standard error.
        if (!overtaken())
            reportFailure("looking up the stored frame", std::current_exception());
    }
}

} // namespace Quorvel
