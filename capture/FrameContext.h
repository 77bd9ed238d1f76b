#pragma once

#include "Canvas.h"
#include "FaceTypes.h"
#include "TimeSpan.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <array>
#include <memory>
#include <optional>

namespace Quorvel {


// Everything one frame's capture, analysis, overlays, snapshots and record read and write.
// A capture can start while the previous frame is still being analysed; each keeps its own
// context, so two overlapping frames never share state. This is the one place a frame's state
// lives: the page keeps which frame is newest and which is shown, and its per-frame names are
// the newest frame's.
struct FrameContext
{
    static constexpr int FaceCapacity = 64;

    int IDcounter = 0;        // the frame number, "ImageID" of its record
    QString photoname;        // IDcounter + ".jpg"
    QString projectFolder;    // the Quorvel folder, looked up at this frame's capture
    QString photo;            // projectFolder / photoname
    TimeSpan Time{0};         // local time of day right after the still was stored

    QImage picture;           // the stored still as decoded
    QImage paintedPicture;    // as the stage paints it (Canvas::paintedOver), until the stage takes it
    double picWidth = 0;
    double picHeight = 0;

    QList<Face> detectedFaces;
    int TotalFaces = 0;
    QList<QList<double>> emotionarray;
    std::array<std::optional<FaceRectangle>, FaceCapacity> faceRect;
    std::optional<QStringList> facearray;
    QStringList nameArray;
    QStringList genderData;
    QStringList ageData;
    QStringList emotionData;

    int PosCount = 0;
    int NeuCount = 0;
    int NegCount = 0;
    double PosPerc = 0;
    double NeuPerc = 0;
    double NegPerc = 0;

    // Finished once the latest face's icon and label are placed: the next face is placed after
    // it, so the faces keep the order they came in although their icons are scaled on workers.
    QFuture<void> overlaysPlaced;

    // The frame's own copy of the overlay canvas: its picture and only its own icons and
    // labels. Snapshots render this, so a stored frame never shows another frame's picture
    // or faces, even when the page's canvas has moved on to a newer frame.
    std::unique_ptr<Canvas> stage;
};

} // namespace Quorvel
