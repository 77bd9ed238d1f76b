// demo-frames OUTDIR: paints the demo stills and writes the stand-in's scenario for them.
#include "ScenarioWriter.h"

#include <QDir>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Pure QImage painting: runs during the build, where there is no display.
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: demo-frames OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QString error;
    if (!out.mkpath(QStringLiteral(".")) || !Quorvel::ScenarioWriter::write(out, &error)) {
        err << "demo-frames: "
            << (error.isEmpty() ? QStringLiteral("cannot create ") + out.path() : error) << "\n";
        return 1;
    }
    return 0;
}
