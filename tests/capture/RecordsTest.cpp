/*
 * Checks that the records of a run end up the same in two places: the JSON text in the page's
 * JsonDatabase and emotiondata.json in the Pictures folder of a temporary home. init() gives each
 * test a new home; the tests append records through saveData and have the file written by graph()
 * or by createJson. createJson is awaited and the file read at once, whereas graph() may return
 * before the file is complete, so its tests poll.
 */
#include "MainPageProbe.h"

#include "ContentDialog.h"
#include "TextBlock.h"

#include "TempHome.h"

#include <QCoro/QCoroTask>
#include <QMessageBox>
#include <QTest>

using namespace Quorvel;

class RecordsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempHome> home;

    QString jsonFile() const { return home->pictures() + "/emotiondata.json"; }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so polling may start before the file
        // exists, and "[]" still proves that it was written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void oneFace(FrameContext &frame, const QString &name)
    {
        frame.Time = std::chrono::hours(10) + std::chrono::minutes(5) + std::chrono::seconds(1);
        frame.PosPerc = 100;
        frame.NeuPerc = 0;
        frame.NegPerc = 0;
        // One id goes with one entry in each list below; failedAppendLeavesTheTextAsItWas breaks
        // this pairing to make saveData throw.
        frame.facearray = QStringList{QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e")};
        frame.nameArray = {name};
        frame.emotionData = {QStringLiteral("Happy")};
        frame.genderData = {QStringLiteral("female")};
        frame.ageData = {QStringLiteral("Youth")};
    }

    static void oneFaceFrame(MainPage &page, int id, const QString &name)
    {
        FrameContext frame;
        oneFace(frame, name);
        MainPageProbe::saveData(page, frame, id);
    }

private slots:
    void init()
    {
        home = std::make_unique<TempHome>();
        QDir().mkpath(home->pictures());
    }
    void cleanup()
    {
        // The hook set in unwritableFolderIsReportedAndTheRunKept refers to a local of that test,
        // so it must not outlive it.
        ContentDialog::setShownHook({});
        home.reset();
    }

    void statisticsBeforeAnyRecordWritesTheEmptyRun()
    {
        MainPage page;
        MainPageProbe::graph(page);
        QTRY_COMPARE(read(jsonFile()), QByteArray("[]"));
    }

    void recordIsAppendedAndTheFileHoldsTheRun()
    {
        MainPage page;
        oneFaceFrame(page, 2, QStringLiteral("Zoë \"Z\""));
        // Compared byte for byte, so the layout counts too: member order, two-space indent, 100.0
        // with its decimal, ë as plain UTF-8, the quotes in the name escaped. The 10 h, 5 min and
        // 1 s of oneFace become "10:05:01".
        const QByteArray expected = "[\n"
                                    "  {\n"
                                    "    \"TimeStamp\": \"10:05:01\",\n"
                                    "    \"Positive\": 100.0,\n"
                                    "    \"Neutral\": 0.0,\n"
                                    "    \"Negative\": 0.0,\n"
                                    "    \"FaceIDArray\": [\n"
                                    "      {\n"
                                    "        \"FaceID\": \"0f8fad5b-d9cb-469f-a165-70867728950e\",\n"
                                    "        \"Name\": \"Zoë \\\"Z\\\"\",\n"
                                    "        \"Emotion\": \"Happy\",\n"
                                    "        \"Gender\": \"female\",\n"
                                    "        \"AgeGroup\": \"Youth\"\n"
                                    "      }\n"
                                    "    ],\n"
                                    "    \"ImageID\": 2\n"
                                    "  }\n"
                                    "]";
        QCOMPARE(QByteArray::fromStdString(page.JsonDatabase), expected);
        QCoro::waitFor(MainPageProbe::createJson(page));
        QCOMPARE(read(jsonFile()), expected);
    }

    void theFileHoldsWhatWasAppendedBeforeItsCreationCompleted()
    {
        MainPage page;
        MainPageProbe::graph(page);
        // A frame whose analysis ends right after the press still reaches the file.
        oneFaceFrame(page, 2, QStringLiteral("Late"));
        QTRY_COMPARE(read(jsonFile()), QByteArray::fromStdString(page.JsonDatabase));
        QVERIFY(read(jsonFile()).contains("Late"));
    }

    void failedAppendLeavesTheTextAsItWas()
    {
        MainPage page;
        FrameContext frame;
        oneFace(frame, QStringLiteral("Ada"));
        MainPageProbe::saveData(page, frame, 2);
        const std::string before = page.JsonDatabase;
        frame.facearray = QStringList{QStringLiteral("a"), QStringLiteral("b")}; // two ids, one name
        // The second id has no name at its index, so the append throws; the text must still be
        // what the first append left.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, MainPageProbe::saveData(page, frame, 3));
        QCOMPARE(page.JsonDatabase, before);
    }

    void secondRunReplacesTheFile()
    {
        {
            MainPage first;
            oneFaceFrame(first, 2, QStringLiteral("First run"));
            QCoro::waitFor(MainPageProbe::createJson(first));
            QCOMPARE(read(jsonFile()), QByteArray::fromStdString(first.JsonDatabase));
        }
        MainPage second;
        // The second page has no records, so the file must shrink to the two bytes of an empty
        // run, with nothing left of the first.
        QCoro::waitFor(MainPageProbe::createJson(second));
        QCOMPARE(read(jsonFile()), QByteArray("[]"));
    }

    void unwritableFolderIsReportedAndTheRunKept()
    {
        // A plain file takes over the folder's path, which stops even root, whom permission bits
        // would not.
        QDir(home->pictures()).removeRecursively();
        QFile blocker(home->pictures());
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // Pictures is a file: nothing can be written in it
        blocker.close();
        QString shown;
        // Rejecting the box from the hook closes it without a user.
        ContentDialog::setShownHook([&](QMessageBox *box) {
            shown = box->informativeText();
            box->reject();
        });
        MainPage page;
        oneFaceFrame(page, 2, QStringLiteral("Ada"));
        const std::string run = page.JsonDatabase;
        QCoro::waitFor(MainPageProbe::createJson(page));
        QTRY_VERIFY(shown.contains(QLatin1String("emotiondata.json")));
        QVERIFY(page.output->Text().contains(QLatin1String("emotiondata.json")));
        QCOMPARE(page.JsonDatabase, run);
    }
};

QTEST_MAIN(RecordsTest)
#include "RecordsTest.moc"
