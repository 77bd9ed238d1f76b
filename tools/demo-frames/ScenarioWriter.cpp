/*
 * Renders the scripted frames to JPEG files and writes scenario.json, which ties the SHA-256 of
 * each picture to the faces drawn in it. For each frame the picture is encoded in memory, saved,
 * read back for its digest and then described face by face; the JSON is saved last. The first
 * failure ends the run with false and a message in error, so pictures already written stay while
 * scenario.json is not replaced. The error pointer is written without a check and must be valid.
 */
#include "ScenarioWriter.h"

#include "DemoScript.h"
#include "FramePainter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

namespace Quorvel {

namespace {

using json = nlohmann::ordered_json;

// QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
// leaves an older file as it was. Comparing the count catches a short write.
bool save(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// The digest of the bytes as they lie on disk, which is what the camera will hand on.
bool fileSha256(const QString &path, std::string *hex, QString *error)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        *error = QStringLiteral("cannot read back %1").arg(path);
        return false;
    }
    *hex = hash.result().toHex().toStdString();
    return true;
}

// All eight scores, keyed and ordered as the Face API answers them. Refuses scores that do not
// add up to one or whose highest is not the expression drawn.
bool emotionJson(const DemoScript::Face &face, json *out, QString *error)
{
    std::map<std::string, double> scores;
    // Each expression starts at zero, so those the script leaves out still appear. The map sorts
    // its keys by name, and the ordered JSON type keeps that order on output.
    for (Expression e : allExpressions)
        scores[expressionKey(e).toStdString()] = 0.0;
    double sum = 0;
    for (const auto &[e, score] : face.scores) {
        scores[expressionKey(e).toStdString()] = score;
        sum += score;
    }
    const auto top = std::max_element(face.scores.begin(), face.scores.end(),
        [](auto &a, auto &b) { return a.second < b.second; });
    // The tolerance is there because decimal fractions rarely add up exactly in binary. An empty
    // list yields end(), which has to be ruled out before top is read. When two scores tie for the
    // highest, the first listed counts.
    if (std::abs(sum - 1.0) > 1e-9 || top == face.scores.end() || top->first != face.expression) {
        *error = QStringLiteral("scores of %1 do not fit the drawn face").arg(face.persona);
        return false;
    }
    *out = json::object();
    for (const auto &[key, score] : scores)
        (*out)[key] = score;
    return true;
}

// A persona without a name gets a JSON null. Faces and the persons list both take their ids from
// here, which keeps them equal.
json personIdJson(const DemoScript::Persona &persona)
{
    if (persona.name.isEmpty())
        return nullptr;
    return DemoScript::personId(persona).toString(QUuid::WithoutBraces).toStdString();
}

bool faceJson(const DemoScript::Face &face, json *out, QString *error)
{
    const auto &persona = DemoScript::persona(face.persona);
    json emotion;
    if (!emotionJson(face, &emotion, error))
        return false;
    const QRect &r = face.rect;
    *out = {
        {"faceRectangle",
            {{"left", r.left()}, {"top", r.top()}, {"width", r.width()}, {"height", r.height()}}},
        {"faceAttributes",
            {{"age", face.age}, {"gender", persona.gender.toStdString()}, {"emotion", emotion}}},
        {"personId", personIdJson(persona)}, {"persona", persona.key.toStdString()}};
    return true;
}

} // namespace

bool ScenarioWriter::write(const QDir &out, QString *error)
{
    json scenario;
    scenario["personGroupId"] = DemoScript::personGroupId.toStdString();
    scenario["persons"] = json::array();
    // Unnamed personas are left out of this list but may still appear in frames.
    for (const auto &persona : DemoScript::personas())
        if (!persona.name.isEmpty())
            scenario["persons"].push_back(
                {{"personId", personIdJson(persona)}, {"name", persona.name.toStdString()}});

    scenario["frames"] = json::array();
    // Raised before use, so the files start at demo-1.jpg and follow the script's order.
    int number = 0;
    for (const auto &frame : DemoScript::frames()) {
        const QString name = QStringLiteral("demo-%1.jpg").arg(++number);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (!FramePainter::render(frame).save(&buffer, "JPEG", 90)) {
            *error = QStringLiteral("cannot encode %1").arg(name);
            return false;
        }
        std::string sha256;
        // The order matters: the digest is read from the file that save() has just put in place,
        // and a failed save skips it.
        if (!save(out.filePath(name), jpeg, error)
            || !fileSha256(out.filePath(name), &sha256, error))
            return false;

        json faces = json::array();
        for (const auto &face : frame.faces) {
            json one;
            if (!faceJson(face, &one, error))
                return false;
            faces.push_back(std::move(one));
        }
        scenario["frames"].push_back(
            {{"image", name.toStdString()}, {"sha256", sha256}, {"faces", faces}});
    }
    return save(out.filePath(QStringLiteral("scenario.json")),
        QByteArray::fromStdString(scenario.dump(2) + "\n"), error);
}

} // namespace Quorvel
