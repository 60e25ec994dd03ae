#include "gap/savings/accum/RetireAccumActsDM.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/DateTime.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccount.h"
#include "platform/report/ReportGenerator.h"

#include <QLocale>

namespace {

QString OrDefault(const QString& aText, const char* aDefault)
{
    const QString t = aText.trimmed();
    return t.isEmpty() ? QLatin1String(aDefault) : t;
}

} // namespace

TdmRetireAccumActs::TdmRetireAccumActs()
{
    using T = TPipelineFieldType;
    const auto act = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= ActCount() ? QVariant() : QVariant(aAnswer(aRecord));
        };
    };
    TPipelineFieldTable acts(QStringLiteral("plAccumActs"));
    acts.Field("Act_ID", T::pftInteger, act([](int a) { return a; }))
        .Field("ActName", T::pftString, act([this](int a) { return FActs[static_cast<std::size_t>(a)].Name; }))
        .Field("DepClmCount", T::pftInteger, act([this](int a) { return DepClmCount(a); }))
        .Field("RMDClmCount", T::pftInteger, act([this](int a) { return RMDClmCount(a); }))
        .Field("BalanceClmCount", T::pftInteger, act([this](int a) { return BalanceClmCount(a); }))
        .Field("ColumnCount", T::pftInteger, act([this](int a) { return static_cast<int>(Columns(a).size()); }))
        .Field("Footnote", T::pftString, act([this](int a) { return FActs[static_cast<std::size_t>(a)].Footnote; }))
        // An account with nothing to note has no footnote.
        .MayBeEmpty(QStringLiteral("Footnote"));
    FPipelines.Declare(acts);

    // The records of every account, one account after another: aAnswer gets
    // the record, the account, the item and its place among the account's items.
    const auto nested = [this](auto aItems, auto aAnswer) {
        return [this, aItems, aAnswer](int aRecord) -> QVariant {
            int index = aRecord;
            for (int a = 0; a < ActCount() && index >= 0; ++a) {
                const auto items = aItems(a);
                const int n = static_cast<int>(items.size());
                if (index < n)
                    return aAnswer(aRecord, a, items[static_cast<std::size_t>(index)], index, n);
                index -= n;
            }
            return {};
        };
    };
    using B = TActAccumBandHeader;
    const auto band = [this, nested](auto aAnswer) {
        return nested([this](int a) { return Bands(a); },
                      [aAnswer](int aRecord, int a, const B& b, int, int) -> QVariant { return aAnswer(aRecord, a, b); });
    };
    TPipelineFieldTable bands(QStringLiteral("plAccumActBandHeaders"));
    bands.Field("Band_ID", T::pftInteger, band([](int aRecord, int, const B&) { return aRecord; }))
        .Field("Act_ID", T::pftInteger, band([](int, int a, const B&) { return a; }))
        .Field("Caption", T::pftString, band([](int, int, const B& b) { return b.Caption; }))
        .Field("LeftLine", T::pftBoolean, band([](int, int, const B& b) { return b.LeftLine; }))
        .Field("RightLine", T::pftBoolean, band([](int, int, const B& b) { return b.RightLine; }))
        .Field("ColumnCount", T::pftInteger, band([](int, int, const B& b) { return b.ColumnCount; }));
    FPipelines.Declare(bands);

    using C = TAccumReportColumn;
    const auto column = [this, nested](auto aAnswer) { return nested([this](int a) { return Columns(a); }, aAnswer); };
    TPipelineFieldTable headers(QStringLiteral("plAccumActClmHeader"));
    headers.Field("Header_ID", T::pftInteger, column([](int aRecord, int, const C&, int, int) -> QVariant { return aRecord; }))
        .Field("Act_ID", T::pftInteger, column([](int, int a, const C&, int, int) -> QVariant { return a; }))
        .Field("Caption", T::pftString, column([](int, int, const C& c, int, int) -> QVariant { return c.Caption; }))
        .Field("HeavyLeftLine", T::pftBoolean, column([](int, int, const C& c, int, int) -> QVariant { return c.HeavyLeftLine; }))
        .Field("RightLine", T::pftBoolean, column([](int, int, const C&, int i, int n) -> QVariant { return i == n - 1; }));
    FPipelines.Declare(headers);

    const auto row = [this](int aRecord) { return RowOf(aRecord).first >= 0; };
    TPipelineFieldTable records(QStringLiteral("plAccumActRecords"));
    records.Field("ActRec_ID", T::pftInteger, [row](int aRecord) { return row(aRecord) ? QVariant(aRecord) : QVariant(); })
        .Field("Act_ID", T::pftInteger, [this](int aRecord) {
            const int a = RowOf(aRecord).first;
            return a >= 0 ? QVariant(a) : QVariant();
        });
    FPipelines.Declare(records);

    // A cell: the account's rows times its columns, row by row.
    struct TCell
    {
        int Act = 0;
        int Row = 0;
        int Rows = 0;
        int RowBase = 0;
        TAccumReportColumn Column;
    };
    const auto cell = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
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
                return aAnswer(aRecord, TCell{a, index / n, rows, rowBase, cols[static_cast<std::size_t>(index % n)]});
            }
            return {};
        };
    };
    TPipelineFieldTable cells(QStringLiteral("plAccumActRecClms"));
    cells.Field("ActClm_ID", T::pftInteger, cell([](int aRecord, const TCell&) -> QVariant { return aRecord; }))
        .Field("RecID", T::pftInteger, cell([](int aRecord, const TCell&) -> QVariant { return aRecord; }))
        .Field("ActRec_ID", T::pftInteger, cell([](int, const TCell& c) -> QVariant { return c.RowBase + c.Row; }))
        .Field("Value", T::pftString,
               [this, cell](int aRecord) {
                   const QVariant v = cell([this](int, const TCell& c) -> QVariant {
                       return CellText(Rows(c.Act).Items(c.Row), c.Column.Kind);
                   })(aRecord);
                   // A cell outside the accounts' rows says so.
                   return aRecord >= 0 && !v.isValid() ? QVariant(QStringLiteral("Inaccessible")) : v;
               })
        .Field("HeavyLeftLine", T::pftBoolean, cell([](int, const TCell& c) -> QVariant { return c.Column.HeavyLeftLine; }))
        .Field("LineRight", T::pftBoolean, cell([](int, const TCell& c) -> QVariant { return c.Column.Kind == ackFinal; }))
        .Field("IsLastLine", T::pftBoolean, cell([](int, const TCell& c) -> QVariant { return c.Row == c.Rows - 1; }));
    FPipelines.Declare(cells);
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
