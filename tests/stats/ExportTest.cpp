#include "GraphPageProbe.h"

#include "Button.h"
#include "ContentDialog.h"
#include "FileSavePicker.h"
#include "Frame.h"
#include "TextBlock.h"
#include "XamlTypeInfoProvider.h"

#include "StderrCapture.h"
#include "TempHome.h"

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cmath>
#include <sys/resource.h>

using namespace Quorvel;

namespace {

// A run whose percentages change from record to record, so every replayed point moves the lines.
QString changingRun(int records)
{
    QStringList texts;
    for (int i = 0; i < records; ++i) {
        const int positive = (i * 37) % 100;
        texts << QStringLiteral("{\"TimeStamp\": \"10:00:%1\", \"Positive\": %2.0, \"Neutral\": %3.0, \"Negative\": 0.0, "
                                "\"FaceIDArray\": [{\"FaceID\": \"00000000-0000-0000-0000-%4\", \"Name\": \"Unknown\", "
                                "\"Emotion\": \"Happy\", \"Gender\": \"male\", \"AgeGroup\": \"Youth\"}], \"ImageID\": %5}")
                     .arg(i % 60, 2, 10, QLatin1Char('0'))
                     .arg(positive)
                     .arg(100 - positive)
                     .arg(i + 1, 12, 10, QLatin1Char('0'))
                     .arg(i + 2);
    }
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString runTool(const QString &name, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return QStringLiteral("missing: %1 (tools/debian-packages.txt)").arg(name);
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("failed: %1 %2: %3").arg(name, arguments.join(QLatin1Char(' ')), QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// What ImageMagick finds in a picture file: "format|width|height|channels|x dpi|y dpi|units|
// colour at the top-left corner|colour at the centre".
QStringList identify(const QString &path, QSize size)
{
    const QString format = QStringLiteral("%m|%w|%h|%[channels]|%x|%y|%U|%[hex:p{0,0}]|%[hex:p{%1,%2}]")
                               .arg(size.width() / 2)
                               .arg(size.height() / 2);
    return runTool(QStringLiteral("identify"), {QStringLiteral("-format"), format, path}).split(QLatin1Char('|'));
}

QString hex(QRgb pixel)
{
    return QStringLiteral("%1").arg(pixel & 0xffffff, 6, 16, QLatin1Char('0')).toUpper();
}

// The colour bytes as they are with the alpha byte dropped, which is how an export stores them.
QImage withoutAlpha(const QImage &rendered)
{
    const QImage bgra = rendered.convertToFormat(QImage::Format_ARGB32);
    return QImage(bgra.constBits(), bgra.width(), bgra.height(), bgra.bytesPerLine(), QImage::Format_RGB32).copy();
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// The save dialogs shown so far; answer() picks a file in the open one as a user would,
// confirming the replacement of an existing file.
struct SaveDialogs
{
    QList<QPointer<QFileDialog>> shown;

    SaveDialogs()
    {
        FileSavePicker::setShownHook([this](QFileDialog *dialog) { shown << dialog; });
    }
    ~SaveDialogs() { FileSavePicker::setShownHook({}); }

    QFileDialog *open() const { return shown.isEmpty() ? nullptr : shown.last().data(); }

    void answer(const QString &path) const
    {
        QFileDialog *dialog = open();
        QVERIFY(dialog && dialog->isVisible());
        if (QFileInfo::exists(path)) {
            QTimer::singleShot(0, [] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (box && box->button(QMessageBox::Yes))
                    box->button(QMessageBox::Yes)->click();
            });
        }
        // Typed into the name field, which takes a whole path.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    }
};

// The failure dialogs shown, each closed at once.
struct FailureDialogs
{
    QStringList texts;

    FailureDialogs()
    {
        ContentDialog::setShownHook([this](QMessageBox *box) {
            texts << box->text() + QLatin1Char('\n') + box->informativeText();
            box->reject();
        });
    }
    ~FailureDialogs() { ContentDialog::setShownHook({}); }
};

// A file may not grow past a limit while this lives: writes beyond it fail with "File too large".
struct FileSizeLimit
{
    rlimit saved{};

    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }
};

} // namespace

class ExportTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempHome> home;
    std::unique_ptr<GraphPage> page;

    QString picturePath(const QString &name) const { return QDir(home->path()).filePath(name); }
    SfChart *chart() const { return GraphPageProbe::chart(*page); }
    // The chart's size in the screen's pixels: what a rendering of it holds.
    QSize physicalSize() const { return chart()->size() * chart()->devicePixelRatio(); }

    // Runs one export to its end, the dialog answered with the path.
    void exportTo(const QString &path)
    {
        SaveDialogs dialogs;
        QCoro::Task<> task = GraphPageProbe::save(*page, chart());
        dialogs.answer(path);
        // An answer that went wrong must not leave the export waiting for ever.
        if (QTest::currentTestFailed() && dialogs.open())
            dialogs.open()->reject();
        QCoro::waitFor(std::move(task));
    }

private slots:
    void init()
    {
        home = std::make_unique<TempHome>();
        page = std::make_unique<GraphPage>();
        page->OnNavigatedTo(changingRun(12));
        page->resize(1024, 700);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        for (int i = 0; i < 3; ++i)
            GraphPageProbe::tick(*page);
        // Corners the chart does not paint stay transparent in its rendering.
        chart()->setBackgroundBrush(Qt::transparent);
        chart()->setStyleSheet(QStringLiteral("background: transparent"));
        QTRY_COMPARE(qAlpha(chart()->grab().toImage().pixel(0, 0)), 0);
        QCOMPARE(chart()->devicePixelRatio(), 2.0);
    }
    void cleanup()
    {
        page.reset();
        home.reset();
    }

    void thePickedNameChoosesTheFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format"); // as identify names it; a JPEG XR file is read through JxrDecApp
        QTest::addColumn<bool>("keepsResolution");
        QTest::addColumn<bool>("lossless");

        QTest::newRow(".bmp") << "QuorvelChart.bmp" << "BMP3" << true << true;
        QTest::newRow(".gif") << "QuorvelChart.gif" << "GIF" << false << false;
        QTest::newRow(".png") << "QuorvelChart.png" << "PNG" << true << true;
        QTest::newRow(".jpg") << "QuorvelChart.jpg" << "JPEG" << true << false;
        QTest::newRow(".jxr") << "QuorvelChart.jxr" << "JXR" << true << false;
        QTest::newRow(".tiff") << "QuorvelChart.tiff" << "TIFF" << true << true;
        QTest::newRow(".jpeg") << "chart.v2.jpeg" << "JPEG" << true << false;
        QTest::newRow(".tif") << "chart.tif" << "TIFF" << true << true;
        QTest::newRow(".PNG is no .png") << "QuorvelChart.PNG" << "BMP3" << true << true;
        QTest::newRow("no suffix") << "QuorvelChart" << "BMP3" << true << true;
        QTest::newRow(".webp") << "QuorvelChart.webp" << "BMP3" << true << true;
    }

    // Read back by decoders of their own: the format, the rendered pixel size, no alpha channel
    // (the chart's transparent corners stored opaque with their colour bytes), 96 dpi.
    void thePickedNameChoosesTheFormat()
    {
        QFETCH(QString, name);
        QFETCH(QString, format);
        QFETCH(bool, keepsResolution);
        QFETCH(bool, lossless);

        const QImage rendered = withoutAlpha(chart()->grab().toImage());
        const QString path = picturePath(name);
        exportTo(path);
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));

        QString readable = path;
        if (format == QLatin1String("JXR")) {
            QVERIFY(contentOf(path).startsWith(QByteArray("II\xBC\x01", 4)));
            readable = picturePath(QStringLiteral("decoded.tif"));
            const QString decoded = runTool(QStringLiteral("JxrDecApp"), {QStringLiteral("-i"), path, QStringLiteral("-o"), readable});
            QVERIFY2(QFileInfo::exists(readable), qPrintable(decoded));
            format = QStringLiteral("TIFF");
        }
        const QStringList fields = identify(readable, physicalSize());
        QVERIFY2(fields.size() == 9, qPrintable(fields.join(QLatin1Char('|'))));
        QCOMPARE(fields[0], format);
        QCOMPARE(fields[1].toInt(), physicalSize().width());
        QCOMPARE(fields[2].toInt(), physicalSize().height());
        QCOMPARE(fields[3], QStringLiteral("srgb")); // "srgba" with an alpha channel
        if (keepsResolution) {
            const double toInch = fields[6] == QLatin1String("PixelsPerCentimeter") ? 2.54 : 1.0;
            QVERIFY2(std::abs(fields[4].toDouble() * toInch - 96) < 0.05, qPrintable(fields[4] + ' ' + fields[6]));
            QVERIFY2(std::abs(fields[5].toDouble() * toInch - 96) < 0.05, qPrintable(fields[5] + ' ' + fields[6]));
        }
        if (lossless) {
            QCOMPARE(fields[7], hex(rendered.pixel(0, 0)));
            QCOMPARE(fields[8], hex(rendered.pixel(rendered.width() / 2, rendered.height() / 2)));
        }
    }

    // The button (E) opens the dialog with the six types in order and the suggested name;
    // cancelling it writes nothing and shows nothing.
    void theButtonOffersSixTypesAndACancelDoesNothing()
    {
        auto *button = page->findChild<Button *>(QStringLiteral("ExportButton"));
        QVERIFY(button);
        QCOMPARE(button->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        QVERIFY(!button->toolTip().isEmpty());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Export chart"));

        SaveDialogs dialogs;
        FailureDialogs failures;
        const QString status = GraphPageProbe::output(*page)->Text();
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        QTest::keyClick(page.get(), Qt::Key_E, Qt::ControlModifier);
        QTRY_VERIFY(dialogs.open()); // a shortcut's click comes after its animation
        QFileDialog *dialog = dialogs.open();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->nameFilters(), QStringList({"BMP (*.bmp)", "GIF (*.gif)", "PNG (*.png)", "JPG (*.jpg)",
                                                     "JPG-XR (*.jxr)", "TIFF (*.tiff)"}));
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("QuorvelChart"));
        QVERIFY(dialog->defaultSuffix().isEmpty());

        const QDir folder = dialog->directory();
        const QStringList before = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        dialog->reject();
        QTRY_VERIFY(!dialogs.open());
        QTest::qWait(50);
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        QVERIFY(failures.texts.isEmpty());
        QCOMPARE(GraphPageProbe::output(*page)->Text(), status);
    }

    // An existing file ends up holding the new picture alone, ending where the PNG ends.
    void anOlderLongerFileLeavesNoBytesBehind()
    {
        const QString path = picturePath(QStringLiteral("QuorvelChart.png"));
        writeFile(path, QByteArray(4 << 20, 'x'));
        exportTo(path);
        const QByteArray written = contentOf(path);
        QVERIFY(written.size() < 4 << 20);
        QVERIFY(written.startsWith("\x89PNG\r\n\x1a\n"));
        QVERIFY(written.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8)));
        QCOMPARE(identify(path, physicalSize()).value(0), QStringLiteral("PNG"));
        QCOMPARE(QDir(home->path()).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("QuorvelChart.png")));
    }

    void aFailedExportIsSaidOnceAndLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folderIsAFile");
        QTest::addColumn<QByteArray>("oldContent"); // empty: no file before
        QTest::addColumn<int>("sizeLimit");         // bytes a file may grow to, 0 for no limit
        QTest::addColumn<QString>("systemError");

        QTest::newRow("folder takes no file") << "blocker/QuorvelChart.png" << true << QByteArray() << 0 << "Not a directory";
        QTest::newRow("write fails part way") << "QuorvelChart.bmp" << false << QByteArray(20000, 'o') << 64 * 1024
                                              << "File too large";
    }

    void aFailedExportIsSaidOnceAndLeavesTheFileAsItWas()
    {
        QFETCH(QString, name);
        QFETCH(bool, folderIsAFile);
        QFETCH(QByteArray, oldContent);
        QFETCH(int, sizeLimit);
        QFETCH(QString, systemError);

        if (folderIsAFile)
            writeFile(picturePath(QStringLiteral("blocker")), "not a folder");
        const QString path = picturePath(name);
        if (!oldContent.isEmpty())
            writeFile(path, oldContent);
        const QStringList filesBefore = QDir(home->path()).entryList(QDir::Files | QDir::Hidden);
        const QString status = GraphPageProbe::output(*page)->Text();

        FailureDialogs failures;
        StderrCapture errors;
        {
            std::optional<FileSizeLimit> limit;
            if (sizeLimit)
                limit.emplace(rlim_t(sizeLimit));
            exportTo(path);
        }
        QTRY_COMPARE(failures.texts.size(), 1);
        QTest::qWait(50);
        QCOMPARE(failures.texts.size(), 1);
        QVERIFY2(failures.texts[0].contains(path) && failures.texts[0].contains(systemError), qPrintable(failures.texts[0]));
        const QString reported = QString::fromUtf8(errors.text());
        QVERIFY2(reported.contains(QStringLiteral("quorvel: ")) && reported.contains(path) && reported.contains(systemError),
                 qPrintable(reported));

        QCOMPARE(contentOf(path), oldContent);
        QCOMPARE(QFileInfo::exists(path), !oldContent.isEmpty());
        QCOMPARE(QDir(home->path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
        QCOMPARE(GraphPageProbe::output(*page)->Text(), status);
    }

    // The picture is the chart at the press: records the replay adds while the dialog is open
    // are not in it, and the replay goes on meanwhile.
    void anExportDuringTheReplayShowsTheChartAsItWasAtThePress()
    {
        SaveDialogs dialogs;
        page->findChild<Button *>(QStringLiteral("ExportButton"))->click();
        const QImage atPress = withoutAlpha(chart()->grab().toImage());
        QVERIFY(dialogs.open());

        GraphPageProbe::tick(*page);
        GraphPageProbe::tick(*page);
        QVERIFY(GraphPageProbe::timer(*page)->isActive());
        QTRY_VERIFY(withoutAlpha(chart()->grab().toImage()) != atPress);

        const QString path = picturePath(QStringLiteral("QuorvelChart.png"));
        dialogs.answer(path);
        QTRY_VERIFY(QFileInfo::exists(path));
        QImage exported(path, "png");
        QCOMPARE(exported.convertToFormat(QImage::Format_RGB32), atPress);
    }

    // Leaving the page while its dialog is open does not end the export.
    void anExportFromALeftPageRunsToItsEnd()
    {
        Frame frame;
        XamlTypeInfoProvider types;
        frame.setTypeProvider(&types);
        frame.resize(1024, 700);
        frame.show();
        QVERIFY(frame.Navigate(QStringLiteral("Quorvel.GraphPage"), changingRun(3)));
        QPointer<GraphPage> left = qobject_cast<GraphPage *>(frame.Content());
        QVERIFY(left);

        SaveDialogs dialogs;
        GraphPageProbe::exportChart(*left);
        QVERIFY(dialogs.open());
        GraphPageProbe::back(*left);
        QVERIFY(frame.Content() != left);

        const QString path = picturePath(QStringLiteral("QuorvelChart.tiff"));
        dialogs.answer(path);
        QTRY_VERIFY(QFileInfo::exists(path));
        QCOMPARE(identify(path, QSize(2, 2)).value(0), QStringLiteral("TIFF"));
        QTRY_VERIFY(left.isNull());
    }
};

int main(int argc, char **argv)
{
    // Two screen pixels a point, so a picture at the widget's size instead of the screen's shows.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ExportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExportTest.moc"
