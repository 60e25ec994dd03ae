#include "calculators/debt/DebtMinimizerDM.h"

#include "reports/DataSetPipeline.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "calculators/debt/DebtMinimizer.h"
#include "database/access/DBAccess.h"
#include "database/access/FieldSetters.h"
#include "foundation/routines/FormatRoutines.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"
#include "foundation/routines/NumberRoutines.h"

#include <QDate>
#include <QLocale>

namespace {

// LoanInfo columns in the order their values reach the comparison, with a new row's values.
struct TLoanColumn
{
    const char* Name;
    double NewValue;
};
const TLoanColumn LoanColumns[] = {
    {"ACT_BALANCE", 0}, {"PAYPERYEAR", 12}, {"DEPPERYEAR", 12},   {"DEPOSIT", 200},        {"GROWTH", 3},
    {"RATEOFRETURN", 6}, {"LOANBALANCE", 0}, {"LOANPAYMENT", 0}, {"BASE_RATE", 2},        {"LOANRATE", 4},
    {"LOANABLEPERCENT", 50}, {"TAXBACKET", 28}, {"INCREASE_TO_TSA", 100},
};

bool Editing(const TFBDataSet& aDataSet)
{
    return aDataSet.Active() &&
           (aDataSet.State() == TDataSetState::dsEdit || aDataSet.State() == TDataSetState::dsInsert);
}

QString MonthYear(TDateTime aDate)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(DateTime::ToQDate(aDate), QStringLiteral("MMMM, yyyy"));
}

} // namespace

TdmDebtMinimizer::TdmDebtMinimizer(TDBAccess& aDB, TDebtMinimizer& aDebtMinimizer)
    : FDB(aDB), FDebtMinimizer(aDebtMinimizer)
{
    // Program text only: the client goes in as a parameter.
    FLoan = FDB.CreateDataset(nullptr, QStringLiteral("LoanInfo"), QStringLiteral("Client_Id = :Client_Id"));
    FLoan->OnNewRecord = [this](TFBDataSet& ds) {
        ds.FieldByName(QStringLiteral("LOAN_ID")).SetAsInteger(FDB.GeneratorValue(QStringLiteral("GEN_LOAN_ID"), 1));
        ds.FieldByName(QStringLiteral("CLIENT_ID")).SetAsInteger(FClientID);
        for (const TLoanColumn& c : LoanColumns)
            ds.FieldByName(QLatin1String(c.Name)).SetAsFloat(c.NewValue);
        ds.FieldByName(QStringLiteral("CURRENT_LOAN")).SetAsString(QStringLiteral("F"));
    };
    FAccounts = FDB.CreateDataset(nullptr, QStringLiteral("LoanActInfo"), QStringLiteral("Client_Id = :Client_Id"));
    FAccounts->OnNewRecord = [this](TFBDataSet& ds) {
        ds.FieldByName(QStringLiteral("LOANACT_ID"))
            .SetAsInteger(FDB.GeneratorValue(QStringLiteral("GEN_LOANACT_ID"), 1));
        ds.FieldByName(QStringLiteral("CLIENT_ID")).SetAsInteger(FClientID);
        ds.FieldByName(QStringLiteral("ACTTYPE_ID")).SetAsInteger(0);
        ds.FieldByName(QStringLiteral("BALANCE")).SetAsFloat(0);
        ds.FieldByName(QStringLiteral("PAYMENT")).SetAsFloat(0);
        ds.FieldByName(QStringLiteral("APR")).SetAsFloat(12);
    };
    // Each debt's payoff and type name, for the report's debt rows.
    FAccounts->AddCalculatedField(QStringLiteral("NumPeriodsCalc"), TFieldType::ftString, {}, 20);
    FAccounts->AddCalculatedField(QStringLiteral("InterestPaidCalc"), TFieldType::ftFloat);
    FAccounts->AddCalculatedField(QStringLiteral("DataOkayCalc"), TFieldType::ftBoolean);
    FAccounts->AddCalculatedField(QStringLiteral("ActType_Lkp"), TFieldType::ftString, {}, 30);
    FAccounts->OnCalcFields = [this](TFBDataSet& ds) {
        const int type = ds.FieldByName(QStringLiteral("ACTTYPE_ID")).AsInteger();
        const TDebtRowCalc calc = CalcRow(type, ds.FieldByName(QStringLiteral("BALANCE")).AsFloat(),
                                          ds.FieldByName(QStringLiteral("APR")).AsFloat(),
                                          ds.FieldByName(QStringLiteral("PAYMENT")).AsFloat());
        ds.FieldByName(QStringLiteral("NumPeriodsCalc")).SetAsString(calc.NumPeriods);
        ds.FieldByName(QStringLiteral("InterestPaidCalc")).SetAsFloat(calc.InterestPaid);
        ds.FieldByName(QStringLiteral("DataOkayCalc")).SetAsBoolean(calc.DataOkay);
        if (type >= 0 && type < DebtAccountTypeCount)
            ds.FieldByName(QStringLiteral("ActType_Lkp")).SetAsString(DebtAccountTypeName(TDebtAccountType(type)));
    };
}

TdmDebtMinimizer::~TdmDebtMinimizer() = default;

void TdmDebtMinimizer::LoadClient(int aClientID)
{
    FClientID = aClientID;
    for (TFBDataSet* ds : {FLoan.get(), FAccounts.get()}) {
        if (ds->Active())
            ds->Close();
        ds->ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    }
    FLoan->Open();
    if (FLoan->IsEmpty()) {
        FLoan->Append();
        FLoan->Post();
    }
    FAccounts->Open();
}

void TdmDebtMinimizer::SaveClient()
{
    for (TFBDataSet* ds : {FLoan.get(), FAccounts.get()})
        if (Editing(*ds))
            ds->Post();
}

bool TdmDebtMinimizer::DataChanged() const { return Editing(*FLoan) || Editing(*FAccounts); }

TDebtRowCalc TdmDebtMinimizer::CalcRow(int aType, double aBalance, double aRate, double aPayment)
{
    const auto type = aType >= 0 && aType < DebtAccountTypeCount ? TDebtAccountType(aType) : datOther;
    const TDebtAccount scratch(false, type, aBalance, aRate, aPayment);
    TDebtRowCalc calc;
    calc.DataOkay = scratch.NumPayments() > -1;
    if (aBalance <= 0)
        calc.NumPeriods = QStringLiteral("No balance");
    else if (scratch.NumPayments() != -1)
        calc.NumPeriods = FormatFloat(QStringLiteral(",0.00"), scratch.NumPayments());
    else
        calc.NumPeriods = QStringLiteral("Payment too low");
    calc.InterestPaid = scratch.InterestPaid();
    return calc;
}

void TdmDebtMinimizer::UpdateCalculations()
{
    TDebtMinimizer& dm = FDebtMinimizer;
    SaveClient();
    dm.BeginUpdate();
    const TFBDataSet& loan = *FLoan;
    auto value = [&loan](const char* aName) { return loan.FieldByName(QLatin1String(aName)).AsFloat(); };
    dm.SetTSABalance(value("ACT_BALANCE"));
    dm.SetPayPerYear(static_cast<int>(value("PAYPERYEAR")));
    dm.SetDepPerYear(static_cast<int>(value("DEPPERYEAR")));
    dm.SetTSAMonthlyDeposit(value("DEPOSIT"));
    dm.SetDepGrowth(value("GROWTH"));
    dm.SetTSARate(value("RATEOFRETURN"));
    dm.SetCurrentLoan(loan.FieldByName(QStringLiteral("CURRENT_LOAN")).AsString() == QLatin1String("T"));
    dm.SetLoanBalance(value("LOANBALANCE"));
    dm.SetLoanPayment(value("LOANPAYMENT"));
    dm.SetLoanBaseRate(value("BASE_RATE"));
    dm.SetLoanRate(value("LOANRATE"));
    dm.SetLoanablePercent(value("LOANABLEPERCENT"));
    dm.SetTaxBracket(value("TAXBACKET"));
    dm.SetPercentIncreaseToTSA(value("INCREASE_TO_TSA"));
    dm.Debts().Clear();
    TFBDataSet& rows = *FAccounts;
    const int current = rows.RecNo();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int type = rows.FieldByName(QStringLiteral("ACTTYPE_ID")).AsInteger();
        dm.Debts().Add(type >= 0 && type < DebtAccountTypeCount ? TDebtAccountType(type) : datOther,
                       rows.FieldByName(QStringLiteral("BALANCE")).AsFloat(),
                       rows.FieldByName(QStringLiteral("APR")).AsFloat(),
                       rows.FieldByName(QStringLiteral("PAYMENT")).AsFloat());
    }
    if (current > 0)
        rows.SetRecNo(current);
    // The debts are no setter of their own: the comparison is told.
    dm.Changed();
    dm.EndUpdate();

    TDebtMinimizerCalcs& c = FCalcs;
    c = {};
    c.TotalDebt = dm.Debts().TotalDebt();
    c.CurrTtlPayment = dm.Debts().TotalPayment();
    c.CurrTimeFrame = dm.Debts().MaxDate();
    c.CurrTtlInterest = dm.Debts().TotalInterest();
    c.HasCurrFutureTSABalance = dm.Current().TSAAccount().Count() > 0;
    c.CurrFutureTSABalance = dm.Current().EndingTSABalance();
    c.PropTimeFrame = dm.Proposed().MaxDate();
    c.PropTtlInterest = dm.Proposed().TotalInterest();
    c.HasPropFutureTSABalance = dm.Proposed().TSAAccount().Count() > 0;
    c.PropFutureTSABalance = dm.Proposed().EndingTSABalance();
    c.ActBalanceLbl = EstFutureActBalanceLbl();
    c.CurrEndingLoanBalance = dm.Current().EndingLoanBalance();
    c.PropEndingLoanBalance = dm.Proposed().EndingLoanBalance();
}

QString TdmDebtMinimizer::EstFutureActBalanceLbl() const
{
    return QStringLiteral("Estimated %1 Account Balance in %2:")
        .arg(FDebtMinimizer.AccountType(), MonthYear(FDebtMinimizer.Proposed().MaxDate()));
}

QString TdmDebtMinimizer::GetPercentCaption() const
{
    const QString plan = FDebtMinimizer.AccountType();
    return QStringLiteral("Consolidating consumer debt with a loan from your %1 account may result in additional cash "
                          "being available to you because of reduced loan payments. Usually the additional cash is "
                          "used to increase your current %1 contribution.\r\nTaking a loan against your %1 account "
                          "may impact the loans performance.\r\n\r\nWhat percentage of the additional cash should be "
                          "contributed to your %1 account?")
        .arg(plan);
}

const std::vector<TDebtMinimizerDisclaimer>& TdmDebtMinimizer::Disclaimers()
{
    static const std::vector<TDebtMinimizerDisclaimer> list = {
        {QStringLiteral("Circular 230 Disclosure"),
         QStringLiteral("To ensure compliance with requirements imposed by the IRS, we inform you that any Federal "
                        "income tax information contained in this communication (including any attachments) is not "
                        "intended to (and cannot) be used by anyone to avoid IRS penalties.")},
        {QStringLiteral("Hypothetical Illustrative for Illustrative Purposes Only."),
         QStringLiteral(
             "This hypothetical illustration shows how a how high interest rate consumer debt (Credit Card Debt) and "
             "be consolidated and paid off through a loan or a series of loans from a qualified account that allows "
             "the participant to take a loan against their existing account balance.\r\n\r\nThe rates of return "
             "shown are compounded annually and are not guaranteed. The illustration assumes that the loans, their "
             "repayments and the contributions shown are permitted by the tax law and by the plan, and that no new "
             "credit card debt is taken on while the loans are repaid. The largest loan shown is 50% of the account "
             "balance or $50,000, whichever is less. A debt-consolidation loan lowers the balance that earns the "
             "account's own rate of return; actual results will differ.")},
        {QStringLiteral("Taxation Discussion"),
         QStringLiteral("Any discussion of taxes included in or related to this module is for general informational "
                        "purposes only.\r\n\r\nIt does not purport to be complete or to cover every situation, and "
                        "the results for any person depend on the facts of that person's own situation. You should "
                        "rely on your own legal and tax advisers before acting on it.")},
        {QStringLiteral("IRS Loan Requirements - IRS section 72(p)"),
         QStringLiteral(
             "Failure to repay a loan as schedules will result in the unpaid loan balance being declared a taxable "
             "distribution that will be reported to the IRS.\r\n\r\nThe plan reports the unpaid balance on a Form "
             "1099-R for the year of the default. The balance counts as income for that year and, when you are "
             "under age 59 1/2, is generally also subject to a 10% additional tax.\r\n\r\nNothing is withheld from "
             "a deemed distribution, so you may need to make an estimated tax payment to avoid an underpayment "
             "penalty.\r\n\r\nRepayments made after a default count as after-tax contributions that were already "
             "taxed. A deemed distribution cannot be cancelled or rolled over, and further IRS rules on plan loans "
             "may apply.")},
    };
    return list;
}

void TdmDebtMinimizer::PreparePrint()
{
    const TDebtMinimizer& dm = FDebtMinimizer;
    const QString plan = dm.AccountType();
    FPrompts.clear();
    auto add = [this](int aType, const QString& aPrompt, const QString& aValue = {}) {
        FPrompts.push_back({aType, aPrompt, aValue});
    };
    add(1, QStringLiteral("Data"));
    add(0, QStringLiteral("Tax Bracket"), TrimmedPercent(dm.TaxBracket(), 4));
    add(2, plan + QStringLiteral(" Account Information"));
    add(0, QStringLiteral("Current Balance"), TrimmedDollar(dm.TSABalance()));
    add(0, QStringLiteral("Number of Paychecks per Year"), QString::number(dm.PayPerYear()));
    add(0, QStringLiteral("Number of %1 Deposits per Year").arg(plan), QString::number(dm.DepPerYear()));
    add(0, plan + QStringLiteral(" Depoisit Value"), TrimmedDollar(dm.TSAMonthlyDeposit()));
    add(0, QStringLiteral("Annual Growth in Deposit"), TrimmedPercent(dm.DepGrowth(), 4));
    add(0, QStringLiteral("Rate of Return"), TrimmedPercent(dm.TSARate(), 4));
    add(2, plan + QStringLiteral(" Loan Information"));
    add(0, QStringLiteral("Annual Percentage Rate"), TrimmedPercent(dm.LoanRate(), 4));
    add(0, QStringLiteral("Percent of Account Balance that is Loanable"), TrimmedPercent(dm.LoanablePercent(), 4));
    add(0, QStringLiteral("Account Currently Has an Open Loan"), dm.CurrentLoan() ? QStringLiteral("Yes") : QStringLiteral("No"));
    if (dm.CurrentLoan()) {
        add(0, QStringLiteral("Current Loan Balance"), TrimmedDollar(dm.LoanBalance()));
        add(0, QStringLiteral("Payments to Service Loan"), TrimmedDollar(dm.LoanPayment()));
    }
    add(0, GetPercentCaption(), TrimmedPercent(dm.PercentIncreaseToTSA(), 4));
    for (const auto& pipe : FPipes)
        if (pipe->Name() == QLatin1String("plDebtAnalysisPrompts"))
            pipe->SetRecordCount(int(FPrompts.size()));
        else if (pipe->Name() == QLatin1String("plDebtMinActions"))
            pipe->SetRecordCount(FDebtMinimizer.Proposed().Actions().Count());
}

void TdmDebtMinimizer::AddPipelines(TPipelineSet& aPipelines)
{
    if (FPipes.empty()) {
        using F = TPipelineFieldType;
        TPipelineFieldTable config(QStringLiteral("plLoanConfig"));
        config.Field("PlanType", F::pftString, FirstRecord([this] { return FDebtMinimizer.AccountType(); }))
            .Field("PercentPrompt", F::pftMemo, FirstRecord([this] { return GetPercentCaption(); }));
        FPipes.push_back(config.MakePipeline(1));

        using D = TDebtMinimizerDisclaimer;
        TRecordFieldTable<D> disclaimers(QStringLiteral("plDebtMinDisclaimers"), [](int aRecord) -> const D* {
            return aRecord >= 0 && aRecord < int(Disclaimers().size()) ? &Disclaimers()[std::size_t(aRecord)] : nullptr;
        });
        disclaimers.Field("Header", F::pftString, [](const D& d) -> QVariant { return d.Heading; })
            .Field("Disclaimer", F::pftMemo, [](const D& d) -> QVariant { return d.Disclaimer; });
        FPipes.push_back(disclaimers.Table().MakePipeline(int(Disclaimers().size())));

        using P = TDebtAnalysisPrompt;
        TRecordFieldTable<P> prompts(QStringLiteral("plDebtAnalysisPrompts"), [this](int aRecord) -> const P* {
            return aRecord >= 0 && aRecord < int(FPrompts.size()) ? &FPrompts[std::size_t(aRecord)] : nullptr;
        });
        prompts.Field("RecType", F::pftInteger, [](const P& p) -> QVariant { return p.RecType; })
            .Field("Prompt", F::pftMemo, [](const P& p) -> QVariant { return p.Prompt; })
            .Field("Value", F::pftString, [](const P& p) -> QVariant { return p.Value; });
        FPipes.push_back(prompts.Table().MakePipeline(int(FPrompts.size())));

        using A = TLoanAction;
        TRecordFieldTable<A> actions(QStringLiteral("plDebtMinActions"), [this](int aRecord) -> const A* {
            const TLoanActions& list = FDebtMinimizer.Proposed().Actions();
            return aRecord >= 0 && aRecord < list.Count() ? &list.Items(aRecord) : nullptr;
        });
        actions.Field("TimePeriod", F::pftString, [](const A& a) -> QVariant { return a.TimePeriod; })
            .Field("Descrip", F::pftMemo,
                   [](const A& a) -> QVariant { return QString(a.Description).replace(QLatin1Char('\r'), QLatin1Char('\n')); });
        FPipes.push_back(actions.Table().MakePipeline(FDebtMinimizer.Proposed().Actions().Count()));

        using C = TDebtMinimizerCalcs;
        const auto calc = [this](auto aAnswer) { return FirstRecord([this, aAnswer] { return aAnswer(FCalcs); }); };
        const auto money = [calc](double C::*aValue) { return calc([aValue](const C& c) { return WholeMoney(c.*aValue); }); };
        // A future balance only a plan that keeps one has.
        const auto future = [calc](bool C::*aHas, double C::*aValue) {
            return calc([aHas, aValue](const C& c) { return c.*aHas ? WholeMoney(c.*aValue) : QStringLiteral("N/A"); });
        };
        TPipelineFieldTable calcs(QStringLiteral("plDebtMinCalcs"));
        calcs.Field("RecId", F::pftInteger, FirstRecord([] { return 1; }))
            .Field("TotalDebt", F::pftString, money(&C::TotalDebt))
            .Field("CurrTtlPayment", F::pftString, money(&C::CurrTtlPayment))
            .Field("CurrTimeFrame", F::pftString, calc([](const C& c) { return MonthYear(c.CurrTimeFrame); }))
            .Field("CurrTtlInterest", F::pftString, money(&C::CurrTtlInterest))
            .Field("CurrFutureTSABalance", F::pftString, future(&C::HasCurrFutureTSABalance, &C::CurrFutureTSABalance))
            .Field("PropTimeFrame", F::pftString, calc([](const C& c) { return MonthYear(c.PropTimeFrame); }))
            .Field("PropTtlInterest", F::pftString, money(&C::PropTtlInterest))
            .Field("PropFutureTSABalance", F::pftString, future(&C::HasPropFutureTSABalance, &C::PropFutureTSABalance))
            .Field("ActBalanceLbl", F::pftString, calc([](const C& c) { return c.ActBalanceLbl; }))
            .Field("CurrEndingLoanBalance", F::pftString, money(&C::CurrEndingLoanBalance))
            .Field("PropEndingLoanBalance", F::pftString, money(&C::PropEndingLoanBalance));
        FPipes.push_back(calcs.MakePipeline(1));
        FDataPipes.push_back(std::make_shared<TDataSetPipeline>(QStringLiteral("plLoan"), *FLoan));
        FDataPipes.push_back(std::make_shared<TDataSetPipeline>(QStringLiteral("plAccounts"), *FAccounts));
    }
    // The counts follow the latest prompts and actions, print after print.
    for (const auto& pipe : FPipes) {
        if (pipe->Name() == QLatin1String("plDebtAnalysisPrompts"))
            pipe->SetRecordCount(int(FPrompts.size()));
        else if (pipe->Name() == QLatin1String("plDebtMinActions"))
            pipe->SetRecordCount(FDebtMinimizer.Proposed().Actions().Count());
        aPipelines.Add(pipe);
    }
    for (const auto& pipe : FDataPipes)
        aPipelines.Add(pipe);
}
