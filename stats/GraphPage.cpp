#include "GraphPage.h"
#include "ui_GraphPage.h"

#include "Button.h"
#include "DropShadowPanel.h"
#include "FaceSettings.h"
#include "Frame.h"
#include "Grid.h"
#include "Image.h"
#include "Line.h"
#include "LineSeries.h"
#include "MasterDetailsView.h"
#include "NumericalAxis.h"
#include "Pivot.h"
#include "RadialGauge.h"
#include "SfChart.h"
#include "SfChart3D.h"
#include "Storyboard.h"
#include "TextBlock.h"

#include <QFile>

#include <stdexcept>

// Resources of a static library are linked in only when something refers to them.
static void initStatsResources()
{
    Q_INIT_RESOURCE(stats);
}

namespace Quorvel {

struct GraphPage::XamlBindingSetters
{
    // A target-null text would stand in for an absent list; no binding of this page gives one.
    static void Set_Windows_UI_Xaml_Controls_ItemsControl_ItemsSource(MasterDetailsView *obj, QAbstractItemModel *value,
                                                                       const QString &targetNullValue)
    {
        (void)targetNullValue;
        if (obj)
            obj->setItemsSource(value);
    }
};

// Keeps the details view's items source in step with the page's Individuals.
class GraphPage::GraphPage_obj1_Bindings final : public IComponentConnector, public IGraphPage_Bindings
{
public:
    static constexpr quint32 NOT_PHASED = 1u << 31;
    static constexpr quint32 DATA_CHANGED = 1u << 30;

    void Loading(QObject *, QObject *)
    {
        if (initialized)
            return;
        if (dataRoot)
            XamlBindingSetters::Set_Windows_UI_Xaml_Controls_ItemsControl_ItemsSource(obj13, dataRoot->Individuals(), {});
        initialized = true;
    }

    void Initialize() override { Loading(nullptr, nullptr); }
    void Update() override
    {
        if (dataRoot)
            Update_(dataRoot, NOT_PHASED);
        initialized = true;
    }
    void StopTracking() override {}

    bool SetDataRoot(QObject *newDataRoot)
    {
        if (!newDataRoot)
            return false;
        dataRoot = connectionTarget<GraphPage>(1, "data root", newDataRoot);
        return true;
    }

    void Connect(int connectionId, QObject *target) override
    {
        if (connectionId == 13)
            obj13 = connectionTarget<MasterDetailsView>(13, "MasterDetailsView", target);
    }

    void Update_(GraphPage *obj, quint32 phase)
    {
        if (obj && passes(phase))
            XamlBindingSetters::Set_Windows_UI_Xaml_Controls_ItemsControl_ItemsSource(obj13, obj->Individuals(), {});
    }
    void Update_Individuals(IndividualList *obj, quint32 phase)
    {
        if (passes(phase))
            XamlBindingSetters::Set_Windows_UI_Xaml_Controls_ItemsControl_ItemsSource(obj13, obj, {});
    }

    GraphPage *dataRoot = nullptr;
    bool initialized = false;
    QPointer<MasterDetailsView> obj13;

private:
    static bool passes(quint32 phase) { return (phase & (NOT_PHASED | 1u)) != 0; }
};


GraphPage::GraphPage(QWidget *parent)
    : Page(parent)
    , dispatcherTimer(new QTimer(this))
{
    APIKEY = FaceSettings::load().subscriptionKey();
    individuals = new IndividualList(this);
    InitializeComponent();
    TimerFunction();
}

GraphPage::~GraphPage() = default;

void GraphPage::setIndividuals(IndividualList *list)
{
    if (list == individuals)
        return;
    delete individuals;
    individuals = list;
    if (individuals)
        individuals->setParent(this);
}

void GraphPage::TimerFunction()
{
    connect(dispatcherTimer, &QTimer::timeout, this, &GraphPage::DispatcherTimerEvent);
    dispatcherTimer->setInterval(std::chrono::seconds(1));
    dispatcherTimer->start();
}

void GraphPage::OnNavigatedTo(const QVariant &parameter)
{
    Page::OnNavigatedTo(parameter);
    if (!parameter.isValid()) {
        JsonDatabase.reset();
    } else if (parameter.typeId() == QMetaType::QString) {
        JsonDatabase = parameter.toString();
    } else {
        throw std::invalid_argument(std::string("The statistics page takes the run text, not a ") + parameter.typeName());
    }
    runParsed = false;
}

void GraphPage::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    initStatsResources();
    ui = std::make_unique<Ui::GraphPage>();
    ui->setupUi(this);
    buildMarkupResources();
    loadComponent(this, *this, [this](int id, QObject *target) { return GetBindingConnector(id, target); });
    QFile style(QStringLiteral(":/stats/GraphPage.qss"));
    if (style.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(style.readAll()));
}

void GraphPage::Connect(int connectionId, QObject *target)
{
    switch (connectionId) {
    case 2:
        connect(connectionTarget<NumericalAxis>(2, "NumericalAxis", target), &NumericalAxis::ActualRangeChanged, this,
                &GraphPage::NumericalAxis_ActualRangeChanged);
        break;
    case 3: ChartGrid = connectionTarget<Grid>(3, "ChartGrid", target); break;
    case 4: DataShadow1 = connectionTarget<DropShadowPanel>(4, "DataShadow1", target); break;
    case 5: DataShadow2 = connectionTarget<DropShadowPanel>(5, "DataShadow2", target); break;
    case 6: contentSlider = connectionTarget<Pivot>(6, "contentSlider", target); break;
    case 7: PieGrid3 = connectionTarget<Grid>(7, "PieGrid3", target); break;
    case 8: BarGrid = connectionTarget<Grid>(8, "BarGrid", target); break;
    case 9: BarChart = connectionTarget<SfChart>(9, "BarChart", target); break;
    case 10: PieChart3 = connectionTarget<SfChart3D>(10, "PieChart3", target); break;
    case 11: PieGrid2 = connectionTarget<Grid>(11, "PieGrid2", target); break;
    case 12: PieChart2 = connectionTarget<SfChart3D>(12, "PieChart2", target); break;
    case 14: EngagementRadialControl = connectionTarget<RadialGauge>(14, "EngagementRadialControl", target); break;
    case 15: AttentionRadialControl = connectionTarget<RadialGauge>(15, "AttentionRadialControl", target); break;
    case 16: Imageview = connectionTarget<Image>(16, "Imageview", target); break;
    case 17:
        connect(connectionTarget<Button>(17, "export button", target), &QPushButton::clicked, this, &GraphPage::SaveImage_Click);
        break;
    case 18: output = connectionTarget<TextBlock>(18, "output", target); break;
    case 19:
        connect(connectionTarget<Button>(19, "back button", target), &QPushButton::clicked, this, &GraphPage::Back_Click);
        break;
    case 20: chart = connectionTarget<SfChart>(20, "chart", target); break;
    case 21:
    case 22:
    case 23:
        connect(connectionTarget<LineSeries>(connectionId, "LineSeries", target), &LineSeries::PointerReleased, this,
                &GraphPage::Series_PointerReleased);
        break;
    case 24:
    case 25:
    case 26: {
        auto *line = connectionTarget<Line>(connectionId, "Line", target);
        connect(line, &Line::Loaded, this, [this, line] { Line_Loaded(line); });
        break;
    }
    default: break;
    }
    _contentLoaded = true;
}

IComponentConnector *GraphPage::GetBindingConnector(int connectionId, QObject *target)
{
    if (connectionId != 1)
        return nullptr;
    auto *page = connectionTarget<Page>(1, "page", target);
    auto bindings = std::make_unique<GraphPage_obj1_Bindings>();
    bindings->SetDataRoot(this);
    GraphPage_obj1_Bindings *made = bindings.get();
    Bindings = made;
    madeBindings.push_back(std::move(bindings));
    connect(page, &Page::Loading, this, [made] { made->Loading(nullptr, nullptr); });
    return made;
}

void GraphPage::Line_Loaded(QObject *sender)
{
    auto *line = connectionTarget<Line>(24, "Line", sender);
    QObject *resource = line->Resources().value(QStringLiteral("story"));
    auto *story = qobject_cast<Storyboard *>(resource);
    if (!story)
        throw std::invalid_argument("The line's \"story\" resource is not a storyboard");
    story->Begin();
}

void GraphPage::Back_Click()
{
    dispatcherTimer->stop();
    if (class Frame *frame = Frame())
        frame->Navigate(QStringLiteral("Quorvel.MainPage"));
}

} // namespace Quorvel
