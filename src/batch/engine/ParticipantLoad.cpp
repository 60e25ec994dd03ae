#include "batch/engine/ParticipantLoad.h"

#include "batch/engine/BPClass.h"
#include "batch/engine/BatchProcDM.h"
#include "database/access/DBAccess.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "foundation/routines/TraceRoutines.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/storage/dmEmployer.h"
#include "model/tax/tables/TaxTables.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/report/ReportDates.h"

#include <cmath>

namespace {

const char* const LoadColumns =
    "ci.Firstname,ci.Lastname,ci.SSN,ci.SpouseName, ci.Spouse_LastName,pi.Dob,pi.Doe,pi.RetireAge,pi.RetireMonth,"
    "pi.PayPerYear,py.OverridePayPerYear,"
    "pi.DBKnownValue,pi.ProfitSharingClassTSA,pi.ProfitSharingClass457,pi.DCBalance,pi.DCRothBalance,pi.PaycheckValue,"
    "pi.Person_Type_ID,pi.DCEEContribIncMethod_ID,pi.DCEEContribIncPercent,pi.DCEEContribIncDollar,"
    "pi.DCEEContribIncPercentage,pi.DCEEContribIncTermMethod_ID,pi.DCEEContribIncTerm,pi.DCEEContribIncMaxIncDollar,"
    "pi.DCEEContribIncMaxIncPercent,pi.DCEEContribIncHasMaxContrib,pi.DCEEContribIncMaxPercent,"
    "pi.DCEEContribIncMaxDollar,pi.PensionCustomData,pi.DCEERothContribIncMethod_ID,pi.DCEERothContribIncPercent,"
    "pi.DCEERothContribIncDollar,pi.DCEERothContribIncPercentage,pi.DCEERothContribIncTermMethod_ID,"
    "pi.DCEERothContribIncTerm,pi.DCEERothContribIncMaxIncDollar,pi.DCEERothContribIncMaxIncPercent,"
    "pi.DCEERothContribIncHasMaxContrib,pi.DCEERothContribIncMaxPercent,pi.DCEERothContribIncMaxDollar,py.Income,"
    "py.AddIncome,py.StateMethod_Id,py.Alt_State_id,py.FedStatus,py.FedAllow,py.FedUsesPre2020W4,py.FedMultipleJobs,"
    "py.FedAddDeduct,py.StStatus,py.StateAllow,py.StateAddAllow,py.Employer_Id,py.FedAddTax,py.StAddTax,py.Data,"
    "py.Sec125,py.TSAContribConfig,py.TSA,py.TSAPercent,py.TSARothContribConfig,py.RothTSADollar,py.RothTSAPercent,"
    "py.Four57ContribConfig,py.Four57,py.Four57Percent,py.PensionPlanDollar,py.PensionPlanPercent,py.AfterTaxDeduct,"
    "py.FICAMethod_Id,py.Alt_FICARate,py.Alt_MedicareRate,py.SP_Method_Id,py.SP_Numchecks,py.SP_Aftercheck,"
    "py.SP_Method,py.SP_Value,py.SP_AddIncomeSubject,py.SP_AfterFICA,py.SP_AfterTaxes,py.SP_AfterLocalTaxes,"
    "py.SP_After125,py.SP_AfterTSA,py.SP_After457,py.SP_AfterPreTaxRet,py.SP_AfterAfterTax";

// One row of the load query, read by column name with nulls as 0 or empty.
class TLoadRow
{
public:
    explicit TLoadRow(const TFBStatement& aRow) : FRow(aRow) {}
    const TFBValue& V(const char* aName) const { return FRow.FieldByName(QString::fromLatin1(aName)); }
    bool Null(const char* aName) const { return V(aName).IsNull(); }
    int Int(const char* aName) const { return Null(aName) ? 0 : V(aName).AsInteger(); }
    double Float(const char* aName) const { return Null(aName) ? 0 : V(aName).AsDouble(); }
    Currency Money(const char* aName) const { return Null(aName) ? Currency() : Currency(V(aName).AsDouble()); }
    QString Text(const char* aName) const { return Null(aName) ? QString() : V(aName).AsString(); }
    bool Flag(const char* aName) const { return Text(aName) == QLatin1String("T"); }
    TDateTime Date(const char* aName) const { return Null(aName) ? 0 : V(aName).AsDateTime(); }

private:
    const TFBStatement& FRow;
};

template <class T>
T Bounded(T aValue, T aMin, T aMax, T aDefault)
{
    return aValue >= aMin && aValue <= aMax ? aValue : aDefault;
}

int Choice(int aValue, int aHigh) { return aValue >= 0 && aValue <= aHigh ? aValue : 0; }

void LoadAutoInc(const TLoadRow& r, TRetireActAutoInc& a, bool aRoth)
{
    const auto col = [aRoth](const char* aPart) {
        return QByteArray(aRoth ? "DCEEROTHCONTRIBINC" : "DCEECONTRIBINC") + aPart;
    };
    a.SetMethodID(r.Int(col("METHOD_ID").constData()));
    a.IncPercent1 = r.Float(col("PERCENT").constData());
    a.IncDollar = r.Money(col("DOLLAR").constData());
    a.IncPercentage = r.Float(col("PERCENTAGE").constData());
    a.SetLimitMethodID(r.Int(col("TERMMETHOD_ID").constData()));
    a.IncYears = r.Int(col("TERM").constData());
    a.MaxIncPercent = r.Float(col("MAXINCPERCENT").constData());
    a.MaxIncDollar = r.Money(col("MAXINCDOLLAR").constData());
    a.HasMaxContrib = r.Flag(col("HASMAXCONTRIB").constData());
    a.MaxContribPercent = r.Float(col("MAXPERCENT").constData());
    a.MaxContribDollar = r.Money(col("MAXDOLLAR").constData());
}

} // namespace

TBPInputBounds TBPInputBounds::ForToday()
{
    TBPInputBounds b;
    const TDateTime today = Clock::Today();
    b.MinDOE = DateTime::IncMonth(today, -720);
    b.MaxDOE = DateTime::IncMonth(today, 12);
    b.DefaultDOE = DateTime::IncMonth(today, -120);
    return b;
}

TBPParticipantLoader::TBPParticipantLoader(TDBAccess& aDB, TdmBatchPaycheck& aEngine) : FDB(aDB), FEngine(aEngine) {}

TBPParticipantLoader::~TBPParticipantLoader()
{
    FLoadQuery.reset();
    if (FLoadTx) {
        try {
            FLoadTx->Commit();
        } catch (const std::exception&) {
            // A read-only transaction holds nothing to lose.
        }
    }
}

int TBPParticipantLoader::EmployerCount() const
{
    const std::lock_guard lock(FEmployersLock);
    return static_cast<int>(FEmployers.size());
}

void TBPParticipantLoader::ClearEmployers()
{
    const std::lock_guard lock(FEmployersLock);
    FEmployers.clear();
}

TFBStatement& TBPParticipantLoader::LoadQuery()
{
    if (!FLoadQuery) {
        FLoadTx = FDB.CreateTransaction(true);
        FLoadQuery = FDB.CreateCursor(FLoadTx.get(),
                                      QStringLiteral("select ") + QString::fromLatin1(LoadColumns)
                                          + QStringLiteral(" from clientinfo ci, personinfo pi, paycheckinfo py ")
                                          + QStringLiteral(" where ci.client_id=:client_Id and pi.Person_Id=:Person_Id "
                                                           "and py.Paycheck_Id=:Paycheck_Id"));
    }
    return *FLoadQuery;
}

void TBPParticipantLoader::Install()
{
    FEngine.OnLoadParticipant = [this](TdmBatchPaycheck&, const TClientPersonPay& aParticipant, TBPClient& aClient) {
        return Read(aParticipant, aClient);
    };
    FEngine.OnFinishLoad = [this](TBPClient& aClient) { return FinishLoad(aClient); };
}

TEmployer* TBPParticipantLoader::FindEmployer(int aEmployerId)
{
    const std::lock_guard lock(FEmployersLock);
    for (const auto& er : FEmployers)
        if (er->EmployerID == aEmployerId)
            return er.get();
    TdmEmployer employers(FDB);
    if (aEmployerId == 0 || !employers.EmployerIDExists(aEmployerId))
        return nullptr;
    auto er = std::make_unique<TEmployer>();
    employers.LoadEmployer(aEmployerId, *er);
    FEmployers.push_back(std::move(er));
    return FEmployers.back().get();
}

bool TBPParticipantLoader::Load(const TClientPersonPay& aParticipant, TBPClient& aClient)
{
    return Read(aParticipant, aClient) && FinishLoad(aClient);
}

bool TBPParticipantLoader::FinishLoad(TBPClient& aClient)
{
    try {
        // The paycheck calculates here, with its taxes.
        TPaycheck& p = *aClient.Paycheck;
        aClient.CurrTSADollar = p.TSADollarCalc();
        aClient.CurrTSAPercent = p.TSAPercentCalc();
        aClient.CurrRothTSADollar = p.RothTSADollarCalc();
        aClient.CurrRothTSAPercent = p.RothTSAPercentCalc();
        aClient.AnnualIncome = p.Income() * p.ActualPayPerYear();
        // Asked before the paycheck has calculated, the name would calculate it
        // once more on the reading thread.
        aClient.FederalStatus = p.FedStatusName();
    } catch (const std::exception& e) {
        ReportLoadFailure(aClient.LogLabel, e);
        return false;
    }
    return true;
}

void TBPParticipantLoader::ReportLoadFailure(const QString& aLabel, const std::exception& aError)
{
    // A half-loaded participant is never calculated: skip it and say why.
    FEngine.AddToErrorLog(QStringLiteral("Exception occurred in processing batch paycheck: %1 (%2). ")
                              .arg(ExceptionMessage(aError), ExceptionClassName(aError)));
    FEngine.AddToGenerationLog(QStringLiteral("%1: Removed because their data could not be read: %2")
                                   .arg(aLabel, ExceptionMessage(aError)));
}

bool TBPParticipantLoader::Read(const TClientPersonPay& aParticipant, TBPClient& aClient)
{
    const QString label = TBPReportFiles::GetParticipantLabel(aParticipant.Client.Firstname,
                                                              aParticipant.Client.Lastname,
                                                              aParticipant.Client.ClientId);
    const TBPInputBounds& b = Bounds;
    if (!aClient.Paycheck)
        aClient.Paycheck = std::make_unique<TPaycheck>();
    TPaycheck& p = *aClient.Paycheck;
    TFBStatement* q = &LoadQuery();
    q->ParamByName(QStringLiteral("client_Id")).SetInteger(aParticipant.Client.ClientId);
    q->ParamByName(QStringLiteral("Person_Id")).SetInteger(aParticipant.Person.PersonId);
    q->ParamByName(QStringLiteral("Paycheck_Id")).SetInteger(aParticipant.Paycheck.PaycheckId);
    q->Open();
    if (q->Eof()) {
        FEngine.AddToGenerationLog(QStringLiteral("%1: Removed because their paycheck could not be read.").arg(label));
        return false;
    }
    const TLoadRow r(*q);
    try {
        aClient.SetLifeExpectMethod(LifeExpectMethod);
        aClient.SetLifeExpectYears(LifeExpectYears);
        aClient.SetLifeExpectAge(LifeExpectAge);
        aClient.ID = QStringLiteral("Unassigned");
        aClient.ZARQ_ID = aParticipant.Client.ClientId;
        aClient.LogLabel = label;
        if (r.Int("PERSON_TYPE_ID") == 1) {
            aClient.FirstName = r.Text("SPOUSENAME").isEmpty() ? QStringLiteral("<Spouse>") : r.Text("SPOUSENAME");
            aClient.LastName = r.Text("SPOUSE_LASTNAME").isEmpty() ? r.Text("LASTNAME") : r.Text("SPOUSE_LASTNAME");
        } else {
            aClient.FirstName = r.Text("FIRSTNAME");
            aClient.LastName = r.Text("LASTNAME");
        }
        aClient.SSN = r.Text("SSN");
        // The trace names the participant by client id only: names stay out of log files.
        if (Trace::TraceLoggingOn())
            Trace::LogCategoryMsg(QStringLiteral("Batch Client"), 0,
                                  QStringLiteral("Calculating Client [%1]").arg(aParticipant.Client.ClientId));
        const TDateTime dob = DateTime::DateOf(r.Date("DOB"));
        aClient.SetDOB(dob);
        // The paycheck's age, and so its catch-up, is the client's: without a
        // date both are born on the fallback day.
        p.SetDOB(aClient.DOB());
        const TDateTime doe = DateTime::DateOf(Bounded(r.Date("DOE"), b.MinDOE, b.MaxDOE, b.DefaultDOE));
        aClient.DOE = doe;
        p.SetDOE(doe);
        aClient.SetRetireAgeInt(aParticipant.Person.RetireAge);
        aClient.SetRetireMonth(aParticipant.Person.RetireMonth - 1);
        aClient.DBAccountIncome = r.Money("DBKNOWNVALUE");

        TEmployer* er = FindEmployer(r.Int("EMPLOYER_ID"));
        if (!er) {
            FEngine.AddToGenerationLog(
                QStringLiteral("%1: Removed because an Employer File was not assigned to their account.").arg(label));
            return false;
        }
        p.SetEmployer(er);
        // A paycheck stored with its own pay periods keeps them, as the paycheck
        // and the Gap Analysis take them: the person's pay periods, not the employer's.
        p.SetOverrideERPayPerYear(r.Flag("OVERRIDEPAYPERYEAR"));
        p.SetPayPerYear(p.OverrideERPayPerYear() ? r.Int("PAYPERYEAR") : er->PayPerYear());
        // The report prints an age and dates of the fallback day: the adviser must
        // know they are not the participant's own.
        if (!HasBirthDate(dob))
            FEngine.AddToGenerationLog(QStringLiteral("%1: No date of birth on file; calculated as born on %2.")
                                           .arg(label, ReportDateText(FallbackDOB)));
        // The person's pay is shared with the calculators that enter it in the
        // person's own pay periods; one the paycheck wrote itself is per check already.
        Currency pay = r.Money("PAYCHECKVALUE");
        if (r.Money("INCOME") != pay)
            pay = PayPerPeriod(pay, r.Int("PAYPERYEAR"), p.ActualPayPerYear());
        p.SetIncome(Bounded(pay, b.MinIncome, b.MaxIncome, b.DefaultIncome));
        p.SetAddIncome(Bounded(r.Money("ADDINCOME"), b.MinAddIncome, b.MaxAddIncome, b.DefaultAddIncome));

        p.SetStateMethod(static_cast<TStateMethod>(Choice(r.Int("STATEMETHOD_ID"), 1)));
        if (p.StateMethod() == smUseCustomState)
            p.SetStateTaxTableID(r.Int("ALT_STATE_ID"));
        if (!TaxTables().StateIDValid(p.UsedStateTaxTableID())) {
            aClient.Warnings << QStringLiteral("Unable to locate State tax tables for %1. Default state assigned")
                                    .arg(p.UsedStateTaxTableID());
            p.SetStateMethod(smUseCustomState);
            p.SetStateTaxTableID(FEngine.DefaultStateID);
        }
        aClient.StateName = TaxTables().TaxTableByID(p.UsedStateTaxTableID()).TableName();
        const TERRetSysContrib& tsa = er->TSA();
        aClient.ERContribDescrip =
            tsa.HasERContrib() ? tsa.Description(r.Text("PROFITSHARINGCLASSTSA"), false) : QString();
        aClient.ERContribDescripFormatted =
            aClient.ERContribDescrip.isEmpty()
                ? QString()
                : QStringLiteral("<bold><font size=9 color=%1>Employer Contribution</font></bold>: ").arg(TeriaryFontColor)
                      + aClient.ERContribDescrip;
        aClient.ERFundType = tsa.FundName();
        aClient.PayPerYear = p.ActualPayPerYear();
        aClient.RaiseCheckNo = er->RaiseCheckNo();
        aClient.RothActAvailable = er->ShowTSARoth();

        p.SetFedUsePre2020W4(r.Flag("FEDUSESPRE2020W4"));
        p.SetFedMultipleJobs(r.Flag("FEDMULTIPLEJOBS"));
        p.SetFedAddDeduct(Bounded(r.Money("FEDADDDEDUCT"), b.MinFedAddDeduct, b.MaxFedAddDeduct, b.DefaultFedAddDeduct));
        p.SetFedStatus(r.Text("FEDSTATUS"));
        aClient.FederalAllow = r.Int("FEDALLOW");
        p.SetFedAllow(Bounded(aClient.FederalAllow, b.MinAllow, b.MaxAllow, b.DefaultAllow));
        aClient.FederalAddTax = r.Money("FEDADDTAX");
        p.SetFedAddTx(Bounded(aClient.FederalAddTax, b.MinAddTax, b.MaxAddTax, b.DefaultAddTax));

        aClient.StateStatus = QStringLiteral("N/A");
        aClient.StateAllow = QStringLiteral("N/A");
        if (!er->HiddenFields().HideStateTaxes()) {
            if (!p.StateStatusPrompt().isEmpty()) {
                p.SetStateStatus(r.Text("STSTATUS"));
                aClient.StateStatus = p.StateStatusName();
            }
            if (!p.StateAllowPrompt().isEmpty()) {
                p.SetStateAllow(Bounded(r.Int("STATEALLOW"), b.MinAllow, b.MaxAllow, b.DefaultAllow));
                aClient.StateAllow = QString::number(p.StateAllow());
            }
            p.SetStateAddAllow(!p.StateAddAllowPrompt().isEmpty()
                                   ? Bounded(r.Int("STATEADDALLOW"), b.MinAllow, b.MaxAllow, b.DefaultAddAllow)
                                   : 0);
        }
        aClient.StateAddTax = r.Money("STADDTAX");
        p.SetStateAddTx(Bounded(aClient.StateAddTax, b.MinAddTax, b.MaxAddTax, b.DefaultAddTax));

        if (!er->HiddenFields().HideLocalTaxes()) {
            TMemIniFile data;
            data.LoadFromBytes(r.Text("DATA").toUtf8());
            p.LocalTaxes().LoadFromINIFile(data, *er);
        }

        p.SetSec125(Bounded(r.Money("SEC125"), b.MinSec125, b.MaxSec125, b.DefaultSec125));
        // Each plan's contribution is read in the unit its method uses, bounded.
        const auto contribution = [&](void (TPaycheck::*aSetConfig)(TPayContribConfig), const char* aConfig,
                                      TEEContribMethod (TPaycheck::*aMethod)() const,
                                      void (TPaycheck::*aSetPercent)(double), const char* aPercent,
                                      void (TPaycheck::*aSetDollar)(Currency), const char* aDollar) {
            (p.*aSetConfig)(static_cast<TPayContribConfig>(Choice(r.Int(aConfig), 2)));
            if ((p.*aMethod)() == ecmPercent)
                (p.*aSetPercent)(Bounded(r.Float(aPercent), b.MinTSAPercent, b.MaxTSAPercent, b.DefaultTSAPercent));
            else
                (p.*aSetDollar)(Bounded(r.Money(aDollar), b.MinTSADollar, b.MaxTSADollar, b.DefaultTSADollar));
        };
        contribution(&TPaycheck::SetTSAContribConfig, "TSACONTRIBCONFIG", &TPaycheck::TSAContribMethod,
                     &TPaycheck::SetTSAPercent, "TSAPERCENT", &TPaycheck::SetTSADollar, "TSA");
        p.ProfitSharingClassTSA = r.Text("PROFITSHARINGCLASSTSA");
        contribution(&TPaycheck::SetRothTSAContribConfig, "TSAROTHCONTRIBCONFIG", &TPaycheck::RothTSAContribMethod,
                     &TPaycheck::SetRothTSAPercent, "ROTHTSAPERCENT", &TPaycheck::SetRothTSADollar, "ROTHTSADOLLAR");
        contribution(&TPaycheck::SetFour57ContribConfig, "FOUR57CONTRIBCONFIG", &TPaycheck::Four57ContribMethod,
                     &TPaycheck::SetFour57Percent, "FOUR57PERCENT", &TPaycheck::SetFour57Dollar, "FOUR57");
        p.ProfitSharingClass457 = r.Text("PROFITSHARINGCLASS457");
        const TContribMethod pension = er->PensionContribMethod();
        if (pension == cmDollar || pension == cmDollarAndPercent)
            p.SetPensionDollar(Bounded(r.Money("PENSIONPLANDOLLAR"), b.MinTSADollar, b.MaxTSADollar, b.DefaultTSADollar));
        if (pension == cmPercent || pension == cmDollarAndPercent)
            p.SetPensionPercent(Bounded(RoundToDecimals(r.Float("PENSIONPLANPERCENT"), 4), b.MinTSAPercent,
                                        b.MaxTSAPercent, b.DefaultTSAPercent));
        p.SetAfterTaxValue(Bounded(r.Money("AFTERTAXDEDUCT"), b.MinAfterTax, b.MaxAfterTax, b.AfterTaxDefault));
        p.SetFICAMethod(static_cast<TFICAMethod>(Choice(r.Int("FICAMETHOD_ID"), 1)));
        if (p.FICAMethod() == fmUseCustomValues) {
            p.SetFICARate(Bounded(r.Float("ALT_FICARATE"), b.MinFICARate, b.MaxFICARate, b.DefaultFICARate));
            p.SetMedicareRate(
                Bounded(r.Float("ALT_MEDICARERATE"), b.MinMedicareRate, b.MaxMedicareRate, b.DefaultMedicareRate));
        } else {
            p.SetFICARate(-1);
            p.SetMedicareRate(-1);
        }
        p.SetSummerPayMethod(static_cast<TSummerPayMethod>(Choice(r.Int("SP_METHOD_ID"), 2)));
        if (p.SummerPayMethod() == spmCustomValues) {
            TSummerPay& sp = p.SummerPay();
            const int checks = Bounded(r.Int("SP_NUMCHECKS"), b.MinCheckNo, b.MaxCheckNo, b.DefaultCheckCount);
            sp.SetNumberOfChecks(checks);
            sp.SetAfterCheckNo(Bounded(r.Int("SP_AFTERCHECK"), b.MinCheckNo, b.MaxCheckNo, std::min(checks, b.DefaultSPCheck)));
            sp.SetMethod(static_cast<TSummerPaySubtractMethod>(Choice(r.Int("SP_METHOD"), 1)));
            sp.SetSubtractValue(sp.Method() == spsmDollar
                                    ? Bounded(r.Float("SP_VALUE"), b.MinSummerPayDollar, b.MaxSummerPayDollar,
                                              b.SummerPayDefaultDollar)
                                    : Bounded(r.Float("SP_VALUE"), b.MinSummerPayPercent, b.MaxSummerPayPercent,
                                              b.SummerPayDefaultPercent));
            sp.SetAddIncomeSubToSummerPay(r.Flag("SP_ADDINCOMESUBJECT"));
            sp.SetCalcAfterFICAMedicare(r.Flag("SP_AFTERFICA"));
            sp.SetCalcAfterFedStateTaxes(r.Flag("SP_AFTERTAXES"));
            sp.SetCalcAfterLocalTaxes(r.Flag("SP_AFTERLOCALTAXES"));
            sp.SetCalcAfter125(r.Flag("SP_AFTER125"));
            sp.SetCalcAfterTSA(r.Flag("SP_AFTERTSA"));
            sp.SetCalcAfter457(r.Flag("SP_AFTER457"));
            sp.SetCalcAfterPension(r.Flag("SP_AFTERPRETAXRET"));
            sp.SetCalcAfterAfterTax(r.Flag("SP_AFTERAFTERTAX"));
        }

        const auto balance = [&b](Currency aValue) { return aValue < Currency() || aValue > b.MaxBalance ? Currency() : aValue; };
        aClient.CurrTSABalance = balance(r.Money("DCBALANCE"));
        aClient.CurrRothBalance = balance(r.Money("DCROTHBALANCE"));
        LoadAutoInc(r, aClient.PreTaxAutoInc, false);
        LoadAutoInc(r, aClient.RothAutoInc, true);
        aClient.Raises = UseEmployerRaises ? er->RaisePercent() : AnnualRaise;
        if (FEngine.ProcessType != bptPaycheck) {
            TMemIniFile custom;
            custom.LoadFromBytes(r.Text("PENSIONCUSTOMDATA").toUtf8());
            aClient.ESOP.CurrBalance = Currency(custom.ReadFloat(QStringLiteral("ESOP"), QStringLiteral("Balance"), 0));
        }
        // A participant past the chosen age retires at the next whole age reached, at most 75.
        while (aClient.Age() > aClient.RetireAgeDbl() && aClient.RetireAgeInt() < b.MaxRetireAge)
            aClient.SetRetireAgeInt(aClient.RetireAgeInt() + 1);
    } catch (const std::exception& e) {
        ReportLoadFailure(label, e);
        return false;
    }
    q->Close();
    return true;
}
