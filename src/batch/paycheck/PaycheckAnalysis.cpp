#include "batch/paycheck/PaycheckAnalysis.h"

#include "batch/engine/BPClass.h"
#include "batch/engine/BatchProcDM.h"
#include "batch/paycheck/BatchPaycheckValues.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/model/RetireFundTypes.h"
#include "foundation/types/Clock.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "platform/report/ReportDates.h"

#include <functional>

namespace {

// A paycheck line and how each column's cell is read.
struct TLine
{
    TBPPaycheckRecord* Record = nullptr;
    std::function<QString(int aColumn)> Cell;
};

TBPPaycheckRecord* AddRow(TBPClient& aClient, TPaycheckRecordType aType, const QString& aCaption, bool aIndent,
                          const QString& aStdText = {}, const QString& aRightText = {})
{
    TBPPaycheckRecord* row = aClient.PaycheckFields.Add();
    row->RecordType = aType;
    (aIndent ? row->IndentText : row->LeftText) = aCaption.trimmed();
    row->StdText = aStdText.trimmed();
    row->RightText = aRightText.trimmed();
    row->Bold = aType == prtColumnHeader || aType == prtSectionHeader;
    return row;
}

const TBPFootnote* AddFootnote(TBPClient& aClient, const QString& aText)
{
    return aClient.Footnotes.Add(QString::number(aClient.Footnotes.Count() + 1), aText);
}

void EmptyCells(TBPPaycheckRecord& aRow, int aCount)
{
    for (int i = 0; i < aCount; ++i)
        aRow.Values.Add();
}

// Whether the participant's own increase raises today's contribution.
bool IncreaseApplies(const TRetireActAutoInc& aInc, double aCurrent)
{
    return aInc.Method() == sadimIncContribValue && (!aInc.HasMaxContrib || aInc.MaxContribPercent > aCurrent);
}

// The note of the current column when the participant's contributions rise by themselves.
QString CurrentIncreaseNote(const TBPClient& aClient, bool aPercentLayout, bool aRoth)
{
    const bool pre = IncreaseApplies(aClient.PreTaxAutoInc, aClient.CurrTSAPercent);
    const bool roth = aRoth && IncreaseApplies(aClient.RothAutoInc, aClient.CurrRothTSAPercent);
    const QString preText = AutoIncreaseText(aClient.PreTaxAutoInc, aPercentLayout);
    if (pre && roth) {
        if (aClient.PreTaxAutoInc.ValuesMatch(aClient.RothAutoInc))
            return QStringLiteral("The pre-tax and Roth contributions ") + preText;
        return QStringLiteral("The pre-tax contributions ") + preText + QStringLiteral("The Roth contributions ")
               + AutoIncreaseText(aClient.RothAutoInc, aPercentLayout);
    }
    if (pre)
        return QStringLiteral("The pre-tax contributions ") + preText;
    if (roth)
        return QStringLiteral("The Roth contributions ") + AutoIncreaseText(aClient.RothAutoInc, aPercentLayout);
    return {};
}

TPaycheckRecordType Flip(TPaycheckRecordType aType)
{
    return aType == prtEvenSection ? prtOddSection : prtEvenSection;
}

} // namespace

TBPPaycheckAnalysis::TBPPaycheckAnalysis(const TBPPaycheckOptions& aOptions, const TBPPaycheckTableOptions& aTable)
    : FOptions(aOptions), FTable(aTable)
{
}

QString TBPPaycheckAnalysis::Money(Currency aValue) const
{
    return Format(FTable.ShowPaycheckPennies ? QStringLiteral("%m") : QStringLiteral("%.0m"),
                  {RoundCurrencyToCents(aValue).ToDouble()});
}

TContribColumnInputs TBPPaycheckAnalysis::ColumnInputs(TPaycheck& aPaycheck, const TBPClient& aClient) const
{
    TContribColumnInputs in;
    in.TSAPercentCalc = aPaycheck.TSAPercentCalc();
    in.RothTSAPercentCalc = aClient.RothIncludeProj ? aPaycheck.RothTSAPercentCalc() : 0;
    in.TSADollarCalc = aPaycheck.TSADollarCalc();
    in.RothTSADollarCalc = aClient.RothIncludeProj ? aPaycheck.RothTSADollarCalc() : Currency();
    Currency pay = aPaycheck.Income();
    const TEmployer* employer = aPaycheck.Employer();
    if (employer && employer->AddIncomeSubjectToRetCont() && aPaycheck.AddIncome() > Currency())
        pay += aPaycheck.AddIncome();
    in.GrossPerCheck = pay;
    const Currency max = RoundCurrencyToCents(aPaycheck.GetMACDollars(eptTSA, Currency(), false, true, 0));
    const bool percent = FOptions.ContribMethod == ecmPercent;
    if (percent) {
        const std::optional<double> quickMax = QuickMaxPercent(max, pay);
        if (!quickMax)
            throw EContribColumns(QStringLiteral("The participant's pay per check is 0, so Quick Max has no percent."));
        in.QuickMax = *quickMax;
    } else {
        in.QuickMax = max.ToDouble();
    }
    in.QuickMaxIncrease = QuickMaxIncrease(percent, max, pay, in.TSADollarCalc, in.RothTSADollarCalc,
                                           aClient.RothIncludeProj);
    return in;
}

void TBPPaycheckAnalysis::AddHeaders(TBPClient& aClient, TPaycheck& aPaycheck) const
{
    TBPReportHeaders& left = aClient.HeadersLeft;
    left.AddSubHeader(QStringLiteral("Personal"));
    left.Add(QStringLiteral("Date of Birth"), ReportDateText(aClient.DOB()));
    left.Add(QStringLiteral("Age"), GetYearsDescription(aClient.Age(), false));
    left.Add(QStringLiteral("State"), aClient.StateName);
    left.Add(QStringLiteral("Annual Income"), Format(QStringLiteral("%.0m"), {aClient.AnnualIncome.ToDouble()}));
    left.Add(QStringLiteral("Pay Per Year"), QString::number(aClient.PayPerYear));
    left.Add(QStringLiteral("Annual Raises"), AnnualRaisesText(aClient.Raises, aClient.RaiseCheckNo));
    const bool percent = aPaycheck.TSAContribMethod() == ecmPercent;
    QString max = percent ? TrimmedPercent(aPaycheck.GetTSAMaxBaseContribPercent(false), 2)
                          : TrimmedDollar(aPaycheck.GetTSAMaxBaseContribDollar(false).ToDouble());
    if (aClient.EOYAge() >= 50) {
        const QString catchUp = percent ? TrimmedPercent(aPaycheck.GetTSAMaxCatchUpContribPercent(false), 2)
                                        : TrimmedDollar(aPaycheck.GetTSAMaxCatchUpContribDollar(false).ToDouble());
        max = Format(QStringLiteral("%s plus %s Catchup"), {max, catchUp});
    }
    left.Add(QStringLiteral("Maximum Contribution."), max);
    if (aClient.RothIncludeProj)
        left.Add(QStringLiteral("Balances"),
                 Format(QStringLiteral("Pre-Tax: %s; Roth: %s"),
                        {TrimmedDollar(aClient.CurrTSABalance.ToDouble()), TrimmedDollar(aClient.CurrRothBalance.ToDouble())}));
    else
        left.Add(QStringLiteral("Account Balance"), Format(QStringLiteral("%.0m"), {aClient.CurrTSABalance.ToDouble()}));

    TBPReportHeaders& right = aClient.HeadersRight;
    right.AddSubHeader(QStringLiteral("Tax Withholding Information"));
    right.Add(QStringLiteral("Federal"), aPaycheck.FedWithDescrip());
    const QString state = aPaycheck.StateWithDescrip();
    if (!aPaycheck.Employer()->HiddenFields().HideStateTaxes() && !state.isEmpty())
        right.Add(QStringLiteral("State"), state);
    right.AddSubHeader(QStringLiteral("Retirement Values"));
    right.Add(QStringLiteral("Time Remaining"), GetYearsDescription(aClient.YearsUntilRetirement(), false));
    right.Add(QStringLiteral("Retirement Date"), ReportDateText(aClient.RetireDate()));
    right.Add(QStringLiteral("Retirement Age"), GetYearsDescription(aClient.RetireAgeDbl(), false));
    if (FTable.IncludePayout)
        right.Add(QStringLiteral("Life Expectancy"), GetYearsDescription(aClient.RetireLifeExpectAge(), false));
}

void TBPPaycheckAnalysis::UpdateSubMatchingWarning(TBPClient& aClient, TPaycheck& aPaycheck) const
{
    aClient.SubMatchingWarning.clear();
    if (!FOptions.ShowSubMatchingWarning)
        return;
    TEmployer& employer = *aPaycheck.Employer();
    double combined = 0;
    double preMax = 0;
    double rothMax = 0;
    const double yos = aClient.DOE > 0 ? (Clock::Today() - aClient.DOE) / 365.25 : 0;
    employer.TSA().MatchingMaxPercent(aPaycheck.RetireSysIncome().ToDouble(), yos, combined, preMax, rothMax);
    const Currency oldER = aPaycheck.EmployerTSACalc();
    const TPayContribConfig config = aPaycheck.TSAContribConfig();
    const TPayContribConfig rothConfig = aPaycheck.RothTSAContribConfig();
    const double savedPercent = aPaycheck.TSAPercent();
    const Currency savedDollar = aPaycheck.TSADollar();
    const double savedRothPercent = aPaycheck.RothTSAPercent();
    const Currency savedRothDollar = aPaycheck.RothTSADollar();
    const double pre = aPaycheck.TSAPercentCalc();
    const double rothPercent = aClient.RothIncludeProj ? aPaycheck.RothTSAPercentCalc() : 0;
    const auto setPre = [&](double aPercent) {
        aPaycheck.SetTSAContribConfig(pccPercent);
        aPaycheck.SetTSAPercent(aPercent);
    };
    const auto change = [&](const QString& aWhich, double aPercent, Currency aDollar) {
        return Format(QStringLiteral("%s contribution to %s (%s) "),
                      {aWhich, TrimmedPercent(aPercent, 4), TrimmedDollar(RoundCurrencyToCents(aDollar).ToDouble())});
    };
    const QString start = QStringLiteral("You may not be taking full advantage of your employer match. Increasing your ");
    QString text;
    if (combined > 0) {
        if (combined > pre + rothPercent + 0.0001) {
            setPre(combined - rothPercent);
            text = start + change(QStringLiteral("pre-tax"), combined - rothPercent, aPaycheck.TSADollarCalc());
        }
    } else if (pre < preMax - 0.0001 || rothPercent < rothMax - 0.0001) {
        const bool rothChange = !employer.HiddenFields().HideTSARoth() && aClient.RothIncludeProj
                                && rothPercent < rothMax - 0.0001;
        text = start;
        if (pre < preMax - 0.0001) {
            setPre(preMax);
            text += change(QStringLiteral("pre-tax"), preMax, aPaycheck.TSADollarCalc());
            if (rothChange)
                text += QStringLiteral("and ");
        }
        if (rothChange) {
            aPaycheck.SetRothTSAContribConfig(pccPercent);
            aPaycheck.SetRothTSAPercent(rothMax);
            text += change(QStringLiteral("Roth"), rothMax, aPaycheck.RothTSADollarCalc());
        }
    }
    const Currency newER = aPaycheck.EmployerTSACalc();
    if (!text.isEmpty() && newER - oldER > Currency(1))
        aClient.SubMatchingWarning =
            text + Format(QStringLiteral("would increase your employer's contribution from %s to %s (an increase of %s) "
                                         "per paycheck. Your net-take home pay would be reduced to %s."),
                          {TrimmedDollar(RoundCurrencyToCents(oldER).ToDouble()),
                           TrimmedDollar(RoundCurrencyToCents(newER).ToDouble()),
                           TrimmedDollar(RoundCurrencyToCents(newER - oldER).ToDouble()),
                           TrimmedDollar(RoundCurrencyToCents(aPaycheck.NetPay()).ToDouble())});
    aPaycheck.SetTSAContribConfig(config);
    aPaycheck.SetRothTSAContribConfig(rothConfig);
    aPaycheck.SetTSAPercent(savedPercent);
    aPaycheck.SetTSADollar(savedDollar);
    aPaycheck.SetRothTSAPercent(savedRothPercent);
    aPaycheck.SetRothTSADollar(savedRothDollar);
}

namespace {

void RestoreContribs(TPaycheck& aPaycheck, double aPercent, Currency aDollar, double aRothPercent,
                                   Currency aRothDollar)
{
    aPaycheck.SetTSAPercent(aPercent);
    aPaycheck.SetTSADollar(aDollar);
    aPaycheck.SetRothTSAPercent(aRothPercent);
    aPaycheck.SetRothTSADollar(aRothDollar);
}

} // namespace

void TBPPaycheckAnalysis::Run(TBPClient& aClient, TPaycheck& aPaycheck) const
{
    TEmployer& employer = *aPaycheck.Employer();
    const TERHiddenFields& hidden = employer.HiddenFields();
    BuildContribColumns(FOptions, ColumnInputs(aPaycheck, aClient), aClient);
    AddHeaders(aClient, aPaycheck);
    UpdateSubMatchingWarning(aClient, aPaycheck);

    const int columns = aClient.Columns.Count();
    const bool percent = FOptions.ContribMethod == ecmPercent;
    const bool roth = aClient.RothIncludeProj;
    const QString fund = employer.TSA().FundName();
    const QString fundType = employer.TSA().FundClass() ? employer.TSA().FundClass()->Description() : fund;
    std::vector<TLine> lines;
    const auto line = [&](TBPPaycheckRecord* aRow, std::function<QString(int)> aCell) {
        lines.push_back({aRow, std::move(aCell)});
    };
    // A contribution as the layout arranges it: a percent and a dollar line
    // in either order, or one of them; only the first line is captioned.
    const auto arranged = [&](TBPValuesToDisplay aArrangement, TPaycheckRecordType aType, const QString& aCaption,
                              bool aIndent, const QString& aStdText, std::function<QString(int)> aPercent,
                              std::function<QString(int)> aDollar) {
        const bool dollarFirst = aArrangement == bpvtdDollarPercent || aArrangement == bpvtdDollar;
        const bool both = aArrangement == bpvtdPercentDollar || aArrangement == bpvtdDollarPercent;
        line(AddRow(aClient, aType, aCaption, aIndent, aStdText), dollarFirst ? aDollar : aPercent);
        if (both)
            line(AddRow(aClient, aType, {}, aIndent), dollarFirst ? aPercent : aDollar);
    };

    // Amount Deferred: the column captions.
    TBPPaycheckRecord* header = AddRow(aClient, prtColumnHeader, {}, false, QStringLiteral("Amount Deferred"),
                                       QStringLiteral("Amount Deferred"));
    for (int i = 0; i < columns; ++i) {
        TPaycheckContribColumn& column = aClient.Columns.Item(i);
        TBPPaycheckFieldValue* cell = header->Values.Add();
        cell->Text = column.DisplayText;
        QString note;
        if (column.CheckType == bpptCurrent)
            note = CurrentIncreaseNote(aClient, percent, roth);
        else if (column.CheckType == bpptMax)
            note = Format(QStringLiteral("\"%s\" is the maximum allowable contribution per calendar year. %s limits are "
                                         "indexed at %s per year in %.0m increments."),
                          {QStringLiteral("Quick Max"), fundType, TrimmedPercent(FTable.PayoutInflationRate, 4), 500.0});
        else if (column.CheckType == bpptIncrease)
            note = FOptions.GetIncreaseDescrip(roth);
        if (!note.isEmpty()) {
            column.Footnote = AddFootnote(aClient, note);
            cell->Footnote = column.Footnote;
        }
    }

    const bool addIncome = !hidden.HideAddIncome() && aPaycheck.AddIncome() > Currency();
    if (addIncome)
        EmptyCells(*AddRow(aClient, prtSectionHeader, QStringLiteral("Incomes"), false), columns);
    TBPPaycheckRecord* gross = AddRow(aClient, prtOddSection, QStringLiteral("Gross Income"), addIncome);
    gross->Footnote = AddFootnote(aClient, QStringLiteral("\"Gross income\" is the income per paycheck prior to any deductions."));
    line(gross, [&](int) { return Money(aPaycheck.Income()); });
    if (addIncome) {
        TBPPaycheckRecord* add = AddRow(aClient, prtOddSection, QStringLiteral("Add Income"), true);
        std::vector<int> checks;
        for (int check = 1; check <= employer.PayPerYear(); ++check)
            if (employer.GetAddIncomeCheckActive(check))
                checks.push_back(check);
        if (static_cast<int>(checks.size()) != employer.PayPerYear())
            add->Footnote = AddFootnote(aClient, GetAddIncomeFootnote(employer.PayPerYear(), checks));
        line(add, [&](int) { return Money(aPaycheck.AddIncome()); });
    }
    if (!hidden.HideSummerPay() && aPaycheck.SummerPayMethod() != spmInactive && employer.SummerPay().Active())
        line(AddRow(aClient, prtOddSection, QStringLiteral("Summer Pay"), false),
             [&](int) { return Money(aPaycheck.SummerPayCalc()); });

    // Pre-tax withdrawals: Section 125 and the pension deduction, each by the show-rule.
    const auto shown = [&](bool aHidden, double aValue) {
        return !aHidden && !(FOptions.HideZeroValueFields && aValue == 0);
    };
    const bool sec125 = shown(hidden.HideSec125(), aPaycheck.Sec125().ToDouble());
    const bool four57 = shown(hidden.Hide457(), aPaycheck.Four57ContribMethod() == ecmPercent
                                                    ? aPaycheck.Four57PercentCalc()
                                                    : aPaycheck.Four57DollarCalc().ToDouble());
    const bool employer457 = four57 && shown(false, aPaycheck.Employer457Calc().ToDouble())
                             && aPaycheck.Employer457Calc() != Currency();
    bool pension = false;
    switch (employer.PensionContribMethod()) {
    case cmPercent: pension = shown(hidden.HidePension(), aPaycheck.PensionPercent()); break;
    case cmDollar: pension = shown(hidden.HidePension(), aPaycheck.PensionDollar().ToDouble()); break;
    case cmDollarAndPercent:
        pension = shown(hidden.HidePension(), aPaycheck.PensionPercent() + aPaycheck.PensionDollar().ToDouble());
        break;
    // Plan 212 deducts nothing from the pay.
    case cmPensionPlan: pension = !hidden.HidePension() && employer.PensionPlan_ID() != 212; break;
    case cmNone: break;
    }
    if (sec125 || four57 || pension)
        EmptyCells(*AddRow(aClient, prtSectionHeader, QStringLiteral("Pre - Tax Withdrawals"), false,
                           QStringLiteral("Pre - Tax Withdrawals")),
                   columns);
    if (sec125) {
        TBPPaycheckRecord* row = AddRow(aClient, prtOddSection, QStringLiteral("Pre - Tax 125"), true);
        row->Footnote = AddFootnote(aClient, QStringLiteral("For example, HSA contributions. Deductions are "
                                                            "pre-withholding taxes, including FICA."));
        line(row, [&](int) { return Money(aPaycheck.Sec125()); });
    }

    // Pre-tax contribution lines.
    const auto percentCell = [&](int) { return Format(QStringLiteral("%.2f%%"), {aPaycheck.TSAPercentCalc()}); };
    const auto dollarCell = [&](int) { return Money(aPaycheck.TSADollarCalc()); };
    const QString stdText = fund + QStringLiteral(" Contribution");
    arranged(FOptions.PreTaxValuesToDisplay, prtEvenSection, fund, true, stdText, percentCell, dollarCell);
    if (employer.TSA().HasERContrib())
        line(AddRow(aClient, prtEvenSection, {}, true, QStringLiteral("Employer ") + fund, QStringLiteral("Employer")),
             [&](int) { return Money(aPaycheck.EmployerTSACalc()); });

    if (four57) {
        const QString name = employer.Four57().FundName();
        line(AddRow(aClient, prtOddSection, name, true, name + QStringLiteral(" Dollar"), QStringLiteral("Dollar")),
             [&](int) { return Money(aPaycheck.Four57DollarCalc()); });
        line(AddRow(aClient, prtOddSection, {}, true, name + QStringLiteral(" Percent"), QStringLiteral("Percent")),
             [&](int) { return Format(QStringLiteral("%.2f%%"), {aPaycheck.Four57PercentCalc()}); });
        if (employer457)
            line(AddRow(aClient, prtOddSection, {}, true, QStringLiteral("Employer ") + name, QStringLiteral("Employer")),
                 [&](int) { return Money(aPaycheck.Employer457Calc()); });
    }
    if (pension)
        line(AddRow(aClient, prtOddSection, QStringLiteral("Pension Plan"), true),
             [&](int) { return Money(aPaycheck.PensionDollarCalc()); });

    // Taxation: the sections alternate from here.
    TPaycheckRecordType section = four57 || pension ? prtEvenSection : prtOddSection;
    EmptyCells(*AddRow(aClient, prtSectionHeader, QStringLiteral("Taxation"), false), columns);
    bool flips = false;
    if (FOptions.TaxDisplayMethod == bgtdmDetails) {
        line(AddRow(aClient, section, QStringLiteral("Federal Tax"), true), [&](int) { return Money(aPaycheck.FedTaxCalc()); });
        flips = true;
        if (!hidden.HideStateTaxes())
            line(AddRow(aClient, section, QStringLiteral("State Tax"), true),
                 [&](int) { return Money(aPaycheck.StateTaxCalc()); });
        if (!hidden.HideLocalTaxes() && employer.LocalTaxes().HasLocalTaxCalcs())
            line(AddRow(aClient, section, QStringLiteral("Local Tax"), true),
                 [&](int) { return Money(aPaycheck.LocalTaxTotal()); });
        if (hidden.HideFICA())
            line(AddRow(aClient, section, QStringLiteral("Medicare"), true),
                 [&](int) { return Money(aPaycheck.MedicareCalc()); });
        else if (FOptions.ShowFICAMedicareOnOneLine)
            line(AddRow(aClient, section, QStringLiteral("FICA & Medicare"), true), [&](int) {
                return Money(RoundCurrencyToCents(aPaycheck.MedicareCalc()) + aPaycheck.FICACalc());
            });
        else {
            line(AddRow(aClient, section, QStringLiteral("FICA"), true), [&](int) { return Money(aPaycheck.FICACalc()); });
            line(AddRow(aClient, section, QStringLiteral("Medicare"), true),
                 [&](int) { return Money(aPaycheck.MedicareCalc()); });
        }
    } else if (FOptions.TaxDisplayMethod == bgtdmTotal) {
        line(AddRow(aClient, section, QStringLiteral("Total Taxation"), true),
             [&](int) { return Money(aPaycheck.TotalTaxCalc()); });
        flips = true;
    }
    if (FOptions.PrintTaxBracket) {
        TBPPaycheckRecord* bracket = AddRow(aClient, section, QStringLiteral("Marginal Bracket"), true);
        bracket->Footnote = AddFootnote(aClient, QStringLiteral("\"Marginal Bracket\" is the tax withholding rate paid on "
                                                                "any additional taxable income earned."));
        line(bracket, [&](int) { return Format(QStringLiteral("%.2f%%"), {aPaycheck.TaxBracketCalc()}); });
        flips = true;
    }
    Currency baseTax;
    if (FOptions.PrintTaxSavings) {
        line(AddRow(aClient, section, QStringLiteral("Tax Savings"), true), [&](int aColumn) {
            const Currency saving = baseTax - aPaycheck.TotalTaxCalc();
            return aColumn == 0 || saving <= Currency() ? QStringLiteral("N/A") : Money(saving);
        });
        flips = true;
    }
    if (flips)
        section = Flip(section);

    bool rothLines = false;
    // The Roth lines follow the Roth options' arrangement, not the pre-tax one.
    const TBPValuesToDisplay rothArrangement = FOptions.RothAct.DisplayValues;
    if (roth) {
        const QString rothText = Format(QStringLiteral("%s Roth"), {fund});
        arranged(rothArrangement, section, rothText, false, rothText,
                 [&](int) { return Format(QStringLiteral("%.2f%%"), {aPaycheck.RothTSAPercentCalc()}); },
                 [&](int) { return Money(aPaycheck.RothTSADollarCalc()); });
        rothLines = true;
    }
    if (roth && shown(hidden.Hide457Roth(), aPaycheck.Roth457DollarCalc().ToDouble())) {
        const QString rothText = Format(QStringLiteral("%s Roth"), {employer.Four57().FundName()});
        arranged(rothArrangement, section, rothText, false, rothText,
                 [&](int) { return Format(QStringLiteral("%.2f%%"), {aPaycheck.Roth457PercentCalc()}); },
                 [&](int) { return Money(aPaycheck.Roth457DollarCalc()); });
        rothLines = true;
    }
    if (rothLines)
        section = Flip(section);
    if (!hidden.HideAfterTax() && aPaycheck.AfterTaxValue() > Currency())
        line(AddRow(aClient, section, QStringLiteral("After-Tax Deductions"), false),
             [&](int) { return Money(aPaycheck.AfterTaxValue()); });

    Currency baseNet;
    TBPPaycheckRecord* change = nullptr;
    if (FOptions.IncludeTHPFields) {
        line(AddRow(aClient, section, QStringLiteral("Take Home Pay"), false), [&](int) { return Money(aPaycheck.NetPay()); });
        if (FOptions.ShowCurrentContrib)
            change = AddRow(aClient, section, QStringLiteral("Change in Pay"), false);
    }

    // The columns, one after the other, over the participant's own paycheck.
    const double savedPercent = aPaycheck.TSAPercent();
    const Currency savedDollar = aPaycheck.TSADollar();
    const double savedRothPercent = aPaycheck.RothTSAPercent();
    const Currency savedRothDollar = aPaycheck.RothTSADollar();
    if (aPaycheck.TSAContribMethod() != FOptions.ContribMethod)
        aPaycheck.SetTSAContribConfig(percent ? pccPercent : pccDollar);
    if (roth && aPaycheck.RothTSAContribMethod() != FOptions.ContribMethod)
        aPaycheck.SetRothTSAContribConfig(percent ? pccPercent : pccDollar);
    baseNet = aPaycheck.NetPay();
    for (int c = 0; c < columns; ++c) {
        const TPaycheckContribColumn& column = aClient.Columns.Item(c);
        if (percent) {
            aPaycheck.SetTSAPercent(column.PreTaxValue);
            if (roth)
                aPaycheck.SetRothTSAPercent(column.RothValue);
        } else {
            aPaycheck.SetTSADollar(RoundCurrencyToCents(Currency(column.PreTaxValue)));
            if (roth)
                aPaycheck.SetRothTSADollar(RoundCurrencyToCents(Currency(column.RothValue)));
        }
        if (c == 0)
            baseTax = aPaycheck.TotalTaxCalc();
        for (TLine& l : lines)
            l.Record->Values.Add()->Text = l.Cell(c);
        if (change) {
            TBPPaycheckFieldValue* cell = change->Values.Add();
            const Currency diff = aPaycheck.NetPay() - baseNet;
            if (column.CheckType == bpptCurrent)
                cell->Text = QStringLiteral("N/A");
            else {
                cell->Text = Money(diff);
                if (diff < Currency() && FOptions.ShowNativeTHPinRed)
                    cell->FontColor = 255;
            }
        }
    }
    RestoreContribs(aPaycheck, savedPercent, savedDollar, savedRothPercent, savedRothDollar);
}
