#include "calculators/common/CalcFields.h"

#include "database/master/dmMaster.h"
#include "platform/firebird/FBDataSet.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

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

TDateTime BirthDateOf(const QVariant& aValue)
{
    if (aValue.isNull() || !aValue.isValid())
        return NoBirthDate;
    TDateTime d = NoBirthDate;
    if (aValue.typeId() == QMetaType::QDate)
        d = aValue.toDate().isValid() ? DateTime::FromQDate(aValue.toDate()) : NoBirthDate;
    else if (aValue.typeId() == QMetaType::QDateTime)
        d = aValue.toDateTime().isValid() ? DateTime::FromQDateTime(aValue.toDateTime()) : NoBirthDate;
    else
        d = aValue.toDouble();
    return HasBirthDate(d) ? std::trunc(d) : NoBirthDate;
}

TDateTime ClientBirthDate(TClientSpouse aCS)
{
    TFBDataSet& ds = dmMaster().GetCSDataset(aCS);
    if (ds.Active() && !ds.IsEmpty()) {
        const TFBField& f = ds.FieldByName(QStringLiteral("DOB"));
        return f.IsNull() ? NoBirthDate : BirthDateOf(f.AsVariant());
    }
    // Not open in the client data: the stored record, 0 without a person.
    return BirthDateOf(dmMaster().GetPersonDOB(aCS));
}

void SetClientBirthDate(TDateTime aDOB)
{
    TFBField* f = EditableClientField("DOB");
    if (!f)
        return;
    if (HasBirthDate(aDOB))
        f->SetAsDateTime(aDOB);
    else if (!f->IsNull())
        f->Clear();
}
