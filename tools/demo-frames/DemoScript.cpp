#include "DemoScript.h"

#include <algorithm>
#include <stdexcept>

namespace Quorvel {

using E = Expression;
using H = DemoScript::Hair;

const QString DemoScript::personGroupId = QStringLiteral("tarnwhistle");

const std::vector<DemoScript::Persona> &DemoScript::personas()
{
    static const std::vector<Persona> all {
        {"mira", "Mira Okafor", "female",
            {QColor(0x8a, 0x55, 0x36), QColor(0x1d, 0x15, 0x12), QColor(0xf2, 0xb3, 0x3d),
                H::Curly}},
        {"tomas", "Tomas Lindqvist", "male",
            {QColor(0xf1, 0xc7, 0xa5), QColor(0x6b, 0x45, 0x2a), QColor(0x3d, 0x5a, 0x8a), H::Short,
                false, true}},
        {"priya", "Priya Raman", "female",
            {QColor(0xb9, 0x82, 0x5a), QColor(0xbd, 0xb8, 0xb2), QColor(0xb2, 0x3a, 0x6f), H::Bun,
                true}},
        {"jonah", "Jonah Whitfield", "male",
            {QColor(0xf0, 0xb9, 0x8f), QColor(0xc8, 0x5a, 0x1e), QColor(0x4c, 0xaf, 0x6a), H::Spiky,
                false, false, false, 0.78}},
        {"guest-teen", "", "male",
            {QColor(0xd2, 0xa0, 0x6e), QColor(0x18, 0x14, 0x16), QColor(0x6c, 0x74, 0x80),
                H::Swept}},
        {"guest-woman", "", "female",
            {QColor(0xf6, 0xd5, 0xc0), QColor(0xe0, 0xb8, 0x6a), QColor(0x2f, 0x8f, 0x8a),
                H::Long}},
        {"guest-girl", "", "female",
            {QColor(0x5e, 0x3a, 0x24), QColor(0x24, 0x17, 0x12), QColor(0xef, 0x7f, 0x3a),
                H::Pigtails, false, false, false, 0.74}},
        {"guest-elder", "", "male",
            {QColor(0xe8, 0xb8, 0x96), QColor(0xdc, 0xd8, 0xd2), QColor(0x8a, 0x5a, 0x3c), H::Bald,
                true, false, true}},
    };
    return all;
}

const DemoScript::Persona &DemoScript::persona(const QString &key)
{
    const auto &all = personas();
    const auto it
        = std::find_if(all.begin(), all.end(), [&](const Persona &p) { return p.key == key; });
    if (it == all.end())
        throw std::out_of_range("unknown persona " + key.toStdString());
    return *it;
}

// Faces are listed largest first, as detection answers them. Each face leaves room above and to
// the left of it for its emotion icon, which the overlay puts one face width left of the face.
const std::vector<DemoScript::Frame> &DemoScript::frames()
{
    static const std::vector<Frame> all {
        {Room::Meeting,
            {{"tomas", {560, 210, 180, 198}, E::Neutral, 46.0,
                 {{E::Neutral, 0.884}, {E::Sadness, 0.061}, {E::Happiness, 0.055}}},
                {"mira", {200, 250, 160, 176}, E::Happiness, 27.0,
                    {{E::Happiness, 0.953}, {E::Neutral, 0.034}, {E::Surprise, 0.013}}},
                {"guest-woman", {1110, 240, 150, 165}, E::Sadness, 42.0,
                    {{E::Sadness, 0.721}, {E::Neutral, 0.214}, {E::Fear, 0.065}}},
                {"jonah", {880, 320, 120, 132}, E::Surprise, 10.0,
                    {{E::Surprise, 0.862}, {E::Happiness, 0.097}, {E::Fear, 0.041}}}}},
        {Room::Lecture,
            {{"tomas", {890, 280, 140, 154}, E::Contempt, 47.0,
                 {{E::Contempt, 0.684}, {E::Neutral, 0.251}, {E::Happiness, 0.065}}},
                {"priya", {140, 250, 135, 149}, E::Happiness, 61.0,
                    {{E::Happiness, 0.897}, {E::Neutral, 0.088}, {E::Surprise, 0.015}}},
                {"guest-teen", {615, 240, 130, 143}, E::Neutral, 19.0,
                    {{E::Neutral, 0.812}, {E::Sadness, 0.102}, {E::Contempt, 0.086}}},
                {"jonah", {390, 330, 110, 121}, E::Anger, 10.0,
                    {{E::Anger, 0.765}, {E::Disgust, 0.118}, {E::Neutral, 0.117}}},
                {"guest-girl", {1145, 350, 110, 121}, E::Happiness, 8.0,
                    {{E::Happiness, 0.934}, {E::Surprise, 0.051}, {E::Neutral, 0.015}}}}},
        {Room::Lounge,
            {{"guest-elder", {1000, 260, 190, 209}, E::Happiness, 67.0,
                 {{E::Happiness, 0.918}, {E::Neutral, 0.052}, {E::Surprise, 0.030}}},
                {"priya", {600, 230, 185, 204}, E::Neutral, 62.0,
                    {{E::Neutral, 0.795}, {E::Happiness, 0.142}, {E::Sadness, 0.063}}},
                {"mira", {230, 250, 175, 193}, E::Fear, 28.0,
                    {{E::Fear, 0.703}, {E::Surprise, 0.192}, {E::Sadness, 0.105}}}}},
        {Room::Studio,
            {{"tomas", {190, 230, 170, 187}, E::Happiness, 46.0,
                 {{E::Happiness, 0.941}, {E::Neutral, 0.047}, {E::Surprise, 0.012}}},
                {"priya", {1060, 250, 160, 176}, E::Sadness, 61.0,
                    {{E::Sadness, 0.688}, {E::Neutral, 0.247}, {E::Fear, 0.065}}},
                {"guest-teen", {520, 280, 140, 154}, E::Disgust, 20.0,
                    {{E::Disgust, 0.733}, {E::Anger, 0.161}, {E::Contempt, 0.106}}},
                {"jonah", {790, 340, 115, 127}, E::Neutral, 11.0,
                    {{E::Neutral, 0.856}, {E::Happiness, 0.089}, {E::Surprise, 0.055}}}}},
    };
    return all;
}

QUuid DemoScript::personId(const Persona &persona)
{
    static const QUuid space(QStringLiteral("{4c5f3e2a-9b1d-4e77-8a0c-6d2f1b9e3a55}"));
    return QUuid::createUuidV5(space, persona.key);
}

} // namespace Quorvel
