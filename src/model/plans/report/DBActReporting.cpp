#include "model/plans/report/DBActReporting.h"

#include "foundation/routines/NumberRoutines.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/report/TextParser.h"
#include "platform/report/PipelineFieldTable.h"

namespace {

const QString DBActRptAccounts = QStringLiteral("plDBRptAccounts");
const QString DBActRptActInfo = QStringLiteral("plDBRptActInfo");
const QString DBActRptColumns[3] = {QStringLiteral("plDBRpt1Column"), QStringLiteral("plDBRpt2Column"),
                                    QStringLiteral("plDBRpt3Column")};

QVariant DBActRptMoney(const Currency& aValue) { return aValue.ToDouble(); }

} // namespace

TDBActReportItemType DBActReportItemKind(TPensionReportItemType aItem)
{
    switch (aItem) {
    case pritPrimaryOptionHeader:
    case pritRetireCOLAHeader:
    case pritRetireEligibilityHeader:
    case pritPayoutOptions:
    case pritContribHeader: return dbritHeader;
    case pritPrimaryOptionFormula: return dbritFormula;
    default: return dbritText;
    }
}

TDBRptClmValues& TDBRptClmValuesList::Add(int aActInfoID, double aFirstColumnWidth, const QString& aClm1Value1,
                                          const QString& aClm1Value2, const QString& aClm2Value1,
                                          const QString& aClm2Value2, const QString& aClm3Value1,
                                          const QString& aClm3Value2)
{
    FItems.push_back(std::make_unique<TDBRptClmValues>(aActInfoID, aFirstColumnWidth, aClm1Value1, aClm1Value2,
                                                       aClm2Value1, aClm2Value2, aClm3Value1, aClm3Value2));
    return *FItems.back();
}

void TDBActReportItem::SetSubItems(const TPensionPlanSubItems& aItems)
{
    const int n = aItems.Count();
    if (n == 0)
        return;
    const int pairs = n < 6 ? 1 : n < 11 ? 2 : 3;
    FSubClmCount = pairs;
    FColumnSubItems = std::make_unique<TDBRptClmValuesList>();
    const double width = aItems.FirstColumnWidth();
    const TPensionPlanSubItem& head = aItems.Items(0);
    FColumnSubItems->Add(FItemIdx, width, head.Value1(), head.Value2(), head.Value1(), head.Value2(), head.Value1(),
                         head.Value2())
        .SetIsHeader(true);
    const auto cell = [&aItems, n](int aRow, bool aLeft) {
        if (aRow >= n)
            return QString();
        return aLeft ? aItems.Items(aRow).Value1() : aItems.Items(aRow).Value2();
    };
    const int rows = (n + pairs - 2) / pairs;
    for (int r = 1; r <= rows; ++r)
        FColumnSubItems->Add(FItemIdx, width, cell(r, true), cell(r, false), cell(rows + r, true), cell(rows + r, false),
                             cell(2 * rows + r, true), cell(2 * rows + r, false));
}

TDBActReportItem& TDBActReportItems::Add(int aPlanIdx, int aIndent, const QString& aGroupHeader, int aSubGroupID,
                                         TDBActReportItemType aItemType, const QString& aText)
{
    FItems.push_back(std::make_unique<TDBActReportItem>(Count(), aPlanIdx, aIndent, aGroupHeader, aSubGroupID,
                                                        aItemType, aText));
    return *FItems.back();
}

TdmDBActReporting::TdmDBActReporting()
{
    using T = TPipelineFieldType;
    using A = TDBActReportAccount;
    // The printed account and its plan at a record.
    const auto account = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FDBPrintingActs.size()))
                return {};
            const A& act = *FDBPrintingActs[static_cast<std::size_t>(aRecord)];
            return aAnswer(aRecord, act, dynamic_cast<const TDBPlan&>(*act.Plan));
        };
    };
    const auto term = [account](TDBPlanTerminology aTerm, bool aAbbr) {
        return account([aTerm, aAbbr](int, const A&, const TDBPlan& p) -> QVariant {
            return aAbbr ? p.Terms->TermAbbr(aTerm) : p.Terms->Term(aTerm);
        });
    };
    auto accounts = std::make_unique<TPipelineFieldTable>(DBActRptAccounts);
    accounts->Field("PlanIdx", T::pftInteger, account([](int aRecord, const A&, const TDBPlan&) -> QVariant { return aRecord; }))
        .Field("PlanName", T::pftString, account([](int, const A&, const TDBPlan& p) -> QVariant { return p.PlanShortName(); }))
        .Field("FormulaMethodID", T::pftInteger, account([](int, const A& a, const TDBPlan&) -> QVariant {
                   if (!a.HasActiveCrediting)
                       return 0;
                   if (a.ActiveCreditingMethod == dbcmISS)
                       return 3;
                   return a.UseAnnualCrediting ? 1 : 2;
               }))
        .Field("FormulaMethodDescrip", T::pftString, account([](int, const A&, const TDBPlan&) -> QVariant { return QString(); }))
        .Field("Disclaimer", T::pftMemo,
               account([](int, const A&, const TDBPlan&) -> QVariant { return QString(STR_DB_PLAN_REPORT_DISCLAIMER); }))
        .Field("PrimaryOptionTerm", T::pftString, term(dbptPrimaryOption, false))
        .Field("FASTerm", T::pftString, term(dbptFAS, false))
        .Field("FASAbbrTerm", T::pftString, term(dbptFAS, true))
        .Field("PercentCreditingTerm", T::pftString, term(dbptPercentCrediting, false))
        .Field("COLATerm", T::pftString, term(dbptCOLA, false))
        .Field("COLAAbbrTerm", T::pftString, term(dbptCOLA, true))
        .Field("NormalRetireTerm", T::pftString, term(dbptNormalRetire, false))
        .Field("EarlyRetireTerm", T::pftString, term(dbptEarlyRetire, false))
        .Field("FASValue", T::pftCurrency, account([](int, const A& a, const TDBPlan&) -> QVariant { return DBActRptMoney(a.FASValue); }))
        .Field("ShowYOSForSSILCalc", T::pftBoolean, account([](int, const A& a, const TDBPlan&) -> QVariant { return a.UseAnnualCrediting; }))
        .Field("YOSDescrip", T::pftString,
               account([](int, const A& a, const TDBPlan&) -> QVariant { return TrimmedValue(a.CreditingYOS, 4); }));
    // The integration figures show only for a plan integrated with Social Security at the account's entry.
    using I = A::TIntegration;
    const auto integrated = [account](auto aValue) {
        return account([aValue](int, const A& a, const TDBPlan& p) -> QVariant {
            const TDBCrediting* crediting = p.Crediting->GetCreditingMethodForDOEDate(a.DOE);
            return crediting && crediting->CreditingMethod == dbcmISS ? aValue(a.Integration) : QVariant();
        });
    };
    const auto money = [integrated](Currency I::*aValue) { return integrated([aValue](const I& i) { return DBActRptMoney(i.*aValue); }); };
    const auto factor = [integrated](double I::*aValue) { return integrated([aValue](const I& i) { return QVariant(i.*aValue); }); };
    accounts->Field("FASBelowSSIL", T::pftCurrency, money(&I::FASBelowSSIL))
        .Field("FASAboveSSIL", T::pftCurrency, money(&I::FASAboveSSIL))
        .Field("CreditingFactorBelowSSIL", T::pftFloat, factor(&I::CreditingFactorBelowSSIL))
        .Field("CreditingFactorAboveSSIL", T::pftFloat, factor(&I::CreditingFactorAboveSSIL))
        .Field("CreditingBelowSSIL", T::pftFloat, factor(&I::CreditingBelowSSIL))
        .Field("CreditingAboveSSIL", T::pftFloat, factor(&I::CreditingAboveSSIL))
        .Field("BenefitBelowSSIL", T::pftCurrency, money(&I::BenefitBelowSSIL))
        .Field("BenefitAboveSSIL", T::pftCurrency, money(&I::BenefitAboveSSIL))
        .Field("SSILTotalBenefit", T::pftCurrency, money(&I::SSILTotalBenefit))
        .Field("SSILValue", T::pftCurrency, money(&I::SSILValue));
    FTables.push_back(std::move(accounts));

    using R = TDBActReportItem;
    auto info = std::make_unique<TRecordFieldTable<R>>(DBActRptActInfo, [this](int aRecord) -> const R* {
        return aRecord >= 0 && aRecord < FDBItems.Count() ? &FDBItems.Items(aRecord) : nullptr;
    });
    info->Field("ActInfoId", T::pftInteger, [](const R& r) -> QVariant { return r.ItemIdx(); })
        .Field("PlanIdx", T::pftInteger, [](const R& r) -> QVariant { return r.PlanIdx(); })
        .Field("GroupHeader", T::pftString, [](const R& r) -> QVariant { return r.GroupHeader(); })
        .Field("SubGroupIdx", T::pftInteger, [](const R& r) -> QVariant { return r.SubGroupID(); })
        .Field("ItemTypeID", T::pftInteger, [](const R& r) -> QVariant { return static_cast<int>(r.ItemType()); })
        .Field("Text", T::pftMemo, [](const R& r) -> QVariant { return r.Text(); })
        .Field("Indent", T::pftInteger, [](const R& r) -> QVariant { return r.Indent(); });
    FTables.push_back(std::make_unique<TPipelineFieldTable>(info->Table()));

    // The table rows of the items with one, two and three column pairs.
    using C = TDBRptClmValues;
    for (int pairs = 1; pairs <= 3; ++pairs) {
        const std::vector<const C*>& rows = FColumnRows[pairs - 1];
        TRecordFieldTable<C> columns(DBActRptColumns[pairs - 1], [&rows](int aRecord) -> const C* {
            return aRecord >= 0 && aRecord < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(aRecord)] : nullptr;
        });
        columns.Field("IsHeader", T::pftBoolean, [](const C& c) -> QVariant { return c.IsHeader(); })
            .Field("FirstColumnWidth", T::pftFloat, [](const C& c) -> QVariant { return c.FirstColumnWidth(); })
            .Field("ActInfoId", T::pftInteger, [](const C& c) -> QVariant { return c.ActInfoID(); });
        using TCell = const QString& (C::*)() const;
        const std::pair<TCell, TCell> cells[3] = {
            {&C::Clm1Value1, &C::Clm1Value2}, {&C::Clm2Value1, &C::Clm2Value2}, {&C::Clm3Value1, &C::Clm3Value2}};
        for (int p = 0; p < pairs; ++p) {
            const auto [left, right] = cells[p];
            columns.Field(QStringLiteral("Clm%1Value1").arg(p + 1), T::pftString, [left](const C& c) -> QVariant { return (c.*left)(); })
                .Field(QStringLiteral("Clm%1Value2").arg(p + 1), T::pftString, [right](const C& c) -> QVariant { return (c.*right)(); });
        }
        FTables.push_back(std::make_unique<TPipelineFieldTable>(columns.Table()));
    }
    for (const auto& table : FTables)
        table->Check();
}

TdmDBActReporting::~TdmDBActReporting() = default;

const TPipelineFieldTable* TdmDBActReporting::Table(const QString& aPipeline) const
{
    for (const auto& table : FTables)
        if (table->Pipeline() == aPipeline)
            return table.get();
    return nullptr;
}

QList<TReportPipelineField> TdmDBActReporting::Fields(const QString& aPipeline) const
{
    const TPipelineFieldTable* table = Table(aPipeline);
    return table ? table->Declared() : QList<TReportPipelineField>();
}

void TdmDBActReporting::Init()
{
    FDBActs.clear();
    FDBPrintingActs.clear();
    FDBItems.Clear();
    for (auto& rows : FColumnRows)
        rows.clear();
}

QString TdmDBActReporting::ParseText(int aActIdx, const QString& aText) const
{
    const auto it = FTextParsers.find(aActIdx);
    return it != FTextParsers.end() && it->second ? it->second->Parse(aText) : aText;
}

QString TdmDBActReporting::ConvertText(const QString& aText) const
{
    return FTextConverter ? FTextConverter(aText) : aText;
}

void TdmDBActReporting::PreparePrint()
{
    FDBPrintingActs.clear();
    FDBItems.Clear();
    for (auto& rows : FColumnRows)
        rows.clear();
    QString groupHeader;
    int subGroup = 0;
    for (int a = 0; a < static_cast<int>(FDBActs.size()); ++a) {
        const TDBActReportAccount* act = FDBActs[static_cast<std::size_t>(a)];
        const TDBPlan* plan = act ? dynamic_cast<const TDBPlan*>(act->Plan) : nullptr;
        if (!plan || !plan->Printing->Active)
            continue;
        FDBDescripts.SetDBAct(act);
        const int planIdx = static_cast<int>(FDBPrintingActs.size());
        bool printed = false;

        for (int i = 0; i < TEnumTraits<TPensionReportItemType>::Count; ++i) {
            const auto t = static_cast<TPensionReportItemType>(i);
            const TDBPrintItemCfg& cfg = plan->Printing->Items[static_cast<std::size_t>(i)];
            if (cfg.PrintOption == 2)
                continue;
            std::unique_ptr<TPensionPlanSubItems> table;
            QString text;
            bool parsed = false;
            if (t == pritRetireCOLADescrip && act->OverrideCOLA) {
                text = act->COLAReportDescription;
            } else if (cfg.PrintOption == 1) {
                text = ParseText(a, cfg.CustomText);
                parsed = true;
            } else if (cfg.PrintOption != 0) {
                text = QStringLiteral("No information available");
            } else if (t == pritOptionDescriptions) {
                // The options are listed as they are, each under its name.
                ++subGroup;
                FDBItems.Add(planIdx, 1, groupHeader, subGroup, dbritSubHeader, plan->PrimaryOption->Name);
                FDBItems.Add(planIdx, 1, groupHeader, subGroup, dbritText, plan->PrimaryOption->DescriptionTxt());
                for (const TDBActReportAccount::TOption& option : act->VisibleOptions) {
                    ++subGroup;
                    FDBItems.Add(planIdx, 1, groupHeader, subGroup, dbritSubHeader, option.Name);
                    FDBItems.Add(planIdx, 1, groupHeader, subGroup, dbritText, option.Description);
                }
                printed = true;
                continue;
            } else {
                text = FDBDescripts.GetAutoGeneratedItemText(t, table);
            }

            const TDBActReportItemType kind = DBActReportItemKind(t);
            if (kind == dbritHeader) {
                groupHeader = text;
                continue;
            }
            // A custom text is parsed once: its filled-in values are not templates.
            if (!parsed)
                text = ParseText(a, text);
            text = ConvertText(text);
            if (t < pritContribER) {
                const TDBActReportItemType next = DBActReportItemKind(static_cast<TPensionReportItemType>(i + 1));
                if (next == dbritHeader || next == dbritSubHeader)
                    ++subGroup;
            }
            TDBActReportItem& item = FDBItems.Add(planIdx, 0, groupHeader, subGroup, kind, text);
            if (table)
                item.SetSubItems(*table);
            printed = true;
        }

        const TDBPrintingCustomItems& custom = plan->Printing->CustomItems;
        for (int i = 0; i < custom.Count(); ++i) {
            const TDBPrintingCustomItem& ci = custom.Items(i);
            if (ci.ItemType == 0) {
                groupHeader = ci.Text;
                continue;
            }
            const QString text = ParseText(a, ci.Text);
            if (i < custom.Count() - 1 && custom.Items(i + 1).ItemType < 2)
                ++subGroup;
            FDBItems.Add(planIdx, ci.Indent, groupHeader, subGroup, ci.ItemType == 1 ? dbritSubHeader : dbritText, text);
            printed = true;
        }
        if (printed)
            FDBPrintingActs.push_back(act);
    }

    for (int i = 0; i < FDBItems.Count(); ++i) {
        const TDBActReportItem& item = FDBItems.Items(i);
        if (item.SubClmsCount() < 1 || item.SubClmsCount() > 3 || !item.ColumnSubItems())
            continue;
        for (int r = 0; r < item.ColumnSubItems()->Count(); ++r)
            FColumnRows[item.SubClmsCount() - 1].push_back(&item.ColumnSubItems()->Items(r));
    }
}

int TdmDBActReporting::RecordCount(const QString& aPipeline) const
{
    if (aPipeline == DBActRptAccounts)
        return static_cast<int>(FDBPrintingActs.size());
    if (aPipeline == DBActRptActInfo)
        return FDBItems.Count();
    for (int p = 0; p < 3; ++p)
        if (aPipeline == DBActRptColumns[p])
            return static_cast<int>(FColumnRows[p].size());
    return 0;
}

QVariant TdmDBActReporting::FieldValue(const QString& aPipeline, int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= RecordCount(aPipeline))
        return {};
    const TPipelineFieldTable* table = Table(aPipeline);
    return table ? table->Value(aRecord, aField) : QVariant();
}
