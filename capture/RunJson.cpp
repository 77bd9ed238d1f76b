#include "RunJson.h"

#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Quorvel::RunJson {

namespace {

using Json = nlohmann::ordered_json;

void newLine(std::string &out, int level)
{
    out += '\n';
    out.append(std::size_t(level) * 2, ' ');
}

void writeString(std::string &out, const std::string &text)
{
    const auto byte = [&](std::size_t at) {
        return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
    };
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned c = byte(i);
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        // Other controls, and the line breaks some readers take as line ends (U+0085, U+2028, U+2029).
        unsigned code;
        if (c < 0x20) {
            code = c;
        } else if (c == 0xC2 && byte(i + 1) == 0x85) {
            code = 0x85, i += 1;
        } else if (c == 0xE2 && byte(i + 1) == 0x80 && (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)) {
            code = byte(i + 2) == 0xA8 ? 0x2028 : 0x2029, i += 2;
        } else {
            out += char(c);
            continue;
        }
        char escape[7];
        std::snprintf(escape, sizeof escape, "\\u%04x", code);
        out += escape;
    }
    out += '"';
}

template<typename Number>
void writeInteger(std::string &out, Number value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void writeDouble(std::string &out, double value)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("The run JSON text cannot hold a number that is not finite");
    // to_chars gives the shortest text that reads back to the same double, whatever the locale.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
    if (std::string_view(digits, end - digits).find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

void writeValue(std::string &out, const Json &value, int level)
{
    switch (value.type()) {
    case Json::value_t::null: out += "null"; return;
    case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return;
    case Json::value_t::number_integer: writeInteger(out, value.get<std::int64_t>()); return;
    case Json::value_t::number_unsigned: writeInteger(out, value.get<std::uint64_t>()); return;
    case Json::value_t::number_float: writeDouble(out, value.get<double>()); return;
    case Json::value_t::string: writeString(out, value.get_ref<const std::string &>()); return;
    case Json::value_t::array:
    case Json::value_t::object: {
        const bool isObject = value.is_object();
        if (value.empty()) {
            out += isObject ? "{}" : "[]";
            return;
        }
        out += isObject ? '{' : '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out += ',';
            first = false;
            newLine(out, level + 1);
            if (isObject) {
                writeString(out, it.key());
                out += ": ";
            }
            writeValue(out, *it, level + 1);
        }
        newLine(out, level);
        out += isObject ? '}' : ']';
        return;
    }
    case Json::value_t::binary:
    case Json::value_t::discarded:
        break;
    }
    throw std::invalid_argument("The run JSON text cannot hold binary or discarded values");
}

Json text(const QString &value)
{
    return value.isNull() ? Json(nullptr) : Json(value.toStdString());
}

void requireFaces(const QStringList &list, qsizetype faces, const char *what)
{
    if (list.size() < faces)
        throw std::out_of_range(std::string("Fewer ") + what + " than face ids");
}

// The end of a run text holding at least one record.
constexpr std::string_view lastRecordEnd = "\n  }\n]";

} // namespace

std::string write(const nlohmann::ordered_json &value)
{
    std::string out;
    writeValue(out, value, 0);
    return out;
}

nlohmann::ordered_json makeRecord(TimeSpan time, double pos, double neu, double neg,
                                  const QStringList &faceIds, const QStringList &names,
                                  const QStringList &emotions, const QStringList &genders,
                                  const QStringList &ageGroups, int imageId)
{
    const qsizetype faces = faceIds.size();
    // Only frames with faces have records.
    if (faces == 0)
        throw std::invalid_argument("a capture record needs at least one face");
    requireFaces(names, faces, "names");
    requireFaces(emotions, faces, "emotions");
    requireFaces(genders, faces, "genders");
    requireFaces(ageGroups, faces, "age groups");

    Json faceArray = Json::array();
    for (qsizetype i = 0; i < faces; ++i) {
        Json face = Json::object();
        face["FaceID"] = text(faceIds[i]);
        face["Name"] = text(names[i]);
        face["Emotion"] = text(emotions[i]);
        face["Gender"] = text(genders[i]);
        face["AgeGroup"] = text(ageGroups[i]);
        faceArray.push_back(std::move(face));
    }

    Json record = Json::object();
    record["TimeStamp"] = timeForm(time);
    record["Positive"] = pos;
    record["Neutral"] = neu;
    record["Negative"] = neg;
    record["FaceIDArray"] = std::move(faceArray);
    record["ImageID"] = imageId;
    return record;
}

void appendRecord(std::string &runText, const nlohmann::ordered_json &record)
{
    const bool empty = runText == "[]";
    if (!empty && !runText.ends_with(lastRecordEnd))
        throw std::invalid_argument("The run JSON text does not end with a record");
    // A record that is not a non-empty object would leave a text the next append rejects.
    if (!record.is_object() || record.empty())
        throw std::invalid_argument("A capture record must be an object with members");

    std::string recordText;
    writeValue(recordText, record, 1);

    // "[]" -> "[\n  {...}\n]"; "...\n  }\n]" -> "...\n  },\n  {...}\n]"
    const std::string_view lead = empty ? "\n  " : ",\n  ";
    const std::size_t kept = runText.size() - (empty ? 1 : 2);
    const std::size_t needed = kept + lead.size() + recordText.size() + 2;
    if (needed > runText.capacity())
        runText.reserve(std::max(needed, runText.capacity() * 2));

    // Nothing below allocates, so nothing below throws.
    runText.resize(kept);
    runText += lead;
    runText += recordText;
    runText += "\n]";
}

void writeFile(const QString &path, const std::string &text)
{
    QSaveFile file(path);
    const auto fail = [&](const char *what) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw std::runtime_error(QStringLiteral("Cannot %1 %2: %3")
                                     .arg(QLatin1String(what), path, reason)
                                     .toStdString());
    };
    // Unbuffered: a buffered QSaveFile whose last flush fails still commits the cut-off
    // file and reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail("create");
    // A short write carries no error; writing the rest once more brings up the OS reason.
    for (std::size_t done = 0; done < text.size();) {
        const qint64 written = file.write(text.data() + done, qint64(text.size() - done));
        if (written <= 0)
            fail("write");
        done += std::size_t(written);
    }
    if (!file.commit())
        fail("save");
}

} // namespace Quorvel::RunJson
