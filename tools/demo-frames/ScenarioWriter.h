#pragma once

#include <QString>

class QDir;

namespace Quorvel {

// Writes the demo stills and scenario.json, the stand-in's scripted answers for them.
class ScenarioWriter {
public:
    static bool write(const QDir &out, QString *error);
};

} // namespace Quorvel
