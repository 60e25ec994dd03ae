#include "batch/engine/BatchProcDM.h"

#include "batch/engine/BPClass.h"
#include "batch/engine/ContribColumns.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "model/socialsecurity/SSEstimator.h"
#include "model/tax/tables/TaxTables.h"

#include <QDate>
#include <algorithm>

TdmBatchPaycheck::TdmBatchPaycheck(TDBAccess& aDB) : FDB(aDB), FSelection(aDB) {}

TdmBatchPaycheck::~TdmBatchPaycheck() = default;

QString TdmBatchPaycheck::ShortDate(TDateTime aDate)
{
    return DateTime::ToQDate(aDate).toString(QStringLiteral("M/d/yyyy"));
}

const TBPRetireAgeConfig& TdmBatchPaycheck::RetireAgeConfig() const
{
    return ProcessType == bptPaycheck ? PayRetireAge : GapRetireAge;
}

bool TdmBatchPaycheck::ApplyRetireAgeRules(TBPPersonRec& aPerson, TDateTime& aRetireDate) const
{
    const TBPRetireAgeConfig& cfg = RetireAgeConfig();
    const int birthMonth = aPerson.DOB > 0 ? DateTime::MonthOf(aPerson.DOB) : 1;
    switch (cfg.RetireAgeMethod) {
    case bgramSSNormal: {
        int years = 0;
        int months = 0;
        TSSEstimator::CalcSSFullRetireAge(aPerson.DOB, years, months);
        aPerson.RetireAge = years;
        int month = birthMonth + months;
        if (month > 12)
            month -= 12;
        aPerson.RetireMonth = month;
        break;
    }
    case bgramCustomAge:
        aPerson.RetireAge = cfg.CustomRetireAge;
        aPerson.RetireMonth = birthMonth;
        break;
    case bgramClientData:
        break;
    }
    if (aPerson.RetireMonth < 1 || aPerson.RetireMonth > 12)
        aPerson.RetireMonth = birthMonth;
    aRetireDate = CalculateDateOfRetire(aPerson.DOB, aPerson.RetireAge, aPerson.RetireMonth);
    if (!cfg.SkipRetiredClients)
        return true;
    return CalculateAge(aPerson.DOB, Clock::Today()) <= CalculateAge(aPerson.DOB, aRetireDate);
}

TDateTime TdmBatchPaycheck::MinimumRetireDate() const
{
    int ahead = 0;
    switch (RetireAgeConfig().CloseToRetireAction) {
    case bgcraPush6Months:
        ahead = 6;
        break;
    case bgcraPush1Year:
        ahead = 12;
        break;
    case bgcraLeaveAlone:
        break;
    }
    return DateTime::EndOfTheMonth(DateTime::IncMonth(Clock::Today(), ahead));
}

void TdmBatchPaycheck::SortParticipants(TParticipantList& aList, TBPSortOrder aOrder)
{
    if (aOrder == bpsoNone)
        return;
    // Stable, so a client and a spouse keep their order and runs repeat.
    std::stable_sort(aList.begin(), aList.end(), [aOrder](const auto& a, const auto& b) {
        if (aOrder == bpsoID)
            return a->Client.ClientId < b->Client.ClientId;
        const int last = QString::localeAwareCompare(a->Client.Lastname.toLower(), b->Client.Lastname.toLower());
        if (last != 0)
            return last < 0;
        return QString::localeAwareCompare(a->Client.Firstname.toLower(), b->Client.Firstname.toLower()) < 0;
    });
}

bool TdmBatchPaycheck::LoadFromRecords(const TClientPersonPay& aParticipant, TBPClient& aClient)
{
    aClient.ID = QStringLiteral("Unassigned");
    aClient.ZARQ_ID = aParticipant.Client.ClientId;
    aClient.FirstName = aParticipant.Client.Firstname;
    aClient.LastName = aParticipant.Client.Lastname;
    aClient.SetDOB(DateTime::DateOf(aParticipant.Person.DOB));
    aClient.SetRetireAgeInt(aParticipant.Person.RetireAge);
    aClient.SetRetireMonth(aParticipant.Person.RetireMonth - 1);
    aClient.CurrTSABalance = aParticipant.Person.DCBalance;
    aClient.CurrRothBalance = aParticipant.Person.DCRothBalance;
    aClient.PayPerYear = aParticipant.Person.PayPerYear;
    return true;
}

void TdmBatchPaycheck::PreparePrint(IBatchPrintTarget& aPrint)
{
    const bool hasDefault = HasStateTable ? HasStateTable(DefaultStateID) : TaxTables().StateIDValid(DefaultStateID);
    if (!hasDefault)
        throw EBatchRunError(QStringLiteral("Default State not found: %1").arg(DefaultStateID));
    LoadData(aPrint);
}

void TdmBatchPaycheck::LoadData(IBatchPrintTarget& aPrint)
{
    FCancelPrinting = false;
    TBatchParameters params;
    params.BatchListType = ListType;
    params.IncludeSpouse = ShowSpouse;
    params.ExcludeZeroIncome = ExcludeZeroValue;
    params.ExcludeClientWithSpouse = ExcludeClientsWithSpouse;
    params.ExcludeClientWithAccount = ExcludeClientsWithAccounts;
    params.ExcludeClientWithGapReportsMonths = ExcludeClientsWithGapReportMonths;
    params.IDs = ID;
    TParticipantList participants = FSelection.Select(params, ActiveFilter);

    FGenerationLog.clear();
    FErrorLog.clear();
    FRecordNumber = 0;
    SortParticipants(participants, SortOrder);

    for (auto it = participants.begin(); it != participants.end();) {
        TDateTime retireDate = 0;
        if (ApplyRetireAgeRules((*it)->Person, retireDate)) {
            ++it;
            continue;
        }
        FGenerationLog.append(QStringLiteral("%1: Removed because they are already retired (retire date: %2).")
                                  .arg(TBPReportFiles::GetParticipantLabel((*it)->Client.Firstname,
                                                                           (*it)->Client.Lastname,
                                                                           (*it)->Client.ClientId),
                                       ShortDate(retireDate)));
        it = participants.erase(it);
    }
    const TDateTime minRetireDate = MinimumRetireDate();

    FRecordCount = static_cast<int>(participants.size());
    FFiles.ClientsPerFileMethod = ClientsPerFileMethod;
    FFiles.ReportsPerFile = std::max(1, ReportsPerFile);
    FFiles.ProcessType = ProcessType;
    FFiles.PrintConfig = PrintConfig;
    FFiles.StartRun(aPrint.ReportFileName(), FRecordCount);

    bool ranToEnd = true;
    std::unique_ptr<TBPClient> client;
    try {
        for (auto& participant : participants) {
            ++FRecordNumber;
            FActiveClient = participant.get();
            const QString label = TBPReportFiles::GetParticipantLabel(
                participant->Client.Firstname, participant->Client.Lastname, participant->Client.ClientId);
            if (OnCalcProgress) {
                bool cancel = false;
                OnCalcProgress(FRecordNumber, FRecordCount,
                               QStringLiteral("%1 %2 [ZARQ ID: %3]")
                                   .arg(participant->Client.Firstname, participant->Client.Lastname)
                                   .arg(participant->Client.ClientId),
                               cancel);
                if (cancel) {
                    FCancelPrinting = true;
                    ranToEnd = false;
                    break;
                }
            }
            client = std::make_unique<TBPClient>();
            const bool loaded = OnLoadParticipant ? OnLoadParticipant(*this, *participant, *client)
                                                  : LoadFromRecords(*participant, *client);
            if (!loaded)
                continue;
            if (client->RetireDate() < minRetireDate) {
                FGenerationLog.append(QStringLiteral("%1: Retirement date before minimum date. Changed from %2 to %3")
                                          .arg(label, ShortDate(client->RetireDate()), ShortDate(minRetireDate)));
                client->SetRetireDate(minRetireDate);
            }
            try {
                if (OnCalculateParticipant)
                    OnCalculateParticipant(*client);
            } catch (const Exception& e) {
                // One participant's layout or data problem never ends the run.
                FGenerationLog.append(QStringLiteral("%1: Removed: %2").arg(label, e.Message()));
                continue;
            }
            if (ProcessType != bptGapSummary) {
                FFiles.BeforeReport(aPrint, FRecordNumber, client.get());
                if (OnPrepareClientData)
                    OnPrepareClientData(*client);
                aPrint.SetClientID(PrintConfig.ArchiveParticipantReports ? client->ZARQ_ID : 0);
                aPrint.PrintReport(FFiles.GetReportTitle(client->Name()), FCancelPrinting);
                if (FCancelPrinting)
                    FFiles.ReportCancelled();
                else
                    FFiles.AfterReport();
            } else {
                if (OnPrepareClientData)
                    OnPrepareClientData(*client);
                aPrint.SetClientID(0);
            }
            if (FCancelPrinting || (PreviewingReports && ProcessType != bptGapSummary)) {
                ranToEnd = false;
                break;
            }
        }
    } catch (...) {
        if (FFiles.JobOpen())
            aPrint.AbandonOpenPrintJob();
        FActiveClient = nullptr;
        throw;
    }
    client.reset();
    FActiveClient = nullptr;
    if (FFiles.JobOpen()) {
        // A cancelled run drops the file it was writing; otherwise the last
        // participants were skipped and the file holds whole reports.
        if (FCancelPrinting)
            aPrint.AbandonOpenPrintJob();
        else
            aPrint.EndOpenPrintJob();
    }
    if (ranToEnd && ProcessType == bptGapSummary && OnFinishSummary)
        OnFinishSummary();
}
