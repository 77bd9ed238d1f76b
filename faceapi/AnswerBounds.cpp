#include "AnswerBounds.h"

#include <nlohmann/json.hpp>

namespace Quorvel::AnswerBounds {

namespace {

using Json = nlohmann::ordered_json;

// Returning false stops the parser at once.
class Bounds : public nlohmann::json_sax<Json>
{
public:
    Result result;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t &) override { return value(); }
    bool string(string_t &text) override { return value() && fits(text); }
    bool binary(binary_t &) override { return value(); }
    bool start_object(std::size_t) override { return value() && enter(); }
    bool key(string_t &text) override { return fits(text); }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return value() && enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override
    {
        result.check = Check::NotJson;
        return false;
    }

private:
    bool value()
    {
        if (++values <= maxValues)
            return true;
        return refuse(QStringLiteral("it holds more than %1 values").arg(maxValues));
    }
    bool enter()
    {
        if (++depth <= maxDepth)
            return true;
        return refuse(QStringLiteral("it is nested deeper than %1 levels").arg(maxDepth));
    }
    bool leave()
    {
        --depth;
        return true;
    }
    bool fits(const string_t &text)
    {
        if (text.size() <= maxTextBytes)
            return true;
        return refuse(QStringLiteral("it holds a text longer than %1 bytes").arg(maxTextBytes));
    }
    bool refuse(const QString &what)
    {
        result = {Check::Beyond, what};
        return false;
    }

    std::size_t values = 0;
    int depth = 0;
};

} // namespace

Result check(const QByteArray &body)
{
    Bounds bounds;
    Json::sax_parse(body.constBegin(), body.constEnd(), &bounds);
    return bounds.result;
}

} // namespace Quorvel::AnswerBounds
