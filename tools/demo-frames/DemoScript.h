#pragma once

#include "Expression.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QUuid>
#include <utility>
#include <vector>

namespace Quorvel {

// What the demo frames show: who is drawn where, with which expression, and what the scripted
// Face API answers say about each face.
class DemoScript {
public:
    enum class Hair { Short, Spiky, Curly, Long, Bun, Pigtails, Swept, Bald };
    enum class Room { Meeting, Lecture, Lounge, Studio };

    struct Look {
        QColor skin;
        QColor hair;
        QColor shirt;
        Hair hairStyle = Hair::Short;
        bool glasses = false;
        bool beard = false;
        bool moustache = false;
        qreal build = 1.0; // shoulder width relative to an adult's
    };

    struct Persona {
        QString key;  // the same person in several frames shares it
        QString name; // empty for someone the person group does not know
        QString gender;
        Look look;
    };

    struct Face {
        QString persona;
        QRect rect; // the face area of the drawn head, in frame pixels
        Expression expression;
        double age;
        std::vector<std::pair<Expression, double>> scores; // the rest score 0
    };

    struct Frame {
        Room room;
        std::vector<Face> faces; // in the order detection answers them
    };

    static constexpr int frameWidth = 1280;
    static constexpr int frameHeight = 720;
    static const QString personGroupId;

    static const std::vector<Persona> &personas();
    static const Persona &persona(const QString &key);
    static const std::vector<Frame> &frames();
    // Stable across builds, so scripted answers and tests can name a person by id.
    static QUuid personId(const Persona &persona);
};

} // namespace Quorvel
