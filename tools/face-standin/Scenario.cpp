/*
 * Turns a JSON document into a Scenario, checking shapes on the way. fromFile() only reads and
 * parses, then hands over to fromJson(), which walks persons, frames and faces through small
 * helpers that throw with the name of the offending member. Ids and hashes are lowered here so
 * that later lookups can compare plain strings.
 */
#include "Scenario.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace Quorvel {

namespace {

using Json = nlohmann::ordered_json;

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Absent and null both give an empty string; a number or other type throws.
std::string text(const Json &object, const char *name)
{
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw std::runtime_error(std::string("scenario: \"") + name + "\" is not a text");
    return it->get<std::string>();
}

const Json &list(const Json &object, const char *name)
{
    // Static because the function returns a reference, which must stay valid when the member is
    // absent.
    static const Json empty = Json::array();
    const auto it = object.find(name);
    if (it == object.end())
        return empty;
    if (!it->is_array())
        throw std::runtime_error(std::string("scenario: \"") + name + "\" is not an array");
    return *it;
}

Scenario::Face face(const Json &item)
{
    // Must come before the indexing below: operator[] on a const object requires the key to exist.
    if (!item.is_object() || !item.contains("faceRectangle"))
        throw std::runtime_error("scenario: a face has no \"faceRectangle\"");
    return {item["faceRectangle"], item.value("faceAttributes", Json()), lower(text(item, "personId")),
            text(item, "persona")};
}

} // namespace

Scenario Scenario::fromJson(const Json &document)
{
    if (!document.is_object())
        throw std::runtime_error("scenario: not a JSON object");
    Scenario scenario;
    // A missing or empty id keeps the default from the struct.
    if (const std::string group = text(document, "personGroupId"); !group.empty())
        scenario.personGroupId = group;
    for (const Json &person : list(document, "persons"))
        scenario.persons.push_back({lower(text(person, "personId")), text(person, "name")});
    for (const Json &item : list(document, "frames")) {
        Frame frame{text(item, "image"), lower(text(item, "sha256")), {}};
        for (const Json &entry : list(item, "faces"))
            frame.faces.push_back(face(entry));
        scenario.frames.push_back(std::move(frame));
    }
    return scenario;
}

Scenario Scenario::fromFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("scenario: cannot read " + path);
    // With exceptions off, bad JSON gives a discarded value, so the error can name the file.
    const Json document = Json::parse(in, nullptr, false);
    if (document.is_discarded())
        throw std::runtime_error("scenario: " + path + " is not JSON");
    return fromJson(document);
}

} // namespace Quorvel
