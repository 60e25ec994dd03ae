#include "gap/input/NullableDates.h"

#include "ui/framework/Editors.h"
#include "gap/input/FieldLinks.h"
#include "platform/firebird/FBDataSet.h"

#include <QDateEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QVariant>
#include <cmath>

namespace {

// The blank of an empty column.
const QDate BlankDate(1900, 1, 1);

} // namespace

QDateEdit* TNullableDates::NewEditor(QWidget* aParent, const char* aName, QDate aMin, QDate aMax)
{
    auto* e = new TZARQCalendarDateEdit(aParent);
    e->setObjectName(QLatin1String(aName));
    e->setCalendarPopup(true);
    e->setSpecialValueText(QStringLiteral(" "));
    SetRange(e, aMin, aMax);
    e->setDate(BlankDate);
    return e;
}

void TNullableDates::SetRange(QDateEdit* aEdit, QDate aMin, QDate aMax)
{
    QSignalBlocker block(aEdit);
    const QDate shown = aEdit->date();
    // The editor's own maximum stays far off: below some maxima it no longer
    // shows the blank; a later date typed is brought back to aMax instead.
    aEdit->setDateRange(BlankDate, QDate(2999, 12, 31));
    aEdit->setProperty("zarqMinDate", aMin);
    aEdit->setProperty("zarqMaxDate", aMax);
    aEdit->setDate(shown <= BlankDate || shown > aMax ? BlankDate : shown);
}

TDateTime TNullableDates::Value(const QDateEdit* aEdit)
{
    return aEdit->date() <= BlankDate ? 0 : DateTime::FromQDate(aEdit->date());
}

TDateTime TNullableDates::FromVariant(const QVariant& aValue)
{
    if (aValue.typeId() == QMetaType::QDate)
        return DateTime::FromQDate(aValue.toDate());
    if (aValue.typeId() == QMetaType::QDateTime)
        return DateTime::FromQDate(aValue.toDateTime().date());
    return 0;
}

void TNullableDates::SetValue(QDateEdit* aEdit, TDateTime aValue)
{
    QSignalBlocker block(aEdit);
    aEdit->setDate(aValue > 0 ? DateTime::ToQDate(aValue) : BlankDate);
}

void TNullableDates::Add(QDateEdit* aEdit, const QString& aField)
{
    FLinks.push_back({aEdit, aField});
    QObject::connect(aEdit, &QDateEdit::dateChanged, aEdit, [this, aEdit] {
        if (IsLoading && IsLoading())
            return;
        const QDate max = aEdit->property("zarqMaxDate").toDate();
        if (max.isValid() && aEdit->date() > max) {
            SetValue(aEdit, DateTime::FromQDate(max));
        }
        Store(aEdit);
        if (OnUserEdit)
            OnUserEdit(aEdit);
    });
}

void TNullableDates::Load()
{
    TFBDataSet* row = FDataSet ? FDataSet() : nullptr;
    for (const auto& [edit, field] : FLinks) {
        const TFBField* f = row ? row->FindField(field) : nullptr;
        SetValue(edit, f && !f->IsNull() ? std::floor(f->AsDateTime()) : 0);
    }
}

void TNullableDates::Store(QDateEdit* aEdit)
{
    TFBDataSet* row = FDataSet ? FDataSet() : nullptr;
    QString column;
    for (const auto& [edit, field] : FLinks)
        if (edit == aEdit)
            column = field;
    if (!row || column.isEmpty())
        return;
    const TDateTime d = Value(aEdit);
    TFieldLinks::WriteIfDiffers(row, column, d > 0 ? TFBValue::FromDateTime(d) : TFBValue());
    for (const auto& [edit, field] : FLinks)
        if (edit != aEdit && field == column)
            SetValue(edit, d);
}
