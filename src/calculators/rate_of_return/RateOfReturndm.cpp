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
#include "platform/report/ReportPipeline.h"

#include <QLocale>

namespace {

constexpr TCalcBlobTable RORTable{"RateOfReturnInfo", "ROR_Id", "GEN_ROR_ID"};

QString DateText(const QDate& aDate) { return QLocale().toString(aDate, QLocale::ShortFormat); }

QVariant ActionValue(const TWithdrawalDepositItem& aAction, const QString& aField)
{
    if (SameField(aField, "Date"))
        return aAction.ActionDate();
    if (SameField(aField, "ActionType"))
        return WithdrawalDepositActionName(aAction.ActionType());
    if (SameField(aField, "Value"))
        return aAction.Value().ToDouble();
    return {};
}

} // namespace

TdmROR::TdmROR(const TCalcClientSource& aSource) : FSource(aSource) {}

TdmROR::~TdmROR() = default;

void TdmROR::LoadData(QByteArray& aStream)
{
    aStream = LoadCalcBlob(*FSource.DB, RORTable, FSource.Client()).toUtf8();
}

void TdmROR::SaveData(const QByteArray& aStream)
{
    UpdateCalcBlob(*FSource.DB, RORTable, FSource.Client(), QString::fromUtf8(aStream));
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

QVariant TdmROR::AccountField(TRORAccount* aFund, const QString& aField) const
{
    if (!aFund)
        return {};
    const bool errors = aFund->HasErrors();
    if (SameField(aField, "Name"))
        return aFund->Name();
    if (SameField(aField, "StartDate"))
        return aFund->StartDate();
    if (SameField(aField, "StartValue"))
        return aFund->StartValue().ToDouble();
    if (SameField(aField, "EndDate"))
        return aFund->EndDate();
    if (SameField(aField, "EndValue"))
        return aFund->EndValue().ToDouble();
    if (SameField(aField, "RateOfReturn"))
        return errors ? QStringLiteral("N/A") : TrimmedPercent(aFund->RateOfReturn(), 4);
    if (SameField(aField, "NetReturn"))
        return errors ? QStringLiteral("N/A") : Format(QStringLiteral("%m"), {aFund->NetReturn().ToDouble()});
    if (SameField(aField, "Errors"))
        return errors;
    if (SameField(aField, "ErrorMsg"))
        return aFund->ErrorMsgs().join(QLatin1Char('\n'));
    return {};
}

QVariant TdmROR::ActionField(int aRecord, const QString& aField) const
{
    if (!FAccounts || aRecord < 0)
        return {};
    int left = aRecord;
    for (int i = 0; i < FAccounts->Count(); ++i) {
        const TWithdrawalDepositItems& actions = FAccounts->Items(i).Actions();
        if (left >= actions.Count()) {
            left -= actions.Count();
            continue;
        }
        return SameField(aField, "ActNumber") ? QVariant(i + 1) : ActionValue(actions.Items(left), aField);
    }
    return {};
}

QVariant TdmROR::PromptField(int aRow, const QString& aField) const
{
    if (aRow < 0 || aRow >= FPrompts.Count())
        return {};
    if (SameField(aField, "RecIdx"))
        return QString::number(aRow);
    if (SameField(aField, "GroupID")) {
        for (int i = 0; i < FGroupRecordRanges.size(); ++i)
            if (FGroupRecordRanges[i] >= aRow)
                return i;
        return -1;
    }
    return FPrompts.FieldValue(aRow, aField);
}

void TdmROR::EnsurePipelines()
{
    if (!FPipes.empty())
        return;
    using F = TPipelineFieldType;
    const auto add = [this](TReportPipeline aDecl, TJITPipeline::TGetFieldValue aGet) {
        FPipes.push_back(std::make_shared<TJITPipeline>(std::move(aDecl), std::move(aGet)));
    };
    add(CalcPipeline("plRORAccounts", 0,
                     {{"ActNumber", F::pftInteger}, {"Name", F::pftString}, {"StartDate", F::pftDate},
                      {"StartValue", F::pftCurrency}, {"EndDate", F::pftDate}, {"EndValue", F::pftCurrency},
                      {"RateOfReturn", F::pftString}, {"Errors", F::pftBoolean}, {"ErrorMsg", F::pftMemo},
                      {"NetReturn", F::pftString}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (!FAccounts || aRecord < 0 || aRecord >= FAccounts->Count())
                return {};
            if (SameField(aField, "ActNumber"))
                return aRecord + 1;
            return AccountField(&FAccounts->Items(aRecord), aField);
        });
    add(CalcPipeline("plRORActActions", 0,
                     {{"ActNumber", F::pftInteger}, {"Date", F::pftDate}, {"ActionType", F::pftString}, {"Value", F::pftCurrency}}),
        [this](int aRecord, const QString& aField) { return ActionField(aRecord, aField); });
    add(CalcPipeline("plRORActiveAccount", 0,
                     {{"Name", F::pftString}, {"StartDate", F::pftDate}, {"StartValue", F::pftCurrency},
                      {"EndDate", F::pftDate}, {"EndValue", F::pftCurrency}, {"RateOfReturn", F::pftString},
                      {"Errors", F::pftBoolean}, {"ErrorMsg", F::pftMemo}, {"NetReturn", F::pftString}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            return aRecord == 0 ? AccountField(FActiveAccount, aField) : QVariant();
        });
    add(CalcPipeline("plRORActiveActions", 0, {{"Date", F::pftDate}, {"ActionType", F::pftString}, {"Value", F::pftCurrency}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (!FActiveAccount || aRecord < 0 || aRecord >= FActiveAccount->Actions().Count())
                return {};
            return ActionValue(FActiveAccount->Actions().Items(aRecord), aField);
        });
    add(CalcPipeline("plRORConfig", 1, {{"Disclaimer", F::pftMemo}}),
        [](int, const QString& aField) -> QVariant { return SameField(aField, "Disclaimer") ? QVariant(Disclaimer()) : QVariant(); });
    const std::initializer_list<std::pair<const char*, TPipelineFieldType>> rows = {
        {"RecType", F::pftInteger}, {"Prompt", F::pftString}, {"Value1", F::pftMemo},
        {"Value2", F::pftString},   {"RecIdx", F::pftString}, {"GroupID", F::pftInteger}};
    add(CalcPipeline("plRateOfReturnAllActs", 0, rows),
        [this](int aRecord, const QString& aField) { return PromptField(aRecord, aField); });
    add(CalcPipeline("plRateOfReturnCurrAct", 0, rows), [this](int aRecord, const QString& aField) -> QVariant {
        if (aRecord < 0 || FActiveFirstRow + aRecord > FActiveLastRow)
            return {};
        return PromptField(FActiveFirstRow + aRecord, aField);
    });
}

void TdmROR::AddPipelines(TPipelineSet& aPipelines)
{
    EnsurePipelines();
    for (const auto& p : FPipes)
        aPipelines.Add(p);
}
