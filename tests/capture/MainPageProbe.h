#pragma once

#include "MainPage.h"

namespace Quorvel {

// Reaches the page's private steps the way the platform would call them.
struct MainPageProbe
{
    static void tick(MainPage &page) { page.DispatcherTimerEvent(); }
    static void startStop(MainPage &page) { page.StopCapture(); }
    static void up(MainPage &page) { page.UpTimer_Click(); }
    static void down(MainPage &page) { page.Downtimer_Click(); }
    static void graph(MainPage &page) { page.GraphLoad(); }
    static void cameraButton(MainPage &page) { page.ToggleCameraClick(); }
    static void loaded(MainPage &page) { page.Page_Loaded(); }
    static QCoro::Task<> checkFolder(MainPage &page) { return page.CheckFolder(); }
    static QCoro::Task<> createJson(MainPage &page) { return page.CreateJSON(); }
    static void saveData(MainPage &page, const FrameContext &frame, int imageId) { page.SaveData(frame, imageId); }
    static QTimer *timer(MainPage &page) { return page.dispatcherTimer; }
    static void makeOverlay(MainPage &page, int index, int faceno, std::shared_ptr<FrameContext> frame)
    {
        page.MakeOverlay(index, faceno, std::move(frame));
    }
    static void makeStage(MainPage &page, FrameContext &frame) { page.makeStage(frame); }
    static void clear(MainPage &page) { page.Clear(); }
    static void loadChart(MainPage &page, const FrameContext &frame) { page.LoadChart(frame); }
    static QCoro::Task<> save(MainPage &page, QWidget *element, std::shared_ptr<FrameContext> frame)
    {
        return page.Save(element, std::move(frame));
    }
};

} // namespace Quorvel
