#include "FaceServiceClient.h"

#include "AnswerBounds.h"
#include "ApiRoot.h"
#include "FaceAPIException.h"
#include "FaceAnswers.h"

#include <QDateTime>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Quorvel {

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono;

constexpr int maxRetries = 2;
constexpr seconds defaultRetryPause{1};

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

[[noreturn]] void notSent(const QString &why)
{
    fail(QStringLiteral("Face API request not sent: ") + why);
}

struct LaterDeleter
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

milliseconds remaining(const QDeadlineTimer &deadline)
{
    return ceil<milliseconds>(deadline.remainingTimeAsDuration());
}

// Network and proxy failures, and a success status that did not arrive whole.
// Qt flags every error status too; those are answers of the service.
bool isTransportError(QNetworkReply::NetworkError error, int status)
{
    if (status == 0 || (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied))
        return true;
    return status >= 200 && status < 300 && error != QNetworkReply::NoError;
}

// Retry-After is delay-seconds or an HTTP-date; anything unreadable waits the default.
// Delays too long to count saturate, so they stay past every deadline: never retried.
milliseconds retryAfterPause(const QByteArray &retryAfter)
{
    const QByteArray value = retryAfter.trimmed();
    const bool digits = !value.isEmpty() && std::all_of(value.begin(), value.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    if (digits) {
        constexpr qint64 longest = milliseconds::max().count() / 1000;
        bool ok = false;
        const qint64 secondsToWait = value.toLongLong(&ok);
        return ok && secondsToWait <= longest ? milliseconds(seconds(secondsToWait)) : milliseconds::max();
    }
    // An HTTP-date always ends in "GMT", a zone Qt's RFC 2822 reader does not take.
    QString date = QString::fromLatin1(value);
    if (date.endsWith(QLatin1String(" GMT")))
        date.replace(date.size() - 3, 3, QStringLiteral("+0000"));
    const QDateTime when = QDateTime::fromString(date, Qt::RFC2822Date);
    if (!when.isValid())
        return defaultRetryPause;
    return milliseconds(std::max<qint64>(QDateTime::currentDateTimeUtc().msecsTo(when), 0));
}

std::optional<milliseconds> retryPause(int status, const QByteArray &retryAfter)
{
    if (status != 429 && status != 503)
        return std::nullopt;
    return retryAfterPause(retryAfter);
}

QString text(const Json &object, const char *name)
{
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

QString pathSegment(const QString &value, const QString &what)
{
    if (value.isEmpty() || value == QLatin1String(".") || value == QLatin1String(".."))
        notSent(what + QStringLiteral(" is not valid"));
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString guid(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

Json guids(const QList<QUuid> &ids)
{
    Json list = Json::array();
    for (const QUuid &id : ids)
        list.push_back(guid(id).toStdString());
    return list;
}

QByteArray jsonBody(const Json &body)
{
    return QByteArray::fromStdString(body.dump());
}

} // namespace

FaceServiceClient::FaceServiceClient(QString subscriptionKey, QString apiRoot, QObject *parent)
    : QObject(parent)
    , key(std::move(subscriptionKey))
    , root(std::move(apiRoot))
    , network(new QNetworkAccessManager(this))
{
}

void FaceServiceClient::setTimeout(milliseconds timeout)
{
    limit = std::max(timeout, milliseconds::zero());
}

// Every request object is a named local before it is awaited: GCC 12 destroys
// brace-built temporaries inside a co_await expression twice.

QCoro::Task<QList<Face>> FaceServiceClient::DetectAsync(QIODevice *imageStream, bool returnFaceId,
                                                        bool returnFaceLandmarks, QString returnFaceAttributes)
{
    if (!imageStream)
        notSent(QStringLiteral("there is no image stream"));
    Call call{"POST", QStringLiteral("detect"), {}, "application/octet-stream", imageStream->readAll()};
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    call.query.addQueryItem(QStringLiteral("returnFaceId"), flag(returnFaceId));
    call.query.addQueryItem(QStringLiteral("returnFaceLandmarks"), flag(returnFaceLandmarks));
    if (!returnFaceAttributes.isEmpty())
        call.query.addQueryItem(QStringLiteral("returnFaceAttributes"), returnFaceAttributes);
    co_return FaceAnswers::faces(co_await send(std::move(call)), returnFaceId);
}

QCoro::Task<QList<IdentifyResult>> FaceServiceClient::IdentifyAsync(QString personGroupId, QList<QUuid> faceIds,
                                                                    int maxNumOfCandidatesReturned)
{
    Json body = Json::object();
    body["personGroupId"] = personGroupId.toStdString();
    body["faceIds"] = guids(faceIds);
    body["maxNumOfCandidatesReturned"] = maxNumOfCandidatesReturned;
    body["confidenceThreshold"] = 0.5;
    Call call{"POST", QStringLiteral("identify"), {}, "application/json", jsonBody(body)};
    co_return FaceAnswers::identifyResults(co_await send(std::move(call)));
}

QCoro::Task<Person> FaceServiceClient::GetPersonAsync(QString personGroupId, QUuid personId)
{
    // The group id comes from the settings; encoded, it stays one path segment.
    const QString path = QStringLiteral("persongroups/%1/persons/%2")
                             .arg(pathSegment(personGroupId, QStringLiteral("the person group id")), guid(personId));
    Call call{"GET", path, {}, {}, {}};
    co_return FaceAnswers::person(co_await send(std::move(call)));
}

QCoro::Task<GroupResult> FaceServiceClient::GroupAsync(QList<QUuid> faceIds)
{
    Json body = Json::object();
    body["faceIds"] = guids(faceIds);
    Call call{"POST", QStringLiteral("group"), {}, "application/json", jsonBody(body)};
    co_return FaceAnswers::groupResult(co_await send(std::move(call)));
}

QCoro::Task<Json> FaceServiceClient::send(Call call)
{
    QUrl url = urlFor(call.path);
    url.setQuery(call.query);
    QNetworkRequest request(url);
    request.setRawHeader("ocp-apim-subscription-key", key.toUtf8());
    if (!call.contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, call.contentType);
    // A redirect would carry the key to a place the root check never saw.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    const QDeadlineTimer deadline(limit);
    for (int retry = 0;; ++retry) {
        const Answer answer = co_await attempt(request, call, deadline);
        const auto pause = retryPause(answer.status, answer.retryAfter);
        if (retry < maxRetries && pause && *pause < remaining(deadline)) {
            // Precise, so the retry never comes before the time the service named.
            QTimer wait;
            wait.setTimerType(Qt::PreciseTimer);
            wait.setSingleShot(true);
            wait.start(*pause);
            const auto waiting = qCoro(wait);
            co_await waiting.waitForTimeout();
            continue;
        }
        co_return interpret(answer);
    }
}

QCoro::Task<FaceServiceClient::Answer> FaceServiceClient::attempt(QNetworkRequest request, Call call,
                                                                  QDeadlineTimer deadline)
{
    QNetworkReply *reply = call.verb == "GET" ? network->get(request)
                                              : network->sendCustomRequest(request, call.verb, call.body);
    const std::unique_ptr<QNetworkReply, LaterDeleter> owner(reply);
    bool timedOut = false;
    bool tooLarge = false;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    // Counts the decoded bytes, so a compressed answer is bounded as well.
    const auto sizeGuard = connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (reply->bytesAvailable() > maxAnswerBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    timer.start(remaining(deadline));
    co_await reply;
    timer.stop();
    disconnect(sizeGuard);

    if (tooLarge)
        fail(QStringLiteral("Face API answer is larger than 16 MiB"));
    if (timedOut)
        fail(QStringLiteral("Face API request timed out after %1 ms").arg(limit.count()));
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (isTransportError(reply->error(), answer.status))
        fail(QStringLiteral("Face API request failed: ") + scrubbed(reply->errorString()));
    answer.body = reply->readAll();
    answer.retryAfter = reply->rawHeader("Retry-After");
    co_return answer;
}

Json FaceServiceClient::interpret(const Answer &answer) const
{
    // Bounded before a document is built: an answer beyond the bounds would cost far more to build.
    const AnswerBounds::Result bounds = AnswerBounds::check(answer.body);
    const bool success = answer.status >= 200 && answer.status < 300;
    if (success && bounds.check == AnswerBounds::Check::Beyond)
        fail(QStringLiteral("Face API answer refused: ") + bounds.beyond);
    Json body = bounds.check == AnswerBounds::Check::Within
        ? Json::parse(answer.body.constBegin(), answer.body.constEnd(), nullptr, false)
        : Json(Json::value_t::discarded);
    if (success) {
        if (body.is_discarded())
            fail(QStringLiteral("Face API answer is not JSON (HTTP %1)").arg(answer.status));
        return body;
    }
    QString code;
    QString message;
    if (body.is_object() && body.contains("error") && body["error"].is_object()) {
        code = text(body["error"], "code");
        message = text(body["error"], "message");
    }
    throw FaceAPIException(scrubbed(code), scrubbed(message), answer.status);
}

QUrl FaceServiceClient::urlFor(const QString &path) const
{
    if (key.isEmpty())
        notSent(QStringLiteral("the Face API subscription key is not set"));
    if (root.isEmpty())
        notSent(QStringLiteral("the Face API root is not set"));
    if (const QString why = ApiRoot::refusal(root); !why.isEmpty())
        notSent(QStringLiteral("the Face API root ") + why);
    QString base = root;
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + QLatin1Char('/') + path, QUrl::StrictMode);
    if (!url.isValid())
        notSent(QStringLiteral("the Face API root is not a valid URL"));
    return url;
}

QString FaceServiceClient::scrubbed(const QString &text) const
{
    QString clean = text;
    if (!key.isEmpty())
        clean.replace(key, QStringLiteral("***"), Qt::CaseInsensitive);
    return clean;
}

} // namespace Quorvel
