#include "gap/input/FieldLinks.h"

#include "platform/firebird/FBDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cmath>

namespace {

bool IsIntegerColumn(const TFBField& aField)
{
    return aField.DataType() == TFieldType::ftInteger || aField.DataType() == TFieldType::ftSmallint ||
           aField.DataType() == TFieldType::ftLargeint;
}

// A date editor that shows its minimum as a blank stands for an empty column.
bool IsBlankable(const QWidget* aEditor)
{
    const auto* date = qobject_cast<const QDateEdit*>(aEditor);
    return date && !date->specialValueText().isEmpty();
}

void Blank(QWidget* aEditor)
{
    auto* date = static_cast<QDateEdit*>(aEditor);
    QSignalBlocker block(date);
    date->setDate(date->minimumDate());
}

} // namespace

void TFieldLinks::Add(QWidget* aEditor, const QString& aField)
{
    FLinks.push_back({aEditor, aField});
    Connect(aEditor);
}

void TFieldLinks::Connect(QWidget* aEditor)
{
    auto edited = [this, aEditor] {
        if (FLoading == 0)
            Store(aEditor);
    };
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(aEditor))
        QObject::connect(spin, &QAbstractSpinBox::editingFinished, spin, edited);
    else if (auto* box = qobject_cast<QComboBox*>(aEditor))
        QObject::connect(box, &QComboBox::activated, box, edited);
    else if (auto* check = qobject_cast<QCheckBox*>(aEditor))
        QObject::connect(check, &QCheckBox::clicked, check, edited);
}

TFBField* TFieldLinks::Field(const QString& aName) const
{
    TFBDataSet* ds = FDataSet ? FDataSet() : nullptr;
    return ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(aName) : nullptr;
}

bool TFieldLinks::HasRow() const
{
    TFBDataSet* ds = FDataSet ? FDataSet() : nullptr;
    return ds && ds->Active() && !ds->IsEmpty();
}

void TFieldLinks::Load()
{
    ++FLoading;
    for (const TLink& link : FLinks) {
        TFBField* f = Field(link.Field);
        if (f && !f->IsNull())
            LoadEditor(link, *f);
        else if (f && IsBlankable(link.Editor))
            Blank(link.Editor);
    }
    --FLoading;
}

void TFieldLinks::LoadEditor(const TLink& aLink, const TFBField& aField)
{
    QWidget* e = aLink.Editor;
    QSignalBlocker block(e);
    if (auto* spin = qobject_cast<QSpinBox*>(e))
        spin->setValue(aField.AsInteger());
    else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(e))
        dspin->setValue(aField.AsFloat());
    else if (auto* date = qobject_cast<QDateEdit*>(e))
        date->setDate(DateTime::ToQDate(IsIntegerColumn(aField) ? TDateTime(aField.AsInteger()) : aField.AsDateTime()));
    else if (auto* box = qobject_cast<QComboBox*>(e)) {
        const int at = box->findData(aField.AsInteger());
        if (at >= 0)
            box->setCurrentIndex(at);
    } else if (auto* check = qobject_cast<QCheckBox*>(e)) {
        if (aField.DataType() == TFieldType::ftString)
            check->setChecked(aField.AsString().trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0);
        else
            check->setChecked(aField.AsInteger() != 0);
    }
}

TFBValue TFieldLinks::EditorValue(const TLink& aLink, const TFBField& aField) const
{
    QWidget* e = aLink.Editor;
    if (auto* spin = qobject_cast<QSpinBox*>(e))
        return TFBValue::FromInteger(spin->value());
    if (auto* dspin = qobject_cast<QDoubleSpinBox*>(e))
        return TFBValue::FromDouble(dspin->value());
    if (auto* date = qobject_cast<QDateEdit*>(e)) {
        if (IsBlankable(e) && date->date() <= date->minimumDate())
            return {};
        const TDateTime day = DateTime::FromQDate(date->date());
        // Some date columns hold the day count.
        return IsIntegerColumn(aField) ? TFBValue::FromInteger(static_cast<int64_t>(std::floor(day)))
                                       : TFBValue::FromDateTime(day);
    }
    if (auto* box = qobject_cast<QComboBox*>(e))
        return box->currentIndex() < 0 ? TFBValue() : TFBValue::FromInteger(box->currentData().toInt());
    if (auto* check = qobject_cast<QCheckBox*>(e)) {
        if (aField.DataType() == TFieldType::ftString)
            return TFBValue::FromString(check->isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
        return TFBValue::FromInteger(check->isChecked() ? 1 : 0);
    }
    return {};
}

void TFieldLinks::Store(QWidget* aEditor)
{
    for (const TLink& link : FLinks) {
        if (link.Editor != aEditor)
            continue;
        TFBField* f = Field(link.Field);
        if (!f)
            return;
        WriteIfDiffers(*f, EditorValue(link, *f));
        if (OnUserEdit)
            OnUserEdit(aEditor);
        return;
    }
}

bool TFieldLinks::WriteIfDiffers(TFBField& aField, const TFBValue& aValue)
{
    if (!aField.IsNull() && !aValue.IsNull()) {
        const TFBValue& old = aField.Value();
        bool same = false;
        switch (aField.DataType()) {
        case TFieldType::ftString:
        case TFieldType::ftMemo:
        case TFieldType::ftBlob:
            // Texts, however long, compare as texts: a memo is no number.
            same = old.AsString() == aValue.AsString();
            break;
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftLargeint:
            same = old.AsInt64() == aValue.AsInt64();
            break;
        default:
            same = std::abs(old.AsDouble() - aValue.AsDouble()) < 1e-9;
            break;
        }
        if (same)
            return false;
    } else if (aField.IsNull() && aValue.IsNull()) {
        return false;
    }
    TFBDataSet& ds = aField.DataSet();
    if (ds.State() != TDataSetState::dsEdit && ds.State() != TDataSetState::dsInsert)
        ds.Edit();
    aField.SetValue(aValue);
    return true;
}

bool TFieldLinks::WriteIfDiffers(TFBDataSet* aDataSet, const QString& aField, const TFBValue& aValue)
{
    if (!aDataSet || !aDataSet->Active() || aDataSet->IsEmpty())
        return false;
    TFBField* f = aDataSet->FindField(aField);
    return f && WriteIfDiffers(*f, aValue);
}
