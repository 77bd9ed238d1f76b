#include "FaceSettings.h"

#include <QDir>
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
    const QString refused = QStringLiteral("The Face API key in %1 is ignored: other users can read that file. "
                                           "Make it readable by its owner only (chmod 600).");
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
    QTest::newRow("key file readable by the group") << QStringList() << fullFile << 0640 << ""
                                                    << "https://file.example/face/v1.0/" << "filegroup"
                                                    << QStringList{refused};
    QTest::newRow("key file readable by others") << QStringList() << fullFile << 0604 << ""
                                                 << "https://file.example/face/v1.0/" << "filegroup"
                                                 << QStringList{refused};
    QTest::newRow("loose key file unused") << fromEnvironment << fullFile << 0644 << envKey
                                           << "https://env.example/face/v1.0/" << "filegroup" << QStringList();
    QTest::newRow("nothing set") << QStringList() << QByteArray() << 0 << "" << "" << "tarnwhistle"
                                 << QStringList{noKey, noRoot};
    QTest::newRow("empty variables count as unset") << QStringList{"QUORVEL_FACE_KEY=", "QUORVEL_FACE_ENDPOINT="}
                                                    << fileWithoutKey << 0600 << "" << "https://file.example/face/v1.0/"
                                                    << "tarnwhistle" << QStringList{noKey};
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
    const QString told = settings.problems().join(QLatin1Char('\n'));
    QVERIFY(!told.contains(envKey) && !told.contains(fileKey));
}

QTEST_GUILESS_MAIN(FaceSettingsTest)
#include "tst_facesettings.moc"
