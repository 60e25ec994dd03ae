#include "model/tax/employer/PaycheckLocalTaxes.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/IniNames.h"

#include <QVariant>

namespace {
const QString Section = QStringLiteral("LocalTax");
}

TPaycheckLocalTaxes::TPaycheckLocalTaxes(TPaycheck* aPaycheck, TNotifyEvent aOnCheckCalcs, TNotifyEvent aOnChange)
    : FPaycheck(aPaycheck), FOnCheckCalcs(std::move(aOnCheckCalcs)), FOnChanged(std::move(aOnChange))
{
}

TPaycheckLocalTax& TPaycheckLocalTaxes::Items(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    return *FItems[static_cast<std::size_t>(aIndex)];
}

TPaycheckLocalTax& TPaycheckLocalTaxes::Add(const QString& aName)
{
    FItems.push_back(std::make_unique<TPaycheckLocalTax>(aName, FOnChanged, FOnCheckCalcs));
    return *FItems.back();
}

int TPaycheckLocalTaxes::Add(std::unique_ptr<TPaycheckLocalTax> aItem)
{
    FItems.push_back(std::move(aItem));
    return Count() - 1;
}

void TPaycheckLocalTaxes::ClearTaxation()
{
    for (auto& item : FItems)
        item->ClearTaxation();
}

void TPaycheckLocalTaxes::Assign(const TPaycheckLocalTaxes& aSource)
{
    if (&aSource == this)
        return;
    FItems.clear();
    for (const auto& item : aSource.FItems)
        Add(item->TaxName()).Assign(*item);
}

void TPaycheckLocalTaxes::AssignTaxValues(const TPaycheckLocalTaxes& aSource)
{
    const int n = std::min(Count(), aSource.Count());
    for (int i = 0; i < n; ++i)
        Items(i).SetValue(aSource.Items(i).Value());
}

TPaycheckLocalTax* TPaycheckLocalTaxes::GetByName(const QString& aName) const
{
    for (const auto& item : FItems)
        if (item->TaxName().compare(aName, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

Currency TPaycheckLocalTaxes::GetValueByName(const QString& aName) const
{
    const TPaycheckLocalTax* item = GetByName(aName);
    return item ? Currency(item->Value()) : Currency();
}

void TPaycheckLocalTaxes::CheckCalcs() const { FireNotify(FOnCheckCalcs, const_cast<TPaycheckLocalTaxes*>(this)); }

Currency TPaycheckLocalTaxes::TaxTotal() const
{
    CheckCalcs();
    Currency total;
    for (const auto& item : FItems)
        total += item->Tax();
    return total;
}

double TPaycheckLocalTaxes::BracketTotal() const
{
    CheckCalcs();
    Currency total;
    for (const auto& item : FItems)
        total += Currency(item->Bracket());
    return total.ToDouble();
}

QString TPaycheckLocalTaxes::GetDescription(bool aShowPennies) const
{
    QStringList parts;
    const QString format = aShowPennies ? QStringLiteral("%s of %m") : QStringLiteral("%s of %.0m");
    for (const auto& item : FItems) {
        if (!item->Active())
            continue;
        const Currency tax = item->Tax();
        if (tax > Currency())
            parts.append(Format(format, {item->TaxName(), QVariant::fromValue(tax.ToDouble())}));
    }
    if (parts.isEmpty())
        return {};
    if (parts.size() == 1)
        return TextRoutines::TrimBlanks(parts.first());
    const QString separator = parts.size() == 2 ? QStringLiteral(" ") : QStringLiteral("; ");
    QString text;
    for (int i = 0; i < parts.size() - 1; ++i)
        text += parts.at(i) + separator;
    return text + QStringLiteral("and ") + parts.last() + QLatin1Char('.');
}

const TEmployer& TPaycheckLocalTaxes::RequireEmployer() const
{
    const TEmployer* employer = FEmployerSource ? FEmployerSource() : nullptr;
    if (!employer)
        throw EArgumentError(QStringLiteral("The paycheck's local taxes need an employer."));
    return *employer;
}

void TPaycheckLocalTaxes::LoadFromINIFile(const TMemIniFile& aIF) { LoadFromINIFile(aIF, RequireEmployer()); }

void TPaycheckLocalTaxes::SaveToINIFile(TMemIniFile& aIF) const { SaveToINIFile(aIF, RequireEmployer()); }

void TPaycheckLocalTaxes::LoadFromINIFile(const TMemIniFile& aIF, const TEmployer& aEmployer)
{
    const TEmployerLocalTaxes& taxes = aEmployer.LocalTaxes();
    for (int i = 0; i < taxes.Count(); ++i) {
        const TEmployerLocalTax& tax = taxes.Items(i);
        if (!tax.PromptUser())
            continue;
        TPaycheckLocalTax* item = GetByName(tax.TaxName());
        if (!item)
            continue;
        const QString key = EncodeIniName(tax.TaxName());
        // Texts written before names were encoded keep a name with "%" as typed.
        if (aIF.ValueExists(Section, key) || key == tax.TaxName())
            item->SetValue(aIF.ReadFloat(Section, key, tax.Value()));
        else
            item->SetValue(aIF.ReadFloat(Section, tax.TaxName(), tax.Value()));
    }
}

void TPaycheckLocalTaxes::SaveToINIFile(TMemIniFile& aIF, const TEmployer& aEmployer) const
{
    const TEmployerLocalTaxes& taxes = aEmployer.LocalTaxes();
    for (int i = 0; i < taxes.Count(); ++i) {
        const TEmployerLocalTax& tax = taxes.Items(i);
        if (!tax.PromptUser())
            continue;
        if (const TPaycheckLocalTax* item = GetByName(tax.TaxName()))
            aIF.WriteFloat(Section, EncodeIniName(tax.TaxName()), item->Value());
    }
}
