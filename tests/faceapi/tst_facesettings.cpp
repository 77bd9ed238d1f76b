/*
 * Checks which source wins for the Face API key, endpoint and person group, and when the settings
 * file is refused as a whole. init() gives every data row an empty configuration folder and clears
 * the variables. load() and trust() then set the environment, lay out the file, compare what
 * FaceSettings::load() returns and put the same situation to a separate check program. These steps
 * share the process environment and configHome, so both must be ready before settings are loaded
 * or a child process starts. The last two tests follow the settings further: into the requests a
 * client sends, and into what the whole program prints.
 */
#include "FaceServiceClient.h"
#include "FaceSettings.h"
#include "FaceStandin.h"
#include "TaskOutcome.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Quorvel;

namespace {

const char *const variables[] = {"QUORVEL_FACE_KEY", "QUORVEL_FACE_ENDPOINT", "QUORVEL_PERSON_GROUP"};
// Differs from fileKey, so a comparison of keys also shows whether the environment or the file
// supplied it.
const QString envKey = QStringLiteral("5f3c0a9e7b1d4c2a8e6f0b3d9a7c1e54");
const QString fileKey = QStringLiteral("a1b2c3d4e5f60718293a4b5c6d7e8f90");
const QString fileRoot = QStringLiteral("https://file.example/face/v1.0/");
// Must stay below fileKey and fileRoot: objects at namespace scope in one source file are
// initialised in the order they are written.
const QByteArray fullFile =
    "[FaceApi]\nKey=" + fileKey.toUtf8() + "\nEndpoint=" + fileRoot.toUtf8() + "\nPersonGroup=filegroup\n";
// Has no PersonGroup either, so rows that use it expect the default group unless the environment
// sets one.
const QByteArray fileWithoutKey = "[FaceApi]\nEndpoint=" + fileRoot.toUtf8() + "\n";
// %1: the settings file, %2: why
const QString refusedFile = QStringLiteral("The settings file %1 is ignored: %2. Nothing in it is used until it belongs "
                                           "to you and only you can read or change it (chmod 600), in folders only "
                                           "you can change.");
const QString noKey = QStringLiteral("The Face API key is not set: set QUORVEL_FACE_KEY or FaceApi/Key in %1.");
const QString noRoot =
    QStringLiteral("The Face API endpoint is not set: set QUORVEL_FACE_ENDPOINT or FaceApi/Endpoint in %1.");
// Ownership is given away only when the test runs as root, uid 0, so this uid is then never the
// test's own. No account with that number has to exist.
constexpr uid_t someoneElse = 4242;

// Cuts at the first equals sign only, so a value may contain more of them. "QUORVEL_FACE_KEY="
// gives a variable that is set but empty, which is not the same as one removed by qunsetenv.
void setEnvironment(const QStringList &assignments)
{
    for (const QString &assignment : assignments)
        qputenv(assignment.section(QLatin1Char('='), 0, 0).toUtf8(), assignment.section(QLatin1Char('='), 1).toUtf8());
}

// Uses chmod because QFile permissions have no sticky bit, which the 01777 row needs. The mode is
// applied exactly, whatever the umask, and a link is followed to its target.
bool setMode(const QString &path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// The mode is set after closing, because the umask would otherwise decide the permissions of a
// newly created file. A short write counts as failure, so a row never runs against half a file.
bool writeFile(const QString &path, const QByteArray &content, int mode)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    return setMode(path, mode);
}

// Changes the owner of the path itself, not of a link's target, so callers pass the real file or
// folder. A group of -1 leaves the group as it was.
bool giveAway(const QString &path)
{
    return ::lchown(QFile::encodeName(path).constData(), someoneElse, gid_t(-1)) == 0;
}

// What ./run is told by the program's own settings check, with the same environment.
struct Told
{
    // Stays -1 when the check program did not start, crashed or ran too long. compareWithCheck()
    // accepts only 0 or 1, so such a run fails the test instead of passing for "no key".
    int exitCode = -1;
    QByteArray output;
};

Told askHasFaceKey()
{
    // No environment is set on the process, so it inherits the test's own, including what
    // setEnvironment() and init() put there. Merged channels make text on standard error count as
    // output too.
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral(SETTINGS_CHECK_PROGRAM), {QStringLiteral("--has-face-key")});
    if (!check.waitForFinished(10000) || check.exitStatus() != QProcess::NormalExit)
        return {};
    return {check.exitCode(), check.readAll()};
}

} // namespace

// Qt Test runs the private slots and feeds each one the rows of the slot with the same name plus
// _data. init() runs before every row, not just once per test.
class FaceSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void load_data();
    void load();
    void trust_data();
    void trust();
    void refusedFileSendsNothing_data();
    void refusedFileSendsNothing();
    void programTellsButNeverShowsKey_data();
    void programTellsButNeverShowsKey();

private:
    // Kept out of the slots because it is a helper, not a test. A failed comparison in it returns
    // only from the helper, so callers use it as their last step.
    void compareWithCheck(const FaceSettings &settings);

    // Replaced by init() for each row; dropping the old object removes its folder, so no file or
    // link from one row reaches the next.
    std::unique_ptr<QTemporaryDir> configHome;
};

void FaceSettingsTest::init()
{
    configHome = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", configHome->path().toUtf8());
    // Clears what the caller's shell or an earlier row left set; otherwise those values would win
    // over the settings file.
    for (const char *name : variables)
        qunsetenv(name);
}

void FaceSettingsTest::load_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<QByteArray>("file");         // empty: no settings file
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("problems"); // %1: the settings file

    // Leaves the person group out on purpose: rows using this list show that it still comes from
    // the file, or from the default, when the other two values do not.
    const QStringList fromEnvironment{"QUORVEL_FACE_KEY=" + envKey, "QUORVEL_FACE_ENDPOINT=https://env.example/face/v1.0/"};
    // Putting "%1" back in keeps the placeholder for load(), which knows the path. Both arguments
    // must go in one arg() call: with two chained calls, the second would put the reason into the
    // restored %1.
    const QString keyOpen =
        refusedFile.arg(QStringLiteral("%1"), QStringLiteral("group or others have access to the Face API key in it"));
    // The loop over loose modes picks this text when a write bit in 022 is set: 0620 leaves 020
    // and 0602 leaves 002. The modes 0640, 0604 and 0601 leave 0 and get keyOpen.
    const QString writable = refusedFile.arg(QStringLiteral("%1"), QStringLiteral("group or others can write to it"));

    QTest::newRow("environment") << (fromEnvironment + QStringList{"QUORVEL_PERSON_GROUP=envgroup"}) << QByteArray() << 0
                                 << envKey << "https://env.example/face/v1.0/" << "envgroup" << QStringList();
    QTest::newRow("owner-only file") << QStringList() << fullFile << 0600 << fileKey << "https://file.example/face/v1.0/"
                                     << "filegroup" << QStringList();
    QTest::newRow("environment over file") << fromEnvironment << fullFile << 0600 << envKey
                                           << "https://env.example/face/v1.0/" << "filegroup" << QStringList();
    // Mode 0644 is accepted here because the file holds no key; being readable by others matters
    // only for a key.
    QTest::newRow("default person group") << fromEnvironment << fileWithoutKey << 0644 << envKey
                                          << "https://env.example/face/v1.0/" << "tarnwhistle" << QStringList();
    // Any permission for the group or others refuses the key, not only reading; and the file is refused whole.
    for (const int loose : {0640, 0604, 0601, 0620, 0602})
        QTest::addRow("key file at mode %o", loose) << QStringList() << fullFile << loose << "" << "" << "tarnwhistle"
                                                    << QStringList{loose & 022 ? writable : keyOpen};
    // The key in the file is readable by others but not used, as the environment has one. The file
    // therefore still supplies the person group and no problem is reported.
    QTest::newRow("loose key file unused") << fromEnvironment << fullFile << 0644 << envKey
                                           << "https://env.example/face/v1.0/" << "filegroup" << QStringList();
    QTest::newRow("nothing set") << QStringList() << QByteArray() << 0 << "" << "" << "tarnwhistle"
                                 << QStringList{noKey, noRoot};
    // The empty endpoint variable gives way to the file's endpoint, and the empty key variable
    // leaves no key at all, so only the key is reported missing.
    QTest::newRow("empty variables count as unset") << QStringList{"QUORVEL_FACE_KEY=", "QUORVEL_FACE_ENDPOINT="}
                                                    << fileWithoutKey << 0600 << "" << "https://file.example/face/v1.0/"
                                                    << "tarnwhistle" << QStringList{noKey};
    QTest::newRow("http endpoint not on loopback")
        << QStringList{"QUORVEL_FACE_KEY=" + envKey, "QUORVEL_FACE_ENDPOINT=http://user:pw@face.example:8080/face/v1.0/"}
        << QByteArray() << 0 << envKey << "http://user:pw@face.example:8080/face/v1.0/" << "tarnwhistle"
        << QStringList{"The Face API endpoint must use https (plain http only for a loopback host), not "
                       "http://face.example: set QUORVEL_FACE_ENDPOINT or FaceApi/Endpoint in %1."};
    // The address has no scheme. It is kept as the root all the same, and the fault is told only
    // through problems().
    QTest::newRow("endpoint not a URL") << QStringList{"QUORVEL_FACE_KEY=" + envKey}
                                        << QByteArray("[FaceApi]\nEndpoint=face.example/face/v1.0/\n") << 0600 << envKey
                                        << "face.example/face/v1.0/" << "tarnwhistle"
                                        << QStringList{"The Face API endpoint is not a valid URL: set "
                                                       "QUORVEL_FACE_ENDPOINT or FaceApi/Endpoint in %1."};
    QTest::newRow("http endpoint on loopback") << QStringList{"QUORVEL_FACE_KEY=" + envKey,
                                                              "QUORVEL_FACE_ENDPOINT=http://127.0.0.1:5000/face/v1.0/"}
                                               << QByteArray() << 0 << envKey << "http://127.0.0.1:5000/face/v1.0/"
                                               << "tarnwhistle" << QStringList();
}

void FaceSettingsTest::load()
{
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, file);
    QFETCH(int, mode);
    QFETCH(QString, key);
    QFETCH(QString, root);
    QFETCH(QString, group);
    QFETCH(QStringList, problems);

    setEnvironment(environment);
    const QString path = configHome->filePath(QStringLiteral("Quorvel/Quorvel.conf"));
    // Checked before anything is written: a file placed where the settings do not look would make
    // every file row test the "nothing set" case.
    QCOMPARE(FaceSettings::filePath(), path);
    // An empty content column means no file is created, so the mode of such a row is unused.
    if (!file.isEmpty()) {
        QVERIFY(QDir(configHome->path()).mkpath(QStringLiteral("Quorvel")));
        QVERIFY(writeFile(path, file, mode));
    }

    const FaceSettings settings = FaceSettings::load();
    QCOMPARE(settings.subscriptionKey(), key);
    QCOMPARE(settings.apiRoot(), root);
    QCOMPARE(settings.personGroupId(), group);
    for (QString &problem : problems)
        problem = problem.arg(path);
    // Compares the whole list, so a message too many, too few or in another order fails the row.
    QCOMPARE(settings.problems(), problems);
    compareWithCheck(settings);
}

// Holds the check program to the result loaded in this process. With a key it must exit with 0 and
// print nothing, even if the file was refused and the key came from the environment. Without one
// it must exit with 1 and print the refusal, or nothing if no file was refused.
void FaceSettingsTest::compareWithCheck(const FaceSettings &settings)
{
    const Told told = askHasFaceKey();
    QCOMPARE(told.exitCode, settings.subscriptionKey().isEmpty() ? 1 : 0);
    // Relies on the refusal being the first problem in the list. For "nothing set" the file is not
    // refused, so the output must be blank although problems() holds two messages.
    const QByteArray refusal = settings.fileRefused() ? settings.problems().first().toUtf8() : QByteArray();
    if (settings.subscriptionKey().isEmpty())
        QCOMPARE(told.output.trimmed(), refusal);
    else
        QCOMPARE(told.output, QByteArray());
}

void FaceSettingsTest::trust_data()
{
    QTest::addColumn<QString>("layout"); // file, link, folder link, dangling link, fifo
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("mode"); // of the file, or of the file a link points to
    QTest::addColumn<bool>("othersFile");
    QTest::addColumn<int>("folderMode"); // of Quorvel/, or of the folder a link leads into
    QTest::addColumn<bool>("othersFolder");
    QTest::addColumn<int>("configMode"); // of the configuration folder above Quorvel/
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("problems"); // %1: the settings file, {folder}, {config}: those folders

    const QStringList none;
    const QStringList envKeyOnly{"QUORVEL_FACE_KEY=" + envKey};
    const QString tarn = QStringLiteral("tarnwhistle");
    const auto refused = [](const QString &why) { return QStringList{refusedFile.arg(QStringLiteral("%1"), why)}; };
    // Rows that refuse the file expect the refusal alone: the root is empty, yet noRoot is not
    // listed as well.
    const QStringList writable = refused(QStringLiteral("group or others can write to it"));
    const QStringList notMine = refused(QStringLiteral("it belongs to another user"));
    const QStringList folderWritable = refused(QStringLiteral("its folder {folder} can be written by group or others"));

    QTest::newRow("owner-only file") << "file" << fullFile << 0600 << false << 0700 << false << 0700 << none << fileKey
                                     << fileRoot << "filegroup" << QStringList();
    // Others may read the file and enter both folders. That is accepted, because nobody else can
    // change anything and the file contains no key.
    QTest::newRow("readable file without a key") << "file" << fileWithoutKey << 0644 << false << 0755 << false << 0755
                                                 << envKeyOnly << envKey << fileRoot << tarn << QStringList();
    // Whoever may write the endpoint may send the key anywhere.
    QTest::newRow("world-writable file without a key") << "file" << fileWithoutKey << 0666 << false << 0700 << false
                                                       << 0700 << envKeyOnly << envKey << "" << tarn << writable;
    QTest::newRow("group-writable file") << "file" << fullFile << 0660 << false << 0700 << false << 0700 << none << ""
                                         << "" << tarn << writable;
    QTest::newRow("file of another user") << "file" << fullFile << 0600 << true << 0700 << false << 0700 << none << ""
                                          << "" << tarn << notMine;
    // The key from the environment stays, but the endpoint in the file is dropped, so there is a
    // key and no root.
    QTest::newRow("file of another user, key in the environment")
        << "file" << fileWithoutKey << 0644 << true << 0700 << false << 0700 << envKeyOnly << envKey << "" << tarn
        << notMine;
    QTest::newRow("folder writable by others") << "file" << fullFile << 0600 << false << 0777 << false << 0700 << none
                                               << "" << "" << tarn << folderWritable;
    QTest::newRow("folder writable by its group") << "file" << fullFile << 0600 << false << 0770 << false << 0700
                                                  << none << "" << "" << tarn << folderWritable;
    // Others may not remove or rename what they do not own in a sticky folder.
    QTest::newRow("sticky folder writable by others") << "file" << fullFile << 0600 << false << 01777 << false << 0700
                                                      << none << fileKey << fileRoot << "filegroup" << QStringList();
    QTest::newRow("folder of another user") << "file" << fullFile << 0600 << false << 0700 << true << 0700 << none
                                            << "" << "" << tarn
                                            << refused(QStringLiteral("its folder {folder} belongs to another user"));
    // The file and its own folder are in order here; the folder above is enough to refuse it,
    // since whoever can write there can replace Quorvel/ as a whole.
    QTest::newRow("configuration folder writable by others")
        << "file" << fullFile << 0600 << false << 0700 << false << 0777 << none << "" << "" << tarn
        << refused(QStringLiteral("its folder {config} can be written by group or others"));
    // In the link rows the modes and owners belong to the target and its folder, elsewhere/, not
    // to the link in Quorvel/.
    QTest::newRow("link to an owner-only file") << "link" << fullFile << 0600 << false << 0700 << false << 0700 << none
                                                << fileKey << fileRoot << "filegroup" << QStringList();
    QTest::newRow("link to a file others can write") << "link" << fullFile << 0666 << false << 0700 << false << 0700
                                                     << none << "" << "" << tarn << writable;
    QTest::newRow("link to a file of another user") << "link" << fullFile << 0600 << true << 0700 << false << 0700
                                                    << none << "" << "" << tarn << notMine;
    QTest::newRow("link into a folder others can write") << "link" << fullFile << 0600 << false << 0777 << false
                                                         << 0700 << none << "" << "" << tarn << folderWritable;
    QTest::newRow("linked folder others can write") << "folder link" << fullFile << 0600 << false << 0777 << false
                                                    << 0700 << none << "" << "" << tarn << folderWritable;
    // A link to nothing counts as a missing file, not as a refused one, so the ordinary messages
    // appear. The content and mode columns are not used.
    QTest::newRow("dangling link: no file") << "dangling link" << fullFile << 0600 << false << 0700 << false << 0700
                                            << none << "" << "" << tarn << QStringList{noKey, noRoot};
    // Nobody writes to this pipe, so an ordinary blocking open for reading would hang. The file
    // type has to be noticed without that.
    QTest::newRow("not a regular file") << "fifo" << QByteArray() << 0600 << false << 0700 << false << 0700 << none
                                        << "" << "" << tarn << refused(QStringLiteral("it is not a regular file"));
    // Nothing is read from a file the environment leaves nothing to.
    QTest::newRow("environment sets everything")
        << "file" << fullFile << 0666 << false << 0777 << false << 0700
        << QStringList{"QUORVEL_FACE_KEY=" + envKey, "QUORVEL_FACE_ENDPOINT=https://env.example/face/v1.0/",
                       "QUORVEL_PERSON_GROUP=envgroup"}
        << envKey << "https://env.example/face/v1.0/" << "envgroup" << QStringList();
}

void FaceSettingsTest::trust()
{
    QFETCH(QString, layout);
    QFETCH(QByteArray, file);
    QFETCH(int, mode);
    QFETCH(bool, othersFile);
    QFETCH(int, folderMode);
    QFETCH(bool, othersFolder);
    QFETCH(int, configMode);
    QFETCH(QStringList, environment);
    QFETCH(QString, key);
    QFETCH(QString, root);
    QFETCH(QString, group);
    QFETCH(QStringList, problems);

    // Only root can hand files to another user. Root can also read a 0600 file it does not own, so
    // these rows depend on the ownership check and not on a failed open.
    if ((othersFile || othersFolder) && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    setEnvironment(environment);
    const QString config = configHome->path();
    const QString path = FaceSettings::filePath();
    const QString quorvel = config + QStringLiteral("/Quorvel");
    const QString elsewhere = config + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));

    // The folder whose mode and owner the row sets, and the file it holds.
    QString folder = quorvel;
    // The "file" layout keeps both values. With "folder link", real is still path, but writing to
    // it goes through the link and creates elsewhere/Quorvel.conf. In the other layouts path is a
    // link to elsewhere/real.conf, and that target is what the row's mode and owner apply to.
    QString real = path;
    if (layout == QLatin1String("folder link")) {
        // Creating the link needs the name Quorvel to be free, which is why the real folder is
        // made only in the other branch.
        QVERIFY(QFile::link(elsewhere, quorvel));
        folder = elsewhere;
    } else {
        QVERIFY(QDir().mkpath(quorvel));
        if (layout != QLatin1String("file")) {
            folder = elsewhere;
            real = elsewhere + QStringLiteral("/real.conf");
            // The link is made before its target. The "dangling link" layout simply never creates
            // the target.
            QVERIFY(QFile::link(real, path));
        }
    }
    if (layout == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(real).constData(), mode_t(mode)), 0);
    else if (layout != QLatin1String("dangling link"))
        QVERIFY(writeFile(real, file, mode));
    if (othersFile)
        QVERIFY(giveAway(real));
    if (othersFolder)
        QVERIFY(giveAway(folder));
    QVERIFY(setMode(folder, folderMode));
    QVERIFY(setMode(config, configMode));

    const FaceSettings settings = FaceSettings::load();
    QCOMPARE(settings.subscriptionKey(), key);
    QCOMPARE(settings.apiRoot(), root);
    QCOMPARE(settings.personGroupId(), group);
    // A refusal names the folder in different ways. With "folder link" it is the configured path,
    // .../Quorvel, even though the mode at fault is that of elsewhere/. With "link" it is the
    // resolved folder of the target, .../elsewhere.
    const QString shownFolder = layout == QLatin1String("folder link") ? quorvel : QFileInfo(folder).canonicalFilePath();
    // The path goes in through arg() first and the folders by plain replacement after it, so a
    // percent sign in a folder name is not taken for a placeholder.
    for (QString &problem : problems)
        problem = problem.arg(path).replace(QLatin1String("{folder}"), shownFolder).replace(QLatin1String("{config}"), config);
    QCOMPARE(settings.problems(), problems);
    compareWithCheck(settings);
}

// The case that sent the key elsewhere: the key from the environment, the endpoint from a file others may write.
void FaceSettingsTest::refusedFileSendsNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("requests");

    // Without a key in it the file may be readable by all, so its endpoint is used and one request
    // arrives.
    QTest::newRow("file only its owner may change") << 0644 << 1;
    QTest::newRow("file others may change") << 0666 << 0;
}

void FaceSettingsTest::refusedFileSendsNothing()
{
    QFETCH(int, mode);
    QFETCH(int, requests);

    // Has to be started before the settings file is written, since its address becomes the
    // endpoint in that file.
    FaceStandin standin(envKey.toStdString());
    standin.start();
    qputenv("QUORVEL_FACE_KEY", envKey.toUtf8());
    QVERIFY(QDir(configHome->path()).mkpath(QStringLiteral("Quorvel")));
    QVERIFY(writeFile(FaceSettings::filePath(), "[FaceApi]\nEndpoint=" + standin.apiRoot().toUtf8() + "\n", mode));

    const FaceSettings settings = FaceSettings::load();
    FaceServiceClient client(settings.subscriptionKey(), settings.apiRoot());
    // Bounds the wait, so a request that gets no answer ends as a failure and does not stall the
    // test.
    client.setTimeout(std::chrono::seconds(5));
    const QString failure = await(client.GroupAsync({QUuid::createUuid()})).failure();
    // Counted after await() has returned. With mode 0666 the endpoint is dropped, the client gets
    // an empty root, and the failure below shows it stopped before sending.
    QCOMPARE(int(standin.requests().size()), requests);
    if (requests == 0)
        QCOMPARE(failure, QStringLiteral("Face API request not sent: the Face API root is not set"));
}

void FaceSettingsTest::programTellsButNeverShowsKey_data()
{
    QTest::addColumn<QString>("endpoint"); // empty: from the settings file
    QTest::addColumn<QString>("told");     // %1: the settings file

    QTest::newRow("http endpoint, key in the environment")
        << "http://192.0.2.10/face/v1.0/"
        << "The Face API endpoint must use https (plain http only for a loopback host), not http://192.0.2.10: "
           "set QUORVEL_FACE_ENDPOINT or FaceApi/Endpoint in %1.";
    // Only the start of the refusal is given, because the test searches the output for this text
    // and does not compare all of it.
    QTest::newRow("key in a file others can read")
        << "" << "The settings file %1 is ignored: group or others have access to the Face API key in it.";
}

void FaceSettingsTest::programTellsButNeverShowsKey()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, told);

    // The program gets a home of its own, so neither the user's settings nor the folder from
    // init() can affect it.
    QTemporaryDir home;
    const QString config = home.filePath(QStringLiteral(".config"));
    const QString runtime = home.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(runtime) && QDir().mkpath(config + QStringLiteral("/Quorvel")));
    // The runtime folder must be open to its owner only, as the XDG rules require; Qt warns about
    // other modes, which would add to the output.
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString path = config + QStringLiteral("/Quorvel/Quorvel.conf");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : variables)
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (endpoint.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[FaceApi]\nKey=" + fileKey.toUtf8() + "\nEndpoint=https://face.example/face/v1.0/\n");
        file.close();
        // Makes the file readable by others whatever the umask, which is what the expected message
        // is about.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    } else {
        environment.insert(QStringLiteral("QUORVEL_FACE_KEY"), envKey);
        environment.insert(QStringLiteral("QUORVEL_FACE_ENDPOINT"), endpoint);
    }

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(QUORVEL_PROGRAM));
    QVERIFY(program.waitForStarted());
    QByteArray output;
    const QByteArray message = told.arg(path).toUtf8();
    // The macro evaluates this again and again while events are processed. Adding to output each
    // time finds a message that arrives in pieces and keeps everything for the key search at the
    // end.
    QTRY_VERIFY_WITH_TIMEOUT((output += program.readAll()).contains(message), 20000);
    // Whatever else the running program writes counts as well.
    QTest::qWait(1500);
    // The problem must be reported without ending the program; one that printed the message and
    // quit fails here.
    QCOMPARE(program.state(), QProcess::Running);
    // Asks the program to end with SIGTERM. Its exit code is not compared, since a process ended
    // by a signal has no ordinary one.
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
    // Picks up what was written during shutdown, so the search for the keys covers the program's
    // whole run.
    output += program.readAll();
    // Not printed on failure: that would put the key in the test's own output.
    QVERIFY2(!output.contains(envKey.toUtf8()) && !output.contains(fileKey.toUtf8()), "the program wrote the key");
}

// Creates a QCoreApplication, which gives the event loop that processes and waiting need without a
// display. The moc file is included below because the class with Q_OBJECT is defined in a source
// file, not in a header.
QTEST_GUILESS_MAIN(FaceSettingsTest)
#include "tst_facesettings.moc"
