#include "gap/buckets/AllocFunding.h"

#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/buckets/RetireActIncomeAllocs.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetireActTransfers.h"

#include <QApplication>
#include <QCursor>
#include <algorithm>

namespace AllocFundingRules {

int InRange(int aValue) { return aValue >= 0 && aValue <= 2 ? aValue : 0; }

int IndexOfAct(const TAllocFundingRows& aRows, const ITxWithdrawalAct* aAct)
{
    for (std::size_t i = 0; i < aRows.size(); ++i)
        if (aRows[i].Act == aAct)
            return static_cast<int>(i);
    return -1;
}

} // namespace AllocFundingRules

using namespace AllocFundingRules;

TAllocFundingLists::TAllocFundingLists(TRetireCalcs& aCalcs) : FCalcs(aCalcs) {}

void TAllocFundingLists::SetFundingOccurs(int aValue) { FFundingOccurs = aValue >= 1 && aValue <= 3 ? aValue : 1; }

void TAllocFundingLists::SetAvailable(int aRow, int aValue)
{
    if (aRow >= 0 && aRow < static_cast<int>(FFunding.size()))
        FFunding[static_cast<std::size_t>(aRow)].Available = InRange(aValue);
}

std::vector<ITxWithdrawalAct*> TAllocFundingLists::Candidates() const
{
    std::vector<ITxWithdrawalAct*> acts;
    FCalcs.RetireValues().GetIncomeAllocActs(acts);
    return acts;
}

bool TAllocFundingLists::RetireDatesDiffer() const { return FCalcs.HasSpouse() && !FCalcs.SameRetireDate(); }

QString TAllocFundingLists::AvailabilityText(int aValue) const
{
    switch (aValue) {
    case 0:
        return QStringLiteral("Today");
    case 1:
        return RetireDatesDiffer() ? QStringLiteral("Owner's Retirement") : QStringLiteral("Retirement");
    default:
        return QStringLiteral("Either");
    }
}

int TAllocFundingLists::EffectiveAvailability(int aFundingOccurs, int aRowValue)
{
    if (aFundingOccurs == 1)
        return 0;
    if (aFundingOccurs == 2)
        return 1;
    return InRange(aRowValue);
}

void TAllocFundingLists::UpdateActList(const TMemIniFile* aIni)
{
    const std::vector<ITxWithdrawalAct*> acts = Candidates();
    auto gone = [&acts](const TAllocFundingRow& aRow) {
        return std::find(acts.begin(), acts.end(), aRow.Act) == acts.end();
    };
    FFunding.erase(std::remove_if(FFunding.begin(), FFunding.end(), gone), FFunding.end());
    FNotUsed.erase(std::remove_if(FNotUsed.begin(), FNotUsed.end(), gone), FNotUsed.end());
    for (ITxWithdrawalAct* act : acts) {
        const QString name = act->GetActName(FCalcs.HasSpouse());
        const QString key = act->GetUniqueName();
        int i = IndexOfAct(FFunding, act);
        if (i >= 0) {
            FFunding[static_cast<std::size_t>(i)].Name = name;
            continue;
        }
        i = IndexOfAct(FNotUsed, act);
        if (i >= 0) {
            FNotUsed[static_cast<std::size_t>(i)].Name = name;
            continue;
        }
        // An account that can fund buckets funds them until the adviser says otherwise.
        bool funds = true;
        if (aIni && aIni->ValueExists(SecActsForAllocs, key))
            funds = aIni->ReadBool(SecActsForAllocs, key, true);
        TAllocFundingRow row{act, name, key, 0, 0};
        if (funds) {
            row.Order = static_cast<int>(FFunding.size());
            FFunding.push_back(row);
        } else {
            FNotUsed.push_back(row);
        }
    }
    std::sort(FNotUsed.begin(), FNotUsed.end(), [](const TAllocFundingRow& a, const TAllocFundingRow& b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    Renumber();
    ApplyFunding();
}

void TAllocFundingLists::LoadData(const TMemIniFile& aIni)
{
    SetFundingOccurs(FCalcs.IncomeAllocActs().Setup().FundingOccurs());
    UpdateActList(&aIni);
    if (Trace::TraceLoggingOn())
        Trace::TraceMsg(QStringLiteral("Loading Allocation Order"));
    // Stored keys take the first places in their stored order; rows the
    // order does not name keep their relative order after them.
    const int count = aIni.ReadInteger(SecActAllocOrder, QStringLiteral("Count"), 0);
    TAllocFundingRows ordered;
    for (int j = 0; j < count; ++j) {
        const QString key = aIni.ReadString(SecActAllocOrder, QStringLiteral("Item_%1").arg(j), QString());
        if (key.isEmpty())
            continue;
        for (auto it = FFunding.begin(); it != FFunding.end(); ++it)
            if (it->Key.compare(key, Qt::CaseInsensitive) == 0) {
                ordered.push_back(*it);
                FFunding.erase(it);
                break;
            }
    }
    ordered.insert(ordered.end(), FFunding.begin(), FFunding.end());
    FFunding = std::move(ordered);
    for (TAllocFundingRow& row : FFunding)
        row.Available = InRange(aIni.ReadInteger(SecActAvailability, row.Key, 0));
    Renumber();
    ApplyFunding();
}

void TAllocFundingLists::SaveData(TMemIniFile& aIni) const
{
    aIni.EraseSection(SecActsForAllocs);
    for (ITxWithdrawalAct* act : Candidates())
        aIni.WriteBool(SecActsForAllocs, act->GetUniqueName(), IndexOfAct(FFunding, act) >= 0);
    aIni.EraseSection(SecActAllocOrder);
    aIni.WriteInteger(SecActAllocOrder, QStringLiteral("Count"), static_cast<int>(FFunding.size()));
    for (std::size_t i = 0; i < FFunding.size(); ++i) {
        const TAllocFundingRow& row = FFunding[i];
        TRetireAccount* act = row.Act ? row.Act->GetAccount() : nullptr;
        if (!act || !FCalcs.ActMgr().IsValidAct(act))
            continue;
        // The account's name now: a savings account stored in a new row took its key.
        const QString key = row.Act->GetUniqueName();
        aIni.WriteString(SecActAllocOrder, QStringLiteral("Item_%1").arg(i), key);
        aIni.WriteInteger(SecActAvailability, key, EffectiveAvailability(FFundingOccurs, row.Available));
    }
}

void TAllocFundingLists::ApplyFunding()
{
    TRetireAllocActs& allocs = FCalcs.IncomeAllocActs();
    allocs.Setup().SetFundingOccurs(static_cast<quint8>(FFundingOccurs));
    TAllocWithdrawalActs& list = allocs.FundingActs();
    while (list.Count() > 0)
        list.RemoveAct(list.Items(list.Count() - 1).RetireAct);
    const std::vector<ITxWithdrawalAct*> acts = Candidates();
    for (const TAllocFundingRow& row : FFunding)
        if (std::find(acts.begin(), acts.end(), row.Act) != acts.end())
            list.Add(row.Act, static_cast<quint8>(EffectiveAvailability(FFundingOccurs, row.Available)));
    if (Trace::TraceLoggingOn())
        Trace::TraceValue(QStringLiteral("Funding Accounts"), list.GetNames());
}

void TAllocFundingLists::Renumber()
{
    for (std::size_t i = 0; i < FFunding.size(); ++i)
        FFunding[i].Order = static_cast<int>(i);
}

bool TAllocFundingLists::CanDrop(bool aFromFunding, bool aToFunding, int aFocusedRow, int aOverRow)
{
    if (aFromFunding != aToFunding)
        return true;
    return aToFunding && aOverRow != aFocusedRow;
}

bool TAllocFundingLists::Move(bool aFromFunding, std::vector<int> aRows, bool aToFunding, int aTarget)
{
    TAllocFundingRows& source = aFromFunding ? FFunding : FNotUsed;
    TAllocFundingRows& target = aToFunding ? FFunding : FNotUsed;
    std::sort(aRows.begin(), aRows.end());
    aRows.erase(std::unique(aRows.begin(), aRows.end()), aRows.end());
    aRows.erase(std::remove_if(aRows.begin(), aRows.end(),
                               [&source](int r) { return r < 0 || r >= static_cast<int>(source.size()); }),
                aRows.end());
    if (aRows.empty())
        return false;
    if (&source == &target && aTarget >= 0 && aTarget < static_cast<int>(source.size())
        && std::find(aRows.begin(), aRows.end(), aTarget) != aRows.end())
        return false;
    const bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    TAllocFundingRows moved;
    ITxWithdrawalAct* anchor = aTarget >= 0 && aTarget < static_cast<int>(target.size())
                                   ? target[static_cast<std::size_t>(aTarget)].Act
                                   : nullptr;
    for (auto it = aRows.rbegin(); it != aRows.rend(); ++it) {
        moved.insert(moved.begin(), source[static_cast<std::size_t>(*it)]);
        source.erase(source.begin() + *it);
    }
    int pos = anchor ? IndexOfAct(target, anchor) : -1;
    if (pos < 0)
        pos = static_cast<int>(target.size());
    for (TAllocFundingRow& row : moved) {
        if (aToFunding && !aFromFunding)
            row.Available = 0;
        target.insert(target.begin() + pos++, row);
    }
    if (!aToFunding)
        std::stable_sort(FNotUsed.begin(), FNotUsed.end(), [](const TAllocFundingRow& a, const TAllocFundingRow& b) {
            return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
        });
    Renumber();
    ApplyFunding();
    if (gui)
        QApplication::restoreOverrideCursor();
    return true;
}

QString UniqueAllocActName(const TRetireCalcs& aCalcs, const QString& aName, const void* aSelf)
{
    auto available = [&aCalcs, aSelf](const QString& aCandidate) {
        if (aCandidate.compare(QStringLiteral("Shortfall"), Qt::CaseInsensitive) == 0)
            return false;
        const TRetireAccounts& acts = aCalcs.ActMgr().Accounts();
        for (int i = 0; i < acts.Count(); ++i) {
            TRetireAccount* act = acts.Items(i);
            if (act == aSelf)
                continue;
            if (act->ActName(false).compare(aCandidate, Qt::CaseInsensitive) == 0
                || act->Name().compare(aCandidate, Qt::CaseInsensitive) == 0)
                return false;
        }
        return true;
    };
    if (available(aName))
        return aName;
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1_%2").arg(aName).arg(n);
        if (available(candidate))
            return candidate;
    }
}

QString NormalizeFeeCommaText(const QString& aText)
{
    QStringList out;
    const QString sep = CurrentFormatSettings()->DecimalSeparator;
    for (const QString& item : aText.split(QLatin1Char(','))) {
        QString t = item.trimmed();
        if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
            t = t.mid(1, t.size() - 2).trimmed();
        if (!sep.isEmpty() && sep != QStringLiteral("."))
            t.replace(sep, QStringLiteral("."));
        bool ok = false;
        const double v = t.toDouble(&ok);
        out << FloatToStr(ok ? v : 0.0);
    }
    return out.join(QLatin1Char(','));
}

QString LifeExpectancyWarning(int aCount)
{
    if (aCount <= 0)
        return {};
    if (aCount == 1)
        return QStringLiteral("The end of the last %1 occur after life expectancy and will not be included in the analysis.")
            .arg(QStringLiteral("bucket"));
    return QStringLiteral("%1 %2 occur after life expectancy and will not be included in the analysis.")
        .arg(aCount)
        .arg(QStringLiteral("buckets"));
}

void RecalcBucketStrategy(TRetireCalcs& aCalcs, const std::function<void()>& aWithoutBuckets)
{
    TRetireSavingValues& values = aCalcs.RetireValues();
    TRetireAllocActs& allocs = aCalcs.IncomeAllocActs();
    TRetireActMgrTansfers& transfers = aCalcs.ActMgr().Transfers();
    struct TRestore
    {
        TRetireActMgrTansfers& Transfers;
        TRetireAllocActs& Allocs;
        ~TRestore()
        {
            Transfers.SetEnabled(true);
            Allocs.SetSettled(true);
        }
    } restore{transfers, allocs};
    transfers.SetEnabled(false);
    values.Invalidate();
    (void)values.MonthlyValues();
    if (aWithoutBuckets)
        aWithoutBuckets();
    transfers.SetEnabled(true);
    allocs.SetSettled(false);
    values.Invalidate();
    (void)values.MonthlyValues();
}
