// The line chart saved as a picture file of the user's choice.
#include "GraphPage.h"

#include "ContentDialog.h"
#include "FailureReport.h"
#include "FileSavePicker.h"
#include "RenderTargetBitmap.h"
#include "SfChart.h"
#include "UnhandledError.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUnhandledException>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

namespace Quorvel {

namespace {

// The file type as the picked file reports it: its last extension with the point, or nothing.
QString fileTypeOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? QString() : name.mid(point);
}

[[noreturn]] void failWith(const char *what, const QSaveFile &file)
{
    throw std::runtime_error(std::string(what) + ": " + file.errorString().toStdString());
}

// Encodes first, so a failing encoder never touches the file. The new picture is written
// beside the file and renamed over it: the file then holds that picture alone, and a failed
// write leaves the old one whole. Only where the folder takes no new file is the picked file
// written in place.
void writePicture(const QImage &pixels, BitmapEncoder::EncoderId encoderId, const QString &path)
{
    const QByteArray bytes = BitmapEncoder::encode(pixels, encoderId);
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        failWith("Could not open the file", file);
    // A short write is told apart from a failed one only by writing the rest.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            failWith("Could not write the file", file);
        written += n;
    }
    if (!file.flush())
        failWith("Could not write the file", file);
    if (!file.commit())
        failWith("Could not replace the file", file);
}

} // namespace

void GraphPage::SaveImage_Click()
{
    startDetached(Save(chart));
}

QCoro::Task<> GraphPage::Save(QWidget *element)
{
    // The page stays until the export ends; nothing of it is used after the rendering.
    auto hold = holdOperation();
    std::optional<QString> file;
    try {
        // Rendered before the dialog opens: the picture is the chart as it was at the press.
        RenderTargetBitmap renderTargetBitmap;
        co_await renderTargetBitmap.RenderAsync(element);
        const QImage pixelBuffer = co_await renderTargetBitmap.GetPixelsAsync();

        FileSavePicker savePicker;
        savePicker.FileTypeChoices = {{QStringLiteral("BMP"), {QStringLiteral(".bmp")}},
                                      {QStringLiteral("GIF"), {QStringLiteral(".gif")}},
                                      {QStringLiteral("PNG"), {QStringLiteral(".png")}},
                                      {QStringLiteral("JPG"), {QStringLiteral(".jpg")}},
                                      {QStringLiteral("JPG-XR"), {QStringLiteral(".jxr")}},
                                      {QStringLiteral("TIFF"), {QStringLiteral(".tiff")}}};
        savePicker.SuggestedFileName = QStringLiteral("QuorvelChart");
        file = co_await savePicker.PickSaveFileAsync();
        if (!file)
            co_return;

        const BitmapEncoder::EncoderId encoderId = GetBitmapEncoderId(fileTypeOf(*file));
        try {
            co_await QtConcurrent::run(writePicture, pixelBuffer, encoderId, *file);
        } catch (const QUnhandledException &wrapped) {
            // The worker's own error, not the wrapper Qt hands it over in.
            if (wrapped.exception())
                std::rethrow_exception(wrapped.exception());
            throw;
        }
    } catch (...) {
        // Said once, so the user does not take the file for saved; the status line is the replay's.
        const std::exception_ptr error = std::current_exception();
        const QString title = QStringLiteral("The chart could not be saved");
        const QString reason = failureReason(error);
        if (file) {
            const QString where = QDir::toNativeSeparators(*file);
            reportFailure((title + QStringLiteral(" to ") + where).toUtf8().constData(), error);
            ContentDialog::showError(title, where + QStringLiteral("\n\n") + reason);
        } else {
            reportFailure(title.toUtf8().constData(), error);
            ContentDialog::showError(title, reason);
        }
    }
}

BitmapEncoder::EncoderId GraphPage::GetBitmapEncoderId(const QString &type)
{
    using Id = BitmapEncoder::EncoderId;
    // Compared exactly, letter case included; anything else is written as BMP.
    static const std::pair<QLatin1StringView, Id> table[] = {
        {QLatin1StringView(".jpg"), Id::Jpeg}, {QLatin1StringView(".jpeg"), Id::Jpeg}, {QLatin1StringView(".png"), Id::Png},
        {QLatin1StringView(".bmp"), Id::Bmp},  {QLatin1StringView(".gif"), Id::Gif},   {QLatin1StringView(".jxr"), Id::JpegXR},
        {QLatin1StringView(".tiff"), Id::Tiff}, {QLatin1StringView(".tif"), Id::Tiff},
    };
    for (const auto &[fileType, id] : table) {
        if (type == fileType)
            return id;
    }
    return Id::Bmp;
}

} // namespace Quorvel
