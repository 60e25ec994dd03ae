#include "model/plans/report/DBActReporting.h"

#include "foundation/routines/NumberRoutines.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/report/TextParser.h"

namespace {

const QString DBActRptAccounts = QStringLiteral("plDBRptAccounts");
const QString DBActRptActInfo = QStringLiteral("plDBRptActInfo");
const QString DBActRptColumns[3] = {QStringLiteral("plDBRpt1Column"), QStringLiteral("plDBRpt2Column"),
                                    QStringLiteral("plDBRpt3Column")};

bool DBActRptIs(const QString& aName, const char* aField)
{
    return aName.compare(QLatin1String(aField), Qt::CaseInsensitive) == 0;
}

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

TdmDBActReporting::TdmDBActReporting() = default;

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
    if (aPipeline == DBActRptAccounts)
        return AccountField(aRecord, aField);
    if (aPipeline == DBActRptActInfo)
        return ItemField(aRecord, aField);
    for (int p = 0; p < 3; ++p)
        if (aPipeline == DBActRptColumns[p])
            return ColumnField(p + 1, aRecord, aField);
    return {};
}

QVariant TdmDBActReporting::AccountField(int aRecord, const QString& aField) const
{
    const TDBActReportAccount& act = *FDBPrintingActs.at(static_cast<std::size_t>(aRecord));
    const TDBPlan& plan = dynamic_cast<const TDBPlan&>(*act.Plan);
    const TDBTerms& terms = *plan.Terms;
    if (DBActRptIs(aField, "PlanIdx"))
        return aRecord;
    if (DBActRptIs(aField, "PlanName"))
        return plan.PlanShortName();
    if (DBActRptIs(aField, "FormulaMethodID")) {
        if (!act.HasActiveCrediting)
            return 0;
        if (act.ActiveCreditingMethod == dbcmISS)
            return 3;
        return act.UseAnnualCrediting ? 1 : 2;
    }
    if (DBActRptIs(aField, "FormulaMethodDescrip"))
        return QString();
    if (DBActRptIs(aField, "Disclaimer"))
        return STR_DB_PLAN_REPORT_DISCLAIMER;
    if (DBActRptIs(aField, "PrimaryOptionTerm"))
        return terms.Term(dbptPrimaryOption);
    if (DBActRptIs(aField, "FASTerm"))
        return terms.Term(dbptFAS);
    if (DBActRptIs(aField, "FASAbbrTerm"))
        return terms.TermAbbr(dbptFAS);
    if (DBActRptIs(aField, "PercentCreditingTerm"))
        return terms.Term(dbptPercentCrediting);
    if (DBActRptIs(aField, "COLATerm"))
        return terms.Term(dbptCOLA);
    if (DBActRptIs(aField, "COLAAbbrTerm"))
        return terms.TermAbbr(dbptCOLA);
    if (DBActRptIs(aField, "NormalRetireTerm"))
        return terms.Term(dbptNormalRetire);
    if (DBActRptIs(aField, "EarlyRetireTerm"))
        return terms.Term(dbptEarlyRetire);
    if (DBActRptIs(aField, "FASValue"))
        return DBActRptMoney(act.FASValue);
    if (DBActRptIs(aField, "ShowYOSForSSILCalc"))
        return act.UseAnnualCrediting;
    if (DBActRptIs(aField, "YOSDescrip"))
        return TrimmedValue(act.CreditingYOS, 4);

    const TDBCrediting* crediting = plan.Crediting->GetCreditingMethodForDOEDate(act.DOE);
    const bool integrated = crediting && crediting->CreditingMethod == dbcmISS;
    const TDBActReportAccount::TIntegration& ssi = act.Integration;
    const std::pair<const char*, QVariant> integration[] = {
        {"FASBelowSSIL", DBActRptMoney(ssi.FASBelowSSIL)},
        {"FASAboveSSIL", DBActRptMoney(ssi.FASAboveSSIL)},
        {"CreditingFactorBelowSSIL", ssi.CreditingFactorBelowSSIL},
        {"CreditingFactorAboveSSIL", ssi.CreditingFactorAboveSSIL},
        {"CreditingBelowSSIL", ssi.CreditingBelowSSIL},
        {"CreditingAboveSSIL", ssi.CreditingAboveSSIL},
        {"BenefitBelowSSIL", DBActRptMoney(ssi.BenefitBelowSSIL)},
        {"BenefitAboveSSIL", DBActRptMoney(ssi.BenefitAboveSSIL)},
        {"SSILTotalBenefit", DBActRptMoney(ssi.SSILTotalBenefit)},
        {"SSILValue", DBActRptMoney(ssi.SSILValue)},
    };
    for (const auto& [name, value] : integration)
        if (DBActRptIs(aField, name))
            return integrated ? value : QVariant();
    return {};
}

QVariant TdmDBActReporting::ItemField(int aRecord, const QString& aField) const
{
    const TDBActReportItem& item = FDBItems.Items(aRecord);
    if (DBActRptIs(aField, "ActInfoId"))
        return item.ItemIdx();
    if (DBActRptIs(aField, "PlanIdx"))
        return item.PlanIdx();
    if (DBActRptIs(aField, "GroupHeader"))
        return item.GroupHeader();
    if (DBActRptIs(aField, "SubGroupIdx"))
        return item.SubGroupID();
    if (DBActRptIs(aField, "ItemTypeID"))
        return static_cast<int>(item.ItemType());
    if (DBActRptIs(aField, "Text"))
        return item.Text();
    if (DBActRptIs(aField, "Indent"))
        return item.Indent();
    return {};
}

QVariant TdmDBActReporting::ColumnField(int aPairs, int aRecord, const QString& aField) const
{
    const TDBRptClmValues& row = *FColumnRows[aPairs - 1].at(static_cast<std::size_t>(aRecord));
    if (DBActRptIs(aField, "IsHeader"))
        return row.IsHeader();
    if (DBActRptIs(aField, "FirstColumnWidth"))
        return row.FirstColumnWidth();
    if (DBActRptIs(aField, "ActInfoId"))
        return row.ActInfoID();
    if (DBActRptIs(aField, "Clm1Value1"))
        return row.Clm1Value1();
    if (DBActRptIs(aField, "Clm1Value2"))
        return row.Clm1Value2();
    if (aPairs >= 2 && DBActRptIs(aField, "Clm2Value1"))
        return row.Clm2Value1();
    if (aPairs >= 2 && DBActRptIs(aField, "Clm2Value2"))
        return row.Clm2Value2();
    if (aPairs >= 3 && DBActRptIs(aField, "Clm3Value1"))
        return row.Clm3Value1();
    if (aPairs >= 3 && DBActRptIs(aField, "Clm3Value2"))
        return row.Clm3Value2();
    return {};
}
