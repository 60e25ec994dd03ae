#include "calculators/rate_of_return/RateOfReturndm.h"

#include "calculators/common/CalcBlobRow.h"
#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "calculators/rate_of_return/RateOfReturn.h"
#include "database/access/DBAccess.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportDates.h"


namespace {

constexpr TCalcBlobTable RORTable{"RateOfReturnInfo", "ROR_Id", "GEN_ROR_ID"};

QString DateText(const QDate& aDate) { return ReportDateText(aDate); }

using TActionAt = std::function<const TWithdrawalDepositItem*(int aRecord)>;

// A deposit's or withdrawal's date, kind and amount.
void AddActionFields(TPipelineFieldTable& aTable, const TActionAt& aActionAt)
{
    using F = TPipelineFieldType;
    using A = TWithdrawalDepositItem;
    const auto action = [aActionAt](auto aAnswer) {
        return [aActionAt, aAnswer](int aRecord) -> QVariant {
            const A* a = aActionAt(aRecord);
            return a ? QVariant(aAnswer(*a)) : QVariant();
        };
    };
    aTable.Field("Date", F::pftDate, action([](const A& a) { return a.ActionDate(); }))
        .Field("ActionType", F::pftString, action([](const A& a) { return WithdrawalDepositActionName(a.ActionType()); }))
        .Field("Value", F::pftCurrency, action([](const A& a) { return a.Value().ToDouble(); }));
}

} // namespace

TdmROR::TdmROR(const TCalcClientSource& aSource) : FSource(aSource)
{
    if (FSource.DB)
        FRow = std::make_unique<TCalcBlobRow>(*FSource.DB, RORTable);
}

TdmROR::~TdmROR() = default;

void TdmROR::LoadData(QByteArray& aStream)
{
    aStream = FRow->Load(FSource.Client()).toUtf8();
}

void TdmROR::SaveData(const QByteArray& aStream)
{
    FRow->Update(FSource.Client(), QString::fromUtf8(aStream));
}

QString TdmROR::Disclaimer()
{
    return QStringLiteral(
        "Past performance is not a guarantee of future results. The rate of return shown is the annual rate at which "
        "the starting value and the dated deposits and withdrawals, grown day by day, reach the ending balance "
        "entered; it reflects only the values entered, not taxes, fees or charges outside them, and it does not "
        "predict the return of any future period. Rates of return compounded annually.");
}

void TdmROR::PreparePrint()
{
    EnsurePipelines();
    FPrompts.Clear();
    FGroupRecordRanges.clear();
    FActiveFirstRow = 0;
    FActiveLastRow = -1;
    int actionCount = 0;
    const int funds = FAccounts ? FAccounts->Count() : 0;
    for (int i = 0; i < funds; ++i) {
        TRORAccount& f = FAccounts->Items(i);
        const int first = FPrompts.Count();
        // Cents print only where the fund has any.
        const QString money = f.HasPennyValues() ? QStringLiteral("%m") : QStringLiteral("%.0m");
        const auto amount = [&money](Currency aValue) { return Format(money, {aValue.ToDouble()}); };
        FPrompts.Add(prtHeader, QStringLiteral("Fund: ") + f.Name());
        FPrompts.Add(prtSubHeader, QStringLiteral("Data"));
        FPrompts.Add(prt3rdHeader, QStringLiteral("Starting"));
        FPrompts.Add(QStringLiteral("Date"), DateText(f.StartDate()), {});
        FPrompts.Add(QStringLiteral("Initial Deposit"), amount(f.StartValue()), {});
        if (f.Actions().Count() > 0) {
            FPrompts.Add(prt3rdHeader, QStringLiteral("Deposits and Withdrawals"));
            TTwoDataColumnItem& columns = FPrompts.Add(QStringLiteral("Date"), QStringLiteral("Action"), QStringLiteral("Value"));
            columns.SetRecType(prtGridHeader);
            for (int j = 0; j < f.Actions().Count(); ++j) {
                const TWithdrawalDepositItem& a = f.Actions().Items(j);
                FPrompts.Add(DateText(a.ActionDate()), WithdrawalDepositActionName(a.ActionType()), amount(a.Value()));
            }
        }
        actionCount += f.Actions().Count();
        FPrompts.Add(prt3rdHeader, QStringLiteral("Ending"));
        FPrompts.Add(QStringLiteral("Date"), DateText(f.EndDate()), {});
        FPrompts.Add(QStringLiteral("Value"), amount(f.EndValue()), {});
        FPrompts.Add(prtSubHeader, QStringLiteral("Calculations"));
        if (f.HasErrors()) {
            TTwoDataColumnItem& e = FPrompts.Add(QStringLiteral("Error"), f.ErrorMsgs().join(QLatin1Char('\n')));
            e.SetRecType(prtNote);
        } else {
            FPrompts.Add(QStringLiteral("Rate of Return"), TrimmedPercent(f.RateOfReturn(), 4), {});
            FPrompts.Add(QStringLiteral("Net Return"), amount(f.NetReturn()), {});
        }
        FGroupRecordRanges.append(FPrompts.Count() - 1);
        if (&f == FActiveAccount) {
            FActiveFirstRow = first;
            FActiveLastRow = FPrompts.Count() - 1;
        }
    }
    const auto count = [this](const char* aName, int aCount) {
        if (auto* jit = dynamic_cast<TJITPipeline*>(Pipe(aName)))
            jit->SetRecordCount(aCount);
    };
    count("plRateOfReturnAllActs", FPrompts.Count());
    count("plRateOfReturnCurrAct", FActiveLastRow - FActiveFirstRow + 1);
    count("plRORAccounts", funds);
    count("plRORActActions", actionCount);
    count("plRORActiveAccount", FActiveAccount ? 1 : 0);
    count("plRORActiveActions", FActiveAccount ? FActiveAccount->Actions().Count() : 0);
    count("plRORConfig", 1);
}

TDataPipeline* TdmROR::Pipe(const char* aName) const
{
    for (const auto& p : FPipes)
        if (SameField(p->Name(), aName))
            return p.get();
    return nullptr;
}

void TdmROR::AddAccountFields(TPipelineFieldTable& aTable, std::function<TRORAccount*(int)> aAccountAt) const
{
    using F = TPipelineFieldType;
    using A = TRORAccount;
    const auto account = [aAccountAt](auto aAnswer) {
        return [aAccountAt, aAnswer](int aRecord) -> QVariant {
            A* a = aAccountAt(aRecord);
            return a ? QVariant(aAnswer(*a)) : QVariant();
        };
    };
    aTable.Field("Name", F::pftString, account([](A& a) { return a.Name(); }))
        .Field("StartDate", F::pftDate, account([](A& a) { return a.StartDate(); }))
        .Field("StartValue", F::pftCurrency, account([](A& a) { return a.StartValue().ToDouble(); }))
        .Field("EndDate", F::pftDate, account([](A& a) { return a.EndDate(); }))
        .Field("EndValue", F::pftCurrency, account([](A& a) { return a.EndValue().ToDouble(); }))
        .Field("RateOfReturn", F::pftString,
               account([](A& a) { return a.HasErrors() ? QStringLiteral("N/A") : TrimmedPercent(a.RateOfReturn(), 4); }))
        .Field("Errors", F::pftBoolean, account([](A& a) { return a.HasErrors(); }))
        .Field("ErrorMsg", F::pftMemo, account([](A& a) { return a.ErrorMsgs().join(QLatin1Char('\n')); }))
        .Field("NetReturn", F::pftString, account([](A& a) {
                   return a.HasErrors() ? QStringLiteral("N/A") : Format(QStringLiteral("%m"), {a.NetReturn().ToDouble()});
               }))
        // An account that reaches its balance has no error to tell.
        .MayBeEmpty("ErrorMsg");
}

void TdmROR::AddPromptFields(TPipelineFieldTable& aTable, std::function<int(int)> aRowOf) const
{
    using F = TPipelineFieldType;
    const auto row = [this, aRowOf](auto aAnswer) {
        return [this, aRowOf, aAnswer](int aRecord) -> QVariant {
            const int r = aRowOf(aRecord);
            return r < 0 || r >= FPrompts.Count() ? QVariant() : QVariant(aAnswer(r));
        };
    };
    const auto text = [this, row](const char* aName) {
        return row([this, aName](int r) { return FPrompts.FieldValue(r, QLatin1String(aName)); });
    };
    aTable.Field("RecType", F::pftInteger, text("RecType"))
        .Field("Prompt", F::pftString, text("Prompt"))
        .Field("Value1", F::pftMemo, text("Value1"))
        .Field("Value2", F::pftString, text("Value2"))
        .Field("RecIdx", F::pftString, row([](int r) { return QString::number(r); }))
        .Field("GroupID", F::pftInteger, row([this](int r) {
                   for (int i = 0; i < FGroupRecordRanges.size(); ++i)
                       if (FGroupRecordRanges[i] >= r)
                           return i;
                   return -1;
               }))
        // Only the rows of deposits and withdrawals have a second value.
        .MayBeEmpty("Value2");
}

void TdmROR::EnsurePipelines()
{
    if (!FPipes.empty())
        return;
    using F = TPipelineFieldType;
    const auto add = [this](const TPipelineFieldTable& aTable) { FPipes.push_back(aTable.MakePipeline()); };
    const auto accountAt = [this](int aRecord) -> TRORAccount* {
        return FAccounts && aRecord >= 0 && aRecord < FAccounts->Count() ? &FAccounts->Items(aRecord) : nullptr;
    };
    TPipelineFieldTable accounts(QStringLiteral("plRORAccounts"));
    accounts.Field("ActNumber", F::pftInteger, [accountAt](int aRecord) { return accountAt(aRecord) ? QVariant(aRecord + 1) : QVariant(); });
    AddAccountFields(accounts, accountAt);
    add(accounts);

    // Every account's deposits and withdrawals in turn.
    const auto actionOf = [this](int aRecord, int* aAccount) -> const TWithdrawalDepositItem* {
        if (!FAccounts || aRecord < 0)
            return nullptr;
        for (int i = 0; i < FAccounts->Count(); ++i) {
            const TWithdrawalDepositItems& actions = FAccounts->Items(i).Actions();
            if (aRecord < actions.Count()) {
                *aAccount = i;
                return &actions.Items(aRecord);
            }
            aRecord -= actions.Count();
        }
        return nullptr;
    };
    TPipelineFieldTable actions(QStringLiteral("plRORActActions"));
    actions.Field("ActNumber", F::pftInteger, [actionOf](int aRecord) -> QVariant {
        int account = -1;
        return actionOf(aRecord, &account) ? QVariant(account + 1) : QVariant();
    });
    AddActionFields(actions, [actionOf](int aRecord) {
        int account = -1;
        return actionOf(aRecord, &account);
    });
    add(actions);

    TPipelineFieldTable active(QStringLiteral("plRORActiveAccount"));
    AddAccountFields(active, [this](int aRecord) { return aRecord == 0 ? FActiveAccount : nullptr; });
    add(active);
    TPipelineFieldTable activeActions(QStringLiteral("plRORActiveActions"));
    AddActionFields(activeActions, [this](int aRecord) -> const TWithdrawalDepositItem* {
        if (!FActiveAccount || aRecord < 0 || aRecord >= FActiveAccount->Actions().Count())
            return nullptr;
        return &FActiveAccount->Actions().Items(aRecord);
    });
    add(activeActions);
    TPipelineFieldTable config(QStringLiteral("plRORConfig"));
    config.Field("Disclaimer", F::pftMemo, [](int) -> QVariant { return Disclaimer(); });
    FPipes.push_back(config.MakePipeline(1));

    TPipelineFieldTable all(QStringLiteral("plRateOfReturnAllActs"));
    AddPromptFields(all, [](int aRecord) { return aRecord; });
    add(all);
    TPipelineFieldTable current(QStringLiteral("plRateOfReturnCurrAct"));
    AddPromptFields(current, [this](int aRecord) {
        return aRecord < 0 || FActiveFirstRow + aRecord > FActiveLastRow ? -1 : FActiveFirstRow + aRecord;
    });
    add(current);
}

void TdmROR::AddPipelines(TPipelineSet& aPipelines)
{
    EnsurePipelines();
    for (const auto& p : FPipes)
        aPipelines.Add(p);
}
