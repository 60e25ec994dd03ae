#include "gap/scenarios/ScenarioDataItems.h"

#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/settings/SettingsText.h"
#include "foundation/types/MemIniFile.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr std::array<const char*, kScenarioDataTypeCount> kTypeNames = {
    "rsdtInflationBeforeReitre", "rsdtInflationRetire", "rsdtAdjIncome", "rsdtRORSideFundPreRetire",
    "rsdtRORSideFundRetire", "rsdtClientRetireAge", "rsdtClientRetireMonth", "rsdtClientAdjLifeExpect",
    "rsdtClientDCPreTaxContribDollar", "rsdtClientDCPreTaxContribPercent", "rsdtClientDCPreTaxAccumROR",
    "rsdtClientDCPreTaxPayoutMethod", "rsdtClientDCPreTaxRetireROR", "rsdtClientDCPreTaxPayoutPercent",
    "rsdtClientDBOption", "rsdtSpouseRetireAge", "rsdtSpouseRetireMonth", "rsdtSpouseAdjLifeExpect",
    "rsdtSpouseDCPreTaxContribDollar", "rsdtSpouseDCPreTaxContribPercent", "rsdtSpouseDCPreTaxAccumROR",
    "rsdtSpouseDCPreTaxPayoutMethod", "rsdtSpouseDCPreTaxRetireROR", "rsdtSpouseDCPreTaxPayoutPercent",
    "rsdtSpouseDBOption", "rsdtDefaultCashActDistMethod", "rsdtDefaultCashActDistROR",
    "rsdtDefaultCashActDistPayoutPercent", "rsdtDefaultCashActAccumROR", "rsdtSavingsContribDollar",
    "rsdtSavingsContribPercent", "rsdtSavingsAccumROR", "rsdtSavingsDistROR", "rsdtSavingsDistPercent",
    "rsdtClientSSValue", "rsdtSpouseSSValue", "rsdtClientSSScenario", "rsdtIncomePercentFirst",
    "rsdtIncomePercentBoth", "rsdtIncomePercentSurvivor", "rsdtClientLifeExpectAge",
    "rsdtClientLifeExpectPercentile", "rsdtSpouseLifeExpectAge", "rsdtSpouseLifeExpectPercentile",
    "rsdtClientDCRothContribDollar", "rsdtClientDCRothContribPercent", "rsdtClientDCRothAccumROR",
    "rsdtClientDCRothPayoutMethod", "rsdtClientDCRothRetireROR", "rsdtClientDCRothPayoutPercent",
    "rsdtSpouseDCRothContribDollar", "rsdtSpouseDCRothContribPercent", "rsdtSpouseDCRothAccumROR",
    "rsdtSpouseDCRothPayoutMethod", "rsdtSpouseDCRothRetireROR", "rsdtSpouseDCRothPayoutPercent",
    "rsdtClientDCPreTaxPayoutDollar", "rsdtClientDCPreTaxPayoutTSPAnnuity", "rsdtClientDCRothPayoutDollar",
    "rsdtClientDCRothPayoutTSPAnnuity", "rsdtSpouseDCPreTaxPayoutDollar", "rsdtSpouseDCPreTaxPayoutTSPAnnuity",
    "rsdtSpouseDCRothPayoutDollar", "rsdtSpouseDCRothPayoutTSPAnnuity", "rsdtClientSSStartAge",
    "rsdtSpouseSSStartAge", "radtSpecialExpenseActive", "radtTaxFactorRate", "radtFedTaxDeduduct",
    "radtStateTaxDeduct", "radtFlatTax", "radtTaxDistThreshold", "radtTaxFactorYear",
    "radtDefaultCashActAnnuityReduceMethod", "radtDefaultCashActAnnuityReduceValue",
    "rsdtClientDCPreTaxAnnuityReduceMethod", "rsdtClientDCPreTaxAnnuityReduceValue",
    "rsdtClientDCRothAnnuityReduceMethod", "rsdtClientDCRothAnnuityReduceValue",
    "rsdtSpouseDCPreTaxAnnuityReduceMethod", "rsdtSpouseDCPreTaxAnnuityReduceValue",
    "rsdtSpouseDCRothAnnuityReduceMethod", "rsdtSpouseDCRothAnnuityReduceValue", "rsdtSavingsActive",
    "rsdtSavingsPayoutMethod", "rsdtSavingsDistDollar", "rsdtSavingsPayoutAnnuityReduceMethod",
    "rsdtSavingsPayoutAnnuityReduceValue", "rsdtSavingsContribMethod", "rsdtClientDCPreTaxContribMethod",
    "rsdtClientDCRothContribMethod", "rsdtSpouseDCPreTaxContribMethod", "rsdtSpouseDCRothContribMethod",
    "rsdtClientDBCustomField", "rsdtSpouseDBCustomField"};

constexpr TRetireScenarioDataTypes kIntegerTypes = {
    rsdtClientRetireAge, rsdtClientRetireMonth, rsdtClientDCPreTaxPayoutMethod, rsdtClientDBOption,
    rsdtSpouseRetireAge, rsdtSpouseRetireMonth, rsdtSpouseDCPreTaxPayoutMethod, rsdtSpouseDBOption,
    rsdtDefaultCashActDistMethod, rsdtClientSSScenario, rsdtClientDCRothPayoutMethod, rsdtSpouseDCRothPayoutMethod,
    rsdtClientDCPreTaxPayoutTSPAnnuity, rsdtClientDCRothPayoutTSPAnnuity, rsdtSpouseDCPreTaxPayoutTSPAnnuity,
    rsdtSpouseDCRothPayoutTSPAnnuity, radtTaxFactorRate, radtTaxFactorYear, radtDefaultCashActAnnuityReduceMethod,
    rsdtClientDCPreTaxAnnuityReduceMethod, rsdtClientDCRothAnnuityReduceMethod, rsdtSpouseDCPreTaxAnnuityReduceMethod,
    rsdtSpouseDCRothAnnuityReduceMethod, rsdtSavingsPayoutMethod, rsdtSavingsPayoutAnnuityReduceMethod,
    rsdtSavingsContribMethod, rsdtClientDCPreTaxContribMethod, rsdtClientDCRothContribMethod,
    rsdtSpouseDCPreTaxContribMethod, rsdtSpouseDCRothContribMethod};
constexpr TRetireScenarioDataTypes kBoolTypes = {radtSpecialExpenseActive, rsdtSavingsActive};
constexpr TRetireScenarioDataTypes kVariantTypes = {rsdtClientDBCustomField, rsdtSpouseDBCustomField};

constexpr TRetireScenarioDataTypes kAccountTypes =
    TRetireScenarioDataTypes::Range(rsdtSavingsContribDollar, rsdtSavingsDistPercent) +
    TRetireScenarioDataTypes::Range(rsdtSavingsActive, rsdtSavingsContribMethod) +
    TRetireScenarioDataTypes{radtSpecialExpenseActive};

constexpr TRetireScenarioDataTypes kSpouseTypes =
    TRetireScenarioDataTypes::Range(rsdtSpouseRetireAge, rsdtSpouseDBOption) +
    TRetireScenarioDataTypes::Range(rsdtSpouseDCRothContribDollar, rsdtSpouseDCRothPayoutPercent) +
    TRetireScenarioDataTypes::Range(rsdtSpouseDCPreTaxPayoutDollar, rsdtSpouseDCRothPayoutTSPAnnuity) +
    TRetireScenarioDataTypes::Range(rsdtSpouseDCPreTaxAnnuityReduceMethod, rsdtSpouseDCRothAnnuityReduceValue) +
    TRetireScenarioDataTypes{rsdtSpouseSSValue, rsdtSpouseLifeExpectAge, rsdtSpouseLifeExpectPercentile,
                             rsdtSpouseSSStartAge, rsdtSpouseDCPreTaxContribMethod, rsdtSpouseDCRothContribMethod,
                             rsdtSpouseDBCustomField};

// Read values at or below this are the parse failure marker, never data.
constexpr double kMissingValue = -999999999.0;
constexpr double kMissingLimit = -999999998.0;

QString ValueText(const QVariant& aValue)
{
    if (aValue.isNull() || !aValue.isValid())
        return QString();
    switch (aValue.typeId()) {
    case QMetaType::Bool:
        return aValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // Written invariant so a change of locale never loses a value.
        return TMemIniFile::FloatToIniText(aValue.toDouble());
    default:
        return aValue.toString();
    }
}

// The value of the pair aName in name=value pieces, ignoring case; null when absent.
QString PairValue(const QStringList& aPairs, const QString& aName, bool* aFound = nullptr)
{
    for (const QString& p : aPairs) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        if (eq >= 0 && p.left(eq).compare(aName, Qt::CaseInsensitive) == 0) {
            if (aFound)
                *aFound = true;
            return p.mid(eq + 1);
        }
    }
    if (aFound)
        *aFound = false;
    return QString();
}

bool ReadWholeNumber(const QString& aText, int& aValue)
{
    bool ok = false;
    aValue = TextRoutines::TrimBlanks(aText).toInt(&ok);
    return ok;
}

} // namespace

TScenarioItemType ScenarioDataItemType(TRetireScenarioDataType aType)
{
    if (kAccountTypes.Contains(aType))
        return sitAccount;
    if (kVariantTypes.Contains(aType))
        return sitCustomPrompt;
    return sitStandard;
}

TRetireScenarioDataKind ScenarioDataKind(TRetireScenarioDataType aType)
{
    if (kIntegerTypes.Contains(aType))
        return rsdkInteger;
    if (kBoolTypes.Contains(aType))
        return rsdkBool;
    if (kVariantTypes.Contains(aType))
        return rsdkVariant;
    return rsdkFloat;
}

bool IsSpouseScenarioDataType(TRetireScenarioDataType aType)
{
    return kSpouseTypes.Contains(aType);
}

QString ScenarioDataTypeName(TRetireScenarioDataType aType)
{
    return aType < kScenarioDataTypeCount ? QString::fromLatin1(kTypeNames[aType]) : QString::number(aType);
}

// ---------------------------------------------------------------------------

TScenarioDataItem::TScenarioDataItem(TScenarioDataItems* aValues, TRetireScenarioDataType aDataType)
    : FDataType(aDataType), FItemType(ScenarioDataItemType(aDataType)), FValues(aValues)
{
}

void TScenarioDataItem::ChangeDataType1(TRetireScenarioDataType aType)
{
    FDataType = aType;
    FItemType = ScenarioDataItemType(aType);
}

// ---------------------------------------------------------------------------

TScenarioDataItems::TScenarioDataItems(QString aName, const TScenarioDataItems* aDefaults)
    : Name(std::move(aName)), Defaults(aDefaults)
{
}

void TScenarioDataItems::Delete(int aIndex)
{
    FItems.erase(FItems.begin() + aIndex);
}

TScenarioDataItem* TScenarioDataItems::Append(TRetireScenarioDataType aDataType)
{
    FItems.push_back(std::make_unique<TScenarioDataItem>(this, aDataType));
    return FItems.back().get();
}

TScenarioDataItem* TScenarioDataItems::Add(TRetireScenarioDataType aDataType, const QVariant& aValue)
{
    TScenarioDataItem* item = ByType(aDataType, false);
    if (!item)
        item = Append(aDataType);
    item->Value = aValue;
    return item;
}

TScenarioDataItem* TScenarioDataItems::Add(TRetireScenarioDataType aDataType, int32_t aActID, const QVariant& aValue)
{
    TScenarioDataItem* item = ByType(aDataType, aActID, false);
    if (!item) {
        item = Append(aDataType);
        item->ActID = aActID;
    }
    item->Value = aValue;
    return item;
}

TScenarioDataItem* TScenarioDataItems::Add(TRetireScenarioDataType aDataType, int32_t aPlanID,
                                           const QString& aPromptName, const QVariant& aValue)
{
    TScenarioDataItem* item = ByType(aDataType, aPlanID, aPromptName, false);
    if (!item) {
        item = Append(aDataType);
        item->PlanID = aPlanID;
        item->PromptName = aPromptName;
    }
    item->Value = aValue;
    return item;
}

TScenarioDataItem* TScenarioDataItems::Add(TRetireScenarioDataType aDataType, int32_t aPlanID,
                                           const QString& aPromptName, TCustomContribMethod aContribMethod,
                                           double aContribPercent, Currency aContribDollar)
{
    TScenarioDataItem* item = ByType(aDataType, aPlanID, aPromptName, false);
    if (!item) {
        item = Append(aDataType);
        item->PlanID = aPlanID;
        item->PromptName = aPromptName;
        item->StoreContribInfo = true;
        item->Value = 0;
    }
    item->ContribMethod = aContribMethod;
    item->ContribPercent = aContribPercent;
    item->ContribDollar = aContribDollar;
    return item;
}

TScenarioDataItem* TScenarioDataItems::ByType(TRetireScenarioDataType aDataType, bool aSearchDefaults) const
{
    for (const auto& item : FItems)
        if (item->ItemType() == sitStandard && item->DataType() == aDataType)
            return item.get();
    return aSearchDefaults && Defaults ? Defaults->ByType(aDataType, false) : nullptr;
}

TScenarioDataItem* TScenarioDataItems::ByType(TRetireScenarioDataType aDataType, int32_t aActID,
                                              bool aSearchDefaults) const
{
    for (const auto& item : FItems)
        if (item->ItemType() == sitAccount && item->DataType() == aDataType && item->ActID == aActID)
            return item.get();
    return aSearchDefaults && Defaults ? Defaults->ByType(aDataType, aActID, false) : nullptr;
}

TScenarioDataItem* TScenarioDataItems::ByType(TRetireScenarioDataType aDataType, int32_t aPlanID,
                                              const QString& aPromptName, bool aSearchDefaults) const
{
    for (const auto& item : FItems)
        if (item->ItemType() == sitCustomPrompt && item->DataType() == aDataType && item->PlanID == aPlanID &&
            item->PromptName.compare(aPromptName, Qt::CaseInsensitive) == 0)
            return item.get();
    return aSearchDefaults && Defaults ? Defaults->ByType(aDataType, aPlanID, aPromptName, false) : nullptr;
}

int TScenarioDataItems::IndexOfType(TRetireScenarioDataType aType) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->DataType() == aType)
            return i;
    return -1;
}

TScenarioDataItem* TScenarioDataItems::ByTypeAndIdex(TRetireScenarioDataType aDataType, int aIndex) const
{
    int n = 0;
    for (const auto& item : FItems)
        if (item->DataType() == aDataType && n++ == aIndex)
            return item.get();
    return nullptr;
}

int TScenarioDataItems::CountByType(TRetireScenarioDataType aDataType) const
{
    return static_cast<int>(std::count_if(FItems.begin(), FItems.end(),
                                          [aDataType](const auto& i) { return i->DataType() == aDataType; }));
}

bool TScenarioDataItems::DeleteByfType(TRetireScenarioDataType aDataType)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[static_cast<std::size_t>(i)]->DataType() == aDataType) {
            Delete(i);
            return true;
        }
    return false;
}

void TScenarioDataItems::GetActIDsForDataTypes(const TRetireScenarioDataTypes& aDataTypes, TIntegerList& aActIds) const
{
    for (const auto& item : FItems)
        if (aDataTypes.Contains(item->DataType()) && item->ActID > 0)
            aActIds.Add(item->ActID);
}

bool TScenarioDataItems::HasActData(int32_t aActID, const TRetireScenarioDataTypes& aActTypes) const
{
    return std::any_of(FItems.begin(), FItems.end(), [&](const auto& i) {
        return i->ItemType() == sitAccount && i->ActID == aActID && aActTypes.Contains(i->DataType());
    });
}

TRetireScenarioDataTypes TScenarioDataItems::DataChanges() const
{
    TRetireScenarioDataTypes result;
    for (const auto& item : FItems)
        result.Include(item->DataType());
    return result;
}

TRetireScenarioDataTypes TScenarioDataItems::ActDataChanges(int32_t aActID, const TRetireScenarioDataTypes& aTypes) const
{
    TRetireScenarioDataTypes result;
    for (const auto& item : FItems)
        if (item->ItemType() == sitAccount && item->ActID == aActID && aTypes.Contains(item->DataType()))
            result.Include(item->DataType());
    return result;
}

QStringList TScenarioDataItems::StoredLines() const
{
    QStringList lines{QStringLiteral("Version=2")};
    for (const auto& item : FItems) {
        const int ord = item->DataType();
        switch (item->ItemType()) {
        case sitAccount:
            lines << QStringLiteral("%1=%2,%3").arg(ord).arg(item->ActID).arg(ValueText(item->Value));
            break;
        case sitCustomPrompt: {
            QStringList pairs{QStringLiteral("PromptName=") + item->PromptName,
                              QStringLiteral("PlanID=") + QString::number(item->PlanID)};
            if (item->StoreContribInfo) {
                pairs << QStringLiteral("ContribMethod=") + QString::number(item->ContribMethod)
                      << QStringLiteral("ContribPercent=") + TMemIniFile::FloatToIniText(item->ContribPercent)
                      << QStringLiteral("ContribDollar=") + TMemIniFile::FloatToIniText(item->ContribDollar.ToDouble());
            } else {
                pairs << QStringLiteral("Value=") + ValueText(item->Value);
            }
            lines << QStringLiteral("%1=%2").arg(ord).arg(SettingsText::ToCommaText(pairs));
            break;
        }
        case sitStandard:
            lines << QStringLiteral("%1=%2").arg(ord).arg(ValueText(item->Value));
            break;
        }
    }
    return lines;
}

QString TScenarioDataItems::SaveToStr() const
{
    return TextRoutines::URLEncodeText(StoredLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString TScenarioDataItems::CommaText21() const
{
    return StoredLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TScenarioDataItems::LoadFromStr(const QString& aStr)
{
    Clear();
    QString text;
    try {
        text = TextRoutines::URLDecodeText(aStr);
    } catch (const EConvertError& e) {
        throw EScenarioDataError(QStringLiteral("Scenario data could not be read: %1.").arg(e.Message()));
    }
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);

    int version = 0;
    QString versionText = QStringLiteral("no version number");
    for (int i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
        if (eq >= 0 && TextRoutines::TrimBlanks(lines[i].left(eq)).compare(QLatin1String("Version"), Qt::CaseInsensitive) == 0) {
            versionText = lines[i].mid(eq + 1);
            bool ok = false;
            version = TextRoutines::TrimBlanks(versionText).toInt(&ok);
            if (!ok)
                version = -1;
            lines.removeAt(i);
            break;
        }
    }
    if (version != 1 && version != 2)
        throw EScenarioDataError(
            QStringLiteral("Scenario verison data number not supported: %1 [%2].").arg(version).arg(versionText));

    for (int lineNo = 1; lineNo <= lines.size(); ++lineNo) {
        const QString& line = lines[lineNo - 1];
        const auto skip = [&] { FSkippedLines.push_back(lineNo); };
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        int ord = -1;
        if (eq < 0 || !ReadWholeNumber(line.left(eq), ord) || ord < 0 || ord >= kScenarioDataTypeCount) {
            skip();
            continue;
        }
        const auto type = static_cast<TRetireScenarioDataType>(ord);
        const QString right = TextRoutines::TrimBlanks(line.mid(eq + 1));

        QString valueText;
        int actID = -1;
        int planID = 0;
        QString promptName;
        bool contribForm = false;
        int contribMethod = 0;
        double contribPercent = 0;
        Currency contribDollar;

        switch (ScenarioDataItemType(type)) {
        case sitAccount: {
            QString rest = right;
            if (version == 1) {
                const qsizetype c = rest.indexOf(QLatin1Char(','));
                int owner = -1;
                if (c < 0 || !ReadWholeNumber(rest.left(c), owner) || owner < 0 || owner > 2) {
                    skip();
                    continue;
                }
                rest = rest.mid(c + 1);
            }
            const qsizetype c = rest.indexOf(QLatin1Char(','));
            if (c < 0 || !ReadWholeNumber(rest.left(c), actID) || actID <= 0) {
                skip();
                continue;
            }
            valueText = TextRoutines::TrimBlanks(rest.mid(c + 1));
            break;
        }
        case sitCustomPrompt: {
            const QStringList pairs = SettingsText::FromCommaText(right);
            promptName = PairValue(pairs, QStringLiteral("PromptName"));
            bool hasPlan = false;
            const QString planText = PairValue(pairs, QStringLiteral("PlanID"), &hasPlan);
            if (promptName.isEmpty() || !hasPlan || !ReadWholeNumber(planText, planID) || planID < 0) {
                skip();
                continue;
            }
            const QString methodText = PairValue(pairs, QStringLiteral("ContribMethod"));
            if (!methodText.isEmpty()) {
                if (!ReadWholeNumber(methodText, contribMethod) || contribMethod < 0 || contribMethod > 1) {
                    skip();
                    continue;
                }
                contribForm = true;
                if (!TMemIniFile::TryIniTextToFloat(PairValue(pairs, QStringLiteral("ContribPercent")), contribPercent))
                    contribPercent = 0;
                double dollar = 0;
                if (TMemIniFile::TryIniTextToFloat(PairValue(pairs, QStringLiteral("ContribDollar")), dollar))
                    contribDollar = Currency(dollar);
                valueText = QStringLiteral("0");
            } else {
                valueText = PairValue(pairs, QStringLiteral("Value"));
            }
            break;
        }
        case sitStandard:
            valueText = right;
            break;
        }

        QVariant value;
        switch (ScenarioDataKind(type)) {
        case rsdkVariant:
            value = valueText;
            break;
        case rsdkInteger: {
            int v = 0;
            if (valueText.isEmpty())
                continue; // a null value, written on purpose
            if (!ReadWholeNumber(valueText, v)) {
                skip();
                continue;
            }
            if (v < kMissingLimit)
                continue;
            value = v;
            break;
        }
        case rsdkFloat: {
            double v = kMissingValue;
            if (valueText.isEmpty())
                continue;
            if (!TMemIniFile::TryIniTextToFloat(valueText, v)) {
                skip();
                continue;
            }
            if (v < kMissingLimit)
                continue;
            value = v;
            break;
        }
        case rsdkBool:
            if (valueText.isEmpty())
                continue;
            if (valueText.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                value = true;
            else if (valueText.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                value = false;
            else {
                skip();
                continue;
            }
            break;
        }

        switch (ScenarioDataItemType(type)) {
        case sitAccount:
            Add(type, actID, value);
            break;
        case sitCustomPrompt:
            if (contribForm)
                Add(type, planID, promptName, static_cast<TCustomContribMethod>(contribMethod), contribPercent,
                    contribDollar);
            else
                Add(type, planID, promptName, value);
            break;
        case sitStandard:
            Add(type, value);
            break;
        }
    }
}

// ---------------------------------------------------------------------------

TRetireScenarioDataTypes TGapRetireScenarios::GetDataChanges(int aStartIdx) const
{
    TRetireScenarioDataTypes result;
    for (int i = std::max(aStartIdx, 0); i < Count(); ++i)
        result = result + Items(i)->DataChanges();
    return result;
}

bool TGapRetireScenarios::GetHasDataChanges(int aStartIdx) const
{
    for (int i = std::max(aStartIdx, 0); i < Count(); ++i)
        if (Items(i)->Count() > 0)
            return true;
    return false;
}

bool TGapRetireScenarios::HasChange(int aStartIdx, TRetireScenarioDataType aType, int32_t aPlanID,
                                    const QString& aPromptName) const
{
    for (int i = std::max(aStartIdx, 0); i < Count(); ++i)
        if (Items(i)->TypeExists(aType, aPlanID, aPromptName))
            return true;
    return false;
}

bool TGapRetireScenarios::HasChange(int aStartIdx, TRetireScenarioDataType aType, int32_t aActID) const
{
    for (int i = std::max(aStartIdx, 0); i < Count(); ++i)
        if (Items(i)->TypeExists(aType, aActID))
            return true;
    return false;
}

// ---------------------------------------------------------------------------

TScenarioChangeImage* TScenarioChangeImages::Add(TRetireScenarioDataType aDataType, QWidget* aLayoutItem)
{
    FItems.push_back(TScenarioChangeImage{aLayoutItem, aDataType, {}, false});
    return &FItems.back();
}

TScenarioChangeImage* TScenarioChangeImages::Add(const TRetireScenarioDataTypes& aDataTypes, QWidget* aLayoutItem)
{
    FItems.push_back(TScenarioChangeImage{aLayoutItem, rsdtInflationBeforeReitre, aDataTypes, true});
    return &FItems.back();
}

void TScenarioChangeImages::Add(const std::vector<TScenarioChangeImage>& aImages)
{
    FItems.insert(FItems.end(), aImages.begin(), aImages.end());
}

TScenarioChangeImage* TScenarioChangeImages::ByType(TRetireScenarioDataType aDataType, bool aIncludeSet)
{
    for (auto& image : FItems)
        if ((!image.HasDataTypes && image.DataType == aDataType) ||
            (aIncludeSet && image.HasDataTypes && image.DataTypes.Contains(aDataType)))
            return &image;
    return nullptr;
}
