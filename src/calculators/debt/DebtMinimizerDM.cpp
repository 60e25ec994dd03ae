#include "calculators/debt/DebtMinimizerDM.h"

#include "calculators/debt/DebtMinimizer.h"
#include "database/access/DBAccess.h"
#include "database/access/FieldSetters.h"
#include "foundation/routines/FormatRoutines.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"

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
