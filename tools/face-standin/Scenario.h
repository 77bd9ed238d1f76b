#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Quorvel {

// The scripted world the stand-in answers from: a person group, its persons,
// and the faces drawn in each demo frame.
struct Scenario
{
    struct Person
    {
        std::string personId; // lower case
        std::string name;
    };
    struct Face
    {
        nlohmann::ordered_json faceRectangle;
        nlohmann::ordered_json faceAttributes; // null when the frame gives none
        std::string personId;                  // empty when unknown to the group
        std::string persona;
    };
    struct Frame
    {
        std::string image;
        std::string sha256; // lower-case hex
        std::vector<Face> faces;
    };

    // Both throw std::runtime_error naming what is wrong.
    static Scenario fromJson(const nlohmann::ordered_json &document);
    static Scenario fromFile(const std::string &path);

    std::string personGroupId = "tarnwhistle";
    std::vector<Person> persons;
    std::vector<Frame> frames;
};

} // namespace Quorvel
