#include "FaceAPIException.h"
#include "FaceServiceClient.h"
#include "FaceStandin.h"
#include "TaskOutcome.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Quorvel;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// An optional outcome is looked into only once it is known to hold a value.
#define VERIFY_VALUE(outcome) QVERIFY2((outcome).value, qPrintable((outcome).failure()))

namespace {

const QString key = QStringLiteral("5f3c0a9e7b1d4c2a8e6f0b3d9a7c1e54");
// Written in upper case with braces, while the bodies expected in requestOnTheWire hold it in
// lower case without them, so the client has to format ids itself. QUuid compares by value,
// whatever the spelling.
const QUuid faceA = QUuid::fromString(QStringLiteral("{C5F1E0D2-6A4B-4C3E-9F2A-1B2C3D4E5F60}"));
const QUuid faceB = QUuid::fromString(QStringLiteral("0a1b2c3d-4e5f-4061-8293-a4b5c6d7e8f9"));
const QUuid ada = QUuid::fromString(QStringLiteral("6f1c9a2b-3c4d-4e5f-8a6b-7c8d9e0f1a2b"));
// Goes unchanged into the returnFaceAttributes value that requestOnTheWire expects, so the order
// of the names counts.
const QString attributes = QStringLiteral("age,gender,smile,facialHair,headPose,glasses,emotion");

// Gives lower-case hex, the form in which the scenario names a frame's image. The digest covers
// exactly the bytes that detect() posts, without a terminating zero.
std::string sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

// A null personId becomes a JSON null rather than a missing member, and marks a face that identify
// finds no candidate for. It is tested first because a string must not be built from a null
// pointer.
Json face(int left, const char *personId, const char *persona)
{
    return {{"faceRectangle", {{"left", left}, {"top", 20}, {"width", 120}, {"height", 100}}},
            {"faceAttributes",
             {{"age", 31.0},
              {"gender", "female"},
              {"emotion",
               {{"anger", 0}, {"contempt", 0}, {"disgust", 0}, {"fear", 0}, {"happiness", 0.9}, {"neutral", 0.1},
                {"sadness", 0}, {"surprise", 0}}}}},
            {"personId", personId ? Json(personId) : Json()},
            {"persona", persona}};
}

// Two frames: Ada and a stranger, then Ada again.
Json scenario()
{
    // Kept in a named variable because face() is handed c_str() pointers into it, which must stay
    // valid while the document is built.
    const std::string adaId = ada.toString(QUuid::WithoutBraces).toStdString();
    return {{"personGroupId", "tarnwhistle"},
            {"persons", {{{"personId", adaId}, {"name", "Ada Lovelace"}}}},
            {"frames",
             {{{"image", "demo-1.jpg"},
               {"sha256", sha256("frame one")},
               {"faces", {face(400, adaId.c_str(), "ada"), face(40, nullptr, "stranger")}}},
              {{"image", "demo-2.jpg"}, {"sha256", sha256("frame two")}, {"faces", {face(300, adaId.c_str(), "ada")}}}}}};
}

// The map is sorted by name, so the text does not depend on the order in which the client sent the
// items. Values are not escaped again: the commas of the attribute list appear as they are.
QString queryText(const std::map<std::string, std::string> &query)
{
    QStringList items;
    for (const auto &[name, value] : query)
        items << QString::fromStdString(name + "=" + value);
    return items.join(QLatin1Char('&'));
}

// A missing header gives a null string, which compares equal to an empty one; rows that expect no
// content type rely on that. Callers pass the names in lower case.
QString header(const RecordedRequest &request, const std::string &name)
{
    const auto it = request.headers.find(name);
    return it == request.headers.end() ? QString() : QString::fromStdString(it->second);
}

// Retry-After is left out altogether when empty, so a plain answer carries no such header. The
// last member stays false here; transportFailures sets it to true for a server that does not
// answer.
Scripted answer(int status, std::string body, std::string retryAfter = {}, std::chrono::milliseconds delay = 0ms)
{
    Scripted scripted{status, std::move(body), {}, delay, false};
    if (!retryAfter.empty())
        scripted.headers["Retry-After"] = retryAfter;
    return scripted;
}

Outcome<QList<Face>> detect(FaceServiceClient &faces, const QByteArray &image, bool asks = true)
{
    // The stream is read from its position, not from its start.
    QBuffer stream;
    // The prefix is 12 bytes long, matching the seek below: for "frame one" the buffer holds 21
    // bytes, of which the last 9 must be sent. A client that rewound the stream would fail the
    // body comparison and miss the scenario's digest.
    stream.setData("already read" + image);
    // The data has to be set before this, as QBuffer ignores setData while it is open.
    stream.open(QIODevice::ReadOnly);
    stream.seek(12);
    // await() returns after the task has ended, so the local stream outlives its use. Without
    // asks, the empty attribute text makes the client leave returnFaceAttributes out of the query.
    return await(faces.DetectAsync(&stream, asks, asks, asks ? attributes : QString()));
}

// Sends one request of the named kind; gives its failure text, empty on success.
QString failureOf(FaceServiceClient &faces, const QString &call, const QByteArray &image = {})
{
    // "detect-bare" is the same request with neither ids, landmarks nor attributes asked for. The
    // image matters to these two calls alone.
    if (call == QLatin1String("detect") || call == QLatin1String("detect-bare"))
        return detect(faces, image, call == QLatin1String("detect")).failure();
    if (call == QLatin1String("identify"))
        return await(faces.IdentifyAsync(QStringLiteral("tarnwhistle"), {faceA, faceB}, 1)).failure();
    if (call == QLatin1String("person"))
        return await(faces.GetPersonAsync(QStringLiteral("tarnwhistle"), ada)).failure();
    // Any name not handled above, not just "group", ends up here, so a misspelt call in a data row
    // would silently send a group request.
    return await(faces.GroupAsync({faceA, faceB})).failure();
}

// Everything Qt and the client log while the tests run.
QStringList logged;
// The handler that was active before keepMessage; set in initTestCase and put back in
// cleanupTestCase.
QtMessageHandler passOn = nullptr;

// Stores the text and then hands the message on, so that the test log still shows it and fatal
// messages keep their effect.
void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    logged << message;
    passOn(type, context, message);
}

} // namespace

// QtTest runs the private slots in the order declared. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row, with init() and cleanup() around each
// run.
class FaceServiceClientTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void requestOnTheWire_data();
    void requestOnTheWire();
    void personGroupIdStaysOneSegment();
    void detectAnswer();
    void identifyAnswer();
    void answerMembers_data();
    void answerMembers();
    void scenarioAnswers();
    void errorAnswers_data();
    void errorAnswers();
    void retries_data();
    void retries();
    void transportFailures_data();
    void transportFailures();
    void refusedBeforeSending_data();
    void refusedBeforeSending();
    void standinProgram();

private:
    // The reference stays valid until the next useClient() call or cleanup(), since the fixture
    // owns a single client at a time.
    FaceServiceClient &useClient(const QString &clientKey, const QString &root);
    FaceServiceClient &useClient() { return useClient(key, standin->apiRoot()); }

    // Declared before the client and therefore destroyed after it, the same order that cleanup()
    // follows.
    std::unique_ptr<FaceStandin> standin;
    std::unique_ptr<FaceServiceClient> client;
};

void FaceServiceClientTest::initTestCase()
{
    passOn = qInstallMessageHandler(keepMessage);
}

void FaceServiceClientTest::cleanupTestCase()
{
    // Comes before the check, because QVERIFY2 leaves the function when it fails and the handler
    // would then stay installed.
    qInstallMessageHandler(passOn);
    // Ignoring case also catches the key's hex digits in upper case. The line breaks between
    // messages keep two harmless pieces from adding up to a match.
    QVERIFY2(!logged.join(QLatin1Char('\n')).contains(key, Qt::CaseInsensitive), "a log message holds the key");
}

void FaceServiceClientTest::init()
{
    standin = std::make_unique<FaceStandin>(key.toStdString());
    standin->loadScenario(scenario());
    standin->start();
}

void FaceServiceClientTest::cleanup()
{
    // The client goes first, while the server it may still be connected to exists.
    client.reset();
    standin.reset();
}

FaceServiceClient &FaceServiceClientTest::useClient(const QString &clientKey, const QString &root)
{
    // Destroys the previous client, if there is one; results already taken from it are values and
    // stay usable.
    client = std::make_unique<FaceServiceClient>(clientKey, root);
    return *client;
}

void FaceServiceClientTest::requestOnTheWire_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("root"); // %1: the stand-in's port
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QByteArray>("body");

    const QString root = QStringLiteral("http://127.0.0.1:%1/face/v1.0/");
    // In alphabetical order, as queryText() puts out the items.
    const QString detectQuery = QStringLiteral("returnFaceAttributes=") + attributes
        + QStringLiteral("&returnFaceId=true&returnFaceLandmarks=true");
    // The length is given because of the zero byte in fifth place: without it the array would end
    // after four bytes. The row thus also shows that binary data reaches the server whole.
    const QByteArray jpeg("\xff\xd8\xff\xe0\0\x10JFIF", 10);
    const QByteArray ids = R"(["c5f1e0d2-6a4b-4c3e-9f2a-1b2c3d4e5f60","0a1b2c3d-4e5f-4061-8293-a4b5c6d7e8f9"])";

    QTest::newRow("detect") << "detect" << root << "POST" << "/face/v1.0/detect" << detectQuery
                            << "application/octet-stream" << jpeg;
    // Must lead to the same path as the row above, so the client has to supply the missing slash.
    QTest::newRow("detect, root without trailing slash")
        << "detect" << QStringLiteral("http://127.0.0.1:%1/face/v1.0") << "POST" << "/face/v1.0/detect"
        << detectQuery << "application/octet-stream" << jpeg;
    QTest::newRow("detect via localhost") << "detect" << QStringLiteral("http://localhost:%1/face/v1.0/") << "POST"
                                          << "/face/v1.0/detect" << detectQuery << "application/octet-stream" << jpeg;
    // Both flags are still sent, as false, while returnFaceAttributes is absent rather than empty.
    QTest::newRow("detect, nothing asked") << "detect-bare" << root << "POST" << "/face/v1.0/detect"
                                           << "returnFaceId=false&returnFaceLandmarks=false"
                                           << "application/octet-stream" << jpeg;
    // The body is compared as bytes, so the order of members matters. confidenceThreshold is not
    // among the arguments in failureOf(); the client adds it.
    QTest::newRow("identify") << "identify" << root << "POST" << "/face/v1.0/identify" << "" << "application/json"
                              << QByteArray(R"({"personGroupId":"tarnwhistle","faceIds":)" + ids
                                            + R"(,"maxNumOfCandidatesReturned":1,"confidenceThreshold":0.5})");
    // A GET with neither body nor content type; the person id stands in the path in lower case
    // without braces.
    QTest::newRow("person") << "person" << root << "GET"
                            << "/face/v1.0/persongroups/tarnwhistle/persons/6f1c9a2b-3c4d-4e5f-8a6b-7c8d9e0f1a2b"
                            << "" << "" << QByteArray();
    QTest::newRow("group") << "group" << root << "POST" << "/face/v1.0/group" << "" << "application/json"
                           << QByteArray(R"({"faceIds":)" + ids + "}");
}

void FaceServiceClientTest::requestOnTheWire()
{
    QFETCH(QString, call);
    QFETCH(QString, root);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, query);
    QFETCH(QString, contentType);
    QFETCH(QByteArray, body);

    if (call == QLatin1String("person"))
        standin->enqueue("person", answer(200, R"({"personId":"6f1c9a2b-3c4d-4e5f-8a6b-7c8d9e0f1a2b","name":"Ada"})"));
    QCOMPARE(failureOf(useClient(key, root.arg(standin->port())), call, body), QString());

    const auto requests = standin->requests();
    // Checked before front() is used, which needs a non-empty list; it also rules out a silent
    // retry.
    QCOMPARE(requests.size(), std::size_t(1));
    const RecordedRequest &request = requests.front();
    QCOMPARE(QString::fromStdString(request.method), method);
    QCOMPARE(QString::fromStdString(request.path), path);
    QCOMPARE(queryText(request.query), query);
    QCOMPARE(header(request, "ocp-apim-subscription-key"), key);
    QCOMPARE(header(request, "content-type"), contentType);
    QCOMPARE(QByteArray::fromStdString(request.body), body);
}

void FaceServiceClientTest::personGroupIdStaysOneSegment()
{
    FaceServiceClient &faces = useClient();
    // The outcome is dropped on purpose: whether or not such a group is found, what counts is the
    // target that was requested.
    await(faces.GetPersonAsync(QStringLiteral("a/../b?x#y"), ada));
    const auto requests = standin->requests();
    QCOMPARE(requests.size(), std::size_t(1));
    // The raw target still shows the escapes. Unescaped, the slashes would add path segments, "?"
    // would start the query and "#" would cut off the rest.
    QVERIFY2(requests.front().target.starts_with("/face/v1.0/persongroups/a%2F..%2Fb%3Fx%23y/persons/6f1c9a2b-"),
             requests.front().target.c_str());

    // Two dots hold nothing that needs escaping, yet as a segment of their own they mean "one
    // level up" in a URL and would change the endpoint. The client has to refuse them instead.
    const QString failure = await(faces.GetPersonAsync(QStringLiteral(".."), ada)).failure();
    QCOMPARE(failure, QStringLiteral("Face API request not sent: the person group id is not valid"));
    // Still the one request from above, so the second call sent nothing.
    QCOMPARE(standin->requests().size(), std::size_t(1));
}

void FaceServiceClientTest::detectAnswer()
{
    // As the service writes it: members we do not read, integer scores, optional parts left out.
    standin->enqueue("detect", answer(200, R"([
      {"faceId": "C5F1E0D2-6A4B-4C3E-9F2A-1B2C3D4E5F60",
       "faceRectangle": {"top": 200, "left": 400, "width": 120, "height": 100, "extra": true},
       "faceLandmarks": {"pupilLeft": {"x": 412.5, "y": 230.1}},
       "faceAttributes": {"smile": 0.9, "headPose": {"roll": 0, "yaw": -3.5}, "glasses": "NoGlasses",
         "age": 31, "gender": "female",
         "emotion": {"anger": 0, "contempt": 0, "disgust": 0, "fear": 0, "happiness": 0.9,
                     "neutral": 0.1, "sadness": 0, "surprise": 0.25}}},
      {"faceId": "0a1b2c3d-4e5f-4061-8293-a4b5c6d7e8f9",
       "faceRectangle": {"left": 10, "top": 20, "width": 30, "height": 40},
       "faceAttributes": {"age": 64.5, "gender": "male", "emotion": null}},
      {"faceId": "6f1c9a2b-3c4d-4e5f-8a6b-7c8d9e0f1a2b",
       "faceRectangle": {"left": 0, "top": 0, "width": 1, "height": 1}}])"));
    // The empty image does not matter, as the scripted answer is served whatever is posted.
    const auto outcome = detect(useClient(), {});
    VERIFY_VALUE(outcome);

    const QList<Face> &faces = *outcome.value;
    QCOMPARE(faces.size(), 3);
    // The answer spells this id in upper case; parsing makes it equal to faceA.
    QCOMPARE(faces[0].FaceId, faceA);
    // The answer lists top before left, so swapped values would show here as 200 and 400.
    QCOMPARE(faces[0].FaceRectangle.Left, 400);
    QCOMPARE(faces[0].FaceRectangle.Top, 200);
    QCOMPARE(faces[0].FaceRectangle.Width, 120);
    QCOMPARE(faces[0].FaceRectangle.Height, 100);
    // Both optionals are checked before they are dereferenced; QVERIFY leaves the test if one is
    // empty.
    QVERIFY(faces[0].FaceAttributes && faces[0].FaceAttributes->Emotion);
    QCOMPARE(faces[0].FaceAttributes->Age, 31.0);
    QCOMPARE(faces[0].FaceAttributes->Gender, QStringLiteral("female"));
    const EmotionScores scores = *faces[0].FaceAttributes->Emotion;
    QCOMPARE(scores.Happiness, 0.9f);
    QCOMPARE(scores.Neutral, 0.1f);
    QCOMPARE(scores.Surprise, 0.25f);
    // The answer has the integer 0 here, which must be accepted as a score just like 0.9.
    QCOMPARE(scores.Contempt, 0.0f);
    QVERIFY(faces[1].FaceAttributes);
    QCOMPARE(faces[1].FaceAttributes->Age, 64.5);
    // An emotion of null counts as absent and does not spoil the other attributes, whereas the
    // third face has no faceAttributes at all and so gets no attributes object.
    QVERIFY(!faces[1].FaceAttributes->Emotion);
    QVERIFY(!faces[2].FaceAttributes);
}

void FaceServiceClientTest::identifyAnswer()
{
    standin->enqueue("identify", answer(200, R"([
      {"faceId": "c5f1e0d2-6a4b-4c3e-9f2a-1b2c3d4e5f60",
       "candidates": [{"personId": "6f1c9a2b-3c4d-4e5f-8a6b-7c8d9e0f1a2b", "confidence": 1}]},
      {"faceId": "0a1b2c3d-4e5f-4061-8293-a4b5c6d7e8f9", "candidates": []},
      {"faceId": "6f1c9a2b-3c4d-4e5f-8a6b-7c8d9e0f1a2b"}])"));
    // One face is asked about but three results come back: the client hands on the list as
    // answered, without matching it to the request.
    const auto outcome = await(useClient().IdentifyAsync(QStringLiteral("tarnwhistle"), {faceA}, 1));
    VERIFY_VALUE(outcome);

    const QList<IdentifyResult> &results = *outcome.value;
    QCOMPARE(results.size(), 3);
    QCOMPARE(results[0].FaceId, faceA);
    // An empty candidate list and a missing one must stay distinguishable: the second result has a
    // list without entries, the third has none.
    QVERIFY(results[0].Candidates && results[1].Candidates);
    QCOMPARE(results[0].Candidates->size(), 1);
    QCOMPARE(results[0].Candidates->at(0).PersonId, ada);
    QCOMPARE(results[0].Candidates->at(0).Confidence, 1.0);
    QVERIFY(results[1].Candidates->isEmpty());
    QVERIFY(!results[2].Candidates);
}

void FaceServiceClientTest::answerMembers_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("failure"); // empty: the answer is read

    const QString json = QStringLiteral("application/json");
    // A complete rectangle, so that a row using it can fail only through the other members it
    // adds.
    const QString rect = QStringLiteral(R"("faceRectangle": {"left": 1, "top": 2, "width": 3, "height": 4})");
    // Wraps the members into a list of one face, hiding the detect() function within this slot.
    const auto detect = [&](const QString &members) { return QStringLiteral("[{%1}]").arg(members).toUtf8(); };
    const QString id = QStringLiteral(R"("faceId": "c5f1e0d2-6a4b-4c3e-9f2a-1b2c3d4e5f60")");

    QTest::newRow("face without faceId") << "detect" << json << detect(rect)
                                         << "Face API answer not understood: \"faceId\" is missing";
    // The same body as in the row above is accepted here, because a face id is required only when
    // it was asked for.
    QTest::newRow("face without faceId, none asked") << "detect-bare" << json << detect(rect) << "";
    QTest::newRow("faceId not a GUID") << "detect" << json << detect(R"("faceId": "face-1", )" + rect)
                                       << "Face API answer not understood: \"faceId\" is not a GUID";
    QTest::newRow("face without rectangle") << "detect" << json << detect(id)
                                            << "Face API answer not understood: \"faceRectangle\" is missing";
    QTest::newRow("left as text") << "detect" << json
                                  << detect(id + R"(, "faceRectangle": {"left": "1", "top": 2, "width": 3, "height": 4})")
                                  << "Face API answer not understood: \"left\" is not an integer";
    QTest::newRow("age as text") << "detect" << json << detect(id + ", " + rect + R"(, "faceAttributes": {"age": "31"})")
                                 << "Face API answer not understood: \"age\" is not a number";
    // With anger present, contempt is the first score found missing, and the failure names that
    // one alone.
    QTest::newRow("score missing") << "detect" << json
                                   << detect(id + ", " + rect + R"(, "faceAttributes": {"emotion": {"anger": 0}})")
                                   << "Face API answer not understood: \"contempt\" is missing";
    QTest::newRow("detect answer not a list") << "detect" << json << QByteArray("{}")
                                              << "Face API answer not understood: \"detect answer\" is not an array";
    QTest::newRow("candidates not a list") << "identify" << json << "[{" + id.toUtf8() + R"(, "candidates": {}}])"
                                           << "Face API answer not understood: \"candidates\" is not an array";
    QTest::newRow("candidate without personId") << "identify" << json
                                                << "[{" + id.toUtf8() + R"(, "candidates": [{"confidence": 0.9}]}])"
                                                << "Face API answer not understood: \"personId\" is missing";
    // faceId is a number and confidence is missing, yet the answer is accepted; a candidate's
    // personId, left out in the row above, is required.
    QTest::newRow("members nobody reads, identify")
        << "identify" << json
        << QByteArray(R"([{"faceId": 7, "candidates": [{"personId": "6f1c9a2b-3c4d-4e5f-8a6b-7c8d9e0f1a2b"}]}])") << "";
    QTest::newRow("members nobody reads, person") << "person" << json << QByteArray(R"({"personId": 7, "name": "Ada"})")
                                                  << "";
    QTest::newRow("members nobody reads, group") << "group" << json
                                                 << QByteArray(R"({"groups": [], "messyGroup": [7, "x"]})") << "";
    // Contrast this with "group without groups": a messyGroup of the wrong type is tolerated,
    // while groups must be there.
    QTest::newRow("messyGroup not a list") << "group" << json << QByteArray(R"({"groups": [], "messyGroup": {}})") << "";
    QTest::newRow("person without name") << "person" << json
                                         << QByteArray(R"({"personId": "6f1c9a2b-3c4d-4e5f-8a6b-7c8d9e0f1a2b"})")
                                         << "Face API answer not understood: \"name\" is missing";
    QTest::newRow("group without groups") << "group" << json << QByteArray(R"({"messyGroup": []})")
                                          << "Face API answer not understood: \"groups\" is missing";
    QTest::newRow("body not JSON") << "detect" << "text/html" << QByteArray("<html>Welcome</html>")
                                   << "Face API answer is not JSON (HTTP 200)";
    QTest::newRow("empty body") << "group" << json << QByteArray() << "Face API answer is not JSON (HTTP 200)";
    // One byte over the limit. The blanks are not JSON either, so the expected text shows that the
    // size is judged before the content.
    QTest::newRow("answer over 16 MiB") << "detect" << "application/octet-stream"
                                        << QByteArray(16 * 1024 * 1024 + 1, ' ') << "Face API answer is larger than 16 MiB";

    // Within 16 MiB, but beyond anything the service answers: refused before a document is built.
    // Large bodies go uncompressed, as a hostile server would send them; Qt refuses compression bombs itself.
    const QString raw = QStringLiteral("application/octet-stream");
    const auto userData = [](const QByteArray &value) { return R"({"name": "Ada", "userData": )" + value + "}"; };
    const QString tooDeep = QStringLiteral("Face API answer refused: it is nested deeper than 64 levels");
    const QString tooLong = QStringLiteral("Face API answer refused: it holds a text longer than 65536 bytes");
    // The object around userData is the first level, so 63 nested arrays make 64 levels and pass,
    // while the 64 arrays of the next row make 65 and are refused.
    QTest::newRow("64 levels") << "person" << json << userData(QByteArray(63, '[') + QByteArray(63, ']')) << "";
    QTest::newRow("65 levels") << "person" << json << userData(QByteArray(64, '[') + QByteArray(64, ']')) << tooDeep;
    // One byte below the size limit, so the depth rule has to catch it. No bracket is ever closed,
    // which means the refusal must come before the end of the text reveals a syntax error.
    QTest::newRow("nested millions of levels deep") << "detect" << raw << QByteArray(16 * 1024 * 1024 - 1, '[')
                                                    << tooDeep;
    // Each of these characters takes two bytes in UTF-8, so the name has 256 bytes and still
    // passes: the limit counts characters, not bytes.
    QTest::newRow("name of 128 characters") << "person" << json
                                            << QByteArray(R"({"name": ")" + QString(128, QChar(0x00e9)).toUtf8() + "\"}")
                                            << "";
    QTest::newRow("name of 129 characters") << "person" << json
                                            << QByteArray(R"({"name": ")" + QByteArray(129, 'a') + "\"}")
                                            << "Face API answer not understood: \"name\" is longer than 128 characters";
    // Under 16 MiB in total, but the text limit applies before the name is measured against 128
    // characters, hence the other failure text.
    QTest::newRow("name of 10 MiB") << "person" << raw
                                    << QByteArray(R"({"name": ")" + QByteArray(10 * 1024 * 1024, 'a') + "\"}") << tooLong;
    // Member names are bound by the same text limit as values, even for a member the client does
    // not read.
    QTest::newRow("member name of 10 MiB") << "group" << raw
                                           << QByteArray(R"({"groups": [], ")" + QByteArray(10 * 1024 * 1024, 'g')
                                                         + "\": 1}")
                                           << tooLong;
    // 16384 bytes are well under the 65536 allowed, so a long but legitimate text in an unread
    // member does no harm.
    QTest::newRow("user data of 16 KB") << "person" << json << userData('"' + QByteArray(16 * 1024, 'u') + '"') << "";
    // 999 ids, each followed by a comma, and a last one without: 1000 in all and valid JSON.
    const QByteArray thousandIds = "[" + QByteArray(R"("c5f1e0d2-6a4b-4c3e-9f2a-1b2c3d4e5f60",)").repeated(999)
        + R"("c5f1e0d2-6a4b-4c3e-9f2a-1b2c3d4e5f60"])";
    QTest::newRow("group of 1000 faces") << "group" << json << QByteArray(R"({"groups": [)" + thousandIds + "]}") << "";
    // About 15 million bytes, which is within 16 MiB, and neither deep nor long in any text; the
    // number of values alone leads to the refusal.
    QTest::newRow("five million values") << "group" << raw
                                         << QByteArray(R"({"groups": [)" + QByteArray("[],").repeated(5000000) + "[]]}")
                                         << "Face API answer refused: it holds more than 100000 values";
}

void FaceServiceClientTest::answerMembers()
{
    QFETCH(QString, call);
    QFETCH(QString, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);

    Scripted scripted = answer(200, body.toStdString());
    scripted.headers["Content-Type"] = contentType.toStdString();
    standin->enqueue(call.section(QLatin1Char('-'), 0, 0).toStdString(), scripted);
    QCOMPARE(failureOf(useClient(), call), failure);
}

void FaceServiceClientTest::scenarioAnswers()
{
    FaceServiceClient &faces = useClient();
    // A failed call gives an empty list, which the size comparisons below then report.
    const auto facesIn = [&](const QByteArray &image) { return detect(faces, image).value.value_or(QList<Face>()); };

    // A frame is found by its bytes, not by the order of the requests.
    const QList<Face> second = facesIn("frame two");
    const QList<Face> first = facesIn("frame one");
    QCOMPARE(second.size(), 1);
    QCOMPARE(first.size(), 2);
    // The faces come in the order of the scenario, not from left to right: Ada at 400 stands
    // before the stranger at 40.
    QCOMPARE(first[0].FaceRectangle.Left, 400);
    QCOMPARE(first[1].FaceRectangle.Left, 40);
    QVERIFY(first[0].FaceAttributes && first[0].FaceAttributes->Emotion);
    QCOMPARE(first[0].FaceAttributes->Emotion->Happiness, 0.9f);
    QVERIFY(first[0].FaceId != first[1].FaceId);

    // Neither a face id nor attributes when none is asked for.
    const auto bare = detect(faces, "frame one", false);
    VERIFY_VALUE(bare);
    QCOMPARE(bare.value->size(), 2);
    QCOMPARE(bare.value->at(0).FaceRectangle.Left, 400);
    // The faceId missing from this answer turns into a null id, without a failure.
    QVERIFY(bare.value->at(0).FaceId.isNull());
    QVERIFY(!bare.value->at(0).FaceAttributes);

    const auto known = await(faces.IdentifyAsync(QStringLiteral("tarnwhistle"), {first[0].FaceId}, 1));
    VERIFY_VALUE(known);
    QCOMPARE(known.value->at(0).FaceId, first[0].FaceId);
    QVERIFY(known.value->at(0).Candidates);
    QCOMPARE(known.value->at(0).Candidates->size(), 1);
    QCOMPARE(known.value->at(0).Candidates->at(0).PersonId, ada);
    const auto stranger = await(faces.IdentifyAsync(QStringLiteral("tarnwhistle"), {first[1].FaceId}, 1));
    VERIFY_VALUE(stranger);
    QVERIFY(stranger.value->at(0).Candidates);
    // For a stranger the list is present but empty, as opposed to missing.
    QVERIFY(stranger.value->at(0).Candidates->isEmpty());

    const auto person = await(faces.GetPersonAsync(QStringLiteral("tarnwhistle"), ada));
    VERIFY_VALUE(person);
    QCOMPARE(person.value->Name, QStringLiteral("Ada Lovelace"));
    // faceB serves as a person id that the scenario does not contain.
    const auto nobody = await(faces.GetPersonAsync(QStringLiteral("tarnwhistle"), faceB)).failureAs<FaceAPIException>();
    QVERIFY2(nobody, "no FaceAPIException for an unknown person");
    QCOMPARE(nobody->ErrorCode, QStringLiteral("PersonNotFound"));

    const auto grouped = await(faces.GroupAsync({first[0].FaceId, first[1].FaceId, second[0].FaceId, faceB}));
    VERIFY_VALUE(grouped);
    // Ada's faces from both frames form one group and the stranger a group of one. faceB came from
    // no detect answer, so it lands in the messy group.
    QCOMPARE(grouped.value->Groups, (QList<QList<QUuid>>{{first[0].FaceId, second[0].FaceId}, {first[1].FaceId}}));
    QCOMPARE(grouped.value->MessyGroup, QList<QUuid>{faceB});

    // A camera's own frames match nothing: the frames are answered in turn.
    QCOMPARE(facesIn("camera still 1").size(), 2);
    // The turn goes 2, 1, 2 faces: the third still starts over with the first frame. The three
    // matched requests earlier in this test have not moved the turn, or the first still would not
    // have had two faces.
    QCOMPARE(facesIn("camera still 2").size(), 1);
    QCOMPARE(facesIn("camera still 3").size(), 2);
}

void FaceServiceClientTest::errorAnswers_data()
{
    QTest::addColumn<QString>("clientKey");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("status"); // 0: the scenario answers
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");

    const QString group = QStringLiteral("tarnwhistle");
    QTest::newRow("wrong key") << QStringLiteral("00000000000000000000000000000000") << group << 0 << QByteArray() << 401
                               << "Unspecified" << "Access denied due to invalid subscription key."
                               << "Face API error (HTTP 401 Unspecified): Access denied due to invalid subscription key.";
    QTest::newRow("unknown person group") << key << "elsewhere" << 0 << QByteArray() << 404 << "PersonGroupNotFound"
                                          << "Person group is not found."
                                          << "Face API error (HTTP 404 PersonGroupNotFound): Person group is not found.";
    // Without a readable body the code and message stay empty, and the text leaves out both rather
    // than showing bare punctuation.
    QTest::newRow("500 without a body") << key << group << 500 << QByteArray() << 500 << "" << ""
                                        << "Face API error (HTTP 500)";
    QTest::newRow("error page that is not JSON") << key << group << 502 << QByteArray("<html>Bad Gateway</html>") << 502
                                                 << "" << "" << "Face API error (HTTP 502)";
    // The server repeats the key in its message; the client must mask it in the message as well as
    // in what(), since either may be shown or logged.
    QTest::newRow("message echoing the key")
        << key << group << 400 << QByteArray(R"({"error": {"code": "BadArgument", "message": "Key )" + key.toUtf8()
                                             + R"( is not valid."}})")
        << 400 << "BadArgument" << "Key *** is not valid." << "Face API error (HTTP 400 BadArgument): Key *** is not valid.";
    // The 70000 bytes exceed the 65536 allowed for a text. The whole body is then disregarded,
    // including the short code, but the caller still gets the HTTP status and not a complaint
    // about the bounds.
    QTest::newRow("error body beyond the bounds")
        << key << group << 400
        << QByteArray(R"({"error": {"code": "BadArgument", "message": ")" + QByteArray(70000, 'm') + "\"}}") << 400 << ""
        << "" << "Face API error (HTTP 400)";
}

void FaceServiceClientTest::errorAnswers()
{
    QFETCH(QString, clientKey);
    QFETCH(QString, group);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, httpStatus);
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(QString, text);

    if (status)
        standin->enqueue("identify", answer(status, body.toStdString()));
    const auto outcome = await(useClient(clientKey, standin->apiRoot()).IdentifyAsync(group, {faceA}, 1));
    // Empty on success and for any other exception type too; the check below then prints what
    // really happened.
    const auto error = outcome.failureAs<FaceAPIException>();
    QVERIFY2(error, qPrintable(outcome.failure()));
    QCOMPARE(error->HttpStatus, httpStatus);
    QCOMPARE(error->ErrorCode, code);
    QCOMPARE(error->ErrorMessage, message);
    QCOMPARE(QString::fromUtf8(error->what()), text);
}

void FaceServiceClientTest::retries_data()
{
    QTest::addColumn<QList<int>>("statuses"); // scripted before the scenario's answer
    QTest::addColumn<QString>("retryAfter");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("failedWith"); // 0: the request succeeds
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("waited"); // at least, in ms

    QTest::newRow("429, then the answer") << QList<int>{429} << "0" << 5000 << 0 << 2 << 0;
    // Two retries are allowed, so the third request reaches the scenario's answer.
    QTest::newRow("503 twice, then the answer") << QList<int>{503, 503} << "0" << 5000 << 0 << 3 << 0;
    // The third refusal is final: three requests in all, and the 429 is passed to the caller.
    QTest::newRow("429 three times") << QList<int>{429, 429, 429} << "0" << 5000 << 429 << 3 << 0;
    QTest::newRow("Retry-After 1 is waited for") << QList<int>{429} << "1" << 5000 << 0 << 2 << 1000;
    // Waiting 30 s cannot fit into 2 s, so the 429 is reported at once instead of a time-out
    // later.
    QTest::newRow("Retry-After beyond the time-out") << QList<int>{429} << "30" << 2000 << 429 << 1 << 0;
    // This is 2 to the power of 32; cut down to 32 bits it would become 0 and lead to an immediate
    // second request.
    QTest::newRow("Retry-After beyond 32 bits") << QList<int>{429} << "4294967296" << 2000 << 429 << 1 << 0;
    // Turning this many seconds into milliseconds would overflow 64 bits, so it has to be compared
    // with the time left before any such conversion or be capped.
    QTest::newRow("Retry-After, the largest 64-bit number") << QList<int>{429} << "9223372036854775807" << 2000 << 429
                                                            << 1 << 0;
    // Too large to parse as a 64-bit number, but it must count as too long, not as unreadable: the
    // one-second fallback would fit into 2 s and give two requests.
    QTest::newRow("Retry-After beyond 64 bits") << QList<int>{429} << "99999999999999999999" << 2000 << 429 << 1 << 0;
    // A past date means no wait. The time-out is below one second, so a date taken as unreadable
    // would end in a 503 after a single request.
    QTest::newRow("Retry-After as a past date") << QList<int>{503} << "Sun, 06 Nov 1994 08:49:37 GMT" << 900 << 0 << 2
                                                << 0;
    QTest::newRow("Retry-After as a date beyond the time-out")
        << QList<int>{503} << "Fri, 31 Dec 9999 23:59:59 GMT" << 2000 << 503 << 1 << 0;
    // The fallback of 1000 ms does not fit into 900 ms, which shows up as a failure after one
    // request.
    QTest::newRow("Retry-After unreadable: one second") << QList<int>{429} << "soon" << 900 << 429 << 1 << 0;
    QTest::newRow("500 is not retried") << QList<int>{500} << "0" << 5000 << 500 << 1 << 0;
}

void FaceServiceClientTest::retries()
{
    QFETCH(QList<int>, statuses);
    QFETCH(QString, retryAfter);
    QFETCH(int, timeout);
    QFETCH(int, failedWith);
    QFETCH(int, requests);
    QFETCH(int, waited);

    // One scripted refusal per entry; once they are used up, the scenario answers the next
    // request.
    for (int status : statuses)
        standin->enqueue("group", answer(status, R"({"error": {"code": "Busy", "message": "Try later."}})",
                                         retryAfter.toStdString()));
    FaceServiceClient &faces = useClient();
    faces.setTimeout(std::chrono::milliseconds(timeout));
    QElapsedTimer clock;
    clock.start();
    const auto outcome = await(faces.GroupAsync({faceA}));
    const qint64 elapsed = clock.elapsed();
    // The upper bound shows that a refused wait fails promptly rather than by running out of time;
    // the lower one shows that a requested wait was kept.
    QVERIFY2(elapsed >= waited && elapsed < timeout, qPrintable(QString::number(elapsed)));
    // Counts the first attempt as well, so 1 means no retry.
    QCOMPARE(standin->requests().size(), std::size_t(requests));
    if (failedWith == 0) {
        QCOMPARE(outcome.failure(), QString());
    } else {
        const auto error = outcome.failureAs<FaceAPIException>();
        QVERIFY2(error, qPrintable(outcome.failure()));
        QCOMPARE(error->HttpStatus, failedWith);
    }
}

void FaceServiceClientTest::transportFailures_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<QString>("failure");

    QTest::newRow("server never answers") << "hung" << 300 << "Face API request timed out after 300 ms";
    // Each answer takes 200 ms and would pass a limit of 300 ms per attempt; two of them take 400
    // ms, so the limit must cover the request as a whole.
    QTest::newRow("time-out spans the retries") << "slow 429s" << 300 << "Face API request timed out after 300 ms";
    // The time-out is generous so that the refused connection is what gets reported.
    QTest::newRow("closed port") << "closed" << 5000 << "Face API request failed: Connection refused";
}

void FaceServiceClientTest::transportFailures()
{
    QFETCH(QString, server);
    QFETCH(int, timeout);
    QFETCH(QString, failure);

    QString root = standin->apiRoot();
    if (server == QLatin1String("hung")) {
        standin->enqueue("detect", Scripted{200, "[]", {}, 0ms, true});
    } else if (server == QLatin1String("slow 429s")) {
        standin->enqueue("detect", answer(429, "", "0", 200ms));
        standin->enqueue("detect", answer(429, "", "0", 200ms));
    } else {
        // Started to obtain an address and destroyed at the end of this block, so nothing listens
        // there when the request is sent; root keeps its own copy of the address.
        FaceStandin closed(key.toStdString());
        closed.start();
        root = closed.apiRoot();
    }
    FaceServiceClient &faces = useClient(key, root);
    faces.setTimeout(std::chrono::milliseconds(timeout));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(failureOf(faces, QStringLiteral("detect")), failure);
    // One second of slack allows for a busy machine and still exposes a client that overruns its
    // time-out by far.
    QVERIFY(clock.elapsed() < timeout + 1000);
}

void FaceServiceClientTest::refusedBeforeSending_data()
{
    QTest::addColumn<QString>("clientKey");
    QTest::addColumn<QString>("root"); // %1: the stand-in's port
    QTest::addColumn<QString>("failure");

    const QString notSent = QStringLiteral("Face API request not sent: ");
    // The rows append scheme and host to this, without port or path, which is how the client
    // quotes the refused root.
    const QString https = notSent + QStringLiteral("the Face API root must use https (plain http only for a loopback host), not ");
    QTest::newRow("http, not loopback") << key << "http://192.0.2.10/face/v1.0/" << https + "http://192.0.2.10";
    // The host begins like a loopback address but is an ordinary domain name, so comparing only
    // the beginning of the host would let it through.
    QTest::newRow("http, loopback look-alike") << key << "http://127.0.0.1.example.org/face/v1.0/"
                                               << https + "http://127.0.0.1.example.org";
    // The loopback exception covers http alone; any scheme other than https is refused even there.
    QTest::newRow("other scheme on loopback") << key << "ftp://127.0.0.1:%1/face/v1.0/" << https + "ftp://127.0.0.1";
    QTest::newRow("no key") << "" << "http://127.0.0.1:%1/face/v1.0/"
                            << notSent + "the Face API subscription key is not set";
    QTest::newRow("no root") << key << "" << notSent + "the Face API root is not set";
    QTest::newRow("root not a URL") << key << "https://exa mple.com/" << notSent + "the Face API root is not a valid URL";
}

void FaceServiceClientTest::refusedBeforeSending()
{
    QFETCH(QString, clientKey);
    QFETCH(QString, root);
    QFETCH(QString, failure);

    // arg() is called only where there is a placeholder, as Qt logs a warning when it finds none.
    FaceServiceClient &faces = useClient(clientKey, root.contains(QLatin1String("%1")) ? root.arg(standin->port()) : root);
    // Keeps the test short should a request be sent to an address that does not respond.
    faces.setTimeout(1s);
    QCOMPARE(await(faces.GroupAsync({faceA})).failure(), failure);
    QCOMPARE(standin->requests().size(), std::size_t(0));
}

void FaceServiceClientTest::standinProgram()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("scenario.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(scenario().dump()));
    // Closing writes out the buffered text, which must be complete before the program reads the
    // file.
    file.close();

    QProcess program;
    // Starts from the inherited environment, so the program still finds what it needs there, and
    // passes the key by variable, where it does not show up among the arguments.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORVEL_STANDIN_KEY"), key);
    program.setProcessEnvironment(environment);
    // Port 0 lets the system choose a free port; the program reports the chosen one in its first
    // line.
    program.start(QStringLiteral(FACE_STANDIN_PROGRAM),
                  {QStringLiteral("--scenario"), file.fileName(), QStringLiteral("--port"), QStringLiteral("0")});
    QVERIFY(program.waitForReadyRead(10000));
    const QString line = QString::fromUtf8(program.readLine()).trimmed();
    QVERIFY2(line.startsWith(QLatin1String("listening on ")), qPrintable(line));
    // "listening on " is 13 characters long, so the rest of the line is the port. Text that is not
    // a number gives 0, which the next check rejects.
    const int port = line.mid(13).toInt();
    QVERIFY(port > 0);

    const QString root = QStringLiteral("http://127.0.0.1:%1/face/v1.0/").arg(port);
    const auto outcome = detect(useClient(key, root), "frame one");
    VERIFY_VALUE(outcome);
    QCOMPARE(outcome.value->size(), 2);
    const auto refused = await(useClient(QStringLiteral("wrong"), root).GroupAsync({faceA})).failureAs<FaceAPIException>();
    QVERIFY2(refused, "no FaceAPIException for a wrong key");
    QCOMPARE(refused->HttpStatus, 401);

    program.terminate();
    QVERIFY(program.waitForFinished(5000));
    // On Unix terminate() sends SIGTERM, whose default action would count as a crash exit, so the
    // program has to handle the signal and leave in an orderly way.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Read after the program has ended, so it covers what was printed after the first line,
    // including during the refused request and the shutdown.
    const QByteArray output = program.readAllStandardOutput() + program.readAllStandardError();
    QVERIFY(!output.contains(key.toUtf8()));
}

// No GUI is needed, but the application object is: the nested event loops in await(), the network
// access and QProcess depend on it.
QTEST_GUILESS_MAIN(FaceServiceClientTest)
#include "tst_faceserviceclient.moc"
