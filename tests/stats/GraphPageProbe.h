/*
 * Lets the tests run GraphPage's private steps and read or set its private fields through static
 * functions. They keep no state: the page comes in by reference, and what comes out is one of its
 * own pointers, references or copied values, so a returned reference to a field lasts no longer
 * than the page. A test can drive the replay with tick() and then look at the list, the gauges and
 * the output text, or fill the records and face ids itself and start the grouping without any
 * replay.
 */
#pragma once

#include "GraphPage.h"
#include "LineSeries.h"
#include "MasterDetailsView.h"
#include "SfChart.h"
#include "ViewModel.h"

namespace Quorvel {

// Reaches the page's private steps and fields the way the platform and the markup would.
struct GraphPageProbe
{
    // Runs one replay step at once on the caller's stack, so a test need not wait for the timer's
    // interval.
    static void tick(GraphPage &page) { page.DispatcherTimerEvent(); }
    static QTimer *timer(GraphPage &page) { return page.dispatcherTimer; }
    static void back(GraphPage &page) { page.Back_Click(); }
    static void exportChart(GraphPage &page) { page.SaveImage_Click(); }
    // The task is handed on as it is; the caller has to await it or detach it.
    static QCoro::Task<> save(GraphPage &page, QWidget *element) { return page.Save(element); }
    static QCoro::Task<> group(GraphPage &page) { return page.GroupSimilarFaces(); }
    static void buildIndividuals(GraphPage &page, const GroupResult &answer) { page.buildIndividuals(answer); }
    static void axisRangeChanged(GraphPage &page, QObject *axis) { page.NumericalAxis_ActualRangeChanged(axis); }
    static void released(GraphPage &page, LineSeries *series, QPointF at) { page.Series_PointerReleased(series, at); }

    // Follows the first line series' data context to the view model and returns its live list, so
    // a reference taken once shows later ticks too. The first series has to be a LineSeries, and
    // the cast throws std::bad_any_cast if the context holds another type.
    static const ObservableCollection<Model> &collection(GraphPage &page)
    {
        auto *series = qobject_cast<LineSeries *>(page.chart->Series().at(0));
        return *std::any_cast<const std::shared_ptr<ViewModel> &>(series->DataContext())->Collection();
    }
    static LineSeries *series(GraphPage &page, int i) { return qobject_cast<LineSeries *>(page.chart->Series().at(i)); }
    static const QStringList &faceIDList(GraphPage &page) { return page.faceIDList; }
    static int count(GraphPage &page) { return page.Count; }
    static const nlohmann::ordered_json &parsedRecords(GraphPage &page) { return page.array; }
    static const std::optional<QString> &jsonDatabase(GraphPage &page) { return page.JsonDatabase; }
    // Together with setArray this takes the place of a replay: the ids are what the grouping
    // sends, the records are what it builds individuals from.
    static void setFaceIDList(GraphPage &page, QStringList ids) { page.faceIDList = std::move(ids); }
    static void setArray(GraphPage &page, nlohmann::ordered_json records) { page.array = std::move(records); }
    static bool contentLoaded(const GraphPage &page) { return page._contentLoaded; }
    static void setContentLoaded(GraphPage &page, bool loaded) { page._contentLoaded = loaded; }
    static void connect(GraphPage &page, int id, QObject *target) { page.Connect(id, target); }
    static IComponentConnector *bindingConnector(GraphPage &page, int id, QObject *target)
    {
        return page.GetBindingConnector(id, target);
    }
    static void updateBindings(GraphPage &page) { page.Bindings->Update(); }
    // Searches the page's child tree instead of reading a field, and gives null if no such view is
    // found.
    static MasterDetailsView *individualsView(GraphPage &page) { return page.findChild<MasterDetailsView *>(); }

    // The connected elements.
    static SfChart *chart(GraphPage &page) { return page.chart; }
    static TextBlock *output(GraphPage &page) { return page.output; }
    static RadialGauge *engagement(GraphPage &page) { return page.EngagementRadialControl; }
    static RadialGauge *attention(GraphPage &page) { return page.AttentionRadialControl; }
    static Image *imageview(GraphPage &page) { return page.Imageview; }
    static SfChart3D *pieChart2(GraphPage &page) { return page.PieChart2; }
    static SfChart3D *pieChart3(GraphPage &page) { return page.PieChart3; }
    static SfChart *barChart(GraphPage &page) { return page.BarChart; }
    static Grid *pieGrid2(GraphPage &page) { return page.PieGrid2; }
    static Grid *pieGrid3(GraphPage &page) { return page.PieGrid3; }
    static Grid *barGrid(GraphPage &page) { return page.BarGrid; }
    static Pivot *contentSlider(GraphPage &page) { return page.contentSlider; }
    static const QString &filename(GraphPage &page) { return page.filename; }
    static QPointF mousePoint(GraphPage &page) { return page.mousePoint; }
    static PieSeries3D *pieSeries(GraphPage &page) { return page.PieSeries; }
    static BarSeries *barSeries(GraphPage &page) { return page.barSeries; }
};

} // namespace Quorvel
