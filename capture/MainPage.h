#pragma once

#include "FaceTypes.h"
#include "FrameContext.h"
#include "Page.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPointer>
#include <QTimer>
#include <QUuid>

#include <array>
#include <memory>
#include <span>
#include <string>

class QIODevice;

namespace Ui {
class MainPage;
}

namespace Quorvel {

class Border;
class Button;
class Canvas;
class CaptureElement;
class DropShadowPanel;
class FaceServiceClient;
class Grid;
class Image;
class MediaCapture;
class Rectangle;
class StackPanel;
class TextBlock;
class TextBox;

// The capture page: camera preview, countdown, frame analysis, overlay, mood bar and the run's
// JSON text. One page holds one capture run.
class MainPage final : public Page
{
    Q_OBJECT
public:
    explicit MainPage(QWidget *parent = nullptr);
    ~MainPage() override;

    // One numbered connection of the page's markup: the element's name and type, and what the
    // page does with it (keeps it in its field, connects its signal).
    struct Connection
    {
        int id;
        const char *name;
        const QMetaObject *type;
        void (*take)(MainPage &page, const Connection &connection, QObject *element);
    };
    // Every connection, in number order; Connect and the markup test both read this.
    static std::span<const Connection> connections();

    void InitializeComponent();
    void Connect(int connectionId, QObject *target);
    QObject *GetBindingConnector(int connectionId, QObject *target);

    QCoro::Task<bool> IfStorageItemExist(QString folder, QString itemName);

private:
    // Tests drive the page through this, without real waits.
    friend struct MainPageProbe;

    void Page_Loaded();
    QCoro::Task<> CheckFolder();

    // Countdown and controls.
    void TimerFunction();
    void DispatcherTimerEvent();
    void Reset();
    void StopCapture();
    void UpTimer_Click();
    void Downtimer_Click();
    void GraphLoad();

    // Camera and connectivity.
    void Ping();
    QCoro::Task<> DisplayNoInternetDialog();
    void CameraCheck();
    QCoro::Task<> InitializeCamera();
    // The start itself, within the turn of the start or switch that asks for it.
    QCoro::Task<> startFirstCamera();
    QCoro::Task<> ToggleCamera();
    void ToggleCameraClick();
    void replaceCapture(std::shared_ptr<MediaCapture> next);
    void releaseCamera();
    // The camera's starts and switches, one after the other: finished once the latest has ended.
    QFuture<void> cameraLine;
    // Set once the page is left: it then starts no camera.
    bool cameraReleased = false;
    // Finished once the page has first been painted: the camera starts after it.
    QFuture<void> firstPaint;

    // One frame.
    QCoro::Task<> FrameCapture(std::shared_ptr<FrameContext> frame);
    QCoro::Task<> FetchEmotion(std::shared_ptr<FrameContext> frame);
    void EmotionAnalysis(std::shared_ptr<FrameContext> frame);
    // The frames' pictures shown one after the other: finished once the latest is shown.
    QFuture<void> stillsShown;
    // The frame's own offscreen copy of the canvas, showing its picture.
    void makeStage(FrameContext &frame);

    // Overlay, snapshot and mood bar.
    void Clear();
    void MakeOverlay(int Index, int faceno, std::shared_ptr<FrameContext> frame);
    void LoadChart(const FrameContext &frame);
    QCoro::Task<> Save(QWidget *element, std::shared_ptr<FrameContext> frame);
    QCoro::Task<> overlayFace(int Index, int faceno, std::unique_ptr<Image> icon, std::shared_ptr<FrameContext> frame);

    // The run's records.
    void SaveData(const FrameContext &frame, int ImageID);
    QCoro::Task<> CreateJSON();

public:
    // Fields in the order the system declares them; the per-frame ones (photo, photoname,
    // IDcounter, Time, picWidth, detectedFaces, facearray, PosPerc and the rest) belong to each
    // frame's FrameContext and are read through newestFrame.
    std::unique_ptr<QIODevice> photoStream;
    std::unique_ptr<QIODevice> box;
    QString APIKEY;
    QString checkGroup;
    std::array<QPointer<Image>, FrameContext::FaceCapacity> ImageCollection;
    std::array<QPointer<Image>, FrameContext::FaceCapacity> chatbubble;
    std::array<QPointer<TextBox>, FrameContext::FaceCapacity> namebox;
    double maxvalue = 0;
    int maxIndex = 0;
    std::shared_ptr<MediaCapture> mediaCapture;
    bool isPreviewing = false;
    QString projectFolderName = QStringLiteral("Quorvel");
    QString rootFolder;
    bool hasInternet = true;
    bool isUsingFrontCam = false;
    bool capture = true;
    QTimer *dispatcherTimer = nullptr;
    int timerValue = 3;
    // Shared with the analyses under way: a request keeps its client until it has ended, also
    // past the page.
    std::shared_ptr<FaceServiceClient> client;
    QList<QUuid> guidArray;
    int FrameCounter = 1;
    int timerSet = 3;
    bool StartStopFlag = false;
    std::string JsonDatabase = "[]";

    Grid *LeftPanel = nullptr;
    Grid *RightPanel = nullptr;
    Grid *CanvasGrid = nullptr;
    TextBlock *Result = nullptr;
    StackPanel *hint1 = nullptr;
    StackPanel *hint2 = nullptr;
    StackPanel *hint3 = nullptr;
    Rectangle *NegColour = nullptr;
    TextBlock *hinttxt3 = nullptr;
    Rectangle *NeuColour = nullptr;
    TextBlock *hinttxt2 = nullptr;
    Rectangle *PosColour = nullptr;
    TextBlock *hinttxt1 = nullptr;
    DropShadowPanel *Shadow = nullptr;
    Border *PosBlock = nullptr;
    Border *NeuBlock = nullptr;
    Border *NegBlock = nullptr;
    Canvas *ImageGrid = nullptr;
    Image *Icon = nullptr;
    TextBlock *TopTitle = nullptr;
    TextBlock *BottomTitle = nullptr;
    DropShadowPanel *PreviewShadow = nullptr;
    Image *txtbg = nullptr;
    TextBlock *output = nullptr;
    Button *CameraButton = nullptr;
    Button *GraphButton = nullptr;
    Image *UpBg = nullptr;
    Button *UpTimer = nullptr;
    Button *StopButton = nullptr;
    Image *DownBg = nullptr;
    Button *Downtimer = nullptr;
    Border *PreviewBorder = nullptr;
    CaptureElement *previewcontrol = nullptr;

    bool _contentLoaded = false;

    // The frame whose icons and labels the page's canvas shows: the latest frame whose
    // analysis reached its clear.
    std::shared_ptr<FrameContext> shownFrame;
    // The latest frame begun at an expiry, or a blank one before the first: the page's per-frame
    // names are this frame's. A slower, older frame writes only its own context, so it never
    // changes what the newest one shows.
    std::shared_ptr<FrameContext> newestFrame = std::make_shared<FrameContext>();

private:
    std::unique_ptr<Ui::MainPage> ui;
};

} // namespace Quorvel
