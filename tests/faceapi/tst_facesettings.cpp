#include "FaceSettings.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace Quorvel;

namespace {

const char *const variables[] = {"QUORVEL_FACE_KEY", "QUORVEL_FACE_ENDPOINT", "QUORVEL_PERSON_GROUP"};
const QString envKey = QStringLiteral("5f3c0a9e7b1d4c2a8e6f0b3d9a7c1e54");
const QString fileKey = QStringLiteral("a1b2c3d4e5f60718293a4b5c6d7e8f90");

} // namespace

class FaceSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void load_data();
    void load();
    void programTellsButNeverShowsKey_data();
    void programTellsButNeverShowsKey();

private:
    std::unique_ptr<QTemporaryDir> configHome;
};

void FaceSettingsTest::init()
{
    configHome = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", configHome->path().toUtf8());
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

    const QStringList fromEnvironment{"QUORVEL_FACE_KEY=" + envKey, "QUORVEL_FACE_ENDPOINT=https://env.example/face/v1.0/"};
    const QByteArray fullFile = "[FaceApi]\nKey=" + fileKey.toUtf8()
        + "\nEndpoint=https://file.example/face/v1.0/\nPersonGroup=filegroup\n";
    const QByteArray fileWithoutKey = "[FaceApi]\nEndpoint=https://file.example/face/v1.0/\n";
    const QString refused = QStringLiteral("The Face API key in %1 is ignored: other users have access to that file. "
                                           "Make it readable and writable by its owner only (chmod 600).");
    const QString noKey = QStringLiteral("The Face API key is not set: set QUORVEL_FACE_KEY or FaceApi/Key in %1.");
    const QString noRoot =
        QStringLiteral("The Face API endpoint is not set: set QUORVEL_FACE_ENDPOINT or FaceApi/Endpoint in %1.");

    QTest::newRow("environment") << (fromEnvironment + QStringList{"QUORVEL_PERSON_GROUP=envgroup"}) << QByteArray() << 0
                                 << envKey << "https://env.example/face/v1.0/" << "envgroup" << QStringList();
    QTest::newRow("owner-only file") << QStringList() << fullFile << 0600 << fileKey << "https://file.example/face/v1.0/"
                                     << "filegroup" << QStringList();
    QTest::newRow("environment over file") << fromEnvironment << fullFile << 0600 << envKey
                                           << "https://env.example/face/v1.0/" << "filegroup" << QStringList();
    QTest::newRow("default person group") << fromEnvironment << fileWithoutKey << 0644 << envKey
                                          << "https://env.example/face/v1.0/" << "tarnwhistle" << QStringList();
    // Any permission for the group or others refuses the key, not only reading.
    for (const int loose : {0640, 0604, 0620, 0602})
        QTest::addRow("key file at mode %o", loose) << QStringList() << fullFile << loose << ""
                                                    << "https://file.example/face/v1.0/" << "filegroup"
                                                    << QStringList{refused};
    QTest::newRow("loose key file unused") << fromEnvironment << fullFile << 0644 << envKey
                                           << "https://env.example/face/v1.0/" << "filegroup" << QStringList();
    QTest::newRow("nothing set") << QStringList() << QByteArray() << 0 << "" << "" << "tarnwhistle"
                                 << QStringList{noKey, noRoot};
    QTest::newRow("empty variables count as unset") << QStringList{"QUORVEL_FACE_KEY=", "QUORVEL_FACE_ENDPOINT="}
                                                    << fileWithoutKey << 0600 << "" << "https://file.example/face/v1.0/"
                                                    << "tarnwhistle" << QStringList{noKey};
    QTest::newRow("http endpoint not on loopback")
        << QStringList{"QUORVEL_FACE_KEY=" + envKey, "QUORVEL_FACE_ENDPOINT=http://user:pw@face.example:8080/face/v1.0/"}
        << QByteArray() << 0 << envKey << "http://user:pw@face.example:8080/face/v1.0/" << "tarnwhistle"
        << QStringList{"The Face API endpoint must use https (plain http only for a loopback host), not "
                       "http://face.example: set QUORVEL_FACE_ENDPOINT or FaceApi/Endpoint in %1."};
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

    for (const QString &assignment : environment)
        qputenv(assignment.section(QLatin1Char('='), 0, 0).toUtf8(), assignment.section(QLatin1Char('='), 1).toUtf8());
    const QString path = configHome->filePath(QStringLiteral("Quorvel/Quorvel.conf"));
    QCOMPARE(FaceSettings::filePath(), path);
    if (!file.isEmpty()) {
        QVERIFY(QDir(configHome->path()).mkpath(QStringLiteral("Quorvel")));
        QFile settingsFile(path);
        QVERIFY(settingsFile.open(QIODevice::WriteOnly));
        settingsFile.write(file);
        settingsFile.close();
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    }

    const FaceSettings settings = FaceSettings::load();
    QCOMPARE(settings.subscriptionKey(), key);
    QCOMPARE(settings.apiRoot(), root);
    QCOMPARE(settings.personGroupId(), group);
    for (QString &problem : problems)
        problem = problem.arg(path);
    QCOMPARE(settings.problems(), problems);
}

void FaceSettingsTest::programTellsButNeverShowsKey_data()
{
    QTest::addColumn<QString>("endpoint"); // empty: from the settings file
    QTest::addColumn<QString>("told");     // %1: the settings file

    QTest::newRow("http endpoint, key in the environment")
        << "http://192.0.2.10/face/v1.0/"
        << "The Face API endpoint must use https (plain http only for a loopback host), not http://192.0.2.10: "
           "set QUORVEL_FACE_ENDPOINT or FaceApi/Endpoint in %1.";
    QTest::newRow("key in a file others can read")
        << "" << "The Face API key in %1 is ignored: other users have access to that file.";
}

void FaceSettingsTest::programTellsButNeverShowsKey()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, told);

    QTemporaryDir home;
    const QString config = home.filePath(QStringLiteral(".config"));
    const QString runtime = home.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(runtime) && QDir().mkpath(config + QStringLiteral("/Quorvel")));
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
    QTRY_VERIFY_WITH_TIMEOUT((output += program.readAll()).contains(message), 20000);
    // Whatever else the running program writes counts as well.
    QTest::qWait(1500);
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
    output += program.readAll();
    // Not printed on failure: that would put the key in the test's own output.
    QVERIFY2(!output.contains(envKey.toUtf8()) && !output.contains(fileKey.toUtf8()), "the program wrote the key");
}

QTEST_GUILESS_MAIN(FaceSettingsTest)
#include "tst_facesettings.moc"
