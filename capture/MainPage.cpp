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
    client = std::make_unique<FaceServiceClient>(APIKEY, settings.apiRoot());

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

void MainPage::Connect(int connectionId, QObject *target)
{
    switch (connectionId) {
    case 1:
        connect(connectionTarget<Page>(1, "page", target), &Page::Loaded, this, &MainPage::Page_Loaded);
        break;
    case 2: LeftPanel = connectionTarget<Grid>(2, "LeftPanel", target); break;
    case 3: RightPanel = connectionTarget<Grid>(3, "RightPanel", target); break;
    case 4: CanvasGrid = connectionTarget<Grid>(4, "CanvasGrid", target); break;
    case 5: Result = connectionTarget<TextBlock>(5, "Result", target); break;
    case 6: hint1 = connectionTarget<StackPanel>(6, "hint1", target); break;
    case 7: hint2 = connectionTarget<StackPanel>(7, "hint2", target); break;
    case 8: hint3 = connectionTarget<StackPanel>(8, "hint3", target); break;
    case 9: NegColour = connectionTarget<Rectangle>(9, "NegColour", target); break;
    case 10: hinttxt3 = connectionTarget<TextBlock>(10, "hinttxt3", target); break;
    case 11: NeuColour = connectionTarget<Rectangle>(11, "NeuColour", target); break;
    case 12: hinttxt2 = connectionTarget<TextBlock>(12, "hinttxt2", target); break;
    case 13: PosColour = connectionTarget<Rectangle>(13, "PosColour", target); break;
    case 14: hinttxt1 = connectionTarget<TextBlock>(14, "hinttxt1", target); break;
    case 15: Shadow = connectionTarget<DropShadowPanel>(15, "Shadow", target); break;
    case 16: PosBlock = connectionTarget<Border>(16, "PosBlock", target); break;
    case 17: NeuBlock = connectionTarget<Border>(17, "NeuBlock", target); break;
    case 18: NegBlock = connectionTarget<Border>(18, "NegBlock", target); break;
    case 19: ImageGrid = connectionTarget<Canvas>(19, "ImageGrid", target); break;
    case 20: Icon = connectionTarget<Image>(20, "Icon", target); break;
    case 21: TopTitle = connectionTarget<TextBlock>(21, "TopTitle", target); break;
    case 22: BottomTitle = connectionTarget<TextBlock>(22, "BottomTitle", target); break;
    case 23: PreviewShadow = connectionTarget<DropShadowPanel>(23, "PreviewShadow", target); break;
    case 24: txtbg = connectionTarget<Image>(24, "txtbg", target); break;
    case 25: output = connectionTarget<TextBlock>(25, "output", target); break;
    case 26:
        CameraButton = connectionTarget<Button>(26, "CameraButton", target);
        connect(CameraButton, &QPushButton::clicked, this, &MainPage::ToggleCameraClick);
        break;
    case 27:
        GraphButton = connectionTarget<Button>(27, "GraphButton", target);
        connect(GraphButton, &QPushButton::clicked, this, &MainPage::GraphLoad);
        break;
    case 28: UpBg = connectionTarget<Image>(28, "UpBg", target); break;
    case 29:
        UpTimer = connectionTarget<Button>(29, "UpTimer", target);
        connect(UpTimer, &QPushButton::clicked, this, &MainPage::UpTimer_Click);
        break;
    case 30:
        StopButton = connectionTarget<Button>(30, "StopButton", target);
        connect(StopButton, &QPushButton::clicked, this, &MainPage::StopCapture);
        break;
    case 31: DownBg = connectionTarget<Image>(31, "DownBg", target); break;
    case 32:
        Downtimer = connectionTarget<Button>(32, "Downtimer", target);
        connect(Downtimer, &QPushButton::clicked, this, &MainPage::Downtimer_Click);
        break;
    case 33: PreviewBorder = connectionTarget<Border>(33, "PreviewBorder", target); break;
    case 34: previewcontrol = connectionTarget<CaptureElement>(34, "previewcontrol", target); break;
    default: break;
    }
    _contentLoaded = true;
}

QObject *MainPage::GetBindingConnector(int, QObject *)
{
    return nullptr;
}

QCoro::Task<> MainPage::CheckFolder()
{
    auto hold = holdOperation();
    const bool exists = co_await IfStorageItemExist(Storage::PicturesLibrary(), QStringLiteral("Quorvel"));
    if (exists || !hold)
        co_return;
    try {
        co_await Storage::CreateFolderAsync(rootFolder, projectFolderName);
    } catch (...) {
        if (!hold)
            co_return;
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
