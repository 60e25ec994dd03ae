#include "gap/projection/PensionMonthlyValuesDS.h"

#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"
#include "model/accountbase/RetireAccount.h"
#include "model/needs/NeedsTypes.h"
#include "model/tax/retirement/RetireActTaxInfo.h"
#include "model/tax/retirement/RetireTaxBrackets.h"

#include <QDate>
#include <QLocale>

TMonthlyValueDataSource::TMonthlyValueDataSource(TRetireGridBaseColumns& aColumns, QObject* aParent)
    : QAbstractTableModel(aParent), FColumns(aColumns)
{
}

int TMonthlyValueDataSource::rowCount(const QModelIndex& aParent) const
{
    if (aParent.isValid())
        return 0;
    TRetireValuesTimePeriods* values = FColumns.Values();
    return values ? values->Count() : 0;
}

int TMonthlyValueDataSource::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : FColumns.Count();
}

namespace {

QString PMVDSPercentText(double aValue) { return FormatFloat(QStringLiteral("#,##0.00%;(#,##0.00%)"), aValue); }

} // namespace

QString TMonthlyValueDataSource::MoneyFormat(bool aPennies)
{
    return aPennies ? QStringLiteral("$#,##0.00;($#,##0.00)") : QStringLiteral("$#,##0;($#,##0)");
}

QString TMonthlyValueDataSource::CellText(int aRow, int aColumn) const
{
    if (aColumn < 0 || aColumn >= FColumns.Count())
        return {};
    const TRetireGridValueBase& c = FColumns.Items(aColumn);
    const QVariant v = c.GetValue(aRow);
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Currency>())
        return FormatCurr(MoneyFormat(ShowPennies), v.value<Currency>());
    if (dynamic_cast<const TRetireGridHeaderDate*>(&c))
        return QLocale().toString(DateTime::ToQDate(v.toDouble()), QLocale::ShortFormat);
    if (dynamic_cast<const TRetireGridPercentTaxed*>(&c))
        return PMVDSPercentText(v.toDouble());
    return v.toString();
}

QVariant TMonthlyValueDataSource::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    if (aRole == Qt::DisplayRole)
        return CellText(aIndex.row(), aIndex.column());
    if (aRole == Qt::EditRole) {
        const QVariant v = FColumns.Items(aIndex.column()).GetValue(aIndex.row());
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v.value<Currency>().ToDouble();
        return v;
    }
    if (aRole == Qt::TextAlignmentRole)
        return FColumns.Items(aIndex.column()).IsHeader() && !dynamic_cast<const TRetireGridHeaderBaseAge*>(
                                                                  &FColumns.Items(aIndex.column()))
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TMonthlyValueDataSource::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < Captions.size())
        return Captions.at(aSection);
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

void TMonthlyValueDataSource::SetActive(bool aValue)
{
    if (FActive == aValue)
        return;
    FActive = aValue;
    if (aValue)
        DataChanged();
}

void TMonthlyValueDataSource::SetIncomeTypes(TGridActIncomeType aValue)
{
    if (FIncomeType == aValue)
        return;
    FIncomeType = aValue;
    DataChanged();
}

void TMonthlyValueDataSource::SetIncludeExcessIncome(bool aValue)
{
    if (FIncludeExcessIncome == aValue)
        return;
    FIncludeExcessIncome = aValue;
    DataChanged();
}

void TMonthlyValueDataSource::SetTaxType(TRetireIncomeTaxType aValue)
{
    if (FTaxType == aValue)
        return;
    FTaxType = aValue;
    DataChanged();
}

void TMonthlyValueDataSource::SetColumnData(TRetireValuesTimePeriods* aValues)
{
    FColumns.SetValues(aValues);
    DataChanged();
}

void TMonthlyValueDataSource::UpdateIncomeActs()
{
    for (int i = 0; i < FColumns.Count(); ++i) {
        TRetireGridValueBase& c = FColumns.Items(i);
        if (auto* income = dynamic_cast<TRetireGridBaseActIncome*>(&c)) {
            // The fixed and flexible columns keep their own request types.
            if (auto* plain = dynamic_cast<TRetireGridActIncome*>(income))
                plain->SetIncomeType(FIncomeType);
            income->IncludeExcessIncome = FIncludeExcessIncome;
            income->TaxType = FTaxType;
        } else if (auto* total = dynamic_cast<TRetireGridTotalIncome*>(&c)) {
            total->TaxType = FTaxType;
            total->IncludeExcessIncome = FIncludeExcessIncome;
        }
    }
}

void TMonthlyValueDataSource::DataChanged()
{
    UpdateIncomeActs();
    ++FRefreshes;
    beginResetModel();
    endResetModel();
}

// ---- Detail sources

TMonthlyDetailDataSource::TMonthlyDetailDataSource(TMonthlyValueDataSource& aMasterDS, QStringList aCaptions,
                                                   QObject* aParent)
    : QAbstractTableModel(aParent), FMasterDS(aMasterDS), FCaptions(std::move(aCaptions))
{
}

void TMonthlyDetailDataSource::SetMasterRow(int aValue)
{
    beginResetModel();
    FMasterRow = aValue;
    endResetModel();
}

const TRetireValuesTimePeriod* TMonthlyDetailDataSource::MasterPeriod() const
{
    TRetireValuesTimePeriods* values = FMasterDS.ColumnData();
    if (!values || FMasterRow < 0 || FMasterRow >= values->Count())
        return nullptr;
    return &(*values)[FMasterRow];
}

QVariant TMonthlyDetailDataSource::Money(Currency aValue) { return QVariant::fromValue(aValue); }

int TMonthlyDetailDataSource::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : GetRecordCount();
}

int TMonthlyDetailDataSource::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : static_cast<int>(FCaptions.size());
}

QString TMonthlyDetailDataSource::CellText(int aRecord, int aItem) const
{
    const QVariant v = GetValue(aRecord, aItem);
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Currency>())
        return FormatCurr(TMonthlyValueDataSource::MoneyFormat(FMasterDS.ShowPennies), v.value<Currency>());
    return v.toString();
}

QVariant TMonthlyDetailDataSource::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    if (aRole == Qt::DisplayRole)
        return CellText(aIndex.row(), aIndex.column());
    if (aRole == Qt::EditRole) {
        const QVariant v = GetValue(aIndex.row(), aIndex.column());
        return v.metaType() == QMetaType::fromType<Currency>() ? QVariant(v.value<Currency>().ToDouble()) : v;
    }
    if (aRole == Qt::TextAlignmentRole) {
        const QVariant v = GetValue(aIndex.row(), aIndex.column());
        return v.metaType() == QMetaType::fromType<QString>() ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                               : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant TMonthlyDetailDataSource::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < FCaptions.size())
        return FCaptions.at(aSection);
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

TMonthlyBudgetDataSource::TMonthlyBudgetDataSource(TMonthlyValueDataSource& aMasterDS, QObject* aParent)
    : TMonthlyDetailDataSource(aMasterDS,
                               {QStringLiteral("Category"), QStringLiteral("Name"), QStringLiteral("Value"),
                                QStringLiteral("Important"), QStringLiteral("Discretionary")},
                               aParent)
{
}

int TMonthlyBudgetDataSource::GetRecordCount() const
{
    const TRetireValuesTimePeriod* p = MasterPeriod();
    return p ? p->BudgetItems().Count() : 0;
}

QVariant TMonthlyBudgetDataSource::GetValue(int aRecord, int aItem) const
{
    if (aRecord < 0 || aRecord >= GetRecordCount())
        return {};
    const TRetireBudgetIncomeNeed& item = MasterPeriod()->BudgetItems()[aRecord];
    switch (aItem) {
    case 0: return static_cast<int>(item.Category());
    case 1: return item.Name();
    case 2:
    case 3:
    case 4: {
        const Currency v = item.Value(static_cast<TRetireBudgetPriority>(rbpEssential + aItem - 2));
        return v > Currency() ? Money(v) : QVariant();
    }
    default: return {};
    }
}

QString TMonthlyBudgetDataSource::CellText(int aRecord, int aItem) const
{
    if (aItem != 0)
        return TMonthlyDetailDataSource::CellText(aRecord, aItem);
    const QVariant v = GetValue(aRecord, aItem);
    // The category's own name, as the budget pages list it.
    return v.isNull() ? QString() : RetireBudgetCategoryText[static_cast<TRetireBudgetCategory>(v.toInt())];
}

TActTaxesDataSource::TActTaxesDataSource(TMonthlyValueDataSource& aMasterDS, QObject* aParent)
    : TMonthlyDetailDataSource(aMasterDS,
                               {QStringLiteral("Tax Bracket"), QStringLiteral("Account"), QStringLiteral("Pre-Tax Income"),
                                QStringLiteral("Taxes Paid"), QStringLiteral("After-Tax Income")},
                               aParent)
{
}

int TActTaxesDataSource::GetRecordCount() const
{
    const TRetireValuesTimePeriod* p = MasterPeriod();
    return p ? p->ActTaxes().Count() : 0;
}

QVariant TActTaxesDataSource::GetValue(int aRecord, int aItem) const
{
    if (aRecord < 0 || aRecord >= GetRecordCount())
        return {};
    const TRetireActTaxPaid& tax = MasterPeriod()->ActTaxes()[aRecord];
    switch (aItem) {
    case 0: return tax.TaxBracket();
    case 1: {
        // Accounts that give the tax record no name of their own show their display name.
        const QString name = tax.ActName();
        const auto* act = dynamic_cast<const TRetireAccount*>(tax.Act());
        return name.isEmpty() && act ? act->ActName(false) : name;
    }
    case 2: return Money(tax.PreTax1());
    case 3: return Money(tax.TaxesPaid());
    case 4: return Money(tax.TotalAfterTaxIncome());
    default: return {};
    }
}

QString TActTaxesDataSource::CellText(int aRecord, int aItem) const
{
    if (aItem != 0)
        return TMonthlyDetailDataSource::CellText(aRecord, aItem);
    const QVariant v = GetValue(aRecord, aItem);
    return v.isNull() ? QString() : PMVDSPercentText(v.toDouble());
}

TTaxBracketDataSource::TTaxBracketDataSource(TMonthlyValueDataSource& aMasterDS, const TAnnualTaxationItems& aAnnualItems,
                                             QObject* aParent)
    : TMonthlyDetailDataSource(aMasterDS,
                               {QStringLiteral("Type"), QStringLiteral("Type"), QStringLiteral("Low"), QStringLiteral("High"),
                                QStringLiteral("Rate"), QStringLiteral("Pre-Tax"), QStringLiteral("Taxes Paid"),
                                QStringLiteral("After-Tax")},
                               aParent),
      FAnnualItems(aAnnualItems)
{
}

const TRetireTaxBracketIncome* TTaxBracketDataSource::Line(int aRecord) const
{
    const TRetireValuesTimePeriod* p = MasterPeriod();
    const TAnnualTaxationItem* year = p ? FAnnualItems.ByYear(p->Year()) : nullptr;
    if (!year || aRecord < 0 || aRecord >= year->BracketIncomes().Count())
        return nullptr;
    return &year->BracketIncomes()[aRecord];
}

int TTaxBracketDataSource::GetRecordCount() const
{
    const TRetireValuesTimePeriod* p = MasterPeriod();
    const TAnnualTaxationItem* year = p ? FAnnualItems.ByYear(p->Year()) : nullptr;
    return year ? year->BracketIncomes().Count() : 0;
}

QString TTaxBracketDataSource::Description(const TRetireTaxBracketIncome& aLine)
{
    switch (aLine.BracketType()) {
    case tbicNonTaxable: return QStringLiteral("Non Taxable");
    case tbicCapGains: return QStringLiteral("Cap-Gains: ") + TrimmedPercent(aLine.TaxRate(), 4);
    case tbicSalaryClient: return QStringLiteral("Client Salary");
    case tbicSalarySpouse: return QStringLiteral("Spouse Salary");
    case tbicBracketIncome: break;
    }
    return TrimmedPercent(aLine.TaxRate(), 4);
}

QVariant TTaxBracketDataSource::GetValue(int aRecord, int aItem) const
{
    const TRetireTaxBracketIncome* line = Line(aRecord);
    if (!line)
        return {};
    switch (aItem) {
    case 0: return static_cast<int>(line->BracketType());
    case 1: return Description(*line);
    case 2: return Money(line->BracketLo());
    case 3: return Money(line->BracketHi());
    case 4: return line->TaxRate();
    case 5: return Money(line->TaxableIncome());
    case 6: return Money(line->TaxesPaid());
    case 7: return Money(line->AfterTaxIncome());
    default: return {};
    }
}

QString TTaxBracketDataSource::CellText(int aRecord, int aItem) const
{
    const TRetireTaxBracketIncome* line = Line(aRecord);
    if (!line)
        return {};
    const TTaxBracetIncomeType kind = line->BracketType();
    const QString na = QStringLiteral("N/A");
    switch (aItem) {
    case 2:
    case 3:
        if (kind != tbicBracketIncome)
            return na;
        break;
    case 4:
        if (kind == tbicNonTaxable || kind == tbicSalaryClient || kind == tbicSalarySpouse)
            return na;
        return PMVDSPercentText(line->TaxRate());
    case 5:
    case 6:
        if (kind == tbicNonTaxable)
            return na;
        break;
    default: break;
    }
    return TMonthlyDetailDataSource::CellText(aRecord, aItem);
}

TActTransferDS::TActTransferDS(TMonthlyValueDataSource& aMasterDS, QObject* aParent)
    : TMonthlyDetailDataSource(aMasterDS, {QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Value")},
                               aParent)
{
}

int TActTransferDS::GetRecordCount() const
{
    const TRetireValuesTimePeriod* p = MasterPeriod();
    return p ? p->Accounts().Transfers().Count() : 0;
}

QVariant TActTransferDS::GetValue(int aRecord, int aItem) const
{
    if (aRecord < 0 || aRecord >= GetRecordCount())
        return {};
    const TRetireActTx& tx = MasterPeriod()->Accounts().Transfers().Items(aRecord);
    switch (aItem) {
    case 0: return static_cast<double>(tx.Date);
    case 1: return tx.Description();
    case 2: return Money(tx.Amount);
    default: return {};
    }
}

QString TActTransferDS::CellText(int aRecord, int aItem) const
{
    if (aItem != 0)
        return TMonthlyDetailDataSource::CellText(aRecord, aItem);
    const QVariant v = GetValue(aRecord, aItem);
    return v.isNull() ? QString() : QLocale().toString(DateTime::ToQDate(v.toDouble()), QLocale::ShortFormat);
}
