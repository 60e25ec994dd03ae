#include "calculators/paycheck/print/PayPrintDM.h"

#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Exceptions.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/tables/TaxTableManager.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"

#include <memory>

namespace {

QString PayPrintYesNo(bool aValue)
{
    return aValue ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString PayPrintName(TPaycheckIllustrationType aType)
{
    return PaycheckIllustrationTypeText[aType];
}

// The year text of a table: the source's tax year while the table uses its
// default year, else the active year's description.
QString PayPrintYearText(TTaxTable& aTable)
{
    if (aTable.UsingDefaultYear())
        return QString::number(TaxTableManager().TaxYear());
    const TTaxYear* year = aTable.ActiveYear();
    return year ? year->Description() : QString();
}

} // namespace

TdmPayPrint::TdmPayPrint(TdmPayCalc& aPayCalc, TPersonName aPersonName)
    : FdmPayCalcs(aPayCalc), FPersonName(std::move(aPersonName)), FPaySetup(Config().Get<TPaySetup>())
{
}

QString TdmPayPrint::Money(Currency aValue)
{
    return Format(QStringLiteral("%.2m"), {QVariant::fromValue(aValue)});
}

QString TdmPayPrint::Percent(double aValue)
{
    return TrimmedPercent(aValue, 4);
}

TPaycheck& TdmPayPrint::Paycheck(TPaycheckIllustrationType aType) const
{
    return FdmPayCalcs.Paycheck(FActivePerson, aType);
}

TPaycheckIllustrationType TdmPayPrint::ColumnScenario(int aColumn) const
{
    switch (aColumn) {
    case 2: return FClm2Scenario;
    case 3: return FClm3Scenario;
    case 4: return FClm4Scenario;
    case 5: return pitWholeYear;
    case 6: return pitPartialYear;
    default: return pitCurrent;
    }
}

void TdmPayPrint::PreparePrint(TClientSpouse aActivePerson, TPaycheckIllustrationType aActive,
                               TPaycheckIllustrationType aSecond, TPaycheckIllustrationType aThird,
                               bool aFederalActive, TPaycheckTaxDisplayMethod aTaxDisplay)
{
    FActivePerson = aActivePerson;
    FActiveScenario = aActive;
    F2ndScenario = aSecond;
    F3rdScenario = aThird;
    if (FPaySetup.ShowQuickGapOnRightInreport) {
        if (aSecond == pitMaximum) {
            F2ndScenario = aThird;
            F3rdScenario = pitMaximum;
        }
        FClm2Scenario = pitProposed1;
        FClm3Scenario = pitProposed2;
        FClm4Scenario = pitMaximum;
    } else {
        FClm2Scenario = pitMaximum;
        FClm3Scenario = pitProposed1;
        FClm4Scenario = pitProposed2;
    }
    FColumnCount = aFederalActive ? 6 : 4;
    FPaycheckDisclaimer = BuildDisclaimer();
    BuildPrompts();
    BuildCalcs(aTaxDisplay);
    ClearFederal();
    if (aFederalActive)
        PrepareFederal(aActive);
}

// ---------------------------------------------------------------- disclaimer

QString TdmPayPrint::BuildDisclaimer() const
{
    TPaycheck& current = Paycheck(pitCurrent);
    const TEmployer* e = current.Employer();
    QString quickMax = QStringLiteral(
        "Values in parentheses represent negative values.  \"Quick Max\" is an estimate of the maximum allowable "
        "contribution per-paycheck to a retirement plan on an annual basis and does not take in to consideration "
        "year-to-date contributories");
    const bool has403b = e && e->Has403b();
    const bool has457 = e && e->Has457();
    if (has403b || has457) {
        quickMax += QStringLiteral(", nor catch-up provisions that may be available in certain retirement plan "
                                   "products (specifically ");
        if (has403b)
            quickMax += QStringLiteral("the 402(g)(7) catch-up available in 403(b) plans");
        if (has403b && has457)
            quickMax += QStringLiteral(" or ");
        if (has457)
            quickMax += QStringLiteral("the double-up option available in 457 plans");
        quickMax += QStringLiteral(")");
    }
    const QString fedYear = PayPrintYearText(TaxTables().FederalTable());
    QString stateYear;
    if (e && !e->HiddenFields().HideStateTaxes()) {
        const int id = current.UsedStateTaxTableID();
        if (id > 0 && TaxTables().ValidTaxTableID(id) >= 0)
            stateYear = PayPrintYearText(TaxTables().TaxTableByID(id));
    }
    const QString taxes = QStringLiteral("Taxes are calculated using the");
    const QString tables =
        stateYear.isEmpty() || stateYear.compare(fedYear, Qt::CaseInsensitive) == 0
            ? QStringLiteral("%1 %2 withholding tables.").arg(taxes, fedYear)
            : QStringLiteral("%1 %2 federal withholding tables and the %3 state withholding tax tables.")
                  .arg(taxes, fedYear, stateYear);
    return QStringLiteral("%1. %2").arg(quickMax, tables) + QStringLiteral("\r\n\r\n") +
           QStringLiteral(
               "For illustrative purposes only.  No representation or warranty as to the accuracy of the figures "
               "provided in this report has been made.  None of the information in this document should be "
               "considered tax or legal advice.  Therefore, you should consult your tax or legal advisor for "
               "information concerning your individual situation before investing.");
}

// ---------------------------------------------------------------- input lines

void TdmPayPrint::AddItemizedPrompts(const QString& aHeader, const TPaycheckDeductItems& aItems)
{
    TPaycheckDeductItems withValues;
    aItems.AddItemsWithValues(withValues);
    if (withValues.Count() == 0)
        return;
    FPaycheckPrompts.AddHeader(aHeader);
    TZARQReportPrompt* last = nullptr;
    for (int i = 0; i < withValues.Count(); ++i) {
        const TPaycheckDeductItem& item = withValues.Items(i);
        last = &FPaycheckPrompts.Add(true, item.Name(),
                                     item.Value() > Currency(0) ? Money(item.Value()) : QStringLiteral("-"));
        last->ShowBottomLine = false;
    }
    if (FPaySetup.PrintShowItemizationTotal)
        FPaycheckPrompts.Add(true, QStringLiteral("Total:"), Money(aItems.TotalValue())).Italic = true;
    else if (last)
        last->ShowBottomLine = true;
}

void TdmPayPrint::BuildPrompts()
{
    FPaycheckPrompts = TZARQReportPromptList();
    FHasStateYear = false;
    TPaycheck& p = Paycheck(pitCurrent);
    const TEmployer* e = p.Employer();
    if (!e)
        return;
    const TERHiddenFields& hf = e->HiddenFields();
    FPaycheckPrompts.Add(false, QStringLiteral("Employer"), e->EmployerName);
    if (p.OverrideERPayPerYear())
        FPaycheckPrompts.Add(false, QStringLiteral("Pay per Year"), QString::number(p.ActualPayPerYear()));
    const bool showAddIncome = !hf.HideAddIncome();
    if (showAddIncome)
        FPaycheckPrompts.AddHeader(QStringLiteral("Incomes"));
    FPaycheckPrompts.Add(showAddIncome, QStringLiteral("Gross Income per Paycheck"), Money(p.Income()));
    if (showAddIncome)
        FPaycheckPrompts.Add(true, QStringLiteral("Additional Income"), Money(p.AddIncome()));
    if (!hf.HideSummerPay())
        FPaycheckPrompts.Add(false, QStringLiteral("Summer Pay"), SummerPayMethodText[p.SummerPayMethod()]);

    const bool itemize125 =
        !hf.HideSec125() && FPaySetup.PrintItemizeSec125 && p.Sec125() > Currency(0) && p.Sec125Itemized();
    if (itemize125)
        AddItemizedPrompts(QStringLiteral("Pre-Tax 125"), p.Sec125Items());
    const bool preTaxHeader = itemize125 ? !(hf.Hide457() && hf.HidePension())
                                         : !(hf.HideSec125() && hf.Hide457() && hf.HidePension());
    if (preTaxHeader)
        FPaycheckPrompts.AddHeader(QStringLiteral("Pre-Tax Withdrawals"));
    if (!itemize125 && !hf.HideSec125())
        FPaycheckPrompts.Add(true, QStringLiteral("Pre-Tax 125"), Money(p.Sec125()));

    TZARQReportPrompt* lastRetire = nullptr;
    const auto erNote = [&](const TERRetSysContrib& aPlan, const QString& aClass) {
        if (FPaySetup.ERContribInReports == pecrdNever)
            return;
        QString note = aPlan.HasERContrib() ? aPlan.Description(aClass, true) : QString();
        if (note.isEmpty() && FPaySetup.ERContribInReports == pecrdAlways)
            note = QStringLiteral("The employer does not contribute to the retirement plan.");
        if (note.isEmpty())
            return;
        if (lastRetire)
            lastRetire->ShowBottomLine = false;
        lastRetire = &FPaycheckPrompts.AddNotation(true, note);
    };
    lastRetire = &FPaycheckPrompts.Add(true, e->TSA().FundName(),
                                       p.TSAContribMethod() == ecmDollar ? Money(p.TSADollar()) : Percent(p.TSAPercent()));
    erNote(e->TSA(), p.ProfitSharingClassTSA);
    if (!hf.Hide457()) {
        lastRetire = &FPaycheckPrompts.Add(
            true, e->Four57().FundName(),
            p.Four57ContribMethod() == ecmDollar ? Money(p.Four57Dollar()) : Percent(p.Four57Percent()));
        erNote(e->Four57(), p.ProfitSharingClass457);
    }
    if (!hf.HidePension()) {
        QString value;
        switch (e->PensionContribMethod()) {
        case cmPercent:
        case cmPensionPlan: value = Percent(p.PensionPercent()); break;
        case cmDollar: value = Money(p.PensionDollar()); break;
        case cmDollarAndPercent:
            value = Money(Currency(e->PensionPlanDollar())) + QLatin1Char('/') + Percent(e->PensionPlanPercent());
            break;
        case cmNone: break;
        }
        if (!value.isEmpty())
            FPaycheckPrompts.Add(true, e->UsedPensionPrompt(), value);
    }

    FPaycheckPrompts.AddHeader(QStringLiteral("Federal Withholdings"));
    FPaycheckPrompts.Add(true, QStringLiteral("Federal Status"), p.FedStatusName());
    if (p.FedUsePre2020W4()) {
        FPaycheckPrompts.Add(true, QStringLiteral("W-4 Allowances"), QString::number(p.FedAllow()));
    } else {
        FPaycheckPrompts.Add(true, QStringLiteral("Multiple Jobs/Spouse Works"), PayPrintYesNo(p.FedMultipleJobs()));
        FPaycheckPrompts.Add(true, QStringLiteral("Additional Deduction"), Money(p.FedAddDeduct()));
    }
    FPaycheckPrompts.Add(true, QStringLiteral("Additional Federal Tax"), Money(p.FedAddTx()));

    TTaxedPaycheck& state = p.StateWithholding();
    if (!hf.HideStateTaxes() && state.HasCalcs()) {
        FHasStateYear = state.TaxYear() != nullptr;
        FPaycheckPrompts.AddHeader(QStringLiteral("State Withholdings"));
        if (state.ShowStatus())
            FPaycheckPrompts.Add(true, p.StateStatusPrompt(), p.StateStatusName());
        if (state.ShowAllow()) {
            FPaycheckPrompts.Add(true, p.StateAllowPrompt(), QString::number(p.StateAllow()));
            if (state.TaxYear() && state.TaxYear()->AddAllow())
                FPaycheckPrompts.Add(true, p.StateAddAllowPrompt(), QString::number(p.StateAddAllow()));
        }
        FPaycheckPrompts.Add(true, QStringLiteral("Additional State Tax"), Money(p.StateAddTx()));
    }

    if (!hf.HideLocalTaxes()) {
        const TEmployerLocalTaxes& taxes = e->LocalTaxes();
        for (int i = 0; i < taxes.Count(); ++i) {
            const TEmployerLocalTax& tax = taxes.Items(i);
            if (!tax.PromptUser())
                continue;
            const TPaycheckLocalTax* mine = p.LocalTaxes().GetByName(tax.TaxName());
            if (!mine)
                continue;
            QString value;
            switch (tax.TaxMethod()) {
            case ltmDollar: value = Money(Currency(mine->Value())); break;
            case ltmPercentOfGross:
            case ltmPercentOfState:
            case ltmPercentOfFed: value = Percent(mine->Value()); break;
            default: break;
            }
            FPaycheckPrompts.Add(true, tax.TaxPrompt(), value);
        }
    }

    if (e->ShowTSARoth() || e->Show457Roth()) {
        const bool both = e->ShowTSARoth() && e->Show457Roth();
        const QString prefix = both ? QString() : QStringLiteral("Roth ");
        if (both)
            FPaycheckPrompts.AddHeader(QStringLiteral("Roth"));
        if (e->ShowTSARoth())
            FPaycheckPrompts.Add(both, prefix + e->TSA().FundName(),
                                 p.RothTSAContribMethod() == ecmPercent ? Percent(p.RothTSAPercent())
                                                                        : Money(p.RothTSADollar()));
        if (e->Show457Roth())
            FPaycheckPrompts.Add(both, prefix + e->Four57().FundName(),
                                 p.Roth457ContribMethod() == ecmPercent ? Percent(p.Roth457Percent())
                                                                        : Money(p.Roth457Dollar()));
    }

    if (!hf.HideAfterTax()) {
        if (FPaySetup.PrintItemizeAfterTax && p.AfterTaxValue() > Currency(0) && p.AfterTaxItemized())
            AddItemizedPrompts(QStringLiteral("After-Tax Deductions"), p.AfterTaxItems());
        else
            FPaycheckPrompts.Add(false, QStringLiteral("After-Tax Deductions"), Money(p.AfterTaxValue()));
    }
}

// ---------------------------------------------------------------- comparison rows

bool TdmPayPrint::ColumnsAll(const std::function<bool(TPaycheck&)>& aTest) const
{
    for (int t = pitCurrent; t < FColumnCount; ++t)
        if (!aTest(Paycheck(static_cast<TPaycheckIllustrationType>(t))))
            return false;
    return true;
}

void TdmPayPrint::BuildCalcs(TPaycheckTaxDisplayMethod aTaxDisplay)
{
    FPaycheckValues.Clear();
    FPaycheckCalcsFootnote.clear();
    TPaycheck& c = Paycheck(pitCurrent);
    const TEmployer* e = c.Employer();
    if (!e)
        return;
    const TERHiddenFields& hf = e->HiddenFields();
    const bool dataBold = FPaySetup.ReportBoldValues == pbvData;
    const bool calcBold = FPaySetup.ReportBoldValues == pbvCalcs;
    using TValue = std::function<QString(TPaycheck& aColumn, TPaycheckIllustrationType aType)>;
    using TBold = std::function<bool(TPaycheck& aColumn)>;
    const TBold data = [](TPaycheck&) { return true; };
    const TBold calc = [](TPaycheck&) { return false; };
    const auto row = [&](TPaycheckPromptType aPPT, const QString& aPrompt, const TValue& aValue, const TBold& aRule,
                         bool aBoldPrompt = false, bool aBoldValue = false) -> TPaycheckValuePrompt& {
        TPaycheckValuePrompt& r = FPaycheckValues.Add(aPPT, aPrompt, QString(), aBoldPrompt, aBoldValue);
        for (int t = pitCurrent; t < FColumnCount; ++t) {
            const auto type = static_cast<TPaycheckIllustrationType>(t);
            TPaycheck& p = Paycheck(type);
            r.SetValues(type, aValue(p, type));
            r.SetValueBold(type, aRule(p) ? dataBold : calcBold);
        }
        return r;
    };
    const auto header = [&](TPaycheckPromptType aPPT, const QString& aPrompt) {
        FPaycheckValues.Add(aPPT, aPrompt, QString(), false, false);
    };
    const auto money = [](Currency (TPaycheck::*aGet)()) {
        return TValue([aGet](TPaycheck& p, TPaycheckIllustrationType) { return Money((p.*aGet)()); });
    };
    const auto moneyConst = [](Currency (TPaycheck::*aGet)() const) {
        return TValue([aGet](TPaycheck& p, TPaycheckIllustrationType) { return Money((p.*aGet)()); });
    };
    const auto percent = [](double (TPaycheck::*aGet)()) {
        return TValue([aGet](TPaycheck& p, TPaycheckIllustrationType) { return Percent((p.*aGet)()); });
    };
    const auto contribRule = [](bool aRoth, bool aTSA, TEEContribMethod aMethod) {
        return TBold([=](TPaycheck& p) {
            if (aTSA && !aRoth)
                return !p.AlwaysMaxTSA() && p.TSAValueMethod() == qpvmContrib && p.TSAContribMethod() == aMethod;
            if (aTSA)
                return p.RothTSAValueMethod() == qpvmContrib && p.RothTSAContribMethod() == aMethod;
            if (!aRoth)
                return p.Four57ValueMethod() == qpvmContrib && p.Four57ContribMethod() == aMethod;
            return p.Roth457ValueMethod() == qpvmContrib && p.Roth457ContribMethod() == aMethod;
        });
    };
    const auto solvedBy = [](TQualifiedPlanValueMethod aMethod) {
        return TBold([aMethod](TPaycheck& p) {
            const TEmployer* er = p.Employer();
            return p.TSAValueMethod() == aMethod || (er && er->ShowTSARoth() && p.RothTSAValueMethod() == aMethod) ||
                   (er && er->Show457() && p.Four57ValueMethod() == aMethod) ||
                   (er && er->Show457Roth() && p.Roth457ValueMethod() == aMethod);
        });
    };
    const auto anyColumn = [&](const std::function<bool(TPaycheck&)>& aTest) {
        return !ColumnsAll([&](TPaycheck& p) { return !aTest(p); });
    };
    const bool federal1040 = FColumnCount > 4;

    if (FHasStateYear)
        header(pptHeader, QStringLiteral("Tax Filing Information"));
    header(pptSubHeader, QStringLiteral("Federal Withholdings"));
    if (!c.FedUsePre2020W4()) {
        row(pptIndent, QStringLiteral("Multiple Jobs/Spouse Works"),
            [](TPaycheck& p, TPaycheckIllustrationType) { return PayPrintYesNo(p.FedMultipleJobs()); }, data);
        row(pptIndent, QStringLiteral("Additional Deduction"), moneyConst(&TPaycheck::FedAddDeduct), data);
    }
    row(pptIndent, c.FedUsePre2020W4() ? QStringLiteral("Federal Status/Allow") : QStringLiteral("W-4 Status"),
        [](TPaycheck& p, TPaycheckIllustrationType) {
            QString text = p.FedStatusName();
            if (p.FedUsePre2020W4())
                text += QLatin1Char('/') + QString::number(p.FedAllow());
            return text;
        },
        data);
    if (federal1040 && anyColumn([](TPaycheck& p) { return p.FedAddTx() > Currency(0); }))
        row(pptIndent, QStringLiteral("Additional Federal Tax"), moneyConst(&TPaycheck::FedAddTx), data);
    if (FHasStateYear) {
        header(pptSubHeader, c.StateWithholding().TableName() + QStringLiteral(" Withholding"));
        row(pptIndent, c.StateStatusAllowPrompt(),
            [](TPaycheck& p, TPaycheckIllustrationType) {
                TTaxedPaycheck& s = p.StateWithholding();
                QString text = s.ShowStatus() ? p.StateStatus() : QString();
                if (s.ShowAllow())
                    text += (text.isEmpty() ? QString() : QStringLiteral("/")) + QString::number(p.StateAllow());
                return text;
            },
            data);
        const TTaxYear* year = c.StateWithholding().TaxYear();
        if (year && year->AddAllow())
            row(pptIndent, c.StateAddAllowPrompt(),
                [](TPaycheck& p, TPaycheckIllustrationType) { return QString::number(p.StateAddAllow()); }, data);
        if (federal1040 && anyColumn([](TPaycheck& p) { return p.StateAddTx() > Currency(0); }))
            row(pptIndent, QStringLiteral("Additional State Tax"), moneyConst(&TPaycheck::StateAddTx), data);
    }

    TPaycheckPromptType kind = pptNormal;
    QString grossPrompt = QStringLiteral("Gross Income per Paycheck");
    if (!hf.HideAddIncome()) {
        header(pptHeader, QStringLiteral("Incomes"));
        kind = pptIndent;
        grossPrompt = QStringLiteral("Gross Income/Paycheck");
    }
    row(kind, grossPrompt, moneyConst(&TPaycheck::Income), data);
    if (!hf.HideAddIncome())
        row(pptIndent, QStringLiteral("Additional Income"), moneyConst(&TPaycheck::AddIncome), data);
    if (!hf.HideSummerPay())
        row(pptNormal, QStringLiteral("Summer Pay"), money(&TPaycheck::SummerPayCalc), data);

    // Itemized deductions: the names any column has, in the order first seen.
    const auto itemRows = [&](TPaycheckDeductItems& (TPaycheck::*aList)() const, const TPaycheckDeductItems& aNames) {
        for (int i = 0; i < aNames.Count(); ++i) {
            const QString name = aNames.Items(i).Name();
            row(pptIndent, name,
                [aList, name](TPaycheck& p, TPaycheckIllustrationType) {
                    const TPaycheckDeductItem* item = (p.*aList)().ItemByName(name);
                    return item && item->Value() > Currency(0) ? Money(item->Value()) : QStringLiteral("-");
                },
                data);
        }
        row(pptIndent, QStringLiteral("Total:"),
            [aList](TPaycheck& p, TPaycheckIllustrationType) { return Money((p.*aList)().TotalValue()); }, calc)
            .SetItalic(true);
    };
    const auto collect = [&](TPaycheckDeductItems& (TPaycheck::*aList)() const, TPaycheckDeductItems& aNames) {
        for (int t = pitCurrent; t < FColumnCount; ++t)
            (Paycheck(static_cast<TPaycheckIllustrationType>(t)).*aList)().AddItemsWithValues(aNames);
    };
    TPaycheckDeductItems sec125Names;
    bool itemize125 = !hf.HideSec125() && FPaySetup.PrintItemizeSec125 &&
                      ColumnsAll([](TPaycheck& p) { return p.Sec125Itemized(); });
    if (itemize125) {
        collect(&TPaycheck::Sec125Items, sec125Names);
        itemize125 = sec125Names.Count() > 0;
    }
    if (itemize125) {
        header(pptHeader, QStringLiteral("Pre-Tax 125"));
        itemRows(&TPaycheck::Sec125Items, sec125Names);
    }
    const bool preTax = itemize125 ? !(hf.Hide457() && hf.HidePension())
                                   : !(hf.HideSec125() && hf.Hide457() && hf.HidePension());
    if (preTax) {
        if (e->RetirePlansArePreTax()) {
            header(pptHeader, QStringLiteral("Pre-Tax Withdrawals"));
            kind = pptIndent;
        } else {
            kind = pptNormal;
        }
        if (!itemize125 && !hf.HideSec125())
            row(kind, QStringLiteral("Pre-Tax 125"), moneyConst(&TPaycheck::Sec125), data);
    }
    const auto colourOver = [&](TPaycheckValuePrompt& aRow, bool (TPaycheck::*aOverAll)(), bool (TPaycheck::*aOverBasic)()) {
        for (int t = pitCurrent; t < FColumnCount; ++t) {
            const auto type = static_cast<TPaycheckIllustrationType>(t);
            TPaycheck& p = Paycheck(type);
            aRow.SetCustomColors(type, (p.*aOverAll)() ? TColor(0x9090FF) : (p.*aOverBasic)() ? TColor(0x64F6F6) : clNone);
        }
    };
    const auto planRows = [&](const QString& aFund, Currency (TPaycheck::*aDollar)(), double (TPaycheck::*aPercent)(),
                              const TBold& aDollarRule, const TBold& aPercentRule, bool (TPaycheck::*aOverAll)(),
                              bool (TPaycheck::*aOverBasic)()) {
        // The pre-tax plans' names print bold; the Roth lines' do not.
        TPaycheckValuePrompt& d = row(kind, aFund, money(aDollar), aDollarRule, aOverAll != nullptr);
        d.SetShowBottomLine(false);
        TPaycheckValuePrompt& pc = row(kind, QString(), percent(aPercent), aPercentRule);
        if (aOverAll) {
            colourOver(d, aOverAll, aOverBasic);
            colourOver(pc, aOverAll, aOverBasic);
        }
    };
    planRows(e->TSA().FundName(), &TPaycheck::TSADollarCalc, &TPaycheck::TSAPercentCalc,
             contribRule(false, true, ecmDollar), contribRule(false, true, ecmPercent),
             &TPaycheck::TSAExceedsMACWithCatchups, &TPaycheck::TSAExceedsBasicMAC);
    if (e->TSA().HasERContrib())
        row(kind, QStringLiteral("Employer Contrib."), money(&TPaycheck::EmployerTSACalc), calc);
    if (!hf.Hide457()) {
        planRows(e->Four57().FundName(), &TPaycheck::Four57DollarCalc, &TPaycheck::Four57PercentCalc,
                 contribRule(false, false, ecmDollar), contribRule(false, false, ecmPercent),
                 &TPaycheck::Four57ExceedsMACWithCatchups, &TPaycheck::Four57ExceedsBasicMAC);
        if (e->Four57().HasERContrib())
            row(kind, QStringLiteral("Employer Contrib."), money(&TPaycheck::Employer457Calc), calc);
    }
    if (!hf.HidePension())
        row(pptIndent, e->UsedPensionPrompt(), money(&TPaycheck::PensionDollarCalc), [](TPaycheck& p) {
            return p.Employer() && p.Employer()->PensionContribMethod() == cmDollar;
        });
    row(pptNormal, QStringLiteral("Total Taxable"), money(&TPaycheck::NetTaxableCalc), calc);

    const bool details = FPaySetup.PaycheckReportWithholding == prwDetails ||
                         (FPaySetup.PaycheckReportWithholding == prwCopyUI && aTaxDisplay == ptdmDetails);
    if (!details) {
        row(pptNormal, QStringLiteral("Total Withholding Taxes"), money(&TPaycheck::TotalTaxCalc), calc, true, true);
    } else {
        header(pptHeader, QStringLiteral("Taxation"));
        row(pptIndent, QStringLiteral("Federal Taxes"), money(&TPaycheck::FedTaxCalc), calc);
        if (!hf.HideStateTaxes())
            row(pptIndent, QStringLiteral("State Taxes"), money(&TPaycheck::StateTaxCalc), calc);
        if (!hf.HideLocalTaxes()) {
            const TEmployerLocalTaxes& erTaxes = e->LocalTaxes();
            for (int i = 0; i < c.LocalTaxes().Count(); ++i) {
                if (i < erTaxes.Count() && erTaxes.Items(i).IncludeInStateTax())
                    continue;
                row(pptIndent, c.LocalTaxes().Items(i).TaxName(),
                    [i](TPaycheck& p, TPaycheckIllustrationType) {
                        if (i >= p.LocalTaxes().Count())
                            return QStringLiteral("Error [index: %1]").arg(i);
                        return Money(p.LocalTaxes().Items(i).Tax());
                    },
                    [i](TPaycheck& p) {
                        const TEmployer* er = p.Employer();
                        if (!er || i >= er->LocalTaxes().Count())
                            return false;
                        const TLocalTaxMethod m = er->LocalTaxes().Items(i).TaxMethod();
                        return m == ltmNone || m == ltmDollar;
                    });
            }
        }
        if (hf.HideFICA()) {
            row(pptIndent, QStringLiteral("Medicare"), money(&TPaycheck::MedicareCalc), calc);
        } else if (FPaySetup.FICAMedicareMethod == fmvShowSeparately) {
            row(pptIndent, QStringLiteral("FICA"), money(&TPaycheck::FICACalc), calc);
            row(pptIndent, QStringLiteral("Medicare"), money(&TPaycheck::MedicareCalc), calc);
        } else {
            row(pptIndent, QStringLiteral("FICA & Medicare"),
                [](TPaycheck& p, TPaycheckIllustrationType) { return Money(p.FICACalc() + p.MedicareCalc()); },
                calc);
        }
        row(pptIndent, QStringLiteral("Marginal Tax Bracket"), percent(&TPaycheck::TaxBracketCalc), calc, true);
        row(pptIndent, QStringLiteral("Tax Savings"),
            [&c](TPaycheck& p, TPaycheckIllustrationType aType) {
                return aType == pitCurrent ? QString() : Money(c.TotalTaxCalc() - p.TotalTaxCalc());
            },
            calc, true, true);
    }

    if (e->ShowTSARoth() || e->Show457Roth()) {
        if (e->ShowTSARoth() && e->Show457Roth()) {
            header(pptHeader, QStringLiteral("Roth Contributions"));
            kind = pptIndent;
        } else {
            kind = pptNormal;
        }
        if (e->ShowTSARoth())
            planRows(e->TSA().FundName() + QStringLiteral(" Roth"), &TPaycheck::RothTSADollarCalc,
                     &TPaycheck::RothTSAPercentCalc, contribRule(true, true, ecmDollar),
                     contribRule(true, true, ecmPercent), nullptr, nullptr);
        if (e->Show457Roth())
            planRows(e->Four57().FundName() + QStringLiteral(" Roth"), &TPaycheck::Roth457DollarCalc,
                     &TPaycheck::Roth457PercentCalc, contribRule(true, false, ecmDollar),
                     contribRule(true, false, ecmPercent), nullptr, nullptr);
    }

    if (!hf.HideAfterTax()) {
        TPaycheckDeductItems afterTaxNames;
        bool itemize = FPaySetup.PrintItemizeAfterTax && ColumnsAll([](TPaycheck& p) { return p.AfterTaxItemized(); });
        if (itemize) {
            collect(&TPaycheck::AfterTaxItems, afterTaxNames);
            itemize = afterTaxNames.Count() > 0;
        }
        if (itemize) {
            header(pptHeader, QStringLiteral("After Tax"));
            itemRows(&TPaycheck::AfterTaxItems, afterTaxNames);
        } else {
            row(pptNormal, QStringLiteral("After-Tax Deductions"), moneyConst(&TPaycheck::AfterTaxValue), data);
        }
    }
    row(pptNormal, QStringLiteral("Net Pay"), money(&TPaycheck::THP), solvedBy(qpvmTHP));
    row(pptNormal, QStringLiteral("Change in Take Home Pay"),
        [&c](TPaycheck& p, TPaycheckIllustrationType aType) {
            return aType == pitCurrent ? QString() : Money(p.THP() - c.THP());
        },
        solvedBy(qpvmChangeInPay));

    const QString boldNote = FPaySetup.ReportBoldValues == pbvCalcs  ? QStringLiteral("Calculated values are bolded.")
                             : FPaySetup.ReportBoldValues == pbvData ? QStringLiteral("Data fields are bolded.")
                                                                     : QString();
    const QString w4Note =
        c.FedUsePre2020W4()
            ? QStringLiteral("The federal withholding taxes are calculated using the tables for the Form W-4 filed "
                             "prior to 2020.")
            : QStringLiteral("The federal withholding taxes are calculated using the tables for the Form W-4 filed "
                             "after 2019.");
    FPaycheckCalcsFootnote = (boldNote + QLatin1Char(' ') + w4Note).trimmed();
}

// ---------------------------------------------------------------- pipelines

const TdmPayPrint::TTables& TdmPayPrint::Tables() const
{
    if (FTables)
        return *FTables;
    using F = TPipelineFieldType;
    auto t = std::make_shared<TTables>();

    const auto always = [](auto aAnswer) { return [aAnswer](int) -> QVariant { return aAnswer(); }; };
    t->Config.Field("Header2ClmRowCount", F::pftInteger, always([this] { return FPaycheckPrompts.TwoClmRowCount(); }))
        .Field("Disclaimer", F::pftMemo, always([this] { return FPaycheckDisclaimer; }))
        .Field("HeaderDisclaimer", F::pftMemo, always([] { return QString(); }))
        .Field("FooterDisclaimer", F::pftString, always([] { return QString(); }))
        .Field("PersonName", F::pftString, always([this] { return FPersonName ? FPersonName(FActivePerson) : QString(); }))
        .Field("Fed1040Overview", F::pftBoolean, always([] { return true; }))
        .Field("UseBarCharts", F::pftBoolean, always([this] { return FPaySetup.GraphType != pctPie; }))
        .Field("TopMargin", F::pftFloat, always([] { return 0.0; }))
        .Field("BtmMargin", F::pftFloat, always([] { return 0.0; }))
        // Declared for the templates, always an empty text.
        .MayBeEmpty(QStringLiteral("HeaderDisclaimer"))
        .MayBeEmpty(QStringLiteral("FooterDisclaimer"));

    using P = TZARQReportPrompt;
    const auto prompt = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= FPaycheckPrompts.Count() ? QVariant() : QVariant(aAnswer(FPaycheckPrompts.At(aRecord)));
        };
    };
    t->Prompts.Field("IndentedPrompt", F::pftString, prompt([](const P& p) { return p.IndentedPrompt(); }))
        .Field("Data", F::pftString, prompt([](const P& p) { return p.Value(); }))
        .Field("Header", F::pftString, prompt([](const P& p) { return p.Header(); }))
        .Field("Prompt", F::pftString, prompt([](const P& p) { return p.Prompt(); }))
        .Field("IsHeader", F::pftBoolean, prompt([](const P& p) { return p.IsHeader(); }))
        .Field("IsSubPrompt", F::pftBoolean, prompt([](const P& p) { return p.IsSubPrompt(); }))
        .Field("IsData", F::pftBoolean, prompt([](const P& p) { return p.IsData(); }))
        .Field("IsNotation", F::pftBoolean, prompt([](const P& p) { return p.IsNotation(); }))
        .Field("ShowBottomLine", F::pftBoolean, prompt([](const P& p) { return p.ShowBottomLine; }))
        .Field("Italic", F::pftBoolean, prompt([](const P& p) { return p.Italic; }));

    using R = TPaycheckValuePrompt;
    const auto row = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= FPaycheckValues.Count() ? QVariant() : QVariant(aAnswer(FPaycheckValues[aRecord]));
        };
    };
    t->Calcs.Field("Prompt", F::pftString, row([](const R& r) { return r.Prompt(); }))
        .Field("IndentPrompt", F::pftString, row([](const R& r) { return r.Indent(); }))
        .Field("SubPrompt", F::pftString, row([](const R& r) { return r.SubPrompt(); }))
        .Field("BoldPrompt", F::pftBoolean, row([](const R& r) { return r.BoldPrompt() || r.IsHeader(); }))
        .Field("Italic", F::pftBoolean, row([](const R& r) { return r.Italic(); }))
        .Field("BoldValue", F::pftBoolean, row([](const R&) { return false; }))
        .Field("IsHeader", F::pftBoolean, row([](const R& r) { return r.IsHeader(); }))
        .Field("IsSubHeader", F::pftBoolean, row([](const R& r) { return r.IsSubHeader(); }))
        .Field("IsNormalPrompt", F::pftBoolean, row([](const R& r) { return r.IsNormalPrompt(); }))
        .Field("IsIndentPrompt", F::pftBoolean, row([](const R& r) { return r.IsIndentPrompt(); }))
        .Field("ShowBottomLine", F::pftBoolean, row([](const R& r) { return r.ShowBottomLine(); }))
        // The footnote prints under the rows, so it answers outside them too.
        .Field("Footnote", F::pftMemo, always([this] { return FPaycheckCalcsFootnote; }));

    // A column's scenario is read when the field is answered: the report's
    // choice of focused and further paychecks is made after the table.
    using TColumn = std::function<TPaycheckIllustrationType(const TdmPayPrint&)>;
    const auto value = [this, row](TColumn aColumn) {
        return row([this, aColumn](const R& r) { return r.GetValues(aColumn(*this)); });
    };
    const auto valueBold = [this, row](TColumn aColumn) {
        return row([this, aColumn](const R& r) { return r.GetValueBold(aColumn(*this)); });
    };
    const auto colour = [this, row](TColumn aColumn) {
        return row([this, aColumn](const R& r) { return int(r.GetCustomColors(aColumn(*this))); });
    };
    const auto title = [this, row](TColumn aColumn) {
        return row([this, aColumn](const R&) { return PayPrintName(aColumn(*this)); });
    };
    const auto changeInPay = [this, row](TColumn aColumn) {
        return row([this, aColumn](const R&) { return (Paycheck(aColumn(*this)).THP() - Paycheck(pitCurrent).THP()).ToDouble(); });
    };
    const std::pair<const char*, TColumn> named[] = {
        {"Focused", [](const TdmPayPrint& d) { return d.FActiveScenario; }},
        {"Secondary", [](const TdmPayPrint& d) { return d.F2ndScenario; }},
        {"Tertiary", [](const TdmPayPrint& d) { return d.F3rdScenario; }}};
    const auto numbered = [](int aColumn) -> TColumn { return [aColumn](const TdmPayPrint& d) { return d.ColumnScenario(aColumn); }; };
    const QLatin1String n("%1%2");
    for (const auto& [name, column] : named)
        t->Calcs.Field(QLatin1String(name) + QLatin1String("Name"), F::pftString, title(column));
    for (int i = 1; i <= 6; ++i)
        t->Calcs.Field(QString(n).arg(QLatin1String("Title")).arg(i), F::pftString, title(numbered(i)));
    for (int i = 1; i <= 6; ++i)
        t->Calcs.Field(QString(n).arg(QLatin1String("Value")).arg(i), F::pftString, value(numbered(i)));
    for (int i = 1; i <= 6; ++i)
        t->Calcs.Field(QString(n).arg(QLatin1String("Color")).arg(i), F::pftInteger, colour(numbered(i)));
    for (int i = 1; i <= 6; ++i)
        t->Calcs.Field(QString(n).arg(QLatin1String("CITHP")).arg(i), F::pftFloat, changeInPay(numbered(i)));
    for (int i = 1; i <= 6; ++i)
        t->Calcs.Field(QStringLiteral("Value%1Bold").arg(i), F::pftBoolean, valueBold(numbered(i)));
    for (const auto& [name, column] : named) {
        const QLatin1String prefix(name);
        t->Calcs.Field(prefix + QLatin1String("Value"), F::pftString, value(column))
            .Field(prefix + QLatin1String("ValueBold"), F::pftBoolean, valueBold(column))
            .Field(prefix + QLatin1String("Color"), F::pftInteger, colour(column));
    }
    for (const auto& [name, column] : named)
        t->Calcs.Field(QLatin1String("CITHP") + QLatin1String(name), F::pftFloat, changeInPay(column));

    using L = std::pair<QString, TColor>;
    const auto legend = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= int(FPaycheckChartLegend.size())
                       ? QVariant()
                       : QVariant(aAnswer(FPaycheckChartLegend[std::size_t(aRecord)]));
        };
    };
    t->Legend.Field("ItemColor", F::pftInteger, legend([](const L& l) { return int(l.second); }))
        .Field("Description", F::pftString, legend([](const L& l) { return l.first; }));

    AddFed1040Fields(*t);
    for (const TPipelineFieldTable* table : {&t->Config, &t->Prompts, &t->Calcs, &t->Legend, &t->Fed1040Calcs,
                                             &t->Fed1040Overview, &t->Fed1040Brackets, &t->Fed1040Data, &t->Fed1040Analysis})
        table->Check();
    for (const auto& lines : t->Fed1040Lines)
        lines.second.Check();
    FTables = std::move(t);
    return *FTables;
}

QVariant TdmPayPrint::ConfigValue(const QString& aField) const
{
    if (!Tables().Config.Answers(aField))
        throw Exception(QStringLiteral("plPaycheckConfig field undefined: ") + aField);
    return Tables().Config.Value(0, aField);
}

QVariant TdmPayPrint::PromptsValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= FPaycheckPrompts.Count())
        return {};
    if (!Tables().Prompts.Answers(aField))
        throw Exception(QStringLiteral("plPaycheckPrompts field undefined: ") + aField);
    return Tables().Prompts.Value(aRecord, aField);
}

QVariant TdmPayPrint::CalcsValue(int aRecord, const QString& aField) const
{
    return Tables().Calcs.Value(aRecord, aField);
}

QVariant TdmPayPrint::LegendValue(int aRecord, const QString& aField) const
{
    return Tables().Legend.Value(aRecord, aField);
}

void TdmPayPrint::AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) const
{
    aPipelines.Add(Tables().Config.MakePipeline(1));
    aPipelines.Add(Tables().Prompts.MakePipeline(FPaycheckPrompts.Count()));
    aPipelines.Add(Tables().Calcs.MakePipeline(FPaycheckValues.Count()));
    const TTables& t = Tables();
    aPipelines.Add(t.Fed1040Calcs.MakePipeline(F1040Values.Count()));
    aPipelines.Add(t.Fed1040Overview.MakePipeline(FFed1040OverviewCount));
    aPipelines.Add(t.Fed1040Brackets.MakePipeline(FFed1040BracketCount));
    for (const auto& [list, table] : t.Fed1040Lines) {
        aPipelines.Add(table.MakePipeline(list->Count()));
        // Titles of a detail list print bold, its notations italic.
        aHooks.Components.insert(table.Pipeline() + QStringLiteral("Line"), [&table](TComponentPrint& aPrint) {
            const int type = table.Value(aPrint.Record, QStringLiteral("RecType")).toInt();
            aPrint.Font.Bold = type == trtTitle;
            aPrint.Font.Italic = type == trtNotation;
        });
    }
    // The 1040 comparison's column titles follow the placement of Quick Max.
    aHooks.Components.insert(QStringLiteral("Fed1040ColumnTitle"), [this](TComponentPrint& aPrint) {
        aPrint.Text = PayPrintName(ColumnScenario(aPrint.Component->Name.section(QLatin1Char('_'), 1).toInt()));
    });
    // The print window's "Federal 1040 Report" boxes: the estimates side by
    // side, the overview and the brackets print only while their box is ticked.
    const std::pair<const char*, bool TPaySetup::*> parts[] = {{"Fed1040DataBand", &TPaySetup::Fed1040PrintData},
                                                               {"Fed1040OverviewBand", &TPaySetup::Fed1040PrintOverview},
                                                               {"Fed1040BracketsBand", &TPaySetup::Fed1040PrintBrackets}};
    for (const auto& [hook, shown] : parts)
        aHooks.Bands.insert(QLatin1String(hook), [this, shown](TBandPrint& aBand) { aBand.Visible = FPaySetup.*shown; });
    aPipelines.Add(t.Fed1040Data.MakePipeline(1));
    aPipelines.Add(t.Fed1040Analysis.MakePipeline(F1040Analysis.Count()));
    aPipelines.Add(Tables().Legend.MakePipeline(int(FPaycheckChartLegend.size())));

    // A value prints bold as its row says for its column; a cell's highlight
    // is a shape named by its colour ("Red"/"Yellow") that shows only then.
    aHooks.Components.insert(QStringLiteral("PaycheckValue"), [this](TComponentPrint& aPrint) {
        aPrint.Font.Bold = CalcsValue(aPrint.Record, aPrint.Component->Field + QStringLiteral("Bold")).toBool();
    });
    aHooks.Components.insert(QStringLiteral("PaycheckPrompt"), [this](TComponentPrint& aPrint) {
        aPrint.Font.Bold = CalcsValue(aPrint.Record, QStringLiteral("BoldPrompt")).toBool();
        aPrint.Font.Italic = CalcsValue(aPrint.Record, QStringLiteral("Italic")).toBool();
    });
    aHooks.Components.insert(QStringLiteral("PaycheckHighlight"), [this](TComponentPrint& aPrint) {
        const QString name = aPrint.Component->Name;
        const int colour = CalcsValue(aPrint.Record, QStringLiteral("Color") + name.section(QLatin1Char('_'), 1)).toInt();
        aPrint.Visible = name.startsWith(QLatin1String("Red")) ? colour == 0x9090FF : colour == 0x64F6F6;
    });
    aHooks.Components.insert(QStringLiteral("PaycheckBottomLine"), [this](TComponentPrint& aPrint) {
        aPrint.Visible = CalcsValue(aPrint.Record, QStringLiteral("ShowBottomLine")).toBool();
    });
    aHooks.Bands.insert(QStringLiteral("PaycheckCalcRow"), [this](TBandPrint& aBand) {
        if (CalcsValue(aBand.Record, QStringLiteral("IsHeader")).toBool())
            aBand.BackColor = QColor(226, 232, 240);
    });
    aHooks.Components.insert(QStringLiteral("PaycheckInputLine"), [this](TComponentPrint& aPrint) {
        const bool header = PromptsValue(aPrint.Record, QStringLiteral("IsHeader")).toBool();
        const bool notation = PromptsValue(aPrint.Record, QStringLiteral("IsNotation")).toBool();
        aPrint.Font.Bold = header;
        aPrint.Font.Italic = notation || PromptsValue(aPrint.Record, QStringLiteral("Italic")).toBool();
    });
    aHooks.Components.insert(QStringLiteral("PaycheckInputBottomLine"), [this](TComponentPrint& aPrint) {
        aPrint.Visible = PromptsValue(aPrint.Record, QStringLiteral("ShowBottomLine")).toBool() &&
                         !PromptsValue(aPrint.Record, QStringLiteral("IsHeader")).toBool();
    });
}

// ---------------------------------------------------------------- report choice

TZARQReportEnabled PaycheckReportEnabled(const QString& aReportType, const QStringList& aProperties,
                                         const TPayReportViews& aViews)
{
    if (aReportType.compare(QLatin1String("PAYCHECK"), Qt::CaseInsensitive) != 0)
        return treUnassigned;
    QStringList words;
    for (const QString& w : aProperties)
        if (!w.trimmed().isEmpty())
            words << w.trimmed();
    if (words.isEmpty())
        return treTrue;
    const auto has = [&words](const char* aWord) { return words.contains(QLatin1String(aWord)); };
    const auto answer = [](bool aValue) { return aValue ? treTrue : treFalse; };
    const bool editorsShown = !aViews.Showing1040 && !aViews.ShowingProjections;
    if (has("PAYPROJ")) {
        if (!aViews.ShowingProjections || has("ZEROPERCENT"))
            return treFalse;
        return answer(!has("COSTTOWAIT") || aViews.CostToWaitRegistered);
    }
    if (has("PAYCHECK_ONLY"))
        return answer(editorsShown);
    bool ok = (has("1040") && aViews.LastEditor1040) || (has("NOT1040") && !aViews.LastEditor1040);
    if (ok && has("3CHECKS"))
        ok = editorsShown && aViews.VisiblePaycheckCount == 3;
    return answer(ok);
}

QString PaycheckReportName(QString aName, TPaycheckIllustrationType aFocused, TPaycheckIllustrationType aSecond,
                           TPaycheckIllustrationType aThird)
{
    if (!aName.contains(QLatin1Char('%')))
        return aName;
    const auto replaceFirst = [&aName](const char* aTag, TPaycheckIllustrationType aType) {
        const int at = aName.indexOf(QLatin1String(aTag));
        if (at >= 0)
            aName.replace(at, int(qstrlen(aTag)), PayPrintName(aType));
    };
    replaceFirst("%FOCUSED%", aFocused);
    replaceFirst("%SECONDARY%", aSecond);
    replaceFirst("%TERTIARY%", aThird);
    return aName;
}
