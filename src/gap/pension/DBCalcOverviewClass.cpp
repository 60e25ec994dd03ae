#include "gap/pension/DBCalcOverviewClass.h"
#include "gap/pension/DBActiveOptionGuard.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/AddSavingsNeeded.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/projection/GeneralOverviewData.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanOptions.h"

#include <QMessageBox>

#include <cmath>
#include <stdexcept>

namespace {

QString PercentStr(double aPercent, const QString& aPopup)
{
    return aPercent < 0 ? aPopup : QString::asprintf("%.4f%%", aPercent);
}

// A percent typed back: the pop-up caption (any letter case) stands for -1.
double PercentFromText(const QVariant& aValue, const QString& aPopup)
{
    QString text = aValue.toString().trimmed();
    if (!aPopup.isEmpty() && text.compare(aPopup, Qt::CaseInsensitive) == 0)
        return -1;
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    return text.toDouble();
}

bool WithinCent(double a, double b) { return std::fabs(a - b) <= 0.01 + 1e-9; }

const char* const ItemCaptions[dboiCount] = {
    "Option ID", "Primary", "Selected", "Name", "Name", "Starting Today", "Pre-Tax Savings", "After-Tax Savings",
    "Savings in X Months", "Pre-Tax Savings in X Months", "After-Tax Savings in X Months", "Monthly Income",
    "Percent of Primary", "Initial Monthly Cost", "Est. Lifetime Cost", "Monthly Income", "Percent of Option",
    "Monthly Income", "Percent of Option", "Spouse Custom Percent", "Spouse Custom Dollar"};


} // namespace

QString DBGridDollars(Currency aValue) { return FormatCurr(QStringLiteral("$,0;($,0)"), aValue); }

QString TDBAccountGridOption::ClientPercentStr() const { return PercentStr(ClientPercent, PopupText); }
QString TDBAccountGridOption::SpousePercentStr() const { return PercentStr(SpousePercent, PopupText); }

int TDBAccountGridOptionList::Add(std::unique_ptr<TDBAccountGridOption> aItem)
{
    FItems.push_back(std::move(aItem));
    return Count() - 1;
}

TDBAccountGridOption& TDBAccountGridOptionList::Add()
{
    FItems.push_back(std::make_unique<TDBAccountGridOption>());
    return *FItems.back();
}

TDBAccountGridOption* TDBAccountGridOptionList::GetOptionByID(int aID) const
{
    for (const auto& item : FItems)
        if (item->ID == aID)
            return item.get();
    return nullptr;
}

TDBOptionData::TDBOptionData(TRetireCalcs& aRetireCalcs, QObject* aParent)
    : QAbstractTableModel(aParent), FRetireCalcs(aRetireCalcs)
{
    OnError = [](const QString& aCaption, const QString& aText) {
        QMessageBox::critical(nullptr, aCaption, aText);
    };
}

TDBOptionData::~TDBOptionData() = default;

void TDBOptionData::SetDBAct(TDBAccount* aValue)
{
    if (FDBAct == aValue)
        return;
    FDBAct = aValue;
    DataChanged();
}

void TDBOptionData::DataChanged()
{
    beginResetModel();
    endResetModel();
}

int TDBOptionData::PersonIndex() const
{
    for (int p = 0; p <= FRetireCalcs.HighCS(); ++p)
        if (FRetireCalcs.Persons(p).DBAct() == FDBAct)
            return p;
    return 0;
}

void TDBOptionData::UpdateData()
{
    beginResetModel();
    FGridData.Clear();
    struct TEnd
    {
        TDBOptionData* Self;
        ~TEnd() { Self->endResetModel(); }
    } end{this};
    if (!FDBAct)
        return;
    TDBAccount& act = *FDBAct;
    const double delay = MonthsToWait / 12.0;
    const int person = PersonIndex();
    const TClientSpouse cs = person == 1 ? csSpouse : csClient;
    const bool taxed = FRetireCalcs.Settings().TaxMethod() != rtmNone;
    TDBActBaseOption* primary = act.PrimaryOption();
    const double primaryMonthly = primary ? primary->MonthlyValue().ToDouble() : 0;
    const TDBActBaseOption* active = act.ActiveOption();
    const QString popup = act.DBPlan() && act.DBPlan()->Options ? act.DBPlan()->Options->PopupText() : QString();
    const TDateTime lifeExpect = FRetireCalcs.Persons(person).RetireLifeExpectDate();
    TRetireSavingValues& values = FRetireCalcs.RetireValues();

    TDBActiveOptionGuard guard(FRetireCalcs, act);
    double primaryLifetime = -1;
    for (int o = 0; o < act.Options().Count(); ++o) {
        TDBActBaseOption& option = act.Options().Items(o);
        if (!option.Visible())
            continue;
        TDBAccountGridOption& row = FGridData.Add();
        act.SetActiveOptionIdx(o);
        values.Invalidate();
        if (taxed) {
            // The whole savings of each tax character, not one bracket's share.
            const auto needed = [&](TRetireTaxSavingsMethod aMethod, double aDelay) {
                constexpr double whole = TRetireSavingValues::NoBracket;
                return values.CalcMonthlySavingsNeeded(person, aMethod, aDelay, whole).ToDouble();
            };
            row.SavingsAfterTax = needed(rtsmAfterTaxMoney, 0);
            row.SavingsInMonthsAfterTax = needed(rtsmAfterTaxMoney, delay);
            row.SavingsPreTax = needed(rtsmPreTaxMoney, 0);
            row.SavingsInMonthsPreTax = needed(rtsmPreTaxMoney, delay);
        } else {
            row.SavingsToday = values.GetMonthlySavingsNeeded(person, 0).ToDouble();
            row.SavingsInMonths = values.GetMonthlySavingsNeeded(person, delay).ToDouble();
        }
        row.SavingsInMonthsApply = GapSavingsStartByRetirement(values, MonthsToWait);
        row.ID = option.OptionID();
        row.ClientSpouse = cs;
        row.IsPrimary = option.IsPrimary();
        row.Selected = &option == active;
        row.Name = option.Name();
        row.ShortName = option.ShortName();
        row.Description = option.DescriptionTxt();
        row.PopupText = popup;
        row.BothIncome = option.MonthlyValue();
        row.BothPercent = row.IsPrimary ? 100 : option.PercentOfPrimary();
        row.ClientIncome = option.ClientValue();
        row.ClientPercent = option.ClientPercent();
        row.SpouseIncome = option.SpouseValue();
        row.SpousePercent = option.SpousePercent();
        if (!row.IsPrimary) {
            const TDBPlanBaseOption* plan = option.PlanOption();
            const bool scripted = plan && plan->Scripted;
            row.SpouseCustomPercent = scripted && option.SpousePercentEditable();
            row.SpouseCustomDollar = scripted && option.SpouseDollarEditable();
        }
        row.InitialCost = primaryMonthly - option.MonthlyValue().ToDouble();
        option.UpdateAnnualValues();
        const double lifetime = act.GetClientIncomeThroughDate(option, lifeExpect).ToDouble();
        if (row.IsPrimary || primaryLifetime < 0)
            primaryLifetime = lifetime;
        else
            row.LifetimeCost = primaryLifetime - lifetime;
    }
}

QVariant TDBOptionData::GetValue(int aRecord, int aItem) const
{
    if (aRecord < 0 || aRecord >= FGridData.Count())
        return {};
    const TDBAccountGridOption& row = FGridData.Items(aRecord);
    switch (aItem) {
    case dboiID: return row.ID;
    case dboiIsPrimary: return row.IsPrimary;
    case dboiSelected: return row.Selected;
    case dboiName: return row.Name;
    case dboiShortName: return row.ShortName;
    case dboiSavingsToday: return row.SavingsToday;
    case dboiSavingsPreTax: return row.SavingsPreTax;
    case dboiSavingsAfterTax: return row.SavingsAfterTax;
    case dboiSavingsInMonths: return row.SavingsInMonths;
    case dboiSavingsInMonthsPreTax: return row.SavingsInMonthsPreTax;
    case dboiSavingsInMonthsAfterTax: return row.SavingsInMonthsAfterTax;
    case dboiBothIncome: return QVariant::fromValue(row.BothIncome);
    case dboiBothPercent: return RoundToDecimals(row.BothPercent, 4);
    case dboiInitialCost: return row.InitialCost;
    case dboiLifetimeCost: return row.LifetimeCost;
    case dboiClientIncome: return QVariant::fromValue(row.ClientIncome);
    case dboiClientPercent: return row.ClientPercentStr();
    case dboiSpouseIncome: return QVariant::fromValue(row.SpouseIncome);
    case dboiSpousePercent: return row.SpousePercentStr();
    case dboiSpouseCustomPercent: return row.SpouseCustomPercent;
    case dboiSpouseCustomDollar: return row.SpouseCustomDollar;
    default: return {};
    }
}

namespace {
double MoneyOf(const QVariant& aValue)
{
    if (aValue.canConvert<Currency>() && aValue.userType() == qMetaTypeId<Currency>())
        return aValue.value<Currency>().ToDouble();
    QString text = aValue.toString();
    text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    return text.trimmed().toDouble();
}
} // namespace

void TDBOptionData::SetValue(int aRecord, int aItem, const QVariant& aValue)
{
    if (!FDBAct || aRecord < 0 || aRecord >= FGridData.Count())
        return;
    const TDBAccountGridOption& row = FGridData.Items(aRecord);
    TDBActBaseOption* option = FDBAct->Options().ByID(row.ID);
    if (!option || (row.IsPrimary != option->IsPrimary()))
        throw std::runtime_error(QStringLiteral("Unable to locate option to edit: \"%1\".").arg(row.Name).toStdString());
    bool changed = false;
    if (aItem == dboiSelected) {
        if (FDBAct->ActiveOptionVisibleIdx() != aRecord) {
            FDBAct->SetActiveOptionVisibleIdx(aRecord);
            changed = true;
        }
    } else if (option->IsPrimary()) {
        if (aItem != dboiBothIncome)
            throw std::runtime_error("Data access to Primary Option field not allowed. Unable to set value.");
        const double value = MoneyOf(aValue);
        if (!WithinCent(value, option->MonthlyValue().ToDouble())) {
            option->SetMonthlyValue(Currency::FromDouble(value));
            changed = true;
        }
    } else {
        switch (aItem) {
        case dboiBothIncome: {
            const double value = MoneyOf(aValue);
            if (!WithinCent(value, option->MonthlyValue().ToDouble())) {
                option->SetMonthlyValue(Currency::FromDouble(value));
                changed = true;
            }
            break;
        }
        case dboiBothPercent: {
            const double value = aValue.toDouble();
            if (!WithinCent(value, option->PercentOfPrimary())) {
                option->SetPercentOfPrimary(value);
                changed = true;
            }
            break;
        }
        case dboiClientIncome: {
            const double value = MoneyOf(aValue);
            if (!WithinCent(value, option->ClientValue().ToDouble())) {
                option->SetClientValue(Currency::FromDouble(value));
                changed = true;
            }
            break;
        }
        case dboiClientPercent: {
            const double value = PercentFromText(aValue, row.PopupText);
            if (!WithinCent(value, option->ClientPercent())) {
                option->SetClientPercent(value);
                changed = true;
            }
            break;
        }
        case dboiSpouseIncome: {
            const double value = MoneyOf(aValue);
            if (!WithinCent(value, option->SpouseValue().ToDouble())) {
                QString error;
                option->SetSpouseDollar(error, Currency::FromDouble(value));
                // A refused amount is reported and not counted as an edit.
                if (error.isEmpty())
                    changed = true;
                else if (OnError)
                    OnError(QStringLiteral("Error Setting Spouse Income"), error);
            }
            break;
        }
        case dboiSpousePercent: {
            const double value = PercentFromText(aValue, row.PopupText);
            if (FloatDiffers(value, option->SpousePercent())) {
                QString error;
                option->SetSpousePercent(error, value);
                if (error.isEmpty())
                    changed = true;
                else if (OnError)
                    OnError(QStringLiteral("Error Setting Spouse Percent"), error);
            }
            break;
        }
        default:
            break;
        }
    }
    if (changed) {
        DataChanged();
        if (OnEditedData)
            OnEditedData(this);
    }
}

int TDBOptionData::rowCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : RecordCount(); }
int TDBOptionData::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : dboiCount; }

QVariant TDBOptionData::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    const QVariant value = GetValue(aIndex.row(), aIndex.column());
    if (!value.isValid())
        return {};
    if (aIndex.column() == dboiSelected) {
        if (aRole == Qt::CheckStateRole)
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (aRole == Qt::EditRole)
        return value.userType() == qMetaTypeId<Currency>() ? QVariant(value.value<Currency>().ToDouble()) : value;
    if (aRole == Qt::TextAlignmentRole && aIndex.column() >= dboiSavingsToday)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole)
        return {};
    switch (aIndex.column()) {
    case dboiBothIncome:
    case dboiClientIncome:
    case dboiSpouseIncome:
        return DBGridDollars(value.value<Currency>());
    case dboiSavingsInMonths:
    case dboiSavingsInMonthsPreTax:
    case dboiSavingsInMonthsAfterTax:
        if (!FGridData.Items(aIndex.row()).SavingsInMonthsApply)
            return QStringLiteral("N/A");
        return DBGridDollars(Currency::FromDouble(value.toDouble()));
    case dboiSavingsToday:
    case dboiSavingsPreTax:
    case dboiSavingsAfterTax:
    case dboiInitialCost:
    case dboiLifetimeCost:
        return DBGridDollars(Currency::FromDouble(value.toDouble()));
    case dboiBothPercent:
        return QString::asprintf("%.4f%%", value.toDouble());
    default:
        return value;
    }
}

void TDBOptionData::SetInMonthsCaption(const QString& aValue)
{
    if (FInMonthsCaption == aValue)
        return;
    FInMonthsCaption = aValue;
    emit headerDataChanged(Qt::Horizontal, dboiSavingsInMonths, dboiSavingsInMonthsAfterTax);
}

QVariant TDBOptionData::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole || aSection < 0 || aSection >= dboiCount)
        return {};
    if (!FInMonthsCaption.isEmpty()) {
        switch (aSection) {
        case dboiSavingsInMonths: return FInMonthsCaption;
        case dboiSavingsInMonthsPreTax: return QStringLiteral("Pre-Tax ") + FInMonthsCaption;
        case dboiSavingsInMonthsAfterTax: return QStringLiteral("After-Tax ") + FInMonthsCaption;
        default: break;
        }
    }
    return QString::fromLatin1(ItemCaptions[aSection]);
}

bool TDBOptionData::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (!aIndex.isValid() || (aRole != Qt::EditRole && aRole != Qt::CheckStateRole))
        return false;
    // An edit the account refuses is reported, never thrown into the grid's event.
    try {
        SetValue(aIndex.row(), aIndex.column(),
                 aRole == Qt::CheckStateRole ? QVariant(aValue.toInt() == Qt::Checked) : aValue);
    } catch (const std::exception& e) {
        if (OnError)
            OnError(QStringLiteral("Error"), QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

Qt::ItemFlags TDBOptionData::flags(const QModelIndex& aIndex) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(aIndex);
    if (aIndex.column() == dboiSelected)
        f |= Qt::ItemIsUserCheckable;
    else if (aIndex.isValid() && CanEdit && CanEdit(aIndex.row(), aIndex.column()))
        f |= Qt::ItemIsEditable;
    return f;
}
