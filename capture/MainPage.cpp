#include "MainPage.h"
#include "ui_MainPage.h"

#include "Border.h"
#include "Button.h"
#include "Canvas.h"
#include "CaptureElement.h"
#include "ContentDialog.h"
#include "DropShadowPanel.h"
#include "FaceServiceClient.h"
#include "FaceSettings.h"
#include "FailureReport.h"
#include "Grid.h"
#include "Guarded.h"
#include "Image.h"
#include "Markup.h"
#include "Rectangle.h"
#include "StackPanel.h"
#include "Storage.h"
#include "TextBlock.h"
#include "TextBox.h"
#include "UnhandledError.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <type_traits>

// Resources of a static library are linked in only when something refers to them.
static void initCaptureResources()
{
    Q_INIT_RESOURCE(capture);
}

namespace Quorvel {

namespace {
// Missing settings are named once per run of the program, not once per page.
void reportSettingsProblems(const FaceSettings &settings)
{
    static bool reported = false;
    if (reported || settings.problems().isEmpty())
        return;
    reported = true;
    qWarning("%s", qUtf8Printable(settings.problems().join(QLatin1Char('\n'))));
}
} // namespace

MainPage::MainPage(QWidget *parent)
    : Page(parent)
{
    const FaceSettings settings = FaceSettings::load();
    reportSettingsProblems(settings);
    // The other fields start at the values given where they are declared.
    APIKEY = settings.subscriptionKey();
    keepOutOfReports(APIKEY);
    checkGroup = settings.personGroupId();
    rootFolder = Storage::PicturesLibrary();
    dispatcherTimer = new QTimer(this);
    client = std::make_shared<FaceServiceClient>(APIKEY, settings.apiRoot());

    InitializeComponent();
    startDetached(CheckFolder());
    TimerFunction();
}

MainPage::~MainPage() = default;

void MainPage::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    initCaptureResources();
    ui = std::make_unique<Ui::MainPage>();
    ui->setupUi(this);
    connectMarkup(this, [this](int id, QObject *target) { Connect(id, target); });
    Icon->setSource(QImage(QStringLiteral(":/Images/quorvel.png")));
    QFile style(QStringLiteral(":/capture/MainPage.qss"));
    if (style.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(style.readAll()));
}

namespace {
template<typename Member>
struct ElementOf;
template<typename T>
struct ElementOf<T *MainPage::*>
{
    using type = T;
};

// A connection that keeps its element in a field of the page and, for a button, runs a step
// of the page on a click.
template<auto field, auto clicked = nullptr>
MainPage::Connection element(int id, const char *name)
{
    using T = typename ElementOf<decltype(field)>::type;
    return {id, name, &T::staticMetaObject, [](MainPage &page, const MainPage::Connection &c, QObject *target) {
                T *typed = connectionTarget<T>(c.id, c.name, target);
                page.*field = typed;
                if constexpr (!std::is_null_pointer_v<decltype(clicked)>)
                    QObject::connect(typed, &QPushButton::clicked, &page, clicked);
            }};
}
} // namespace

std::span<const MainPage::Connection> MainPage::connections()
{
    static const std::array<Connection, 34> table{{
        {1, "page", &Page::staticMetaObject,
         [](MainPage &page, const Connection &c, QObject *target) {
             connect(connectionTarget<Page>(c.id, c.name, target), &Page::Loaded, &page, &MainPage::Page_Loaded);
         }},
        element<&MainPage::LeftPanel>(2, "LeftPanel"),
        element<&MainPage::RightPanel>(3, "RightPanel"),
        element<&MainPage::CanvasGrid>(4, "CanvasGrid"),
        element<&MainPage::Result>(5, "Result"),
        element<&MainPage::hint1>(6, "hint1"),
        element<&MainPage::hint2>(7, "hint2"),
        element<&MainPage::hint3>(8, "hint3"),
        element<&MainPage::NegColour>(9, "NegColour"),
        element<&MainPage::hinttxt3>(10, "hinttxt3"),
        element<&MainPage::NeuColour>(11, "NeuColour"),
        element<&MainPage::hinttxt2>(12, "hinttxt2"),
        element<&MainPage::PosColour>(13, "PosColour"),
        element<&MainPage::hinttxt1>(14, "hinttxt1"),
        element<&MainPage::Shadow>(15, "Shadow"),
        element<&MainPage::PosBlock>(16, "PosBlock"),
        element<&MainPage::NeuBlock>(17, "NeuBlock"),
        element<&MainPage::NegBlock>(18, "NegBlock"),
        element<&MainPage::ImageGrid>(19, "ImageGrid"),
        element<&MainPage::Icon>(20, "Icon"),
        element<&MainPage::TopTitle>(21, "TopTitle"),
        element<&MainPage::BottomTitle>(22, "BottomTitle"),
        element<&MainPage::PreviewShadow>(23, "PreviewShadow"),
        element<&MainPage::txtbg>(24, "txtbg"),
        element<&MainPage::output>(25, "output"),
        element<&MainPage::CameraButton, &MainPage::ToggleCameraClick>(26, "CameraButton"),
        element<&MainPage::GraphButton, &MainPage::GraphLoad>(27, "GraphButton"),
        element<&MainPage::UpBg>(28, "UpBg"),
        element<&MainPage::UpTimer, &MainPage::UpTimer_Click>(29, "UpTimer"),
        element<&MainPage::StopButton, &MainPage::StopCapture>(30, "StopButton"),
        element<&MainPage::DownBg>(31, "DownBg"),
        element<&MainPage::Downtimer, &MainPage::Downtimer_Click>(32, "Downtimer"),
        element<&MainPage::PreviewBorder>(33, "PreviewBorder"),
        element<&MainPage::previewcontrol>(34, "previewcontrol"),
    }};
    return table;
}

void MainPage::Connect(int connectionId, QObject *target)
{
    const auto all = connections();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Connection &c) { return c.id == connectionId; });
    if (found != all.end())
        found->take(*this, *found, target);
    _contentLoaded = true;
}

QObject *MainPage::GetBindingConnector(int, QObject *)
{
    return nullptr;
}

QCoro::Task<> MainPage::CheckFolder()
{
    auto hold = holdOperation();
    const bool exists = co_await guarded(this, IfStorageItemExist(Storage::PicturesLibrary(), QStringLiteral("Quorvel")));
    if (exists)
        co_return;
    try {
        co_await guarded(this, Storage::CreateFolderAsync(rootFolder, projectFolderName));
    } catch (const std::exception &) {
        // Without the folder every capture fails on its own; say why once, plainly.
        const char *failure = "Cannot create the folder for stored frames";
        reportFailure(failure, std::current_exception());
        const QString message = QString::fromUtf8(failure) + QStringLiteral(": ") + failureReason(std::current_exception());
        output->setText(message);
        ContentDialog::showError(QStringLiteral("No folder for the stored frames"), message);
    }
}

QCoro::Task<bool> MainPage::IfStorageItemExist(QString folder, QString itemName)
{
    try {
        co_return co_await Storage::TryGetItemAsync(folder, itemName);
    } catch (...) {
        // Counted as missing, as the system does; the reason is still told.
        reportFailure("Looking for a stored item", std::current_exception());
        co_return false;
    }
}

} // namespace Quorvel
