#pragma once

#include "BitmapEncoder.h"
#include "IndividualData.h"
#include "Markup.h"
#include "ObservableCollection.h"
#include "Page.h"

#include <QCoro/QCoroTask>
#include <QPointF>
#include <QStringList>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class GraphPage;
}

namespace Quorvel {

class BarSeries;
class DropShadowPanel;
class Grid;
class Image;
class LineSeries;
class MasterDetailsView;
class NumericalAxis;
class PieSeries3D;
class Pivot;
class RadialGauge;
class SfChart;
class SfChart3D;
class TextBlock;
class ViewModel;
struct GroupResult;

// The statistics page: replays one capture run into the line chart and the engagement gauge,
// groups its faces into individuals, drills into a clicked record and exports the chart.
class GraphPage final : public Page, public IComponentConnector
{
    Q_OBJECT
public:
    using IndividualData = Quorvel::IndividualData;
    using IndividualList = ObservableCollection<IndividualData>;

    explicit GraphPage(QWidget *parent = nullptr);
    ~GraphPage() override;

    void OnNavigatedTo(const QVariant &parameter) override;
    void InitializeComponent();
    void Connect(int connectionId, QObject *target) override;
    IComponentConnector *GetBindingConnector(int connectionId, QObject *target);

    IndividualList *Individuals() const { return individuals; }
    // Takes the list; the one it replaces is deleted.
    void setIndividuals(IndividualList *list);

    QCoro::Task<> ImageSearch(QString xdata);

private:
    friend struct GraphPageProbe;
    class GraphPage_obj1_Bindings;
    struct XamlBindingSetters;

    // The binding object's own interface.
    class IGraphPage_Bindings
    {
    public:
        virtual ~IGraphPage_Bindings() = default;
        virtual void Initialize() = 0;
        virtual void Update() = 0;
        virtual void StopTracking() = 0;
    };

    void TimerFunction();
    void Back_Click();
    void Line_Loaded(QObject *sender);
    // The markup's elements that are not widgets, and its bindings.
    void buildMarkupResources();

    // Replay.
    void DispatcherTimerEvent();
    void AddData();
    // The run text parsed once; the text never changes after the navigation.
    const nlohmann::ordered_json &parsedRun();
    void showReplayFailure(std::exception_ptr error, const char *step);

    // Individuals.
    QCoro::Task<> GroupSimilarFaces();
    // Appends one individual per group of the answer; a failure leaves those already appended.
    void buildIndividuals(const GroupResult &answer);
    void NumericalAxis_ActualRangeChanged(QObject *sender);

    // Drill-down.
    void Series_PointerReleased(LineSeries *sender, QPointF position);

    // Export.
    void SaveImage_Click();
    QCoro::Task<> Save(QWidget *element);
    static BitmapEncoder::EncoderId GetBitmapEncoderId(const QString &type);

    // The page's state, in its declared order.
    IndividualList *individuals = nullptr;
    QPointF mousePoint{0, 0};
    PieSeries3D *PieSeries = nullptr;
    BarSeries *barSeries = nullptr;
    QTimer *dispatcherTimer = nullptr;
    QString time;
    double PosPerc = 0;
    double NeuPerc = 0;
    double NegPerc = 0;
    std::optional<QString> JsonDatabase;
    int Count = 0;
    int TotalFaces = 0;
    int Male = 0;
    int Female = 0;
    int under18 = 0;
    int youth = 0;
    int middleAged = 0;
    int oldAged = 0;
    int HappyFaces = 0;
    int SurpriseFaces = 0;
    int NeutralFaces = 0;
    int SadFaces = 0;
    int AngryFaces = 0;
    int ContemptFaces = 0;
    int DisgustFaces = 0;
    int FearFaces = 0;
    int PosFaces = 0;
    int NegFaces = 0;
    int index = 0;
    nlohmann::ordered_json array;
    QString filename;
    double nonengagement = 0;
    QStringList faceIDList;
    QString APIKEY;

    Grid *ChartGrid = nullptr;
    DropShadowPanel *DataShadow1 = nullptr;
    DropShadowPanel *DataShadow2 = nullptr;
    Pivot *contentSlider = nullptr;
    Grid *PieGrid3 = nullptr;
    Grid *BarGrid = nullptr;
    SfChart *BarChart = nullptr;
    SfChart3D *PieChart3 = nullptr;
    Grid *PieGrid2 = nullptr;
    SfChart3D *PieChart2 = nullptr;
    RadialGauge *EngagementRadialControl = nullptr;
    RadialGauge *AttentionRadialControl = nullptr;
    Image *Imageview = nullptr;
    TextBlock *output = nullptr;
    SfChart *chart = nullptr;

    bool _contentLoaded = false;
    IGraphPage_Bindings *Bindings = nullptr;

    // Working state beside the page's named fields.
    bool runParsed = false;
    // Records of the view model's Collection already in nonengagement.
    int summedRecords = 0;
    bool groupingStarted = false;
    quint64 latestLookup = 0;
    // Every binding object made lives as long as the page, since its events stay connected.
    std::vector<std::unique_ptr<IGraphPage_Bindings>> madeBindings;
    std::unique_ptr<Ui::GraphPage> ui;
};

} // namespace Quorvel
