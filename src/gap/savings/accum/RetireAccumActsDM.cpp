#include "gap/savings/accum/RetireAccumActsDM.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/DateTime.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccount.h"
#include "platform/report/ReportGenerator.h"

#include <QLocale>

namespace {

bool IsAccumField(const QString& aField, const char* aName)
{
    return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0;
}

QString OrDefault(const QString& aText, const char* aDefault)
{
    const QString t = aText.trimmed();
    return t.isEmpty() ? QLatin1String(aDefault) : t;
}

} // namespace

TdmRetireAccumActs::TdmRetireAccumActs()
{
    FPipelines.Declare("plAccumActs", 0,
                       {"Act_ID", "ActName", "DepClmCount", "RMDClmCount", "BalanceClmCount", "ColumnCount", "Footnote"},
                       [this](int aRecord, const QString& aField) { return ActsValue(aRecord, aField); });
    FPipelines.Declare("plAccumActBandHeaders", 0, {"Band_ID", "Act_ID", "Caption", "LeftLine", "RightLine", "ColumnCount"},
                       [this](int aRecord, const QString& aField) { return BandValue(aRecord, aField); });
    FPipelines.Declare("plAccumActClmHeader", 0, {"Header_ID", "Act_ID", "Caption", "HeavyLeftLine", "RightLine"},
                       [this](int aRecord, const QString& aField) { return ClmHeaderValue(aRecord, aField); });
    FPipelines.Declare("plAccumActRecords", 0, {"ActRec_ID", "Act_ID"},
                       [this](int aRecord, const QString& aField) { return RecordValue(aRecord, aField); });
    FPipelines.Declare("plAccumActRecClms", 0,
                       {"ActClm_ID", "RecID", "ActRec_ID", "Value", "HeavyLeftLine", "LineRight", "IsLastLine"},
                       [this](int aRecord, const QString& aField) { return CellValue(aRecord, aField); });
}

void TdmRetireAccumActs::Add(const TRetireAccount& aAct)
{
    FActs.push_back({aAct.Name(), aAct.Footnote(), &aAct.PreRetireValues()});
}

const TPreRetireBalances& TdmRetireAccumActs::Rows(int aAct) const
{
    const TPreRetireValues& v = *FActs.at(static_cast<std::size_t>(aAct)).Values;
    return FValueType == aprvtItemized ? v.ItemizedValues() : const_cast<TPreRetireValues&>(v).AnnualValues();
}

std::vector<TAccumReportColumn> TdmRetireAccumActs::Columns(int aAct) const
{
    const TPreRetireValues& v = *FActs.at(static_cast<std::size_t>(aAct)).Values;
    std::vector<TAccumReportColumn> c;
    c.push_back({ackDate, QStringLiteral("Date"), true});
    const std::size_t depFirst = c.size();
    if (v.HasLoanPayment())
        c.push_back({ackLoanPayment, QStringLiteral("Loan Pmt."), false});
    if (v.HasEEContrib())
        c.push_back({ackEEContrib, QStringLiteral("Employee"), false});
    if (v.HasERContrib())
        c.push_back({ackERContrib, OrDefault(v.ERContribHeader, "Employer"), false});
    if (v.HasContrib())
        c.push_back({ackContrib, OrDefault(v.ContribHeader, "Contributions"), false});
    if (v.HasTotalContrib())
        c.push_back({ackTotalContrib, QStringLiteral("Total"), false});
    if (c.size() > depFirst)
        c[depFirst].HeavyLeftLine = true;
    if (v.HasRMD())
        c.push_back({ackRMD, QStringLiteral("RMD"), true});
    const std::size_t balFirst = c.size();
    if (FShowDetailAccum) {
        if (v.HasLoanPayment() || v.HasEEBalance())
            c.push_back({ackEEBalance, QStringLiteral("Employee"), false});
        if (v.HasERBalance())
            c.push_back({ackERBalance, QStringLiteral("Employer"), false});
        if (v.HasContrib() && v.ShowContribBalance)
            c.push_back({ackContribBalance, QStringLiteral("Contrib. Balance"), false});
        if (v.ShowBalanceAccum)
            c.push_back({ackBalanceAccum, QStringLiteral("Balance Accum."), false});
    }
    const QString finalCaption = !v.BalanceHeader.isEmpty()      ? v.BalanceHeader
                                 : c.size() - balFirst < 2 ? QStringLiteral("Balance")
                                                                 : QStringLiteral("Total Balance");
    c.push_back({ackFinal, finalCaption, false});
    c[balFirst].HeavyLeftLine = true;
    return c;
}

int TdmRetireAccumActs::CountOf(TAccumColumnKind aFrom, TAccumColumnKind aTo, const std::vector<TAccumReportColumn>& aColumns) const
{
    int n = 0;
    for (const TAccumReportColumn& c : aColumns)
        n += c.Kind >= aFrom && c.Kind <= aTo ? 1 : 0;
    return n;
}

int TdmRetireAccumActs::DepClmCount(int aAct) const
{
    return CountOf(ackLoanPayment, ackTotalContrib, Columns(aAct));
}

int TdmRetireAccumActs::RMDClmCount(int aAct) const
{
    return CountOf(ackRMD, ackRMD, Columns(aAct));
}

int TdmRetireAccumActs::BalanceClmCount(int aAct) const
{
    return CountOf(ackEEBalance, ackFinal, Columns(aAct));
}

std::vector<TActAccumBandHeader> TdmRetireAccumActs::Bands(int aAct) const
{
    const TPreRetireValues& v = *FActs.at(static_cast<std::size_t>(aAct)).Values;
    std::vector<TActAccumBandHeader> bands;
    bands.push_back({QString(), false, false, 1});
    const QString deposits = FValueType == aprvtItemized ? OrDefault(v.ContribGroupItemizedHeader, "Contributions")
                                                         : OrDefault(v.ContribGroupAnnualHeader, "Annual Contributions");
    bands.push_back({deposits, true, true, DepClmCount(aAct)});
    if (v.HasRMD())
        bands.push_back({QStringLiteral("Distributions"), false, true, 1});
    bands.push_back({OrDefault(v.BalanceGroupHeader, "Balances"), false, true, BalanceClmCount(aAct)});
    return bands;
}

QString TdmRetireAccumActs::CellText(const TPreRetireBalance& aRow, TAccumColumnKind aKind) const
{
    const auto money = [](Currency aValue) { return Format(QStringLiteral("%.0m"), {aValue.ToDouble()}); };
    switch (aKind) {
    case ackDate: return QLocale().toString(DateTime::ToQDate(aRow.Date()), QLocale::ShortFormat);
    case ackLoanPayment: return money(aRow.LoanPayment);
    case ackEEContrib: return money(aRow.EEContrib);
    case ackERContrib: return money(aRow.ERContrib);
    case ackContrib: return money(aRow.EEContrib);
    case ackTotalContrib: return money(aRow.TotalContrib);
    case ackRMD: return aRow.RMD > Currency() ? money(aRow.RMD) : QString();
    case ackEEBalance: return money(aRow.EEBalance);
    case ackERBalance: return money(aRow.ERBalance);
    case ackContribBalance: return money(aRow.EEBalance);
    case ackBalanceAccum: return money(aRow.Balance);
    case ackFinal: return money(aRow.TotalBalance());
    }
    return {};
}

void TdmRetireAccumActs::PreparePrint()
{
    int bands = 0;
    int columns = 0;
    int rows = 0;
    int cells = 0;
    for (int a = 0; a < ActCount(); ++a) {
        const int n = static_cast<int>(Columns(a).size());
        bands += static_cast<int>(Bands(a).size());
        columns += n;
        rows += Rows(a).Count();
        cells += Rows(a).Count() * n;
    }
    FPipelines.SetCount(QStringLiteral("plAccumActs"), ActCount());
    FPipelines.SetCount(QStringLiteral("plAccumActBandHeaders"), bands);
    FPipelines.SetCount(QStringLiteral("plAccumActClmHeader"), columns);
    FPipelines.SetCount(QStringLiteral("plAccumActRecords"), rows);
    FPipelines.SetCount(QStringLiteral("plAccumActRecClms"), cells);
}

QVariant TdmRetireAccumActs::ActsValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= ActCount())
        return {};
    if (IsAccumField(aField, "Act_ID"))
        return aRecord;
    if (IsAccumField(aField, "ActName"))
        return FActs[static_cast<std::size_t>(aRecord)].Name;
    if (IsAccumField(aField, "DepClmCount"))
        return DepClmCount(aRecord);
    if (IsAccumField(aField, "RMDClmCount"))
        return RMDClmCount(aRecord);
    if (IsAccumField(aField, "BalanceClmCount"))
        return BalanceClmCount(aRecord);
    if (IsAccumField(aField, "ColumnCount"))
        return static_cast<int>(Columns(aRecord).size());
    if (IsAccumField(aField, "Footnote"))
        return FActs[static_cast<std::size_t>(aRecord)].Footnote;
    return {};
}

QVariant TdmRetireAccumActs::BandValue(int aRecord, const QString& aField) const
{
    int index = aRecord;
    for (int a = 0; a < ActCount() && index >= 0; ++a) {
        const std::vector<TActAccumBandHeader> bands = Bands(a);
        if (index >= static_cast<int>(bands.size())) {
            index -= static_cast<int>(bands.size());
            continue;
        }
        const TActAccumBandHeader& b = bands[static_cast<std::size_t>(index)];
        if (IsAccumField(aField, "Band_ID"))
            return aRecord;
        if (IsAccumField(aField, "Act_ID"))
            return a;
        if (IsAccumField(aField, "Caption"))
            return b.Caption;
        if (IsAccumField(aField, "LeftLine"))
            return b.LeftLine;
        if (IsAccumField(aField, "RightLine"))
            return b.RightLine;
        if (IsAccumField(aField, "ColumnCount"))
            return b.ColumnCount;
        return {};
    }
    return {};
}

QVariant TdmRetireAccumActs::ClmHeaderValue(int aRecord, const QString& aField) const
{
    int index = aRecord;
    for (int a = 0; a < ActCount() && index >= 0; ++a) {
        const std::vector<TAccumReportColumn> cols = Columns(a);
        if (index >= static_cast<int>(cols.size())) {
            index -= static_cast<int>(cols.size());
            continue;
        }
        const TAccumReportColumn& c = cols[static_cast<std::size_t>(index)];
        if (IsAccumField(aField, "Header_ID"))
            return aRecord;
        if (IsAccumField(aField, "Act_ID"))
            return a;
        if (IsAccumField(aField, "Caption"))
            return c.Caption;
        if (IsAccumField(aField, "HeavyLeftLine"))
            return c.HeavyLeftLine;
        if (IsAccumField(aField, "RightLine"))
            return index == static_cast<int>(cols.size()) - 1;
        return {};
    }
    return {};
}

QVariant TdmRetireAccumActs::RecordValue(int aRecord, const QString& aField) const
{
    int index = aRecord;
    for (int a = 0; a < ActCount() && index >= 0; ++a) {
        if (index >= Rows(a).Count()) {
            index -= Rows(a).Count();
            continue;
        }
        if (IsAccumField(aField, "ActRec_ID"))
            return aRecord;
        if (IsAccumField(aField, "Act_ID"))
            return a;
        return {};
    }
    return {};
}

QVariant TdmRetireAccumActs::CellValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0)
        return {};
    int index = aRecord;
    int rowBase = 0;
    for (int a = 0; a < ActCount(); ++a) {
        const std::vector<TAccumReportColumn> cols = Columns(a);
        const int n = static_cast<int>(cols.size());
        const int rows = Rows(a).Count();
        if (index >= rows * n) {
            index -= rows * n;
            rowBase += rows;
            continue;
        }
        const int row = index / n;
        const TAccumReportColumn& c = cols[static_cast<std::size_t>(index % n)];
        if (IsAccumField(aField, "ActClm_ID") || IsAccumField(aField, "RecID"))
            return aRecord;
        if (IsAccumField(aField, "ActRec_ID"))
            return rowBase + row;
        if (IsAccumField(aField, "Value"))
            return CellText(Rows(a).Items(row), c.Kind);
        if (IsAccumField(aField, "HeavyLeftLine"))
            return c.HeavyLeftLine;
        if (IsAccumField(aField, "LineRight"))
            return c.Kind == ackFinal;
        if (IsAccumField(aField, "IsLastLine"))
            return row == rows - 1;
        return {};
    }
    return IsAccumField(aField, "Value") ? QVariant(QStringLiteral("Inaccessible")) : QVariant();
}

std::pair<int, int> TdmRetireAccumActs::RowOf(int aRecord) const
{
    if (aRecord < 0)
        return {-1, -1};
    int index = aRecord;
    for (int a = 0; a < ActCount(); ++a) {
        if (index < Rows(a).Count())
            return {a, index};
        index -= Rows(a).Count();
    }
    return {-1, -1};
}

void TdmRetireAccumActs::AddHooks(TReportHooks& aHooks) const
{
    aHooks.Components[QStringLiteral("AccumActName")] = [this](TComponentPrint& p) {
        const int a = RowOf(p.Record).first;
        p.Text = a < 0 ? QString() : FActs[static_cast<std::size_t>(a)].Name;
    };
    aHooks.Components[QStringLiteral("AccumFootnote")] = [this](TComponentPrint& p) {
        const int a = RowOf(p.Record).first;
        p.Text = a < 0 ? QString() : FActs[static_cast<std::size_t>(a)].Footnote;
    };
    for (int col = 0; col < PrintedColumns; ++col) {
        aHooks.Components[QStringLiteral("AccumClm%1").arg(col)] = [this, col](TComponentPrint& p) {
            const int a = RowOf(p.Record).first;
            if (a < 0) {
                p.Text.clear();
                return;
            }
            const std::vector<TAccumReportColumn> cols = Columns(a);
            p.Text = col < static_cast<int>(cols.size()) ? cols[static_cast<std::size_t>(col)].Caption : QString();
        };
        aHooks.Components[QStringLiteral("AccumCell%1").arg(col)] = [this, col](TComponentPrint& p) {
            const auto [a, row] = RowOf(p.Record);
            if (a < 0) {
                p.Text.clear();
                return;
            }
            const std::vector<TAccumReportColumn> cols = Columns(a);
            p.Text = col < static_cast<int>(cols.size())
                         ? CellText(Rows(a).Items(row), cols[static_cast<std::size_t>(col)].Kind)
                         : QString();
        };
    }
}
