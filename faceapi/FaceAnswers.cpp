#include "FaceAnswers.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace Quorvel::FaceAnswers {

namespace {

using Json = nlohmann::ordered_json;

constexpr qsizetype maxNameCharacters = 128;

[[noreturn]] void fail(const std::string &what)
{
    throw std::runtime_error("Face API answer not understood: " + what);
}

const Json &expect(const Json &value, bool ok, const char *name, const char *kind)
{
    if (!ok)
        fail(std::string("\"") + name + "\" is not " + kind);
    return value;
}

// A null member counts as absent, as the service leaves such members null.
const Json *find(const Json &object, const char *name)
{
    const auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

const Json &required(const Json &object, const char *name)
{
    const Json *value = find(object, name);
    if (!value)
        fail(std::string("\"") + name + "\" is missing");
    return *value;
}

const Json &object(const Json &value, const char *name)
{
    return expect(value, value.is_object(), name, "an object");
}

const Json &array(const Json &value, const char *name)
{
    return expect(value, value.is_array(), name, "an array");
}

int integer(const Json &value, const char *name)
{
    expect(value, value.is_number_integer(), name, "an integer");
    constexpr auto low = std::numeric_limits<int>::min();
    constexpr auto high = std::numeric_limits<int>::max();
    const bool inRange = value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::uint64_t(high)
                                                    : value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
    if (!inRange)
        fail(std::string("\"") + name + "\" is out of range");
    return value.get<int>();
}

double number(const Json &value, const char *name)
{
    return expect(value, value.is_number(), name, "a number").get<double>();
}

QString text(const Json &value, const char *name)
{
    return QString::fromStdString(expect(value, value.is_string(), name, "a text").get<std::string>());
}

QUuid uuid(const Json &value, const char *name)
{
    const QUuid id = QUuid::fromString(text(value, name));
    if (id.isNull())
        fail(std::string("\"") + name + "\" is not a GUID");
    return id;
}

QList<QUuid> uuids(const Json &value, const char *name)
{
    QList<QUuid> ids;
    for (const Json &item : array(value, name))
        ids.append(uuid(item, name));
    return ids;
}

// For members no caller reads: an answer must not fail on them.
QUuid lenientUuid(const Json *value)
{
    return value && value->is_string() ? QUuid::fromString(QString::fromStdString(value->get<std::string>())) : QUuid();
}

double lenientNumber(const Json *value)
{
    return value && value->is_number() ? value->get<double>() : 0.0;
}

EmotionScores emotion(const Json &value)
{
    object(value, "emotion");
    const auto score = [&](const char *name) { return float(number(required(value, name), name)); };
    EmotionScores scores;
    scores.Anger = score("anger");
    scores.Contempt = score("contempt");
    scores.Disgust = score("disgust");
    scores.Fear = score("fear");
    scores.Happiness = score("happiness");
    scores.Neutral = score("neutral");
    scores.Sadness = score("sadness");
    scores.Surprise = score("surprise");
    return scores;
}

FaceAttributes attributes(const Json &value)
{
    object(value, "faceAttributes");
    FaceAttributes result;
    if (const Json *age = find(value, "age"))
        result.Age = number(*age, "age");
    if (const Json *gender = find(value, "gender"))
        result.Gender = text(*gender, "gender");
    if (const Json *scores = find(value, "emotion"))
        result.Emotion = emotion(*scores);
    return result;
}

FaceRectangle rectangle(const Json &value)
{
    object(value, "faceRectangle");
    return {integer(required(value, "left"), "left"), integer(required(value, "top"), "top"),
            integer(required(value, "width"), "width"), integer(required(value, "height"), "height")};
}

} // namespace

QList<Face> faces(const Json &answer, bool faceIdAsked)
{
    QList<Face> result;
    for (const Json &item : array(answer, "detect answer")) {
        object(item, "face");
        Face face;
        face.FaceId = faceIdAsked ? uuid(required(item, "faceId"), "faceId") : lenientUuid(find(item, "faceId"));
        face.FaceRectangle = rectangle(required(item, "faceRectangle"));
        if (const Json *value = find(item, "faceAttributes"))
            face.FaceAttributes = attributes(*value);
        result.append(face);
    }
    return result;
}

QList<IdentifyResult> identifyResults(const Json &answer)
{
    QList<IdentifyResult> results;
    for (const Json &item : array(answer, "identify answer")) {
        object(item, "identify result");
        IdentifyResult result;
        result.FaceId = lenientUuid(find(item, "faceId"));
        if (const Json *candidates = find(item, "candidates")) {
            result.Candidates.emplace();
            for (const Json &candidate : array(*candidates, "candidates")) {
                object(candidate, "candidate");
                result.Candidates->append({uuid(required(candidate, "personId"), "personId"),
                                           lenientNumber(find(candidate, "confidence"))});
            }
        }
        results.append(result);
    }
    return results;
}

Person person(const Json &answer)
{
    object(answer, "person answer");
    const QString name = text(required(answer, "name"), "name");
    // Longer than the service lets a name be: not a name but a load for the page.
    if (QStringView(name).toUcs4().size() > maxNameCharacters)
        fail("\"name\" is longer than " + std::to_string(maxNameCharacters) + " characters");
    return {lenientUuid(find(answer, "personId")), name};
}

GroupResult groupResult(const Json &answer)
{
    object(answer, "group answer");
    GroupResult result;
    for (const Json &group : array(required(answer, "groups"), "groups"))
        result.Groups.append(uuids(group, "groups"));
    if (const Json *messy = find(answer, "messyGroup"); messy && messy->is_array()) {
        for (const Json &item : *messy)
            result.MessyGroup.append(lenientUuid(&item));
    }
    return result;
}

} // namespace Quorvel::FaceAnswers
