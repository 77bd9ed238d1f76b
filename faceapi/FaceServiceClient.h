#pragma once

#include "FaceTypes.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QUrlQuery>
#include <QCoro/QCoroTask>

#include <nlohmann/json.hpp>

#include <chrono>

class QIODevice;
class QNetworkAccessManager;
class QNetworkRequest;

namespace Quorvel {

// Client of the Face API. Every request fails by exception: FaceAPIException for an
// error answer, std::runtime_error for everything else (settings, transport, time-out,
// an answer that is not understood or beyond the bounds of any real answer, see
// AnswerBounds). No text it produces holds the subscription key.
// The client must outlive the requests it has started.
class FaceServiceClient : public QObject
{
    Q_OBJECT
public:
    FaceServiceClient(QString subscriptionKey, QString apiRoot, QObject *parent = nullptr);

    // Sends the stream's bytes from its current position.
    QCoro::Task<QList<Face>> DetectAsync(QIODevice *imageStream, bool returnFaceId, bool returnFaceLandmarks,
                                         QString returnFaceAttributes);
    QCoro::Task<QList<IdentifyResult>> IdentifyAsync(QString personGroupId, QList<QUuid> faceIds,
                                                     int maxNumOfCandidatesReturned);
    QCoro::Task<Person> GetPersonAsync(QString personGroupId, QUuid personId);
    QCoro::Task<GroupResult> GroupAsync(QList<QUuid> faceIds);

    // One bound per request, retries and their pauses included.
    void setTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds timeout() const { return limit; }

    static constexpr qint64 maxAnswerBytes = 16 * 1024 * 1024;

private:
    struct Call
    {
        QByteArray verb;
        QString path; // percent-encoded, relative to the API root
        QUrlQuery query;
        QByteArray contentType;
        QByteArray body;
    };
    struct Answer
    {
        int status = 0;
        QByteArray body;
        QByteArray retryAfter;
    };

    QCoro::Task<nlohmann::ordered_json> send(Call call);
    QCoro::Task<Answer> attempt(QNetworkRequest request, Call call, QDeadlineTimer deadline);
    nlohmann::ordered_json interpret(const Answer &answer) const;
    QUrl urlFor(const QString &path) const;
    QString scrubbed(const QString &text) const;

    QString key;
    QString root;
    QNetworkAccessManager *network;
    std::chrono::milliseconds limit{30000};
};

} // namespace Quorvel
