#include "model/tax/employer/PaycheckItems.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/employer/ERRetSysContrib.h"

#include <QIODevice>
#include <cmath>

TPaycheckLocalTax::TPaycheckLocalTax(QString aName, TNotifyEvent aOnChanged, TNotifyEvent aOnCheckCalcs)
    : FTaxName(std::move(aName)), FOnChanged(std::move(aOnChanged)), FOnCheckCalcs(std::move(aOnCheckCalcs))
{
}

void TPaycheckLocalTax::Assign(const TPaycheckLocalTax& aSource)
{
    FTaxName = aSource.FTaxName;
    FActive = aSource.FActive;
    FValue = aSource.FValue;
}

void TPaycheckLocalTax::ClearTaxation()
{
    FBracket = 0;
    FTax = Currency();
}

void TPaycheckLocalTax::SetActive(bool aValue)
{
    if (aValue == FActive)
        return;
    FActive = aValue;
    FireNotify(FOnChanged, this);
}

void TPaycheckLocalTax::SetValue(double aValue)
{
    if (std::fabs(aValue - FValue) <= 0.0001)
        return;
    FValue = aValue;
    FireNotify(FOnChanged, this);
}

double TPaycheckLocalTax::Bracket() const
{
    FireNotify(FOnCheckCalcs, const_cast<TPaycheckLocalTax*>(this));
    return FBracket;
}

Currency TPaycheckLocalTax::Tax() const
{
    FireNotify(FOnCheckCalcs, const_cast<TPaycheckLocalTax*>(this));
    return FTax;
}

// Deduction items

TPaycheckDeductItem& TPaycheckDeductItems::Add(const QString& aName, Currency aValue)
{
    FItems.push_back(std::make_unique<TPaycheckDeductItem>(aName, aValue));
    return *FItems.back();
}

int TPaycheckDeductItems::Add(std::unique_ptr<TPaycheckDeductItem> aItem)
{
    FItems.push_back(std::move(aItem));
    return Count() - 1;
}

TPaycheckDeductItem* TPaycheckDeductItems::ItemByName(const QString& aName) const
{
    for (const auto& item : FItems)
        if (item->Name().compare(aName, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

void TPaycheckDeductItems::Assign(const TPaycheckDeductItems& aSource)
{
    if (&aSource == this)
        return;
    FItems.clear();
    for (const auto& item : aSource.FItems)
        Add(item->Name(), item->Value());
}

void TPaycheckDeductItems::AddItemsAndValues(const TPaycheckDeductItems& aItemsToAdd)
{
    for (const auto& item : aItemsToAdd.FItems) {
        if (item->Value() <= Currency())
            continue;
        if (TPaycheckDeductItem* own = ItemByName(item->Name()))
            own->SetValue(own->Value() + item->Value());
        else
            Add(item->Name(), item->Value());
    }
}

void TPaycheckDeductItems::AddItemsWithValues(TPaycheckDeductItems& aItems) const
{
    for (const auto& item : FItems)
        if (item->Value() > Currency() && !aItems.ItemByName(item->Name()))
            aItems.Add(item->Name(), item->Value());
}

void TPaycheckDeductItems::LoadDefaultItems(const QStringList& aItems)
{
    FItems.clear();
    for (const QString& name : aItems)
        Add(name, Currency());
}

Currency TPaycheckDeductItems::TotalValue() const
{
    Currency total;
    for (const auto& item : FItems)
        total += item->Value();
    return total;
}

QByteArray TPaycheckDeductItems::SaveToBytes() const
{
    // Values in the invariant number form, so a text reads the same under any locale.
    QString text;
    for (const auto& item : FItems)
        text += TextRoutines::URLEncodeText(item->Name()) + QLatin1Char(',') + TMemIniFile::FloatToIniText(item->Value().ToDouble())
            + QStringLiteral("\r\n");
    return text.toLatin1();
}

void TPaycheckDeductItems::LoadFromBytes(const QByteArray& aBytes)
{
    std::vector<std::unique_ptr<TPaycheckDeductItem>> items;
    const QString text = QString::fromLatin1(aBytes);
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int comma = line.indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        QString name;
        try {
            name = TextRoutines::TrimBlanks(TextRoutines::URLDecodeText(line.left(comma)));
        } catch (const EConvertError&) {
            name = TextRoutines::TrimBlanks(line.left(comma));
        }
        double value = 0;
        if (!TMemIniFile::TryIniTextToFloat(line.mid(comma + 1).trimmed(), value) || !std::isfinite(value))
            value = 0;
        items.push_back(std::make_unique<TPaycheckDeductItem>(name, Currency(value)));
    }
    FItems = std::move(items);
}

void TPaycheckDeductItems::SaveToStream(QIODevice& aStream) const { aStream.write(SaveToBytes()); }

void TPaycheckDeductItems::LoadFromStream(QIODevice& aStream) { LoadFromBytes(aStream.readAll()); }

// Year-to-date values

void TPaycheckYTDValues::Assign(const TPaycheckYTDValues& aSource)
{
    FManual = aSource.FManual;
    FCheckNo = aSource.FCheckNo;
    FIncome = aSource.FIncome;
    FStateTaxes = aSource.FStateTaxes;
    FAddIncome = aSource.FAddIncome;
    FPension = aSource.FPension;
    FFederalTaxes = aSource.FFederalTaxes;
    FSec125 = aSource.FSec125;
    FFour57 = aSource.FFour57;
    FTSA = aSource.FTSA;
}

void TPaycheckYTDValues::SetManual(bool aValue)
{
    if (aValue == FManual)
        return;
    FManual = aValue;
    FireNotify(FOnDataChanged, this);
}

void TPaycheckYTDValues::SetCheckNo(int aValue)
{
    if (aValue == FCheckNo)
        return;
    FCheckNo = aValue;
    FireNotify(FOnDataChanged, this);
}

void TPaycheckYTDValues::SetMoney(Currency& aField, Currency aValue)
{
    if (!CurrencyDiffers(aField, aValue))
        return;
    aField = aValue;
    FireNotify(FOnDataChanged, this);
}
