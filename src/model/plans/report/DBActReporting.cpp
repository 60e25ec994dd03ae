#include "model/plans/report/DBActReporting.h"

#include "foundation/routines/NumberRoutines.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/report/TextParser.h"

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

TdmDBActReporting::TdmDBActReporting() { DeclareTables(); }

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

const TPipelineFieldTable* TdmDBActReporting::Table(const QString& aPipeline) const
{
    for (const TPipelineFieldTable& t : FTables)
        if (t.Pipeline() == aPipeline)
            return &t;
    return nullptr;
}

QVariant TdmDBActReporting::FieldValue(const QString& aPipeline, int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= RecordCount(aPipeline))
        return {};
    const TPipelineFieldTable* table = Table(aPipeline);
    return table ? table->Value(aRecord, aField) : QVariant();
}

void TdmDBActReporting::DeclareTables()
{
    using T = TPipelineFieldType;
    using A = TDBActReportAccount;
    // A printing account with its plan and the plan's terms.
    const auto account = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FDBPrintingActs.size()))
                return {};
            const A& act = *FDBPrintingActs[static_cast<std::size_t>(aRecord)];
            const TDBPlan& plan = dynamic_cast<const TDBPlan&>(*act.Plan);
            return aAnswer(act, plan, aRecord);
        };
    };
    const auto term = [account](TDBPlanTerminology aTerm, bool aAbbr) {
        return account([aTerm, aAbbr](const A&, const TDBPlan& p, int) -> QVariant {
            return aAbbr ? p.Terms->TermAbbr(aTerm) : p.Terms->Term(aTerm);
        });
    };
    TPipelineFieldTable accounts(DBActRptAccounts);
    accounts.Field("PlanIdx", T::pftInteger, account([](const A&, const TDBPlan&, int aRecord) -> QVariant { return aRecord; }))
        .Field("PlanName", T::pftString, account([](const A&, const TDBPlan& p, int) -> QVariant { return p.PlanShortName(); }))
        .Field("FormulaMethodID", T::pftInteger, account([](const A& act, const TDBPlan&, int) -> QVariant {
                   if (!act.HasActiveCrediting)
                       return 0;
                   if (act.ActiveCreditingMethod == dbcmISS)
                       return 3;
                   return act.UseAnnualCrediting ? 1 : 2;
               }))
        .Field("FormulaMethodDescrip", T::pftString, account([](const A&, const TDBPlan&, int) -> QVariant { return QString(); }))
        .Field("Disclaimer", T::pftMemo,
               account([](const A&, const TDBPlan&, int) -> QVariant { return STR_DB_PLAN_REPORT_DISCLAIMER; }))
        .Field("PrimaryOptionTerm", T::pftString, term(dbptPrimaryOption, false))
        .Field("FASTerm", T::pftString, term(dbptFAS, false))
        .Field("FASAbbrTerm", T::pftString, term(dbptFAS, true))
        .Field("PercentCreditingTerm", T::pftString, term(dbptPercentCrediting, false))
        .Field("COLATerm", T::pftString, term(dbptCOLA, false))
        .Field("COLAAbbrTerm", T::pftString, term(dbptCOLA, true))
        .Field("NormalRetireTerm", T::pftString, term(dbptNormalRetire, false))
        .Field("EarlyRetireTerm", T::pftString, term(dbptEarlyRetire, false))
        .Field("FASValue", T::pftFloat, account([](const A& act, const TDBPlan&, int) { return DBActRptMoney(act.FASValue); }))
        .Field("ShowYOSForSSILCalc", T::pftBoolean,
               account([](const A& act, const TDBPlan&, int) -> QVariant { return act.UseAnnualCrediting; }))
        .Field("YOSDescrip", T::pftString,
               account([](const A& act, const TDBPlan&, int) -> QVariant { return TrimmedValue(act.CreditingYOS, 4); }));
    // The Social Security integration's figures print for a plan whose crediting integrates with it.
    using I = TDBActReportAccount::TIntegration;
    const auto integration = [account](T aType, auto aValue) {
        return std::make_pair(aType, account([aValue](const A& act, const TDBPlan& p, int) -> QVariant {
                                  const TDBCrediting* crediting = p.Crediting->GetCreditingMethodForDOEDate(act.DOE);
                                  const bool integrated = crediting && crediting->CreditingMethod == dbcmISS;
                                  return integrated ? aValue(act.Integration) : QVariant();
                              }));
    };
    const std::pair<const char*, std::pair<T, TPipelineFieldTable::TAnswer>> integrated[] = {
        {"FASBelowSSIL", integration(T::pftFloat, [](const I& i) { return DBActRptMoney(i.FASBelowSSIL); })},
        {"FASAboveSSIL", integration(T::pftFloat, [](const I& i) { return DBActRptMoney(i.FASAboveSSIL); })},
        {"CreditingFactorBelowSSIL", integration(T::pftFloat, [](const I& i) { return QVariant(i.CreditingFactorBelowSSIL); })},
        {"CreditingFactorAboveSSIL", integration(T::pftFloat, [](const I& i) { return QVariant(i.CreditingFactorAboveSSIL); })},
        {"CreditingBelowSSIL", integration(T::pftFloat, [](const I& i) { return QVariant(i.CreditingBelowSSIL); })},
        {"CreditingAboveSSIL", integration(T::pftFloat, [](const I& i) { return QVariant(i.CreditingAboveSSIL); })},
        {"BenefitBelowSSIL", integration(T::pftFloat, [](const I& i) { return DBActRptMoney(i.BenefitBelowSSIL); })},
        {"BenefitAboveSSIL", integration(T::pftFloat, [](const I& i) { return DBActRptMoney(i.BenefitAboveSSIL); })},
        {"SSILTotalBenefit", integration(T::pftFloat, [](const I& i) { return DBActRptMoney(i.SSILTotalBenefit); })},
        {"SSILValue", integration(T::pftFloat, [](const I& i) { return DBActRptMoney(i.SSILValue); })},
    };
    for (const auto& [name, field] : integrated)
        accounts.Field(QLatin1String(name), field.first, field.second).MayBeEmpty(QLatin1String(name));
    FTables.push_back(accounts);

    using R = TDBActReportItem;
    const auto item = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord >= 0 && aRecord < FDBItems.Count() ? QVariant(aAnswer(FDBItems.Items(aRecord))) : QVariant();
        };
    };
    TPipelineFieldTable items(DBActRptActInfo);
    items.Field("ActInfoId", T::pftInteger, item([](const R& r) { return r.ItemIdx(); }))
        .Field("PlanIdx", T::pftInteger, item([](const R& r) { return r.PlanIdx(); }))
        .Field("GroupHeader", T::pftString, item([](const R& r) { return r.GroupHeader(); }))
        .Field("SubGroupIdx", T::pftInteger, item([](const R& r) { return r.SubGroupID(); }))
        .Field("ItemTypeID", T::pftInteger, item([](const R& r) { return static_cast<int>(r.ItemType()); }))
        .Field("Text", T::pftMemo, item([](const R& r) { return r.Text(); }))
        .Field("Indent", T::pftInteger, item([](const R& r) { return r.Indent(); }));
    FTables.push_back(items);

    // The rate tables of one, two and three column pairs.
    using C = TDBRptClmValues;
    for (int p = 0; p < 3; ++p) {
        const auto at = [this, p](auto aAnswer) {
            return [this, p, aAnswer](int aRecord) -> QVariant {
                const auto& rows = FColumnRows[p];
                return aRecord >= 0 && aRecord < static_cast<int>(rows.size()) ? QVariant(aAnswer(*rows[static_cast<std::size_t>(aRecord)]))
                                                                             : QVariant();
            };
        };
        const auto row = [at](const QString& (C::*aValue)() const) { return at([aValue](const C& c) { return (c.*aValue)(); }); };
        TPipelineFieldTable columns(DBActRptColumns[p]);
        columns.Field("IsHeader", T::pftBoolean, at([](const C& c) { return c.IsHeader(); }))
            .Field("FirstColumnWidth", T::pftFloat, at([](const C& c) { return c.FirstColumnWidth(); }))
            .Field("ActInfoId", T::pftInteger, at([](const C& c) { return c.ActInfoID(); }));
        const std::pair<const QString& (C::*)() const, const QString& (C::*)() const> pairs[] = {
            {&C::Clm1Value1, &C::Clm1Value2}, {&C::Clm2Value1, &C::Clm2Value2}, {&C::Clm3Value1, &C::Clm3Value2}};
        for (int k = 0; k <= p; ++k)
            columns.Field(QStringLiteral("Clm%1Value1").arg(k + 1), T::pftString, row(pairs[k].first))
                .Field(QStringLiteral("Clm%1Value2").arg(k + 1), T::pftString, row(pairs[k].second));
        FTables.push_back(columns);
    }
    for (const TPipelineFieldTable& t : FTables)
        t.Check();
}
