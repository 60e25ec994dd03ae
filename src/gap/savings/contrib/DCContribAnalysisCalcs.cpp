#include "gap/savings/contrib/DCContribAnalysisCalcs.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccount.h"
#include "platform/report/ReportGenerator.h"

#include <QLocale>

namespace {

bool Is(const QString& aField, const char* aName)
{
    return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0;
}

QString Money(double aValue) { return Format(QStringLiteral("%.0m"), {aValue}); }

TPreRetireBalances& BalanceRows(TRetireAccount& aAct, TContribCompareDisplayValues aDisplay)
{
    TPreRetireValues& v = aAct.PreRetireValues();
    return aDisplay == ccdvPerDeposit ? v.ItemizedValues() : v.AnnualValues();
}

} // namespace

int TCompareRetireActContb::BandColumnCount(int aBand) const
{
    switch (aBand) {
    case 0: return 1;
    case 1: return 2;
    case 2: return FShow2nd ? 2 : 0;
    case 3: return FShow3rd ? 2 : 0;
    default: return 0;
    }
}

void TCompareRetireActContb::AddContrib(TContribCompareDisplayValues aDisplay, TRetireAccount& aAct1,
                                        TRetireAccount* aAct2, TRetireAccount* aAct3, const QString& aDescrip1,
                                        const QString& aDescrip2, const QString& aDescrip3)
{
    FActName = aAct1.ActName(false);
    FActUniqueName = aAct1.UniqueName();
    FShow2nd = aAct2 != nullptr;
    FShow3rd = aAct3 != nullptr;
    FYears.FContribDescrip1 = aDescrip1;
    FYears.FContribDescrip2 = FShow2nd ? aDescrip2 : QString();
    FYears.FContribDescrip3 = FShow3rd ? aDescrip3 : QString();
    FYears.Rows.clear();
    const TPreRetireBalances& rows1 = BalanceRows(aAct1, aDisplay);
    const TPreRetireBalances* rows2 = aAct2 ? &BalanceRows(*aAct2, aDisplay) : nullptr;
    const TPreRetireBalances* rows3 = aAct3 ? &BalanceRows(*aAct3, aDisplay) : nullptr;
    for (int i = 0; i < rows1.Count(); ++i) {
        const TPreRetireBalance& r = rows1.Items(i);
        TActCompareYear& year = FYears.Rows.emplace_back(r.TotalBalance().ToDouble(), r.EEContrib.ToDouble(), r.Date());
        // A strategy that ends sooner simply has no more rows.
        if (rows2 && i < rows2->Count())
            year.AssignAct2(rows2->Items(i).TotalBalance().ToDouble(), rows2->Items(i).EEContrib.ToDouble());
        if (rows3 && i < rows3->Count())
            year.AssignAct3(rows3->Items(i).TotalBalance().ToDouble(), rows3->Items(i).EEContrib.ToDouble());
    }
}

TCompareRetireActContb& TCompareRetireActs::Add(const QString& aActUniqueName)
{
    FItems.push_back(std::make_unique<TCompareRetireActContb>(aActUniqueName));
    return *FItems.back();
}

TCompareRetireActContb* TCompareRetireActs::Find(const QString& aActUniqueName) const
{
    for (const auto& c : FItems)
        if (c->FActUniqueName.compare(aActUniqueName, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

TdmDCContribAnalysisCalcs::TdmDCContribAnalysisCalcs()
{
    FPipelines.Declare("plContribAnalysisActs", 0,
                       {"Act_ID", "ActName", "CurrentStratColumnCount", "SecondStratColumnCount",
                        "ThirdStratColumnCount", "ColumnCount"},
                       [this](int r, const QString& f) { return ActsValue(r, f); });
    FPipelines.Declare("plContribAnalysisActsBandHeaders", 0, {"Band_ID", "Act_ID", "Caption", "ColumnCount"},
                       [this](int r, const QString& f) { return BandValue(r, f, false); });
    FPipelines.Declare("plContribAnalysisDescriptionBandHeaders", 0,
                       {"Band_ID", "Act_ID", "Caption", "ColumnCount", "LeftLine", "RightLine"},
                       [this](int r, const QString& f) { return BandValue(r, f, true); });
    FPipelines.Declare("plContribAnalysisActsClmHeader", 0,
                       {"Header_ID", "Act_ID", "Caption", "HeavyLeftLine", "LeftLine", "RightLine"},
                       [this](int r, const QString& f) { return ClmHeaderValue(r, f); });
    FPipelines.Declare("plContribAnalysisActRecords", 0, {"ActRec_ID", "Act_ID"},
                       [this](int r, const QString& f) { return RecordValue(r, f); });
    FPipelines.Declare("plContribAnalysisActRecClms", 0,
                       {"ActClm_ID", "ActRec_ID", "Value", "LineRight", "LineLeft", "IsLastLine"},
                       [this](int r, const QString& f) { return CellValue(r, f); });
    FPipelines.Declare("plContribCompare1", 0, {"Show2nd", "Show3rd"}, [this](int r, const QString& f) -> QVariant {
        if (r < 0 || r >= FActs.Count())
            return {};
        if (Is(f, "Show2nd"))
            return FActs.Items(0).FShow2nd;
        if (Is(f, "Show3rd"))
            return FActs.Items(0).FShow3rd;
        return {};
    });
    const QStringList years{"ActID", "ActName", "Date", "CurrContribDescrip", "CurrPercent", "CurrContrib",
                            "CurrBalance", "ContribDescrip2nd", "Percent2nd", "Contrib2nd", "Balance2nd",
                            "ContribDescrip3rd", "Percent3rd", "Contrib3rd", "Balance3rd", "ContribDescrip"};
    const auto legacy = [this](int r, const QString& f) { return LegacyYearsValue(r, f); };
    FPipelines.Declare(QStringLiteral("plContribCompareYears"), 0, years, legacy);
    FPipelines.Declare(QStringLiteral("plContribCompareYears1"), 0, years, legacy);
}

template <class F>
TdmDCContribAnalysisCalcs::TLocated TdmDCContribAnalysisCalcs::Locate(int aRecord, F aCount) const
{
    if (aRecord < 0)
        return {};
    int index = aRecord;
    for (int a = 0; a < FActs.Count(); ++a) {
        const int n = aCount(FActs.Items(a));
        if (index < n)
            return {a, index};
        index -= n;
    }
    return {};
}

void TdmDCContribAnalysisCalcs::PreparePrint()
{
    if (Trace::TraceLoggingOn())
        Trace::TraceMethod(QStringLiteral("TdmDCContribAnalysisCalcs.PreparePrint"));
    int rows = 0;
    int columns = 0;
    int cells = 0;
    FBandHeaders.clear();
    FBand2Headers.clear();
    FBandActs.clear();
    FClmHeaders.clear();
    for (int a = 0; a < FActs.Count(); ++a) {
        const TCompareRetireActContb& c = FActs.Items(a);
        rows += c.RowCount();
        columns += c.ColumnCount();
        cells += c.ColumnCount() * c.RowCount();
        FBandHeaders << QString() << QStringLiteral("Current Strategy");
        FBand2Headers << QString() << c.FYears.FContribDescrip1;
        if (c.FShow2nd) {
            FBandHeaders << QStringLiteral("Second Strategy");
            FBand2Headers << c.FYears.FContribDescrip2;
        }
        if (c.FShow3rd) {
            FBandHeaders << QStringLiteral("Third Strategy");
            FBand2Headers << c.FYears.FContribDescrip3;
        }
        FBandActs.insert(FBandActs.end(), static_cast<std::size_t>(c.BandCount()), a);
        QStringList captions{QStringLiteral("Date"), QStringLiteral("Contribution"), QStringLiteral("Balance")};
        for (int s = 0; s < (c.FShow2nd ? 1 : 0) + (c.FShow3rd ? 1 : 0); ++s)
            captions << QStringLiteral("Contribution") << QStringLiteral("Balance");
        FClmHeaders.push_back(captions);
    }
    FPipelines.SetCount(QStringLiteral("plContribCompare1"), FActs.Count());
    FPipelines.SetCount(QStringLiteral("plContribCompareYears1"), FActs.Count());
    FPipelines.SetCount(QStringLiteral("plContribCompareYears"), rows);
    FPipelines.SetCount(QStringLiteral("plContribAnalysisActs"), FActs.Count());
    FPipelines.SetCount(QStringLiteral("plContribAnalysisActsBandHeaders"), static_cast<int>(FBandHeaders.size()));
    FPipelines.SetCount(QStringLiteral("plContribAnalysisDescriptionBandHeaders"), static_cast<int>(FBand2Headers.size()));
    FPipelines.SetCount(QStringLiteral("plContribAnalysisActsClmHeader"), columns);
    FPipelines.SetCount(QStringLiteral("plContribAnalysisActRecords"), rows);
    FPipelines.SetCount(QStringLiteral("plContribAnalysisActRecClms"), cells);
}

QVariant TdmDCContribAnalysisCalcs::ActsValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= FActs.Count())
        return {};
    const TCompareRetireActContb& c = FActs.Items(aRecord);
    if (Is(aField, "Act_ID"))
        return aRecord;
    if (Is(aField, "ActName"))
        return c.FActName;
    if (Is(aField, "CurrentStratColumnCount"))
        return 2;
    if (Is(aField, "SecondStratColumnCount"))
        return c.BandColumnCount(2);
    if (Is(aField, "ThirdStratColumnCount"))
        return c.BandColumnCount(3);
    if (Is(aField, "ColumnCount"))
        return c.ColumnCount();
    return {};
}

QVariant TdmDCContribAnalysisCalcs::BandValue(int aRecord, const QString& aField, bool aDescriptions) const
{
    const QStringList& captions = aDescriptions ? FBand2Headers : FBandHeaders;
    if (aRecord < 0 || aRecord >= captions.size() || aRecord >= static_cast<int>(FBandActs.size()))
        return {};
    const int act = FBandActs[static_cast<std::size_t>(aRecord)];
    int first = aRecord;
    while (first > 0 && FBandActs[static_cast<std::size_t>(first - 1)] == act)
        --first;
    if (Is(aField, "Band_ID"))
        return aRecord;
    if (Is(aField, "Act_ID"))
        return act;
    if (Is(aField, "Caption"))
        return captions[aRecord];
    if (Is(aField, "ColumnCount"))
        return FActs.Items(act).BandColumnCount(aRecord - first);
    if (aDescriptions && Is(aField, "LeftLine"))
        return aRecord == first;
    if (aDescriptions && Is(aField, "RightLine"))
        return true;
    return {};
}

QVariant TdmDCContribAnalysisCalcs::ClmHeaderValue(int aRecord, const QString& aField) const
{
    const TLocated at = Locate(aRecord, [](const TCompareRetireActContb& c) { return c.ColumnCount(); });
    if (at.Act < 0)
        return {};
    if (Is(aField, "Header_ID"))
        return aRecord;
    if (Is(aField, "Act_ID"))
        return at.Act;
    if (Is(aField, "Caption")) {
        if (at.Act >= static_cast<int>(FClmHeaders.size()))
            return {};
        const QStringList& list = FClmHeaders[static_cast<std::size_t>(at.Act)];
        return at.Index < list.size() ? QVariant(list[at.Index]) : QVariant();
    }
    if (Is(aField, "HeavyLeftLine"))
        return at.Index != 0;
    if (Is(aField, "LeftLine"))
        return aRecord == 0 || at.Index == 0;
    if (Is(aField, "RightLine"))
        return true;
    return {};
}

QVariant TdmDCContribAnalysisCalcs::RecordValue(int aRecord, const QString& aField) const
{
    const TLocated at = Locate(aRecord, [](const TCompareRetireActContb& c) { return c.RowCount(); });
    if (at.Act < 0)
        return {};
    if (Is(aField, "ActRec_ID"))
        return aRecord;
    if (Is(aField, "Act_ID"))
        return at.Act;
    return {};
}

QVariant TdmDCContribAnalysisCalcs::CellValue(int aRecord, const QString& aField) const
{
    const TLocated at =
        Locate(aRecord, [](const TCompareRetireActContb& c) { return c.RowCount() * c.ColumnCount(); });
    if (at.Act < 0)
        return Is(aField, "Value") ? QVariant(QStringLiteral("Inaccessible")) : QVariant();
    const TCompareRetireActContb& c = FActs.Items(at.Act);
    int rowBase = 0;
    for (int a = 0; a < at.Act; ++a)
        rowBase += FActs.Items(a).RowCount();
    const int n = c.ColumnCount();
    const int row = at.Index / n;
    const int column = at.Index % n;
    if (Is(aField, "ActClm_ID"))
        return aRecord;
    if (Is(aField, "ActRec_ID"))
        return rowBase + row;
    if (Is(aField, "Value")) {
        const TActCompareYear& y = c.FYears.Rows[static_cast<std::size_t>(row)];
        switch (column) {
        case 0: return QLocale().toString(DateTime::ToQDate(y.FDate), QLocale::ShortFormat);
        case 1: return Money(y.FContrib1);
        case 2: return Money(y.FBalance1);
        case 3: return Money(y.FContrib2);
        case 4: return Money(y.FBalance2);
        case 5: return Money(y.FContrib3);
        case 6: return Money(y.FBalance3);
        default: return {};
        }
    }
    if (Is(aField, "LineRight"))
        return true;
    if (Is(aField, "LineLeft"))
        return column == 0;
    return row == c.RowCount() - 1;
}

QVariant TdmDCContribAnalysisCalcs::LegacyYearsValue(int aRecord, const QString& aField) const
{
    // The older layouts show one account: rows past the first account's answer empty.
    if (FActs.Count() == 0 || aRecord < 0 || aRecord >= FActs.Items(0).RowCount())
        return {};
    const TCompareRetireActContb& c = FActs.Items(0);
    const TActCompareYear& y = c.FYears.Rows[static_cast<std::size_t>(aRecord)];
    if (Is(aField, "ActName"))
        return c.FActName;
    if (Is(aField, "Date"))
        return DateTime::ToQDate(y.FDate);
    if (Is(aField, "CurrContribDescrip"))
        return c.FYears.FContribDescrip1;
    if (Is(aField, "CurrContrib"))
        return y.FContrib1;
    if (Is(aField, "CurrBalance"))
        return y.FBalance1;
    if (Is(aField, "ContribDescrip2nd"))
        return c.FYears.FContribDescrip2;
    if (Is(aField, "Contrib2nd"))
        return y.FContrib2;
    if (Is(aField, "Balance2nd"))
        return y.FBalance2;
    if (Is(aField, "ContribDescrip3rd"))
        return c.FYears.FContribDescrip3;
    if (Is(aField, "Contrib3rd"))
        return y.FContrib3;
    if (Is(aField, "Balance3rd"))
        return y.FBalance3;
    return {};
}

QString TdmDCContribAnalysisCalcs::RowCellText(int aRow, int aColumn) const
{
    const TLocated at = Locate(aRow, [](const TCompareRetireActContb& c) { return c.RowCount(); });
    if (at.Act < 0)
        return {};
    const TCompareRetireActContb& c = FActs.Items(at.Act);
    if ((aColumn >= 3 && !c.FShow2nd) || (aColumn >= 5 && !c.FShow3rd))
        return {};
    const TActCompareYear& y = c.FYears.Rows[static_cast<std::size_t>(at.Index)];
    switch (aColumn) {
    case 0: return QLocale().toString(DateTime::ToQDate(y.FDate), QLocale::ShortFormat);
    case 1: return Money(y.FContrib1);
    case 2: return Money(y.FBalance1);
    case 3: return Money(y.FContrib2);
    case 4: return Money(y.FBalance2);
    case 5: return Money(y.FContrib3);
    case 6: return Money(y.FBalance3);
    default: return {};
    }
}

void TdmDCContribAnalysisCalcs::AddHooks(TReportHooks& aHooks) const
{
    const auto actOf = [this](int aRow) -> const TCompareRetireActContb* {
        const TLocated at = Locate(aRow, [](const TCompareRetireActContb& c) { return c.RowCount(); });
        return at.Act < 0 ? nullptr : &FActs.Items(at.Act);
    };
    aHooks.Components[QStringLiteral("ContribActName")] = [actOf](TComponentPrint& p) {
        const TCompareRetireActContb* c = actOf(p.Record);
        p.Text = c ? c->FActName : QString();
    };
    for (int s = 1; s <= 3; ++s) {
        aHooks.Components[QStringLiteral("ContribBand%1").arg(s)] = [actOf, s](TComponentPrint& p) {
            const TCompareRetireActContb* c = actOf(p.Record);
            const bool shown = c && (s == 1 || (s == 2 && c->FShow2nd) || (s == 3 && c->FShow3rd));
            static const char* const names[] = {"Current Strategy", "Second Strategy", "Third Strategy"};
            p.Text = shown ? QLatin1String(names[s - 1]) : QString();
        };
        aHooks.Components[QStringLiteral("ContribDescrip%1").arg(s)] = [actOf, s](TComponentPrint& p) {
            const TCompareRetireActContb* c = actOf(p.Record);
            if (!c)
                p.Text.clear();
            else
                p.Text = s == 1 ? c->FYears.FContribDescrip1 : s == 2 ? c->FYears.FContribDescrip2 : c->FYears.FContribDescrip3;
        };
    }
    for (int col = 0; col < 7; ++col) {
        aHooks.Components[QStringLiteral("ContribClm%1").arg(col)] = [actOf, col](TComponentPrint& p) {
            const TCompareRetireActContb* c = actOf(p.Record);
            const bool shown = c && (col < 3 || (col < 5 && c->FShow2nd) || (col >= 5 && c->FShow3rd));
            p.Text = !shown ? QString() : col == 0 ? QStringLiteral("Date") : col % 2 ? QStringLiteral("Contribution")
                                                                                     : QStringLiteral("Balance");
        };
        aHooks.Components[QStringLiteral("ContribCell%1").arg(col)] = [this, col](TComponentPrint& p) {
            p.Text = RowCellText(p.Record, col);
        };
    }
}
