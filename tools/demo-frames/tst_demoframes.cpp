// The demo stills and scenario.json as the stand-in and the app meet them.
#include "DemoScript.h"
#include "ScenarioWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

using json = nlohmann::json;
using namespace Quorvel;

namespace {

// The folder is fixed at build time through a macro. The tests read the finished stills there;
// only sameBytesEveryRun() paints a set of its own.
const QDir demoDir(QStringLiteral(QUORVEL_DEMO_DIR));

// A file that cannot be opened comes back as an empty array, so callers that need it present check
// for emptiness.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QRect rectOf(const json &face)
{
    const json &r = face["faceRectangle"];
    return {
        r["left"].get<int>(), r["top"].get<int>(), r["width"].get<int>(), r["height"].get<int>()};
}

QString dominant(const json &face)
{
    const json &scores = face["faceAttributes"]["emotion"];
    QString best;
    // Starting below zero lets even a score of 0 win. The strict comparison keeps the first key on
    // a tie.
    double top = -1;
    for (const auto &[key, value] : scores.items())
        if (value.get<double>() > top) {
            top = value.get<double>();
            best = QString::fromStdString(key);
        }
    return best;
}

// The icon the overlay puts over a face: 1.5 times the face, one face width and height up-left.
QRect iconBox(const QRect &face)
{
    // A face of 120 by 120 at (300, 200) gives a side of 180 and a box from (180, 80), which
    // therefore covers the upper left 60 pixels of the face itself. Fractions are cut off: a side
    // of 115 gives 172.
    const int side = int(1.5 * qMin(face.width(), face.height()));
    return {face.left() - face.width(), face.top() - face.height(), side, side};
}

// The distance is the largest difference in a single channel, not a sum: channels that differ by
// 10, 0 and 5 give 10.
int colourDistance(const QColor &a, const QColor &b)
{
    return qMax(
        qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
}

} // namespace

// Checks the finished stills against the scenario that describes them: its structure and hashes,
// the layout of the faces, the painted pixels, the cast across frames and the repeatability of the
// output. QtTest calls initTestCase() first, and most other slots read the scenario it loads.
class TestDemoFrames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void personGroup();
    void frame_data();
    void frame();
    void facesArePainted_data();
    void facesArePainted();
    void peopleRecur();
    void sameBytesEveryRun();

private:
    json m_scenario;
};

void TestDemoFrames::initTestCase()
{
    const QByteArray text = fileBytes(demoDir.filePath(QStringLiteral("scenario.json")));
    // A failed check here makes QtTest skip the other tests, which would otherwise run on an empty
    // scenario.
    QVERIFY2(!text.isEmpty(), "scenario.json missing");
    m_scenario = json::parse(text.toStdString());
}

void TestDemoFrames::personGroup()
{
    QCOMPARE(m_scenario["personGroupId"].get<std::string>(), "tarnwhistle");
    const json &persons = m_scenario["persons"];
    QCOMPARE(persons.size(), size_t(4));
    QSet<QString> ids;
    for (const json &p : persons) {
        const QString id = QString::fromStdString(p["personId"].get<std::string>());
        QVERIFY2(!QUuid::fromString(id).isNull(), qPrintable(id));
        QCOMPARE(id, id.toLower());
        QVERIFY(!p["name"].get<std::string>().empty());
        ids.insert(id);
    }
    // The set drops duplicates, so four entries prove that the four ids differ.
    QCOMPARE(ids.size(), 4);
    QCOMPARE(m_scenario["frames"].size(), size_t(4));
}

void TestDemoFrames::frame_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < 4; ++i)
        QTest::newRow(qPrintable(QStringLiteral("demo-%1").arg(i + 1))) << i;
}

void TestDemoFrames::frame()
{
    QFETCH(int, index);
    const json &frame = m_scenario["frames"][index];
    const QString name = QString::fromStdString(frame["image"].get<std::string>());
    QCOMPARE(name, QStringLiteral("demo-%1.jpg").arg(index + 1));

    // The stand-in knows a frame by the SHA-256 of the bytes the camera hands on.
    const QByteArray bytes = fileBytes(demoDir.filePath(name));
    QVERIFY(!bytes.isEmpty());
    // The digest is computed afresh from the file, so a picture replaced without a new
    // scenario.json fails here.
    QCOMPARE(QString::fromStdString(frame["sha256"].get<std::string>()),
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    QImageReader reader(demoDir.filePath(name));
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(1280, 720));

    const json &faces = frame["faces"];
    QVERIFY(faces.size() >= 3 && faces.size() <= 5);
    QSet<QString> classes;
    for (size_t i = 0; i < faces.size(); ++i) {
        const json &face = faces[i];
        const QRect r = rectOf(face);
        QVERIFY2(r.width() >= 110 && r.width() <= 200, qPrintable(QString::number(r.width())));
        // Room for the whole icon above and left of the face, and for the label below it.
        QVERIFY(QRect(0, 0, 1280, 720).contains(iconBox(r)));
        QVERIFY(r.bottom() + 30 < 720);
        // Runs over both orders of each pair, since the icon test is not symmetric: the icon of
        // one face may hide the other while the reverse is clear.
        for (size_t j = 0; j < faces.size(); ++j)
            if (j != i) {
                QVERIFY(!r.intersects(rectOf(faces[j])));
                QVERIFY2(!iconBox(r).intersects(rectOf(faces[j])), "an icon hides another face");
            }

        const json &attributes = face["faceAttributes"];
        QVERIFY(attributes["gender"] == "male" || attributes["gender"] == "female");
        QVERIFY(attributes["age"].get<double>() > 0);
        const json &scores = attributes["emotion"];
        QCOMPARE(scores.size(), size_t(8));
        double sum = 0;
        // at() throws on a missing key, so together with the size check this also pins down the
        // names of the scores.
        for (Expression e : allExpressions)
            sum += scores.at(expressionKey(e).toStdString()).get<double>();
        QVERIFY(qAbs(sum - 1.0) < 1e-9);
        const QString top = dominant(face);
        // Happiness and surprise count as positive and neutral stands alone; whatever else leads
        // counts as negative.
        classes.insert(top == "happiness" || top == "surprise" ? "positive"
                : top == "neutral"                             ? "neutral"
                                                               : "negative");
        QVERIFY(face["persona"].is_string());
        QVERIFY(face["personId"].is_null() || face["personId"].is_string());
    }
    // Each single frame has to show all three classes, not just the set as a whole.
    QCOMPARE(classes.size(), 3);
}

void TestDemoFrames::facesArePainted_data()
{
    QTest::addColumn<int>("frameIndex");
    QTest::addColumn<int>("faceIndex");
    // Rows come from the loaded scenario, so the number of faces is not repeated here. A row is
    // named like demo-2 face 0, with frames counted from 1 and faces from 0.
    for (int f = 0; f < 4; ++f)
        for (size_t i = 0; i < m_scenario["frames"][f]["faces"].size(); ++i)
            QTest::addRow("demo-%d face %d", f + 1, int(i)) << f << int(i);
}

// Each rectangle lies on a drawn face: forehead and both cheeks show that person's skin, and
// above the rectangle the head gives way to hair or room.
void TestDemoFrames::facesArePainted()
{
    QFETCH(int, frameIndex);
    QFETCH(int, faceIndex);
    const json &frame = m_scenario["frames"][frameIndex];
    const json &face = frame["faces"][faceIndex];
    const QImage image(demoDir.filePath(QString::fromStdString(frame["image"].get<std::string>())));
    const QRect r = rectOf(face);
    const QColor skin = DemoScript::persona(QString::fromStdString(face["persona"])).look.skin;
    // Maps fractions of the rectangle to a pixel just as PersonPainter::at() does, but cuts to
    // whole pixels.
    const auto sample = [&](qreal x, qreal y) {
        return image.pixelColor(int(r.left() + x * r.width()), int(r.top() + y * r.height()));
    };
    // The points avoid the features: the forehead one lies below the fringe, and the cheek ones
    // lie outside the glasses, whose rims end near 0.15 and 0.85. The tolerance of 24 per channel
    // leaves room for JPEG loss and the vignette.
    for (const QPointF &p : {QPointF(0.5, 0.10), QPointF(0.12, 0.48), QPointF(0.88, 0.48)}) {
        const QColor seen = sample(p.x(), p.y());
        QVERIFY2(colourDistance(seen, skin) <= 24,
            qPrintable(QStringLiteral("%1 at (%2, %3), skin %4")
                           .arg(seen.name())
                           .arg(p.x())
                           .arg(p.y())
                           .arg(skin.name())));
    }
    // The drawn skull ends about 0.24 face heights above the rectangle, so at 0.35 no skin should
    // be left.
    QVERIFY(colourDistance(sample(0.5, -0.35), skin) > 24);
}

void TestDemoFrames::peopleRecur()
{
    QMap<QString, QSet<int>> framesOf;
    QMap<QString, QString> idOf;
    QSet<QString> ageGroups;
    for (int f = 0; f < 4; ++f)
        for (const json &face : m_scenario["frames"][f]["faces"]) {
            const QString persona = QString::fromStdString(face["persona"].get<std::string>());
            const QString id
                = face["personId"].is_null() ? QString() : QString::fromStdString(face["personId"]);
            // A persona must carry the same id, or the same lack of one, in each frame where it
            // appears.
            if (idOf.contains(persona))
                QCOMPARE(idOf[persona], id);
            idOf[persona] = id;
            framesOf[persona].insert(f);
            const double age = face["faceAttributes"]["age"].get<double>();
            // Each limit belongs to the older group: 18 is youth, 35 is middle and 50 is older.
            ageGroups.insert(age < 18 ? "child"
                    : age < 35        ? "youth"
                    : age < 50        ? "middle"
                                      : "older");
        }
    QSet<QString> named;
    for (const json &p : m_scenario["persons"])
        named.insert(QString::fromStdString(p["personId"].get<std::string>()));
    int unknownRecurring = 0;
    for (auto it = idOf.cbegin(); it != idOf.cend(); ++it) {
        if (it.value().isEmpty()) {
            // The comparison adds 1 when a persona without an id appears in more than one frame.
            unknownRecurring += framesOf[it.key()].size() > 1;
            continue;
        }
        QVERIFY2(named.contains(it.value()), qPrintable(it.key()));
        QVERIFY2(framesOf[it.key()].size() >= 2, qPrintable(it.key()));
        // Whatever is left after the loop is a listed person in no frame. Removing ids also
        // catches two personas with the same id, as the second no longer finds it.
        named.remove(it.value());
    }
    QVERIFY2(named.isEmpty(), "a person never appears");
    QVERIFY(unknownRecurring >= 1);
    QCOMPARE(ageGroups.size(), 4);
}

// Holds only while painting, encoding and JSON output depend on nothing that changes between runs,
// such as the time or a random id.
void TestDemoFrames::sameBytesEveryRun()
{
    // The folder and the files in it are deleted when this object goes out of scope.
    QTemporaryDir again;
    QVERIFY(again.isValid());
    QString error;
    QVERIFY2(ScenarioWriter::write(QDir(again.path()), &error), qPrintable(error));
    for (const char *name :
        {"scenario.json", "demo-1.jpg", "demo-2.jpg", "demo-3.jpg", "demo-4.jpg"})
        QVERIFY2(fileBytes(QDir(again.path()).filePath(name)) == fileBytes(demoDir.filePath(name)),
            name);
}

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestDemoFrames)
#include "tst_demoframes.moc"
