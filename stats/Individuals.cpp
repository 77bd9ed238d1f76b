// Individuals and their emotion timelines.
#include "GraphPage.h"

#include "Guarded.h"

#include "EmotionCodes.h"
#include "FaceServiceClient.h"
#include "FaceSettings.h"
#include "FailureReport.h"
#include "NumericalAxis.h"
#include "RunRecord.h"
#include "TextBlock.h"

#include <QLocale>
#include <QUuid>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quorvel {

namespace {

using Json = nlohmann::ordered_json;

// The service refuses to group more face ids than this in one request.
constexpr qsizetype maxGroupedFaces = 1000;

// 0 when the text has no code; the match is exact, letter case included. A null or any other
// value reads as a text outside the table.
int emotionCode(const Json &emotion)
{
    if (!emotion.is_string())
        return 0;
    const std::string &text = emotion.get_ref<const std::string &>();
    for (int i = 0; i < emotionCodeCount; ++i) {
        if (text == emotionCodeTexts[i])
            return i + 1;
    }
    return 0;
}

// The label at place i of the emotion axis: the margins below code 1 and above code 8 stay empty.
QString axisLabel(qsizetype i)
{
    return i >= 1 && i <= emotionCodeCount ? QString::fromLatin1(emotionCodeTexts[i - 1]) : QString();
}

// A GUID in its usual text form, with or without braces. QUuid alone would also take a text
// with something after the GUID, or a brace left open.
bool guidForm(QStringView text)
{
    if (text.size() == 38 && text.front() == QLatin1Char('{') && text.back() == QLatin1Char('}'))
        text = text.mid(1, 36);
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < 36; ++i) {
        const char16_t c = text[i].unicode();
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (hyphen ? c != u'-' : !hex)
            return false;
    }
    return true;
}

QUuid guidOf(const QString &text)
{
    if (!guidForm(text)) {
        const QString shown = text.size() > 60 ? text.left(60) + QStringLiteral("…") : text;
        throw std::invalid_argument("the face id \"" + shown.toStdString() + "\" is not a GUID");
    }
    return QUuid::fromString(text);
}

// Where every face id of the run occurs, in record order, so that each grouped id is looked up
// instead of scanning the whole run for it. Where the run cannot be read to its end, the index
// holds the faces before that point and keeps the failure, which a scan would meet there.
class FaceIndex
{
public:
    struct Place
    {
        QUuid id;
        const Json *record;
        const Json *face;
    };
    using Places = std::pair<std::vector<Place>::const_iterator, std::vector<Place>::const_iterator>;

    explicit FaceIndex(const Json &records)
    {
        try {
            for (const Json &record : records) {
                for (const Json &face : RunRecord::faces(record))
                    places.push_back({guidOf(RunRecord::memberText(face, "FaceID")), &record, &face});
            }
        } catch (...) {
            unreadable = std::current_exception();
        }
        // Stable: the places of one id stay in record order.
        std::stable_sort(places.begin(), places.end(), before);
    }

    Places of(const QUuid &id) const
    {
        return std::equal_range(places.begin(), places.end(), Place{id, nullptr, nullptr}, before);
    }

    // A scan for any id reads the whole run, so it fails where the index stopped.
    void scannedForOneId() const
    {
        if (unreadable)
            std::rethrow_exception(unreadable);
    }

private:
    // Any order in which equal GUIDs are neighbours will do; QUuid's own looks at the variant first.
    static bool before(const Place &a, const Place &b)
    {
        if (a.id.data1 != b.id.data1)
            return a.id.data1 < b.id.data1;
        if (a.id.data2 != b.id.data2)
            return a.id.data2 < b.id.data2;
        if (a.id.data3 != b.id.data3)
            return a.id.data3 < b.id.data3;
        return std::memcmp(a.id.data4, b.id.data4, sizeof a.id.data4) < 0;
    }

    std::vector<Place> places;
    std::exception_ptr unreadable;
};

void sayGroupingFailed(TextBlock *output, std::exception_ptr error)
{
    constexpr const char *what = "The faces could not be grouped into individuals";
    reportFailure(what, error);
    QString reason = failureReason(error);
    if (!reason.endsWith(QLatin1Char('.')) && !reason.endsWith(QLatin1Char('!')) && !reason.endsWith(QLatin1Char('?')))
        reason += QLatin1Char('.');
    output->setText(QString::fromLatin1(what) + QStringLiteral(": ") + reason);
}

} // namespace

QCoro::Task<> GraphPage::GroupSimilarFaces()
{
    // A page that is left keeps its list, and the grouping fills it.
    auto hold = holdOperation();
    try {
        QList<QUuid> faceIds;
        faceIds.reserve(faceIDList.size());
        for (const QString &text : std::as_const(faceIDList))
            faceIds.append(guidOf(text));
        if (faceIds.size() > maxGroupedFaces) {
            const QLocale english(QLocale::English);
            throw std::length_error("the run has " + english.toString(faceIds.size()).toStdString()
                                    + " faces, more than the " + english.toString(maxGroupedFaces).toStdString()
                                    + " the face service groups in one request");
        }

        keepOutOfReports(APIKEY);
        FaceServiceClient client(APIKEY, FaceSettings::load().apiRoot());
        const GroupResult answer = co_await guarded(this, client.GroupAsync(faceIds));
        buildIndividuals(answer);
    } catch (const std::exception &) {
        sayGroupingFailed(output, std::current_exception());
    }
}

void GraphPage::buildIndividuals(const GroupResult &answer)
{
    const FaceIndex occurrences(array);
    int groupNumber = 0;
    // Set once for all groups: a group that matches no face repeats the individual before it.
    QString name;
    QString gender;
    QString ageGroup;
    for (const QList<QUuid> &group : answer.Groups) {
        ++groupNumber;
        auto timeline = std::make_shared<ObservableCollection<IndividualLineModel>>();
        // Only the last matched face's texts are kept, so only its texts are made; every
        // matched face's members are still read, and fail where they are missing.
        const Json *lastMatched = nullptr;
        for (const QUuid &id : group) {
            const auto [first, end] = occurrences.of(id);
            for (auto at = first; at != end; ++at) {
                RunRecord::member(*at->face, "Name");
                RunRecord::member(*at->face, "Gender");
                RunRecord::member(*at->face, "AgeGroup");
                lastMatched = at->face;
                const QString recordTime = RunRecord::timeOf(*at->record);
                if (const int code = emotionCode(RunRecord::member(*at->face, "Emotion"))) {
                    IndividualLineModel point;
                    point.Time = recordTime;
                    point.Emotion = code;
                    timeline->Add(std::move(point));
                }
            }
            occurrences.scannedForOneId();
        }
        if (lastMatched) {
            name = RunRecord::memberText(*lastMatched, "Name");
            if (name == QLatin1String("Unknown"))
                name = QStringLiteral("Unknown ") + QString::number(groupNumber);
            gender = RunRecord::memberText(*lastMatched, "Gender");
            ageGroup = RunRecord::memberText(*lastMatched, "AgeGroup");
        }
        IndividualList *list = Individuals();
        if (!list)
            throw std::logic_error("the page has no list of individuals");
        IndividualData person;
        person.IndividualName = name;
        person.IndividualGender = gender;
        person.IndividualAgeGroup = ageGroup;
        person.IndividualChartData = std::move(timeline);
        list->Add(std::move(person));
    }
}

void GraphPage::NumericalAxis_ActualRangeChanged(QObject *sender)
{
    auto *axis = qobject_cast<NumericalAxis *>(sender);
    // Only the timeline's axis is connected to this handler.
    if (!axis || !axis->VisibleLabels())
        return;
    if (!axis->CustomLabels().isEmpty())
        axis->clearCustomLabels();
    for (qsizetype i = 0;; ++i) {
        const std::optional<QList<ChartAxisLabel>> visible = axis->VisibleLabels();
        if (!visible || i >= visible->size())
            break;
        if (i <= 9)
            axis->appendCustomLabel({visible->at(i).Position, axisLabel(i)});
    }
}

} // namespace Quorvel
