// The run JSON text as the statistics page and the user's file see it.
#include "RunJson.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <clocale>
#include <cmath>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <locale>
#include <sstream>

using namespace Quorvel;
using namespace std::chrono;
using Json = nlohmann::ordered_json;

namespace {

// The capture page's rounding: two decimals, halves to even.
double percent(int count, int total)
{
    // Scaling by 100 once more moves two decimals in front of the point, where nearbyint rounds in
    // the default mode. 1 of 32 is 3.125, becomes 312.5, then 312, and gives 3.12; 3 of 32 is
    // 9.375, becomes 937.5, then 938, and gives 9.38.
    return std::nearbyint(double(count) / total * 100 * 100) / 100;
}

// The index fills the last group in decimal, padded to twelve digits, so 1 ends in 000000000001
// and the ids in one list differ.
QStringList faceIds(int n)
{
    QStringList ids;
    for (int i = 0; i < n; ++i)
        ids << QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
    return ids;
}

// A record of n faces with every text the same, varied only where a test needs it.
Json record(int imageId, int faces = 1, QStringList names = {})
{
    while (names.size() < faces)
        names << QStringLiteral("Unknown");
    const QStringList same(faces, QStringLiteral("x"));
    // The time follows the image id, so record(5) is stamped 10:00:05 and records with different
    // ids can be told apart in the text.
    return RunJson::makeRecord(hours(10) + seconds(imageId), 100.0, 0.0, 0.0, faceIds(faces), names,
                               same, same, same, imageId);
}

QByteArray bytes(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

// The run text holding just this record, as the statistics page gets it.
QByteArray runWith(const Json &record)
{
    std::string run = "[]";
    RunJson::appendRecord(run, record);
    return QByteArray::fromStdString(run);
}

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The layout every run must match byte for byte: two spaces per level, ".0" on whole percentages,
// members in this order and no line break after the closing bracket.
const char twoFaceRun[] = R"([
  {
    "TimeStamp": "09:41:07.2500000",
    "Positive": 50.0,
    "Neutral": 0.0,
    "Negative": 50.0,
    "FaceIDArray": [
      {
        "FaceID": "c5c24a82-6845-4031-9d5d-978df9175426",
        "Name": "Maren Holt",
        "Emotion": "Happy",
        "Gender": "female",
        "AgeGroup": "Youth"
      },
      {
        "FaceID": "015839fb-fbd9-4f79-ace9-7675fc2f1dd9",
        "Name": "Unknown",
        "Emotion": "Sad",
        "Gender": "male",
        "AgeGroup": "Above50"
      }
    ],
    "ImageID": 2
  }
])";

} // namespace

// Run text comes about in two ways, by writing a whole JSON value or by appending one record to
// existing text, and both must give the same bytes. The tests fix the form of times, numbers and
// strings first, then what appending may change or refuse, and last how the text reaches a file
// and what remains when writing fails.
class TestRunJson : public QObject
{
    Q_OBJECT

private slots:
    void emptyRunIsTwoBrackets();
    void twoFaceRecordLayout();
    void timeForm_data();
    void timeForm();
    void numberForm_data();
    void numberForm();
    void percentagesInRecord_data();
    void percentagesInRecord();
    void nameEscapes_data();
    void nameEscapes();
    void nullIsNotEmpty();
    void secondAppendOnlyAddsComma();
    void appendEqualsRewrite();
    void roundTripKeepsEveryValue();
    void shortListThrows_data();
    void shortListThrows();
    void badAppendLeavesText_data();
    void badAppendLeavesText();
    void numbersIgnoreLocale();
    void fileHoldsText();
    void unwritableFolderIsNamed();
    void cutOffWriteKeepsOldFile_data();
    void cutOffWriteKeepsOldFile();
};

void TestRunJson::emptyRunIsTwoBrackets()
{
    QCOMPARE(bytes(RunJson::write(Json::array())), "[]");
    QCOMPARE(bytes(RunJson::write(Json::object())), "{}");
}

void TestRunJson::twoFaceRecordLayout()
{
    const Json faces = RunJson::makeRecord(
        hours(9) + minutes(41) + seconds(7) + milliseconds(250), 50.0, 0.0, 50.0,
        {"c5c24a82-6845-4031-9d5d-978df9175426", "015839fb-fbd9-4f79-ace9-7675fc2f1dd9"},
        {"Maren Holt", "Unknown"}, {"Happy", "Sad"}, {"female", "male"}, {"Youth", "Above50"}, 2);
    std::string run = "[]";
    RunJson::appendRecord(run, faces);
    // The same record goes through both paths, appended to an empty run here and written as a
    // whole array in the next check.
    QCOMPARE(bytes(run), twoFaceRun);
    QCOMPARE(bytes(RunJson::write(Json::array({faces}))), twoFaceRun);
}

void TestRunJson::timeForm_data()
{
    QTest::addColumn<qint64>("ticks");
    QTest::addColumn<QByteArray>("text");
    // Spans are turned into ticks of 100 nanoseconds, so 250 milliseconds are 2500000 ticks, which
    // are also the seven digits of the fraction.
    const auto at = [](auto span) { return TimeSpan(span).count(); };
    QTest::newRow("midnight") << qint64(0) << QByteArray("00:00:00");
    // A whole second has no fraction at all; any other time has all seven digits.
    QTest::newRow("exact second") << at(hours(13) + minutes(5) + seconds(9)) << QByteArray("13:05:09");
    QTest::newRow("quarter second") << at(hours(13) + minutes(5) + seconds(9) + milliseconds(250))
                                    << QByteArray("13:05:09.2500000");
    QTest::newRow("one tick") << qint64(1) << QByteArray("00:00:00.0000001");
    QTest::newRow("last tick of day") << at(hours(24)) - 1 << QByteArray("23:59:59.9999999");
    // Whole days are dropped: 25 hours and one second reads as 01:00:01.
    QTest::newRow("next day wraps") << at(hours(25) + seconds(1)) << QByteArray("01:00:01");
}

void TestRunJson::timeForm()
{
    QFETCH(qint64, ticks);
    QFETCH(QByteArray, text);
    // The qualification is needed because inside this class the plain name timeForm means the test
    // method, which hides the function.
    QCOMPARE(bytes(Quorvel::timeForm(TimeSpan(ticks))), text);
}

void TestRunJson::numberForm_data()
{
    QTest::addColumn<Json>("value");
    QTest::addColumn<QByteArray>("text");
    // The JSON type decides the form, not the value: a floating 100 keeps ".0", while the integer
    // 2 further down is written bare.
    QTest::newRow("100") << Json(100.0) << QByteArray("100.0");
    QTest::newRow("0") << Json(0.0) << QByteArray("0.0");
    QTest::newRow("12.5") << Json(12.5) << QByteArray("12.5");
    QTest::newRow("1 of 3") << Json(percent(1, 3)) << QByteArray("33.33");
    QTest::newRow("1 of 32") << Json(percent(1, 32)) << QByteArray("3.12");
    QTest::newRow("3 of 32") << Json(percent(3, 32)) << QByteArray("9.38");
    QTest::newRow("5 of 32") << Json(percent(5, 32)) << QByteArray("15.62");
    // All 17 digits are needed here. Fewer would read back as a different double, which the parse
    // check in numberForm would catch.
    QTest::newRow("0.1 + 0.2") << Json(0.1 + 0.2) << QByteArray("0.30000000000000004");
    QTest::newRow("huge") << Json(1e21) << QByteArray("1e+21");
    QTest::newRow("tiny") << Json(1e-7) << QByteArray("1e-07");
    QTest::newRow("integer") << Json(2) << QByteArray("2");
    QTest::newRow("negative integer") << Json(-17) << QByteArray("-17");
    // This is 2^64 - 1, too large for a signed 64-bit integer and not exact as a double, so it
    // must stay unsigned all the way.
    QTest::newRow("largest unsigned") << Json(18446744073709551615u) << QByteArray("18446744073709551615");
}

void TestRunJson::numberForm()
{
    QFETCH(Json, value);
    QFETCH(QByteArray, text);
    QCOMPARE(bytes(RunJson::write(value)), text);
    QVERIFY(Json::parse(text.toStdString()) == value); // reads back to the same number
}

void TestRunJson::percentagesInRecord_data()
{
    QTest::addColumn<QStringList>("emotions");
    QTest::addColumn<QByteArray>("lines");
    QTest::newRow("one face") << QStringList{"Happy"}
                              << QByteArray("\"Positive\": 100.0,\n    \"Neutral\": 0.0,\n    \"Negative\": 0.0,\n");
    // Each share is rounded by itself, so the three add up to 99.99 and nothing is adjusted to
    // reach 100.
    QTest::newRow("one per class") << QStringList{"Surprise", "Neutral", "Fear"}
                                   << QByteArray("\"Positive\": 33.33,\n    \"Neutral\": 33.33,\n    \"Negative\": 33.33,\n");
    QTest::newRow("positive and neutral") << QStringList{"Happy", "Neutral"}
                                          << QByteArray("\"Positive\": 50.0,\n    \"Neutral\": 50.0,\n    \"Negative\": 0.0,\n");
}

void TestRunJson::percentagesInRecord()
{
    QFETCH(QStringList, emotions);
    QFETCH(QByteArray, lines);
    const int faces = int(emotions.size());
    const int pos = int(emotions.count("Happy") + emotions.count("Surprise"));
    // Whatever is neither positive nor neutral counts as negative below, which is how "Fear" gets
    // its share.
    const int neu = int(emotions.count("Neutral"));
    const QStringList same(faces, QStringLiteral("x"));
    const Json r = RunJson::makeRecord(seconds(1), percent(pos, faces), percent(neu, faces),
                                       percent(faces - pos - neu, faces), faceIds(faces), same,
                                       emotions, same, same, 2);
    QCOMPARE(int(r["FaceIDArray"].size()), faces);
    const QByteArray run = runWith(r);
    // The text before and after the lines is part of the match, so the percentages must stand
    // together at record level, directly before the face list.
    QVERIFY2(run.contains("\n    " + lines + "    \"FaceIDArray\": [\n"), run.constData());
}

void TestRunJson::nameEscapes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("quote") << QStringLiteral("Ann \"Bee\"") << QByteArray(R"("Ann \"Bee\"")");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QByteArray(R"("a\\b")");
    QTest::newRow("short escapes") << QStringLiteral("\b\f\n\r\t") << QByteArray(R"("\b\f\n\r\t")");
    // Control characters without a short escape take four hex digits in lower case.
    QTest::newRow("other controls") << QString(QChar(1)) + QChar(0x1f) << QByteArray(R"("\u0001\u001f")");
    // These three are written as escapes although JSON would allow them raw.
    QTest::newRow("line separators") << QStringView(u"a\u0085b\u2028c\u2029").toString() << QByteArray(R"("a\u0085b\u2028c\u2029")");
    // Other characters stay as UTF-8 bytes. The dot before the euro sign is U+2027, directly below
    // the escaped U+2028, so it marks where escaping must not begin yet.
    QTest::newRow("outside ASCII") << QStringView(u"Zoë Ångström 李娜 ‧ €").toString() << QByteArray("\"Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m \xE6\x9D\x8E\xE5\xA8\x9C \xE2\x80\xA7 \xE2\x82\xAC\"");
    QTest::newRow("slash and DEL unchanged") << QStringLiteral("a/b\x7f") << QByteArray("\"a/b\x7f\"");
}

void TestRunJson::nameEscapes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    const QByteArray written = runWith(record(2, 1, {name}));
    QVERIFY2(written.contains("\n        \"Name\": " + text + ",\n"), written.constData());
    // Parsing the text again must give the original name, so the escapes are also checked for
    // meaning and not just for spelling.
    QCOMPARE(QString::fromStdString(Json::parse(written.toStdString())[0]["FaceIDArray"][0]["Name"].get<std::string>()), name);
}

void TestRunJson::nullIsNotEmpty()
{
    // QString() is null and QString("") is empty but not null. Names and genders hold the two in
    // opposite order, so each face has one null and one empty text.
    const Json r = RunJson::makeRecord(seconds(3), 50.0, 50.0, 0.0, faceIds(2), {QString(), QString("")},
                                       {"Happy", "Neutral"}, {"", QString()}, {"Youth", "Youth"}, 4);
    const QByteArray written = runWith(r);
    QVERIFY(written.contains("\"Name\": null,\n        \"Emotion\": \"Happy\",\n        \"Gender\": \"\","));
    QVERIFY(written.contains("\"Name\": \"\",\n        \"Emotion\": \"Neutral\",\n        \"Gender\": null,"));
    // The difference also has to survive parsing and writing again.
    QCOMPARE(bytes(RunJson::write(Json::parse(written.toStdString()))), written);
}

void TestRunJson::secondAppendOnlyAddsComma()
{
    std::string run = "[]";
    RunJson::appendRecord(run, record(2, 2));
    const QList<QByteArray> first = bytes(run).split('\n');
    RunJson::appendRecord(run, record(5, 1));
    const QList<QByteArray> second = bytes(run).split('\n');

    // Split at line breaks, the text ends with "  }" and "]", so the brace is the last line but
    // one.
    const qsizetype brace = first.size() - 2; // the first record's closing brace
    QCOMPARE(first.at(brace), "  }");
    // The lines before that brace must stay as they were; the second append changes the text from
    // the brace onwards.
    QCOMPARE(second.mid(0, brace), first.mid(0, brace));
    QCOMPARE(second.at(brace), "  },");
    QCOMPARE(second.at(brace + 1), "  {");
    // From the end the lines are "]", "  }" and then the last member of the new record.
    QCOMPARE(second.at(second.size() - 3), "    \"ImageID\": 5");
    QCOMPARE(second.last(), "]");
}

void TestRunJson::appendEqualsRewrite()
{
    std::string run = "[]";
    Json all = Json::array();
    // One name each for quotes, null, empty, a line separator, and a backslash with a tab.
    const QStringList names{"O'Brien \"Ob\"", QString(), "", "Zoë\u2028", "\\\t"};
    for (int i = 0; i < 6; ++i) {
        // Image ids run 2, 5, 8 and so on, and the face count cycles through 1, 2, 3. The listed
        // name goes to the first face, and record fills the others with "Unknown".
        Json r = record(2 + 3 * i, i % 3 + 1, {names.value(i % names.size())});
        r["Positive"] = percent(i, 7);
        RunJson::appendRecord(run, r);
        all.push_back(r);
        // Compared after each append, so the first record, which opens up "[]", is covered as well
        // as those that follow another.
        QCOMPARE(bytes(run), bytes(RunJson::write(all)));
        QCOMPARE(bytes(RunJson::write(Json::parse(run))), bytes(run));
    }
}

void TestRunJson::roundTripKeepsEveryValue()
{
    const std::string text = R"([
  {
    "TimeStamp": "23:59:59.9999999",
    "Positive": 33.33,
    "Neutral": 0.0,
    "Negative": -0.0,
    "Tiny": 1e-07,
    "Huge": 1.5e+300,
    "Exact": 123456789012345683968.0,
    "Count": -42,
    "Big": 18446744073709551615,
    "Flags": [
      true,
      false,
      null
    ],
    "Empty": [],
    "None": {},
    "Text": "q\"b\\c\b\f\n\r\t\u0001\u001f\u0085\u2028\u2029 Zoë 李",
    "key \"quoted\"": {
      "Nested": [
        [],
        {
          "a": 1.5
        }
      ]
    },
    "ImageID": 7
  }
])";
    QCOMPARE(bytes(RunJson::write(Json::parse(text))), bytes(text));
}

void TestRunJson::shortListThrows_data()
{
    QTest::addColumn<int>("shortList");
    QTest::newRow("names") << 0;
    QTest::newRow("emotions") << 1;
    QTest::newRow("genders") << 2;
    QTest::newRow("age groups") << 3;
}

void TestRunJson::shortListThrows()
{
    QFETCH(int, shortList);
    // Two faces need two entries in each of the four lists. Shortening one list per row shows that
    // every list is checked by itself.
    QList<QStringList> lists(4, QStringList{"a", "b"});
    lists[shortList].removeLast();
    QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                             RunJson::makeRecord(seconds(1), 0, 0, 0, faceIds(2), lists[0], lists[1],
                                                 lists[2], lists[3], 2));
    // Longer lists are fine: the face ids decide the count.
    lists[shortList] << "b" << "c";
    // The changed list now has three entries against two ids, and the record still has two faces.
    QCOMPARE(RunJson::makeRecord(seconds(1), 0, 0, 0, faceIds(2), lists[0], lists[1], lists[2],
                                 lists[3], 2)["FaceIDArray"].size(), 2u);
    // A frame without faces has no record at all.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             RunJson::makeRecord(seconds(1), 0, 0, 0, {}, {}, {}, {}, {}, 2));
}

void TestRunJson::badAppendLeavesText_data()
{
    QTest::addColumn<QByteArray>("run");
    QTest::addColumn<Json>("added");
    // A valid run, so in the rows that use it the refusal must come from the added value.
    std::string oneRecord = "[]";
    RunJson::appendRecord(oneRecord, record(2));
    Json nan = record(3);
    // JSON has no notation for NaN or infinity, so such a number has to be refused.
    nan["Positive"] = std::nan("");
    QTest::newRow("empty text") << QByteArray() << record(2);
    QTest::newRow("open bracket") << QByteArray("[") << record(2);
    // This and the CRLF row are valid JSON, yet not in the form that write produces, and appending
    // accepts just that form.
    QTest::newRow("spaced empty array") << QByteArray("[ ]") << record(2);
    QTest::newRow("CRLF text") << QByteArray("[\r\n  {\r\n    \"a\": 1\r\n  }\r\n]") << record(2);
    QTest::newRow("not a record") << bytes(oneRecord) << Json(5);
    QTest::newRow("empty record") << bytes(oneRecord) << Json::object();
    QTest::newRow("NaN percentage") << bytes(oneRecord) << nan;
    QTest::newRow("infinite percentage") << QByteArray("[]") << Json{{"Positive", HUGE_VAL}};
}

void TestRunJson::badAppendLeavesText()
{
    QFETCH(QByteArray, run);
    QFETCH(Json, added);
    std::string text = run.toStdString();
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RunJson::appendRecord(text, added));
    // The text must be exactly as before the call, so a refused record costs none of the run
    // gathered so far.
    QCOMPARE(bytes(text), run);
}

void TestRunJson::numbersIgnoreLocale()
{
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // Copied into a string because the returned pointer may be overwritten by the next setlocale
    // call.
    const std::string cNumeric = std::setlocale(LC_NUMERIC, nullptr);
    const QLocale qtDefault;
    // The locale takes ownership of the facet and deletes it with its last reference, so there is
    // no delete here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // A guard, because a failing check returns early and the changed locales would leak into later
    // tests. The C++ locale goes back first: setting a named one also resets the C locale, which
    // would undo the LC_NUMERIC line if that came before it.
    const auto restore = qScopeGuard([&] {
        std::locale::global(previous);
        std::setlocale(LC_NUMERIC, cNumeric.c_str());
        QLocale::setDefault(qtDefault);
    });
    // The name of the German locale differs between systems. setlocale returns null and changes
    // nothing for a name it does not know, so the loop stops at the first one that takes effect.
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        if (std::setlocale(LC_NUMERIC, name))
            break;
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (std::localeconv()->decimal_point[0] != ',')
        qInfo("No comma-decimal C locale on this machine: only the C++ and Qt locales are changed.");

    std::ostringstream probe;
    probe << 1234.5;
    QCOMPARE(probe.str(), "1.234,5"); // the locale really writes commas

    // 1234.5 and 12345 are long enough to be grouped, so a thousands separator would show as well
    // as a decimal comma.
    const Json r = RunJson::makeRecord(seconds(1), percent(1, 3), 1234.5, 100.0, faceIds(1), {"a"},
                                       {"a"}, {"a"}, {"a"}, 12345);
    const QByteArray written = runWith(r);
    QVERIFY2(written.contains("\"Positive\": 33.33,\n    \"Neutral\": 1234.5,\n    \"Negative\": 100.0,\n"),
             written.constData());
    QVERIFY(written.contains("\"ImageID\": 12345\n"));
    QVERIFY(Json::parse(written.toStdString())[0] == r);
}

void TestRunJson::fileHoldsText()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("emotiondata.json");
    RunJson::writeFile(path, "[]");
    QCOMPARE(fileBytes(path), "[]");

    // A second write replaces the file whole, in UTF-8 without a byte-order mark.
    std::string run = "[]";
    RunJson::appendRecord(run, record(2, 1, {"Zoë"}));
    RunJson::writeFile(path, run);
    QCOMPARE(fileBytes(path), bytes(run));
    RunJson::writeFile(path, "[]");
    QCOMPARE(fileBytes(path), "[]");
    // No other file may be listed beside the target after the three writes.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"emotiondata.json"});
}

void TestRunJson::unwritableFolderIsNamed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A plain file stands where the folder should be, so creating the target fails whatever
    // permissions the test runs with.
    QFile blocker(dir.filePath("Pictures"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath("Pictures/emotiondata.json");
    try {
        RunJson::writeFile(path, "[]");
        QFAIL("no error for a folder that is a file");
    } catch (const std::runtime_error &error) {
        const QString message = QString::fromUtf8(error.what());
        // The 16 characters are "Cannot create " with 14 and ": " with 2, so the message must be
        // longer than that plus the path, meaning that a reason follows.
        QVERIFY2(message.startsWith("Cannot create " + path + ": ") && message.size() > path.size() + 16,
                 error.what());
    }
    // The blocking file must still be there and empty; had it been removed, fileBytes would return
    // its marker.
    QCOMPARE(fileBytes(dir.filePath("Pictures")), QByteArray());
}

void TestRunJson::cutOffWriteKeepsOldFile_data()
{
    // The number of records decides how far the new text runs past the limit, so the failure can
    // surface at different stages of writing.
    QTest::addColumn<int>("records");
    QTest::newRow("cut off in the last flush") << 3;
    QTest::newRow("cut off part way") << 60;
}

void TestRunJson::cutOffWriteKeepsOldFile()
{
    QFETCH(int, records);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("emotiondata.json");
    std::string old = "[]";
    RunJson::appendRecord(old, record(2));
    RunJson::writeFile(path, old);
    std::string longer = old;
    for (int i = 0; i < records; ++i)
        RunJson::appendRecord(longer, record(3 + i, 3));

    // A file-size limit cuts the write off, as a full disk would.
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default this signal ends the process. When it is ignored, the write past the limit fails
    // with EFBIG, which the message is checked for below.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cut = previous;
    // The old text would fit, but the longer one adds at least three records of three faces, far
    // more than 100 bytes. Just the soft limit is lowered, so it can be raised again afterwards.
    cut.rlim_cur = rlim_t(old.size() + 100);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &cut), 0);
    QString message;
    try {
        RunJson::writeFile(path, longer);
    } catch (const std::runtime_error &error) {
        message = QString::fromUtf8(error.what());
    }
    // Limit and handler are put back before the checks, since a failing check returns at once and
    // would leave them in force for the rest of the run.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(message, "Cannot write " + path + ": " + QString::fromLocal8Bit(std::strerror(EFBIG)));
    // The earlier run must survive whole, neither cut short nor mixed with the new text.
    QCOMPARE(fileBytes(path), bytes(old));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"emotiondata.json"});
}

// The tests need no window system, so the variant without a GUI application is enough.
QTEST_GUILESS_MAIN(TestRunJson)
#include "tst_runjson.moc"
