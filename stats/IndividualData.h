#pragma once

#include "IndividualLineModel.h"
#include "ObservableCollection.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Quorvel {

// One individual: a group of the grouping answer, with the name, gender and age group of the
// last face matched for it and its emotion timeline.
class IndividualData
{
    Q_GADGET
    Q_PROPERTY(QString IndividualName MEMBER IndividualName)
    Q_PROPERTY(QString IndividualGender MEMBER IndividualGender)
    Q_PROPERTY(QString IndividualAgeGroup MEMBER IndividualAgeGroup)
    Q_PROPERTY(QObject *IndividualChartData READ chartData)
public:
    QString IndividualName;
    QString IndividualGender;
    QString IndividualAgeGroup;
    std::shared_ptr<ObservableCollection<IndividualLineModel>> IndividualChartData;

    QObject *chartData() const { return IndividualChartData.get(); }
};

} // namespace Quorvel
