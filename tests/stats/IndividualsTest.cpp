// The run's faces grouped into individuals with emotion timelines, and the timeline's emotion axis.
#include "GraphPageProbe.h"

#include "FaceStandin.h"
#include "FaceTypes.h"
#include "NumericalAxis.h"
#include "Pivot.h"
#include "TextBlock.h"
#include "UnhandledError.h"

#include "ScreenReader.h"
#include "TempHome.h"

#include <QCategoryAxis>
#include <QListView>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Quorvel;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// Test data travels through QVariant between addColumn and QFETCH, so the column types are made
// known to Qt's meta-type system.
Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::optional<QList<double>>)

namespace {

const std::string key = "00112233445566778899aabbccddeeff";
// What the page puts before the reason of a failed grouping; the rows below append the reason they
// expect.
const QString failed = QStringLiteral("The faces could not be grouped into individuals: ");

std::string id(int n)
{
    // Gives 36 characters with the number padded to twelve digits, the form the page accepts as a
    // face id.
    return QStringLiteral("5a1e0c9d-77b2-4c3e-9f10-%1").arg(n, 12, 10, QLatin1Char('0')).toStdString();
}

// A face object; a null pointer is a JSON null.
Json face(int n, const char *name, const char *emotion, const char *gender, const char *age)
{
    // The pointer is tested first because building a JSON string from a null char pointer is not
    // allowed; a null has to become an explicit JSON null.
    const auto text = [](const char *value) { return value ? Json(value) : Json(nullptr); };
    return {{"FaceID", id(n)}, {"Name", text(name)}, {"Emotion", text(emotion)}, {"Gender", text(gender)},
            {"AgeGroup", text(age)}};
}

Json record(const char *stamp, Json faces, int imageId = 2)
{
    return {{"TimeStamp", stamp}, {"Positive", 0.0}, {"Neutral", 100.0}, {"Negative", 0.0},
            {"FaceIDArray", std::move(faces)}, {"ImageID", imageId}};
}

// Nine records, one face each, a few with a second; face 1 is seen twice.
Json fixtureRun()
{
    // The odd faces each serve a case: 8 has a null emotion, 10 a null name, and 11 the lower-case
    // "happy" that matches no emotion. Face 1 is in the first and the seventh record, so one id
    // can give two points. Two stamps have fractions, which must be cut off.
    return Json::array({
        record("09:00:01.2500000", {face(1, "Ada", "Happy", "female", "MiddleAged")}),
        record("09:00:05", {face(2, "Unknown", "Sad", "male", "Youth")}),
        record("09:00:09", {face(3, "Bo", "Neutral", "male", "Above50"), face(10, nullptr, "Sad", "female", "Below18")}),
        record("09:00:13", {face(4, "Unknown", "Angry", "female", "Youth")}),
        record("09:00:17", {face(5, "Cy", "Surprise", "male", "MiddleAged")}),
        record("09:00:21", {face(6, "Unknown", "Contempt", "female", "Above50"), face(11, "Fay", "happy", "male", "Youth")}),
        record("09:00:25", {face(7, "Dee", "Disgust", "female", "Youth"), face(1, "Ada", "Fear", "female", "MiddleAged")}),
        record("09:00:29", {face(8, "Unknown", nullptr, "male", "Youth")}),
        record("09:00:33.5000000", {face(9, "Eve", "Happy", "female", "MiddleAged")}),
    });
}

using Groups = QList<QList<int>>;

std::string groupAnswer(const Groups &groups)
{
    // Both members start as explicit arrays, so an answer without groups is written as [] and not
    // as null.
    Json answer = {{"groups", Json::array()}, {"messyGroup", Json::array()}};
    for (const QList<int> &group : groups) {
        Json ids = Json::array();
        for (int n : group)
            ids.push_back(id(n));
        answer["groups"].push_back(ids);
    }
    return answer.dump();
}

// "name/gender/age group: time code, time code" per individual.
QStringList described(const GraphPage::IndividualList &list)
{
    QStringList people;
    for (const IndividualData &person : list) {
        QStringList points;
        for (const IndividualLineModel &point : *person.IndividualChartData)
            points << point.Time + QLatin1Char(' ') + QString::number(point.Emotion);
        // For example, group {2} of the fixture reads "Unknown 1/male/Youth: 09:00:05 5", with 5
        // being the code for Sad. Nothing follows the colon when there are no points.
        people << QStringLiteral("%1/%2/%3: %4")
                      .arg(person.IndividualName, person.IndividualGender, person.IndividualAgeGroup, points.join(QStringLiteral(", ")));
    }
    return people;
}

// The straightforward grouping: every record read again for every grouped face id. The
// reference for the page's index; it reads members the way the page does.
QStringList literalScan(const Json &array, const Groups &groups, bool &failedAt)
{
    // Three outcomes are kept apart: a missing member throws, a null becomes an empty text, and a
    // value that is not a string throws as well.
    const auto text = [](const Json &object, const char *name) {
        const Json &value = object.at(name);
        return value.is_null() ? QString() : QString::fromStdString(value.get<std::string>());
    };
    const auto guid = [](const QString &face) {
        const QUuid parsed = QUuid::fromString(face);
        // QUuid also parses other spellings, such as one in braces, and gives a null id for text
        // it cannot read. The length and the comparison with its own output let only the plain
        // 36-character form through, in either letter case.
        if (face.size() != 36 || parsed.toString(QUuid::WithoutBraces) != face.toLower())
            throw std::invalid_argument("not a GUID");
        return parsed;
    };
    // The position in this list plus one is the emotion's code, from Contempt 1 to Happy 8. A text
    // that is not in it gives -1 and therefore no point.
    static const QStringList codes = {"Contempt", "Disgust", "Fear", "Angry", "Sad", "Neutral", "Surprise", "Happy"};
    QStringList people;
    failedAt = false;
    try {
        int number = 0;
        // Declared outside the loop on purpose for the result: a group without a matched face
        // keeps the values of the group before it. Groups {3}, {99} give Bo twice, the second time
        // without points, and a leading {99} gives empty texts.
        QString name, gender, age;
        for (const QList<int> &group : groups) {
            ++number;
            QStringList points;
            for (int n : group) {
                const QUuid D = QUuid::fromString(QString::fromStdString(id(n)));
                for (const Json &R : array) {
                    for (const Json &F : R.at("FaceIDArray")) {
                        // Every face passed on the way has its id read, not just the one sought,
                        // so an unreadable id stops the scan even if no group asks for it.
                        if (guid(text(F, "FaceID")) != D)
                            continue;
                        // Overwritten by each match, so the last face found describes the whole
                        // group, while the points of the earlier ones stay.
                        name = text(F, "Name");
                        if (name == QLatin1String("Unknown"))
                            name = QStringLiteral("Unknown %1").arg(number);
                        gender = text(F, "Gender");
                        age = text(F, "AgeGroup");
                        const QString stamp = text(R, "TimeStamp");
                        // Checked before the emotion is looked at, so a short stamp fails the
                        // group even where the face would have given no point.
                        if (stamp.size() < 8)
                            throw std::out_of_range("short time stamp");
                        if (const qsizetype code = codes.indexOf(text(F, "Emotion")); code >= 0)
                            points << stamp.left(8) + QLatin1Char(' ') + QString::number(code + 1);
                    }
                }
            }
            // Reached only when the whole group has gone through, so a failure leaves the finished
            // groups and nothing of the one that broke off.
            people << QStringLiteral("%1/%2/%3: %4").arg(name, gender, age, points.join(QStringLiteral(", ")));
        }
    } catch (const std::exception &) {
        failedAt = true;
    }
    return people;
}

// Writes position and text as "1=Contempt;2=Disgust", so a whole axis can be compared at once; an
// empty list gives an empty text.
QString labelsOf(const QList<ChartAxisLabel> &labels)
{
    QStringList texts;
    for (const ChartAxisLabel &label : labels)
        texts << QStringLiteral("%1=%2").arg(label.Position).arg(label.LabelContent);
    return texts.join(QLatin1Char(';'));
}

} // namespace

class IndividualsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempHome> home;
    // Made anew for every test and every row, so its recorded requests start empty and no unused
    // answer is left over.
    std::unique_ptr<FaceStandin> standin;

    static Json faceIdsSent(const RecordedRequest &request) { return Json::parse(request.body).at("faceIds"); }

    std::vector<RecordedRequest> groupRequests() const
    {
        std::vector<RecordedRequest> found;
        for (const RecordedRequest &r : standin->requests())
            if (r.path == "/face/v1.0/group")
                found.push_back(r);
        return found;
    }

    // With a delay, the answer is held back long enough for a test to act while the grouping is
    // still waiting for it.
    void answers(const Groups &groups, std::chrono::milliseconds delay = {})
    {
        standin->enqueue("group", {200, groupAnswer(groups), {}, delay});
    }

    // A page that has replayed the run to its end, which starts the grouping.
    static std::unique_ptr<GraphPage> replayed(const Json &run)
    {
        auto page = std::make_unique<GraphPage>();
        page->OnNavigatedTo(QString::fromStdString(run.dump()));
        // Allows one tick for each record and one more to close the run, so nine records need ten.
        // The bound also ends the loop when a record keeps failing and the timer never stops.
        for (size_t tick = 0; tick <= run.size() && GraphPageProbe::timer(*page)->isActive(); ++tick)
            GraphPageProbe::tick(*page);
        return page;
    }

    static std::unique_ptr<GraphPage> grouped(const Json &run)
    {
        auto page = replayed(run);
        // On failure the QTRY macros leave the enclosing function with a plain return, which does
        // not fit one that returns a page. Inside the lambda only the lambda is left, and the
        // test's own checks still follow.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(page->pendingOperations(), 0, 10000); }();
        return page;
    }

private slots:
    void init()
    {
        home = std::make_unique<TempHome>();
        standin = std::make_unique<FaceStandin>(key);
        standin->start();
        qputenv("QUORVEL_FACE_KEY", QByteArray::fromStdString(key));
        qputenv("QUORVEL_FACE_ENDPOINT", standin->apiRoot().toUtf8());
    }
    void cleanup()
    {
        standin.reset();
        home.reset();
    }

    void individualsFromTheAnswer_data()
    {
        QTest::addColumn<Groups>("groups");
        QTest::addColumn<QStringList>("expected");
        // Face 1 is Happy at 09:00:01 and Fear at 09:00:25, so a single id gives the two points 8
        // and 3. The second group is unknown and takes the number 2.
        QTest::newRow("named, then unknown") << Groups{{1}, {2}}
            << QStringList{"Ada/female/MiddleAged: 09:00:01 8, 09:00:25 3", "Unknown 2/male/Youth: 09:00:05 5"};
        QTest::newRow("first group unknown") << Groups{{2}} << QStringList{"Unknown 1/male/Youth: 09:00:05 5"};
        QTest::newRow("only the third unknown") << Groups{{3}, {5}, {4}}
            << QStringList{"Bo/male/Above50: 09:00:09 6", "Cy/male/MiddleAged: 09:00:17 7", "Unknown 3/female/Youth: 09:00:13 4"};
        // This row and the next hold the same two faces in opposite order. The order decides both
        // how the points follow each other and which face gives the name.
        QTest::newRow("[named, unknown]") << Groups{{3, 4}} << QStringList{"Unknown 1/female/Youth: 09:00:09 6, 09:00:13 4"};
        QTest::newRow("[unknown, named]") << Groups{{4, 3}} << QStringList{"Bo/male/Above50: 09:00:13 4, 09:00:09 6"};
        QTest::newRow("null name") << Groups{{10}} << QStringList{"/female/Below18: 09:00:09 5"};
        QTest::newRow("lower-case emotion: no point, still the last face") << Groups{{5, 11}}
            << QStringList{"Fay/male/Youth: 09:00:17 7"};
        QTest::newRow("null emotion") << Groups{{8}} << QStringList{"Unknown 1/male/Youth: "};
        // The points follow the ids in the group and not the clock: 09:00:17 comes before
        // 09:00:05.
        QTest::newRow("fifth, second, ninth") << Groups{{5, 2, 9}}
            << QStringList{"Eve/female/MiddleAged: 09:00:17 7, 09:00:05 5, 09:00:33 8"};
        // A repeated id is not merged; its records are gone through again and the point appears
        // twice.
        QTest::newRow("duplicated id") << Groups{{2, 2}} << QStringList{"Unknown 1/male/Youth: 09:00:05 5, 09:00:05 5"};
        QTest::newRow("group with no matched face") << Groups{{3}, {99}}
            << QStringList{"Bo/male/Above50: 09:00:09 6", "Bo/male/Above50: "};
        QTest::newRow("first group with no matched face") << Groups{{99}, {3}}
            << QStringList{"//: ", "Bo/male/Above50: 09:00:09 6"};
        QTest::newRow("no groups") << Groups{} << QStringList{};
    }
    void individualsFromTheAnswer()
    {
        QFETCH(Groups, groups);
        QFETCH(QStringList, expected);
        // Queued before the run is replayed, since the request goes out at the end of the replay.
        answers(groups);
        const Json run = fixtureRun();
        auto page = grouped(run);
        QCOMPARE(described(*page->Individuals()), expected);
        QCOMPARE(GraphPageProbe::output(*page)->Text(), QString());

        // All the run's face ids, in record and face order, in one request with the key.
        const auto sent = groupRequests();
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0].headers.at("ocp-apim-subscription-key"), key);
        Json ids = Json::array();
        for (const Json &R : run)
            for (const Json &F : R["FaceIDArray"])
                ids.push_back(F["FaceID"]);
        // The fixture has twelve faces, and face 1 is sent both times it occurs. Comparing the
        // dumped text checks the order as well as the ids.
        QCOMPARE(faceIdsSent(sent[0]).dump(), ids.dump());
    }

    void aRunWithoutFacesStillAsks()
    {
        answers({});
        // The empty run closes at its first tick, and the request still goes out, with an empty
        // list of ids.
        auto page = grouped(Json::array());
        QCOMPARE(groupRequests().size(), size_t(1));
        QCOMPARE(faceIdsSent(groupRequests()[0]).dump(), std::string("[]"));
        QCOMPARE(page->Individuals()->Count(), 0);
    }

    void aFailureIsSaidAndKeepsTheIndividualsBeforeIt_data()
    {
        QTest::addColumn<Json>("run");
        QTest::addColumn<int>("status"); // 0: no answer scripted; -1: the service is gone
        QTest::addColumn<std::string>("answer");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("said");

        Json nameless = fixtureRun();
        // The fifth record's face is number 5, which is alone in the third group of the answer.
        // The first two individuals stay, and the fourth group is no longer built although its
        // face is whole.
        nameless[4]["FaceIDArray"][0].erase("Name");
        QTest::newRow("failure in the third group") << nameless << 200 << groupAnswer({{1}, {2}, {5}, {3}}) << 1
            << QStringList{"Ada/female/MiddleAged: 09:00:01 8, 09:00:25 3", "Unknown 2/male/Youth: 09:00:05 5"}
            << failed + "the member \"Name\" is missing.";

        Json badId = fixtureRun();
        // The last part has eleven digits instead of twelve. The id is refused before anything is
        // sent, hence the 0 requests.
        badId[2]["FaceIDArray"][1]["FaceID"] = "5a1e0c9d-77b2-4c3e-9f10-00000000001";
        QTest::newRow("bad id") << badId << 0 << std::string() << 0 << QStringList{}
            << failed + "the face id \"5a1e0c9d-77b2-4c3e-9f10-00000000001\" is not a GUID.";

        Json crowd = Json::array();
        for (int r = 0; r < 11; ++r) {
            Json faces = Json::array();
            // Ten records of 100 faces and one with a single face make 1,001, one more than the
            // limit. The numbers r * 100 + f run from 0 to 1000, so no id occurs twice.
            for (int f = 0; f < (r < 10 ? 100 : 1); ++f)
                faces.push_back(face(r * 100 + f, "Unknown", "Happy", "male", "Youth"));
            crowd.push_back(record("10:00:00", faces));
        }
        QTest::newRow("more than 1,000 faces") << crowd << 0 << std::string() << 0 << QStringList{}
            << failed + "the run has 1,001 faces, more than the 1,000 the face service groups in one request.";

        // The service's own message repeats the key, and the page has to show it as *** while
        // keeping the rest of the sentence.
        QTest::newRow("error answer, key kept out") << fixtureRun() << 403
            << Json{{"error", {{"code", "Forbidden"}, {"message", "The key " + key + " is blocked."}}}}.dump() << 1
            << QStringList{} << failed + "Face API error (HTTP 403 Forbidden): The key *** is blocked.";
        QTest::newRow("answer without groups") << fixtureRun() << 200 << std::string(R"({"messyGroup": []})") << 1
            << QStringList{} << failed + "Face API answer not understood: \"groups\" is missing.";
        QTest::newRow("no network") << fixtureRun() << -1 << std::string() << 0 << QStringList{}
            << failed + "Face API request failed: Connection refused.";
    }
    void aFailureIsSaidAndKeepsTheIndividualsBeforeIt()
    {
        QFETCH(Json, run);
        QFETCH(int, status);
        QFETCH(std::string, answer);
        QFETCH(int, requests);
        QFETCH(QStringList, expected);
        QFETCH(QString, said);
        if (status > 0)
            standin->enqueue("group", {status, answer, {}, {}});
        // Stopped before the replay, so the request meets a closed port. The number of requests is
        // not compared in this case.
        if (status < 0)
            standin->stop();
        auto page = grouped(run);
        QCOMPARE(described(*page->Individuals()), expected);
        if (status >= 0)
            QCOMPARE(int(groupRequests().size()), requests);
        QCOMPARE(GraphPageProbe::output(*page)->Text(), said);
        // The shown text was just found equal to the expected one, so this also proves that the
        // key is not on the page.
        QVERIFY(!said.contains(QString::fromStdString(key)));
    }

    // The page's index gives what the scan gives, up to the same failure.
    void theIndexGivesWhatTheScanGives_data()
    {
        QTest::addColumn<Json>("run");
        QTest::addColumn<Groups>("groups");
        // Mixes the awkward cases in one answer: ids out of time order, an unmatched id, a
        // repeated id, an empty group, and faces with a null name or a lower-case emotion.
        const Groups many{{5, 2, 9}, {99}, {1, 1, 4}, {}, {11, 10}, {3, 6, 7, 8}};
        QTest::newRow("a whole run") << fixtureRun() << many;

        Json noFaces = fixtureRun();
        noFaces[6].erase("FaceIDArray");
        // The empty groups read no record and so succeed. Only the group {2, 9} comes to the
        // seventh record, which has no face list, and fails there, so two individuals remain.
        QTest::newRow("a record without faces, after empty groups") << noFaces << Groups{{}, {}, {2, 9}, {3}};
        // Looking for the unmatched id 99 already leads through the broken record, so not even the
        // first group is finished.
        QTest::newRow("a record without faces, no id before it") << noFaces << Groups{{99}, {9}};

        Json unreadableId = fixtureRun();
        unreadableId[7]["FaceIDArray"][0]["FaceID"] = nullptr;
        QTest::newRow("a null face id late in the run") << unreadableId << many;

        Json noGender = fixtureRun();
        noGender[1]["FaceIDArray"][0].erase("Gender");
        // Face 2 fails on its missing gender in the second record, before the scan gets to this
        // sixth one. The individual of the empty first group stays in both results.
        noGender[5].erase("FaceIDArray");
        QTest::newRow("a matched face fails before an unreadable record") << noGender << Groups{{}, {2}, {4}};

        Json shortStamp = fixtureRun();
        // Five characters where the scan needs eight. The record holds face 5, which is the first
        // id of the first group, so no individual is finished.
        shortStamp[4]["TimeStamp"] = "09:00";
        QTest::newRow("a short time stamp") << shortStamp << many;
    }
    void theIndexGivesWhatTheScanGives()
    {
        QFETCH(Json, run);
        QFETCH(Groups, groups);
        bool scanFailed = false;
        const QStringList scanned = literalScan(run, groups, scanFailed);

        GraphPage page;
        // The broken records are placed in the page directly, so they reach the grouping without
        // having to pass through a replay.
        GraphPageProbe::setArray(page, run);
        // One readable id is enough to send, because the groups come from the queued answer and do
        // not depend on what was asked.
        GraphPageProbe::setFaceIDList(page, {QString::fromStdString(id(1))});
        answers(groups);
        // Nobody awaits the task; its end is seen in the page's count of pending operations.
        startDetached(GraphPageProbe::group(page));
        QTRY_COMPARE(page.pendingOperations(), 0);
        QCOMPARE(described(*page.Individuals()), scanned);
        // Only whether both failed is compared. The scan's exceptions have texts of their own, not
        // those of the page.
        QCOMPARE(GraphPageProbe::output(page)->Text().startsWith(failed), scanFailed);
    }

    void aLeftPageStillFillsItsList()
    {
        // The delay makes sure that the page is retired while its request is still unanswered.
        answers({{1}, {2}}, 300ms);
        auto owned = replayed(fixtureRun());
        QPointer<GraphPage> page = owned.get();
        int appended = 0;
        connect(page->Individuals(), &QAbstractItemModel::rowsInserted, this, [&] { ++appended; });
        // Retired first and released after: from then on the page owns itself, and a unique_ptr
        // that still held it would delete it a second time.
        page->retire();
        owned.release(); // the page deletes itself once its grouping has ended
        QTRY_VERIFY_WITH_TIMEOUT(page.isNull(), 10000);
        // One insertion for each of the two groups, which shows that the list was filled after the
        // page had been left.
        QCOMPARE(appended, 2);
    }

    void axisLabels_data()
    {
        QTest::addColumn<std::optional<QList<double>>>("visible");
        QTest::addColumn<QString>("expected");
        const auto at = [](std::initializer_list<double> values) { return std::optional<QList<double>>(QList<double>(values)); };
        // The first and the tenth place stay blank, and the eight emotions fill the places between
        // them in the order of their codes.
        QTest::newRow("ten") << at({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
            << "0=;1=Contempt;2=Disgust;3=Fear;4=Angry;5=Sad;6=Neutral;7=Surprise;8=Happy;9=";
        // Places beyond the tenth get no label at all, not even a blank one.
        QTest::newRow("twelve") << at({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
            << "0=;1=Contempt;2=Disgust;3=Fear;4=Angry;5=Sad;6=Neutral;7=Surprise;8=Happy;9=";
        // A name belongs to a place in the list of visible labels: 2 is the second entry and is
        // called Contempt, although the emotion with code 2 is Disgust.
        QTest::newRow("by place, not value") << at({0, 2, 4, 6, 8}) << "0=;2=Contempt;4=Disgust;6=Fear;8=Angry";
        QTest::newRow("empty list clears") << at({}) << "";
        QTest::newRow("absent list keeps") << std::optional<QList<double>>() << "4.5=kept";
    }
    void axisLabels()
    {
        QFETCH(std::optional<QList<double>>, visible);
        QFETCH(QString, expected);
        GraphPage page;
        NumericalAxis axis;
        // A label that is there beforehand tells the last two rows apart: an empty list removes
        // it, an absent list leaves it at 4.5.
        axis.appendCustomLabel({4.5, QStringLiteral("kept")});
        std::optional<QList<ChartAxisLabel>> labels;
        if (visible) {
            labels.emplace();
            for (double value : *visible)
                labels->append({value, QString::number(value)});
        }
        axis.setVisibleLabelsOverride(labels);
        // A second range change builds them anew: they never accumulate.
        for (int change = 0; change < 2; ++change) {
            GraphPageProbe::axisRangeChanged(page, &axis);
            QCOMPARE(labelsOf(axis.CustomLabels()), expected);
        }
    }

    // The details view: every individual listed by name, the selected one's facts and timeline
    // with emotion names up the side and times along the bottom; usable from the keyboard.
    void theDetailsShowTheSelectedIndividual()
    {
        ScreenReader reader;
        answers({{5, 2, 9}, {3}});
        auto page = grouped(fixtureRun());
        page->resize(1366, 768);
        page->show();
        GraphPageProbe::contentSlider(*page)->setCurrentIndex(1);
        MasterDetailsView *view = GraphPageProbe::individualsView(*page);
        QListView *list = view->masterList();
        QAccessibleInterface *listFace = QAccessible::queryAccessibleInterface(list);
        QStringList read;
        for (int i = 0; i < listFace->childCount(); ++i)
            read << listFace->child(i)->text(QAccessible::Name);
        // The group {5, 2, 9} is named after its last face, Eve, and the second group after Bo.
        // The names are read from the list's accessible children, as assistive software gets them.
        QCOMPARE(read, (QStringList{"Eve", "Bo"}));

        QVERIFY(list->focusPolicy() & Qt::TabFocus);
        list->setFocus(Qt::TabFocusReason);
        // Moving in the list by keyboard is enough to select; no further key is needed before the
        // details follow.
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(view->selectedIndex(), 0);
        auto *name = view->detailsPane()->findChild<TextBlock *>(QStringLiteral("individualName"));
        QCOMPARE(name->Text(), QStringLiteral("Eve"));
        QCOMPARE(ScreenReader::read(name), QStringLiteral("Eve"));
        auto *timeline = view->detailsPane()->findChild<SfChart *>(QStringLiteral("individualTimeline"));
        QLineSeries *points = qobject_cast<LineSeries *>(timeline->Series().at(0))->lineSeries();
        // x is the point's place in the individual's list and not a time; y is the emotion's code,
        // here Surprise 7, Sad 5 and Happy 8.
        QCOMPARE(points->points(), (QList<QPointF>{{0, 7}, {1, 5}, {2, 8}}));
        QStringList emotions = timeline->SecondaryAxis()->qtAxis()->categoriesLabels();
        // QCategoryAxis does not take the same label twice, yet two of the expected ones are
        // blank. The zero-width spaces are removed so that both compare as empty.
        emotions.replaceInStrings(QString(QChar(0x200B)), QString());
        QCOMPARE(emotions, (QStringList{"", "Contempt", "Disgust", "Fear", "Angry", "Sad", "Neutral", "Surprise", "Happy", ""}));
        QCategoryAxis *times = nullptr;
        // The chart can have several horizontal axes. The loop stops at the first visible one that
        // is a category axis, and the pointer ends up null if there is none.
        for (QAbstractAxis *axis : timeline->chart()->axes(Qt::Horizontal))
            if (axis->isVisible() && (times = qobject_cast<QCategoryAxis *>(axis)))
                break;
        QVERIFY(times);
        QCOMPARE(times->categoriesLabels(), (QStringList{"09:00:17", "09:00:05", "09:00:33"}));
        // The description gives the names of the emotions instead of their codes, so the timeline
        // can be followed without seeing the axis.
        QCOMPARE(ScreenReader::read(timeline, QAccessible::Description),
                 QStringLiteral("09:00:17 Surprise, 09:00:05 Sad, 09:00:33 Happy"));

        // The name block and the line found above are used again without a new search: the pane
        // changes its contents in place, and Eve's three points give way to Bo's single one.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(name->Text(), QStringLiteral("Bo"));
        QCOMPARE(points->points(), (QList<QPointF>{{0, 6}}));
        QCOMPARE(times->categoriesLabels(), (QStringList{"09:00:09"}));
    }
};

// As the test class is defined in this .cpp, moc's output for it is included at the end.
QTEST_MAIN(IndividualsTest)
#include "IndividualsTest.moc"
