#include "calculators/common/CalcFields.h"

#include "database/master/dmMaster.h"
#include "platform/firebird/FBDataSet.h"

bool SameField(const QString& aField, const char* aName)
{
    return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0;
}

TFBField* EditableClientField(const char* aName)
{
    TFBDataSet& ds = dmMaster().GetCSDataset(csClient);
    if (!ds.Active() || ds.IsEmpty())
        return nullptr;
    if (ds.State() != TDataSetState::dsEdit && ds.State() != TDataSetState::dsInsert)
        ds.Edit();
    return &ds.FieldByName(QString::fromLatin1(aName));
}

double ClientFieldValue(const char* aName, double aDefault)
{
    TFBDataSet& ds = dmMaster().GetCSDataset(csClient);
    if (!ds.Active() || ds.IsEmpty())
        return aDefault;
    const TFBField& f = ds.FieldByName(QString::fromLatin1(aName));
    if (f.IsNull())
        return aDefault;
    const QVariant v = f.AsVariant();
    if (v.typeId() == QMetaType::QDate)
        return DateTime::FromQDate(v.toDate());
    if (v.typeId() == QMetaType::QDateTime)
        return DateTime::FromQDateTime(v.toDateTime());
    return v.toDouble();
}
