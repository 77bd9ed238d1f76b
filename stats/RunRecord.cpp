#include "RunRecord.h"

#include <stdexcept>
#include <string>

namespace Quorvel::RunRecord {

const nlohmann::ordered_json &member(const nlohmann::ordered_json &object, const char *name)
{
    if (!object.is_object())
        throw std::invalid_argument(std::string("expected an object holding \"") + name + "\", found " + object.type_name());
    const auto it = object.find(name);
    if (it == object.end())
        throw std::out_of_range(std::string("the member \"") + name + "\" is missing");
    return *it;
}

QString text(const nlohmann::ordered_json &value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string &>());
    return QString::fromStdString(value.dump());
}

QString memberText(const nlohmann::ordered_json &object, const char *name)
{
    return text(member(object, name));
}

QString timeOf(const nlohmann::ordered_json &record)
{
    const QString stamp = memberText(record, "TimeStamp");
    if (stamp.size() < 8)
        throw std::out_of_range("the \"TimeStamp\" \"" + stamp.toStdString() + "\" is shorter than 8 characters");
    return stamp.left(8);
}

const nlohmann::ordered_json &faces(const nlohmann::ordered_json &record)
{
    const auto &list = member(record, "FaceIDArray");
    if (!list.is_array())
        throw std::invalid_argument(std::string("\"FaceIDArray\" is not an array but ") + list.type_name());
    return list;
}

} // namespace Quorvel::RunRecord
