// One frame on its road: still, detection, identification, scores, record; and frames that overlap.
#include "MainPageProbe.h"

#include "Border.h"
#include "Canvas.h"
#include "FaceStandin.h"
#include "FakeCameraBackend.h"
#include "MediaCapture.h"
#include "Storage.h"
#include "TextBlock.h"

#include "ScreenReader.h"
#include "StderrCapture.h"
#include "TempHome.h"

#include <QBuffer>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>
#include <QTime>

#include <nlohmann/json.hpp>

using namespace Quorvel;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Scores = std::array<double, 8>; // in score order: happiness, sadness, surprise, fear, anger, contempt, disgust, neutral

namespace {
const std::string key = "0123456789abcdef0123456789abcdef";
enum Emotion { Happiness, Sadness, Surprise, Fear, Anger, Contempt, Disgust, Neutral };

Scores only(Emotion e)
{
    Scores s{};
    s[e] = 1;
    return s;
}

Json face(const QUuid &id, const Scores &scores, double age = 30, const std::string &gender = "female",
          const QRect &rect = QRect(40, 4, 8, 8))
{
    static const char *names[] = {"happiness", "sadness", "surprise", "fear", "anger", "contempt", "disgust", "neutral"};
    Json emotion = Json::object();
    for (int i = 0; i < 8; ++i)
        emotion[names[i]] = scores[i];
    return {{"faceId", id.toString(QUuid::WithoutBraces).toStdString()},
            {"faceRectangle", {{"top", rect.top()}, {"left", rect.left()}, {"width", rect.width()}, {"height", rect.height()}}},
            {"faceAttributes", {{"age", age}, {"gender", gender}, {"emotion", emotion}}}};
}

Json faces(const QList<Emotion> &dominant)
{
    Json list = Json::array();
    for (Emotion e : dominant)
        list.push_back(face(QUuid::createUuid(), only(e)));
    return list;
}

QByteArray jpegOf(const QImage &picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return buffer.data();
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

Json errorAnswer(const std::string &code, const std::string &message)
{
    return {{"error", {{"code", code}, {"message", message}}}};
}

// "hh:mm:ss[.fffffff]" in 100 ns ticks.
qint64 ticksOf(const std::string &time)
{
    const QString text = QString::fromStdString(time);
    const QTime t = QTime::fromString(text.left(8), QStringLiteral("hh:mm:ss"));
    const qint64 fraction = text.size() > 9 ? text.mid(9).toLongLong() : 0;
    return qint64(t.msecsSinceStartOfDay()) * 10000 + fraction;
}

qint64 ticksNow()
{
    return qint64(QTime::currentTime().msecsSinceStartOfDay()) * 10000;
}

// A Json value as text, for readable comparisons.
QString text(const Json &value)
{
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

Scripted scripted(std::string body, std::chrono::milliseconds delay = {})
{
    return {200, std::move(body), {}, delay};
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 16 && std::abs(qGreen(a) - qGreen(b)) < 16 && std::abs(qBlue(a) - qBlue(b)) < 16;
}
} // namespace

class FrameAnalysisTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempHome> home;
    std::shared_ptr<FakeCameraBackend> camera;
    std::unique_ptr<FaceStandin> standin;
    std::unique_ptr<MainPage> page;

    QString folder() const { return home->pictures() + QStringLiteral("/Quorvel"); }
    QString stored(int id) const { return folder() + QStringLiteral("/%1.jpg").arg(id); }
    QString status() const { return page->output->Text(); }
    Json records() const { return Json::parse(page->JsonDatabase); }

    void useCamera(int index)
    {
        auto capture = std::make_shared<MediaCapture>();
        QCoro::waitFor(capture->InitializeAsync({camera->device(index).Id}));
        page->mediaCapture = capture;
    }

    void detects(const Json &answer) { standin->enqueue("detect", scripted(answer.dump())); }

    // Ticks until the countdown expires and a capture starts; returns the frame's number.
    int capture()
    {
        const int before = page->FrameCounter;
        while (page->FrameCounter == before)
            MainPageProbe::tick(*page);
        return page->FrameCounter;
    }

    // Waits until the frame's analysis has reached its clear.
    bool analysed(int id, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return page->shownFrame && page->shownFrame->IDcounter == id; }, timeoutMs);
    }

    std::vector<RecordedRequest> requestsTo(const std::string &part) const
    {
        std::vector<RecordedRequest> found;
        for (const RecordedRequest &r : standin->requests())
            if (r.path.find(part) != std::string::npos)
                found.push_back(r);
        return found;
    }

    // One frame of one face with these scores, analysed; its record.
    Json oneFace(const Json &faceAnswer)
    {
        detects(Json::array({faceAnswer}));
        const int id = capture();
        if (!analysed(id))
            return Json();
        return records().back();
    }

private slots:
    void init()
    {
        home = std::make_unique<TempHome>();
        camera = std::make_shared<FakeCameraBackend>(2);
        CameraBackend::setOverride(camera);
        standin = std::make_unique<FaceStandin>(key);
        standin->start();
        qputenv("QUORVEL_FACE_KEY", QByteArray::fromStdString(key));
        qputenv("QUORVEL_FACE_ENDPOINT", standin->apiRoot().toUtf8());
        page = std::make_unique<MainPage>();
        QTRY_VERIFY(QDir(folder()).exists());
        useCamera(0);
    }
    void cleanup()
    {
        page.reset();
        standin.reset();
        CameraBackend::setOverride(nullptr);
        camera.reset();
        home.reset();
        QLocale::setDefault(QLocale::system());
    }

    void firstFrameIsStoredAnalysedAndRecorded()
    {
        const QUuid id = QUuid::createUuid();
        Scores scores{};
        scores[Happiness] = 0.6;
        scores[Neutral] = 0.4;
        detects(Json::array({face(id, scores, 30, "female")}));
        const qint64 before = ticksNow();
        QCOMPARE(capture(), 2);
        QTRY_COMPARE(status(), QStringLiteral("Frame Captured"));
        QVERIFY(analysed(2));
        const qint64 after = ticksNow() + 10000;

        QVERIFY(QFile::exists(stored(2)));
        const Json run = records();
        QCOMPARE(run.size(), 1u);
        const Json &record = run[0];
        QCOMPARE(record["ImageID"].get<int>(), 2);
        QCOMPARE(record["Positive"].get<double>(), 100.0);
        QCOMPARE(record["Neutral"].get<double>(), 0.0);
        QCOMPARE(record["Negative"].get<double>(), 0.0);
        const qint64 stamp = ticksOf(record["TimeStamp"]);
        QVERIFY2(stamp >= before && stamp <= after, record["TimeStamp"].get<std::string>().c_str());
        const Json expectedFace = {{"FaceID", id.toString(QUuid::WithoutBraces).toLower().toStdString()},
                                   {"Name", "Unknown"},
                                   {"Emotion", "Happy"},
                                   {"Gender", "female"},
                                   {"AgeGroup", "Youth"}};
        QCOMPARE(text(record["FaceIDArray"]), text(Json::array({expectedFace})));
        QCOMPARE(page->hinttxt1->Text(), QStringLiteral(" Positiveness = 100%"));
        QCOMPARE(page->hinttxt2->Text(), QStringLiteral(" Neutral = 0%"));
        QCOMPARE(page->hinttxt3->Text(), QStringLiteral(" Negativeness = 0%"));
        QCOMPARE(page->Result->Text(), QString());
        QCOMPARE(status(), QStringLiteral("Frame Captured"));

        // On the wire: the stored JPEG as captured, then one identification, and no person lookup.
        const auto detect = requestsTo("/detect");
        QCOMPARE(detect.size(), 1u);
        QCOMPARE(QByteArray::fromStdString(detect[0].body), jpegOf(FakeCameraBackend::frame(0)));
        QCOMPARE(detect[0].headers.at("content-type"), "application/octet-stream");
        QCOMPARE(detect[0].query.at("returnFaceId"), "true");
        QCOMPARE(detect[0].query.at("returnFaceLandmarks"), "true");
        QCOMPARE(detect[0].query.at("returnFaceAttributes"), "age,gender,smile,facialHair,headPose,glasses,emotion");
        const auto identify = requestsTo("/identify");
        QCOMPARE(identify.size(), 1u);
        const Json body = Json::parse(identify[0].body);
        QCOMPARE(text(body["personGroupId"]), "tarnwhistle");
        QCOMPARE(text(body["faceIds"]), text(Json::array({id.toString(QUuid::WithoutBraces).toStdString()})));
        QCOMPARE(body["maxNumOfCandidatesReturned"].get<int>(), 1);
        QVERIFY(requestsTo("/persons/").empty());
    }

    void candidateIsLookedUp()
    {
        const QUuid faceId = QUuid::createUuid();
        const std::string personId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        const Json candidates = {{{"faceId", faceId.toString(QUuid::WithoutBraces).toStdString()},
                                  {"candidates", {{{"personId", personId}, {"confidence", 0.8}}}}}};
        standin->enqueue("identify", scripted(candidates.dump()));
        standin->enqueue("person", scripted(Json{{"personId", personId}, {"name", "Ada Lovelace"}}.dump()));
        const Json record = oneFace(face(faceId, only(Sadness)));
        QCOMPARE(text(record["FaceIDArray"][0]["Name"]), "Ada Lovelace");
        const auto lookups = requestsTo("/persons/");
        QCOMPARE(lookups.size(), 1u);
        QCOMPARE(lookups[0].path, "/face/v1.0/persongroups/tarnwhistle/persons/" + personId);
    }

    void dominantEmotion_data()
    {
        QTest::addColumn<Scores>("scores");
        QTest::addColumn<QString>("emotion");
        QTest::addColumn<double>("positive");
        QTest::addColumn<double>("neutral");
        QTest::addColumn<double>("negative");
        QTest::newRow("happiness = neutral") << Scores{0.5, 0, 0, 0, 0, 0, 0, 0.5} << "Happy" << 100.0 << 0.0 << 0.0;
        QTest::newRow("sadness = anger") << Scores{0, 0.4, 0, 0, 0.4, 0, 0, 0.2} << "Sad" << 0.0 << 0.0 << 100.0;
        QTest::newRow("contempt = disgust") << Scores{0, 0, 0, 0, 0, 0.5, 0.5, 0} << "Contempt" << 0.0 << 0.0 << 100.0;
        const double e = 0.125;
        QTest::newRow("all equal") << Scores{e, e, e, e, e, e, e, e} << "Happy" << 100.0 << 0.0 << 0.0;
        QTest::newRow("surprise") << only(Surprise) << "Surprise" << 100.0 << 0.0 << 0.0;
        QTest::newRow("fear") << only(Fear) << "Fear" << 0.0 << 0.0 << 100.0;
        QTest::newRow("neutral") << only(Neutral) << "Neutral" << 0.0 << 100.0 << 0.0;
        QTest::newRow("disgust") << only(Disgust) << "Disgust" << 0.0 << 0.0 << 100.0;
        QTest::newRow("anger") << only(Anger) << "Angry" << 0.0 << 0.0 << 100.0;
    }

    void dominantEmotion()
    {
        QFETCH(Scores, scores);
        QFETCH(QString, emotion);
        QFETCH(double, positive);
        QFETCH(double, neutral);
        QFETCH(double, negative);
        const Json record = oneFace(face(QUuid::createUuid(), scores));
        QCOMPARE(text(record["FaceIDArray"][0]["Emotion"]), emotion);
        QCOMPARE(record["Positive"].get<double>(), positive);
        QCOMPARE(record["Neutral"].get<double>(), neutral);
        QCOMPARE(record["Negative"].get<double>(), negative);
    }

    void percentages_data()
    {
        QTest::addColumn<QList<Emotion>>("dominant");
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QStringList>("hints");
        QTest::addColumn<QList<double>>("recorded");
        const QList<Emotion> threeWays{Surprise, Neutral, Fear};
        QTest::newRow("one per class") << threeWays << QLocale::English
                                       << QStringList{" Positiveness = 33.33%", " Neutral = 33.33%", " Negativeness = 33.33%"}
                                       << QList<double>{33.33, 33.33, 33.33};
        QTest::newRow("one per class, comma locale")
            << threeWays << QLocale::German
            << QStringList{" Positiveness = 33,33%", " Neutral = 33,33%", " Negativeness = 33,33%"}
            << QList<double>{33.33, 33.33, 33.33};
        const auto ofThirtyTwo = [](int happy) {
            QList<Emotion> list(32, Sadness);
            std::fill_n(list.begin(), happy, Happiness);
            return list;
        };
        QTest::newRow("1 of 32") << ofThirtyTwo(1) << QLocale::English
                                 << QStringList{" Positiveness = 3.12%", " Neutral = 0%", " Negativeness = 96.88%"}
                                 << QList<double>{3.12, 0, 96.88};
        QTest::newRow("3 of 32") << ofThirtyTwo(3) << QLocale::English
                                 << QStringList{" Positiveness = 9.38%", " Neutral = 0%", " Negativeness = 90.62%"}
                                 << QList<double>{9.38, 0, 90.62};
        QTest::newRow("5 of 32") << ofThirtyTwo(5) << QLocale::English
                                 << QStringList{" Positiveness = 15.62%", " Neutral = 0%", " Negativeness = 84.38%"}
                                 << QList<double>{15.62, 0, 84.38};
    }

    void percentages()
    {
        QFETCH(QList<Emotion>, dominant);
        QFETCH(QLocale::Language, language);
        QFETCH(QStringList, hints);
        QFETCH(QList<double>, recorded);
        QLocale::setDefault(QLocale(language));
        const QList<TextBlock *> hintTexts{page->hinttxt1, page->hinttxt2, page->hinttxt3};
        QStringList before;
        for (TextBlock *hint : hintTexts)
            before << hint->Text();
        ScreenReader reader;
        detects(faces(dominant));
        QVERIFY(analysed(capture()));
        QCOMPARE((QStringList{page->hinttxt1->Text(), page->hinttxt2->Text(), page->hinttxt3->Text()}), hints);
        // A screen reader reads the shares as shown, and heard each one that changed, once.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(ScreenReader::read(hintTexts[i]), hints[i]);
            QCOMPARE(reader.heard(hintTexts[i], QAccessible::NameChanged), hints[i] == before[i] ? 0 : 1);
        }
        const Json record = records().back();
        QCOMPARE((QList<double>{record["Positive"].get<double>(), record["Neutral"].get<double>(), record["Negative"].get<double>()}), recorded);
        QCOMPARE(qsizetype(record["FaceIDArray"].size()), dominant.size());
    }

    void ageGroups_data()
    {
        QTest::addColumn<double>("age");
        QTest::addColumn<QString>("group");
        QTest::newRow("17.9") << 17.9 << "Below18";
        QTest::newRow("18") << 18.0 << "Youth";
        QTest::newRow("18.5") << 18.5 << "Youth";
        QTest::newRow("32") << 32.0 << "Youth";
        QTest::newRow("35") << 35.0 << "MiddleAged";
        QTest::newRow("49.9") << 49.9 << "MiddleAged";
        QTest::newRow("50") << 50.0 << "Above50";
        QTest::newRow("50.5") << 50.5 << "Above50";
    }

    void ageGroups()
    {
        QFETCH(double, age);
        QFETCH(QString, group);
        const Json record = oneFace(face(QUuid::createUuid(), only(Neutral), age, "male"));
        QCOMPARE(text(record["FaceIDArray"][0]["AgeGroup"]), group);
        QCOMPARE(text(record["FaceIDArray"][0]["Gender"]), "male");
    }

    void capacity_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<int>("identifications");
        QTest::newRow("64 faces") << 64 << true << 64;
        // Counted right after detection: not one face is asked about.
        QTest::newRow("65 faces") << 65 << false << 0;
    }

    void capacity()
    {
        QFETCH(int, count);
        QFETCH(bool, recorded);
        QFETCH(int, identifications);
        detects(faces(QList<Emotion>(count, Neutral)));
        const int id = capture();
        const auto shown = [&] { return page->shownFrame && page->shownFrame->IDcounter == id; };
        QVERIFY(QTest::qWaitFor([&] { return shown() || status() == "Error Returning Emotion"; }, 15000));
        QCOMPARE(shown(), recorded);
        QCOMPARE(records().size(), recorded ? 1u : 0u);
        if (recorded)
            QCOMPARE(records()[0]["FaceIDArray"].size(), 64u);
        QCOMPARE(int(requestsTo("/identify").size()), identifications);
        QVERIFY(requestsTo("/persons/").empty());
    }

    void brokenAnswerFailsTheFrame_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<int>("identifications");
        QTest::newRow("no identify result") << "identify []" << 1;
        QTest::newRow("no candidate list") << "identify without candidates" << 1;
        QTest::newRow("no attributes") << "faceAttributes" << 0;
        QTest::newRow("no emotion") << "emotion" << 0;
        QTest::newRow("no gender") << "gender" << 1;
    }

    void brokenAnswerFailsTheFrame()
    {
        QFETCH(QString, broken);
        QFETCH(int, identifications);
        const QUuid id = QUuid::createUuid();
        Json answer = face(id, only(Happiness));
        if (broken == "identify []")
            standin->enqueue("identify", scripted("[]"));
        else if (broken == "identify without candidates")
            standin->enqueue("identify", scripted(Json::array({{{"faceId", id.toString(QUuid::WithoutBraces).toStdString()}}}).dump()));
        else if (broken == "faceAttributes")
            answer.erase("faceAttributes");
        else
            answer["faceAttributes"].erase(broken.toStdString());
        // A second face behind the broken one is never asked about.
        detects(Json::array({answer, face(QUuid::createUuid(), only(Happiness))}));
        capture();
        QTRY_COMPARE(status(), QStringLiteral("Error Returning Emotion"));
        QCOMPARE(page->JsonDatabase, "[]");
        QCOMPARE(int(requestsTo("/identify").size()), identifications);
        QVERIFY(requestsTo("/persons/").empty());
        QVERIFY(!page->shownFrame);
    }

    void frameWithoutFaces()
    {
        oneFace(face(QUuid::createUuid(), only(Happiness)));
        const CornerRadius radius = page->PosBlock->cornerRadius();
        QTRY_VERIFY(page->ImageGrid->childCount() > 0); // the first frame's icon and label
        const std::string run = page->JsonDatabase;

        detects(Json::array());
        QVERIFY(analysed(capture()));
        QCOMPARE(status(), QStringLiteral("No Face detected"));
        QCOMPARE(page->Result->Text(), QStringLiteral("No Faces Detected!!!"));
        QCOMPARE(page->hinttxt1->Text(), QStringLiteral(" Positiveness = 0%"));
        QCOMPARE(page->hinttxt2->Text(), QStringLiteral(" Neutral = 0%"));
        QCOMPARE(page->hinttxt3->Text(), QStringLiteral(" Negativeness = 0%"));
        for (Border *block : {page->PosBlock, page->NeuBlock, page->NegBlock})
            QCOMPARE(block->Width(), 0.0);
        QCOMPARE(page->PosBlock->cornerRadius(), radius);
        QCOMPARE(page->ImageGrid->childCount(), 0);
        QCOMPARE(page->JsonDatabase, run);
        QCOMPARE(read(stored(3)), jpegOf(FakeCameraBackend::frame(0))); // the camera's JPEG stays
        QCOMPARE(requestsTo("/identify").size(), 1u); // none for the faceless frame
    }

    void folderDeletedDuringRun()
    {
        oneFace(face(QUuid::createUuid(), only(Happiness)));
        QVERIFY(QDir(folder()).removeRecursively());
        for (int i = 0; i < 2; ++i) {
            page->output->setText(QString());
            capture();
            QTRY_COMPARE(status(), QStringLiteral("Failed to capture frame"));
        }
        QCOMPARE(records().size(), 1u);
        QCOMPARE(requestsTo("/detect").size(), 1u);
    }

    // Each run starts again at 2.jpg. An earlier run's 2.jpg stays whole until the new still takes
    // its place in one step: a kill at any moment leaves the old picture or the new one. Where
    // there was none, the file is created before the camera is asked, as the system does.
    void storedFrameIsWholeUntilReplaced_data()
    {
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<QString>("failure");
        QTest::newRow("earlier frame replaced") << true << "";
        QTest::newRow("no earlier frame") << false << "";
        QTest::newRow("fault before the replacement") << true << "fault before the replacement";
        QTest::newRow("camera fails") << true << "camera fails";
        QTest::newRow("no camera initialised") << true << "no camera";
        QTest::newRow("no earlier frame, camera fails") << false << "camera fails";
    }

    void storedFrameIsWholeUntilReplaced()
    {
        QFETCH(bool, earlier);
        QFETCH(QString, failure);
        const QByteArray old = earlier ? jpegOf(FakeCameraBackend::frame(1)) : QByteArray();
        if (earlier)
            write(stored(2), old);
        if (failure == "camera fails")
            camera->device(0).failCapture = true;
        else if (failure == "no camera")
            page->mediaCapture.reset();
        const bool stillTaken = failure.isEmpty() || failure == "fault before the replacement";
        if (failure.isEmpty())
            detects(Json::array());

        // What the stored file holds at each storage step, the last one with the new still
        // complete beside it.
        QStringList steps;
        QList<QByteArray> held;
        Storage::setFaultHook([&](const char *step, const QString &path) {
            if (path != stored(2))
                return;
            steps << QString::fromLatin1(step);
            held << read(path);
            if (steps.last() == "ReplaceFile" && failure == "fault before the replacement")
                throw std::runtime_error("stopped before the replacement");
        });
        const auto unhook = qScopeGuard([] { Storage::setFaultHook({}); });
        camera->setPending(failure != "no camera");

        QCOMPARE(capture(), 2);
        if (failure != "no camera") {
            // Created, and the camera not yet done.
            QTRY_COMPARE(camera->pendingOperations(), QStringList{"capture fake-0"});
            QVERIFY(QFile::exists(stored(2)));
            QCOMPARE(read(stored(2)), old);
            camera->setPending(false);
            camera->releaseAll();
        }
        if (failure.isEmpty()) {
            QVERIFY(analysed(2));
            QCOMPARE(read(stored(2)), jpegOf(FakeCameraBackend::frame(0)));
        } else {
            QTRY_COMPARE(status(), QStringLiteral("Failed to capture frame"));
            QVERIFY(QFile::exists(stored(2)));
            QCOMPARE(read(stored(2)), old);
            QVERIFY(standin->requests().empty());
            QCOMPARE(page->JsonDatabase, "[]");
        }
        const QStringList expectedSteps = stillTaken ? QStringList{"CreateFile", "ReplaceFile"} : QStringList{"CreateFile"};
        QCOMPARE(steps, expectedSteps);
        QCOMPARE(held, QList<QByteArray>(steps.size(), old));
        QCOMPARE(page->newestFrame->photo, stored(2));
        // No temporary is left beside it.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"2.jpg"});
    }

    // The page shows the system's own text; the reason behind it goes to standard error in one
    // line, and never with the key.
    void failureReasonIsTold_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("reason");
        const QString analysis = QStringLiteral("Error Returning Emotion");
        QTest::newRow("wrong key") << "wrong key" << analysis
                                   << QStringList{"HTTP 401", "Unspecified", "Access denied due to invalid subscription key."};
        QTest::newRow("service error") << "service error" << analysis
                                       << QStringList{"HTTP 400", "InvalidImageSize", "Image size is too small."};
        QTest::newRow("message with a line break and the key")
            << "echoes the key" << analysis << QStringList{"HTTP 403", "Forbidden", "Refused.  The key *** is blocked."};
        QTest::newRow("service down") << "service down" << analysis
                                      << QStringList{"Face API request failed", "Connection refused"};
        QTest::newRow("camera fails") << "camera fails" << "Failed to capture frame"
                                      << QStringList{"Fake camera 0 failed to capture."};
    }

    void failureReasonIsTold()
    {
        QFETCH(QString, cause);
        QFETCH(QString, shown);
        QFETCH(QStringList, reason);
        const std::string wrongKey = "fedcba9876543210fedcba9876543210";
        if (cause == "wrong key") {
            qputenv("QUORVEL_FACE_KEY", QByteArray::fromStdString(wrongKey));
            page = std::make_unique<MainPage>();
            QTRY_COMPARE(page->pendingOperations(), 0);
            useCamera(0);
        } else if (cause == "service error") {
            standin->enqueue("detect", {400, errorAnswer("InvalidImageSize", "Image size is too small.").dump(), {}});
        } else if (cause == "echoes the key") {
            standin->enqueue("detect", {403, errorAnswer("Forbidden", "Refused.\n The key " + key + " is blocked.").dump(), {}});
        } else if (cause == "service down") {
            standin->stop();
        } else {
            camera->device(0).failCapture = true;
        }

        StderrCapture errors;
        capture();
        QTRY_COMPARE(status(), shown);
        QTRY_COMPARE(page->pendingOperations(), 0);
        const QString text = QString::fromUtf8(errors.text());
        QStringList lines;
        for (const QString &line : text.split(u'\n'))
            if (line.startsWith("quorvel: "))
                lines << line;
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith("quorvel: " + shown + ": "), qPrintable(lines[0]));
        for (const QString &part : reason)
            QVERIFY2(lines[0].contains(part), qPrintable(lines[0] + " lacks " + part));
        QVERIFY(!text.contains(QString::fromStdString(key), Qt::CaseInsensitive));
        QVERIFY(!text.contains(QString::fromStdString(wrongKey), Qt::CaseInsensitive));
    }

    void detectionFailsWithTheServiceDown()
    {
        oneFace(face(QUuid::createUuid(), only(Happiness)));
        QTRY_VERIFY(page->ImageGrid->childCount() > 0);
        const int icons = page->ImageGrid->childCount();
        standin->stop();
        useCamera(1);
        const int id = capture();
        QTRY_COMPARE(status(), QStringLiteral("Error Returning Emotion"));
        QVERIFY(near(page->ImageGrid->Background().pixel(0, 0), FakeCameraBackend::frame(1).pixel(0, 0)));
        QCOMPARE(page->ImageGrid->childCount(), icons); // the previous frame's icons stay over it
        QCOMPARE(page->shownFrame->IDcounter, id - 1);
        QCOMPARE(records().size(), 1u);
        QCOMPARE(read(stored(id)), jpegOf(FakeCameraBackend::frame(1)));
    }

    // The page goes while the service holds its detection answer: the answer still comes to a
    // client that is there, nothing is asked or told for the page that went, and (under the
    // sanitizers) nothing touches it or is left behind.
    void pageDeletedMidRequest()
    {
        standin->enqueue("detect", scripted(Json::array({face(QUuid::createUuid(), only(Happiness))}).dump(), 400ms));
        StderrCapture errors;
        const int id = capture();
        QTRY_COMPARE(requestsTo("/detect").size(), 1u);
        const QPointer<MainPage> watched = page.get();
        page.reset();
        QVERIFY(watched.isNull());
        QTest::qWait(800); // the held answer arrives meanwhile
        QVERIFY(requestsTo("/identify").empty());
        QCOMPARE(read(stored(id)), jpegOf(FakeCameraBackend::frame(0)));
        const QString text = QString::fromUtf8(errors.text());
        QVERIFY2(!text.contains(QLatin1String("quorvel:")), qPrintable(text));
    }

    void overlappingFramesStayApart()
    {
        // Frame 2's first identification answers only after frame 3 has been captured and analysed.
        // Each frame has its own places and names, so a snapshot with the other frame's
        // overlays shows.
        const Json second = Json::array({face(QUuid::createUuid(), only(Happiness), 30, "female", QRect(8, 8, 12, 12)),
                                         face(QUuid::createUuid(), only(Happiness), 30, "female", QRect(24, 28, 12, 12))});
        const Json third = Json::array({face(QUuid::createUuid(), only(Sadness), 60, "male", QRect(44, 10, 12, 12))});
        const std::string personId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        const Json firstId = Json::array({{{"faceId", second[0]["faceId"]}, {"candidates", Json::array()}}});
        const Json thirdId = Json::array({{{"faceId", third[0]["faceId"]},
                                           {"candidates", {{{"personId", personId}, {"confidence", 0.8}}}}}});
        standin->enqueue("identify", scripted(firstId.dump(), 1500ms));
        standin->enqueue("identify", scripted(thirdId.dump()));
        standin->enqueue("person", scripted(Json{{"personId", personId}, {"name", "Ada Lovelace"}}.dump()));
        detects(second);
        detects(third);

        const qint64 start = ticksNow();
        QCOMPARE(capture(), 2);
        QTRY_COMPARE(requestsTo("/identify").size(), 1u);
        const qint64 secondStored = ticksNow() + 10000;
        QTest::qWait(20);
        const qint64 thirdBegins = ticksNow();
        useCamera(1);
        QCOMPARE(capture(), 3);

        const auto idsOf = [](const Json &list, const char *member) {
            QStringList ids;
            for (const Json &f : list)
                ids << text(f[member]);
            return ids;
        };
        // The page's named fields show frame 3, the newest, whatever frame 2 does later.
        const auto showsThird = [&](const Json &r3) {
            QCOMPARE(page->newestFrame->IDcounter, 3);
            QCOMPARE(page->newestFrame->photoname, QStringLiteral("3.jpg"));
            QCOMPARE(page->newestFrame->photo, stored(3));
            QCOMPARE(page->newestFrame->Time.count(), ticksOf(r3["TimeStamp"]));
            QCOMPARE(page->newestFrame->picWidth, double(FakeCameraBackend::frame(1).width()));
            QCOMPARE(page->newestFrame->TotalFaces, 1);
            QCOMPARE(page->newestFrame->facearray.value_or(QStringList()), idsOf(third, "faceId"));
            QCOMPARE(page->newestFrame->nameArray, QStringList{"Ada Lovelace"});
            QCOMPARE(page->newestFrame->emotionData, QStringList{"Sad"});
            QCOMPARE(page->newestFrame->ageData, QStringList{"Above50"});
            QCOMPARE(page->newestFrame->faceRect[0]->Left, 44);
            QCOMPARE(page->newestFrame->NegPerc, 100.0);
        };
        QVERIFY(analysed(3));
        QCOMPARE(records().size(), 1u);
        showsThird(records()[0]);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(analysed(2));
        const qint64 end = ticksNow() + 10000;

        const Json run = records();
        QCOMPARE(run.size(), 2u);
        const auto recordOf = [&](int id) {
            for (const Json &r : run)
                if (r["ImageID"] == id)
                    return r;
            return Json();
        };
        const Json r2 = recordOf(2);
        const Json r3 = recordOf(3);
        showsThird(r3);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(idsOf(r2["FaceIDArray"], "FaceID"), idsOf(second, "faceId"));
        QCOMPARE(idsOf(r3["FaceIDArray"], "FaceID"), idsOf(third, "faceId"));
        QCOMPARE(idsOf(r2["FaceIDArray"], "Name"), (QStringList{"Unknown", "Unknown"}));
        QCOMPARE(idsOf(r3["FaceIDArray"], "Name"), QStringList{"Ada Lovelace"});
        QCOMPARE(r2["Positive"].get<double>(), 100.0);
        QCOMPARE(r3["Negative"].get<double>(), 100.0);
        QVERIFY(ticksOf(r2["TimeStamp"]) >= start && ticksOf(r2["TimeStamp"]) <= secondStored);
        QVERIFY(ticksOf(r3["TimeStamp"]) >= thirdBegins && ticksOf(r3["TimeStamp"]) <= end);

        // Each stored frame ends as a snapshot of its own picture with its own labels only.
        // A spot inside each label, from its face's place on the 896×504 canvas.
        const QList<QPoint> labelsOfSecond{QPoint(119, 220), QPoint(343, 430)};
        const QPoint labelOfThird(623, 241);
        QTRY_COMPARE(page->pendingOperations(), 0);
        const QSize canvas(int(page->ImageGrid->Width()), int(page->ImageGrid->Height()));
        for (int id : {2, 3}) {
            const QImage snapshot(stored(id));
            QCOMPARE(snapshot.size(), canvas);
            const QRgb bare = FakeCameraBackend::frame(id - 2).pixel(0, 0);
            const auto labelled = [&](QPoint spot) { return !near(snapshot.pixel(spot), bare); };
            const QString which = QString::number(id);
            QVERIFY2(!labelled(QPoint(10, canvas.height() - 10)), qPrintable(which));
            for (const QPoint spot : labelsOfSecond)
                QVERIFY2(labelled(spot) == (id == 2), qPrintable(which));
            QVERIFY2(labelled(labelOfThird) == (id == 3), qPrintable(which));
        }
    }
};

QTEST_MAIN(FrameAnalysisTest)
#include "FrameAnalysisTest.moc"
