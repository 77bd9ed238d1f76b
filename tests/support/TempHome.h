#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

// Points the Pictures library, the configuration folder and the runtime folder at a fresh
// temporary home, and clears the settings that come from the environment.
class TempHome
{
public:
    TempHome()
    {
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral(".config")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", runtimeDir());
        qunsetenv("XDG_PICTURES_DIR");
        for (const char *name : {"QUORVEL_FACE_KEY", "QUORVEL_FACE_ENDPOINT", "QUORVEL_PERSON_GROUP", "QUORVEL_CAMERA_DIR"})
            qunsetenv(name);
    }

    // Operations of pages the test has deleted finish on the next turns of the event loop;
    // let them, so none is left suspended when the test program ends.
    ~TempHome()
    {
        QDeadlineTimer settle(50);
        while (!settle.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString path() const { return dir.path(); }
    QString pictures() const { return dir.filePath(QStringLiteral("Pictures")); }

private:
    QByteArray runtimeDir()
    {
        const QString runtime = dir.filePath(QStringLiteral("run"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return runtime.toUtf8();
    }

    QTemporaryDir dir;
};
