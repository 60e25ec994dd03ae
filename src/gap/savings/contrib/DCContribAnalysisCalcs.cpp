#include "gap/savings/contrib/DCContribAnalysisCalcs.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccount.h"
#include "platform/report/ReportGenerator.h"

#include <QLocale>

namespace {

QString Money(double aValue) { return Format(QStringLiteral("%.0m"), {aValue}); }

TPreRetireBalances& BalanceRows(TRetireAccount& aAct, TContribCompareDisplayValues aDisplay)
{
    TPreRetireValues& v = aAct.PreRetireValues();
    return aDisplay == ccdvPerDeposit ? v.ItemizedValues() : v.AnnualValues();
}

// One year's row of an account's comparison: its date, then contribution and balance of each choice.
QString YearCellText(const TActCompareYear& y, int aColumn)
{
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
    using T = TPipelineFieldType;
    using C = TCompareRetireActContb;
    const auto act = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= FActs.Count() ? QVariant() : QVariant(aAnswer(aRecord, FActs.Items(aRecord)));
        };
    };
    TPipelineFieldTable acts(QStringLiteral("plContribAnalysisActs"));
    acts.Field("Act_ID", T::pftInteger, act([](int aRecord, const C&) { return aRecord; }))
        .Field("ActName", T::pftString, act([](int, const C& c) { return c.FActName; }))
        .Field("CurrentStratColumnCount", T::pftInteger, act([](int, const C&) { return 2; }))
        .Field("SecondStratColumnCount", T::pftInteger, act([](int, const C& c) { return c.BandColumnCount(2); }))
        .Field("ThirdStratColumnCount", T::pftInteger, act([](int, const C& c) { return c.BandColumnCount(3); }))
        .Field("ColumnCount", T::pftInteger, act([](int, const C& c) { return c.ColumnCount(); }));
    FPipelines.Declare(acts);

    // A band header: aAnswer gets the record, its account and the band's place in the account.
    const auto band = [this](const QStringList& aCaptions, auto aAnswer) {
        return [this, &aCaptions, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord >= aCaptions.size() || aRecord >= static_cast<int>(FBandActs.size()))
                return {};
            const int a = FBandActs[static_cast<std::size_t>(aRecord)];
            int first = aRecord;
            while (first > 0 && FBandActs[static_cast<std::size_t>(first - 1)] == a)
                --first;
            return aAnswer(aRecord, a, aRecord - first, aCaptions[aRecord]);
        };
    };
    const auto bands = [this, band](const char* aPipeline, const QStringList& aCaptions) {
        TPipelineFieldTable t{QLatin1String(aPipeline)};
        t.Field("Band_ID", T::pftInteger, band(aCaptions, [](int aRecord, int, int, const QString&) -> QVariant { return aRecord; }))
            .Field("Act_ID", T::pftInteger, band(aCaptions, [](int, int a, int, const QString&) -> QVariant { return a; }))
            .Field("Caption", T::pftString, band(aCaptions, [](int, int, int, const QString& c) -> QVariant { return c; }))
            .Field("ColumnCount", T::pftInteger, band(aCaptions, [this](int, int a, int i, const QString&) -> QVariant {
                       return FActs.Items(a).BandColumnCount(i);
                   }));
        return t;
    };
    FPipelines.Declare(bands("plContribAnalysisActsBandHeaders", FBandHeaders));
    TPipelineFieldTable descriptions = bands("plContribAnalysisDescriptionBandHeaders", FBand2Headers);
    descriptions.Field("LeftLine", T::pftBoolean, band(FBand2Headers, [](int, int, int i, const QString&) -> QVariant { return i == 0; }))
        .Field("RightLine", T::pftBoolean, band(FBand2Headers, [](int, int, int, const QString&) -> QVariant { return true; }));
    FPipelines.Declare(descriptions);

    // A record over the comparisons' items of aCount each; null past the last.
    const auto located = [this](auto aCount) {
        return [this, aCount](auto aAnswer) {
            return [this, aCount, aAnswer](int aRecord) -> QVariant {
                const TLocated at = Locate(aRecord, aCount);
                return at.Act < 0 ? QVariant() : QVariant(aAnswer(aRecord, at));
            };
        };
    };
    const auto column = located([](const C& c) { return c.ColumnCount(); });
    TPipelineFieldTable headers(QStringLiteral("plContribAnalysisActsClmHeader"));
    headers.Field("Header_ID", T::pftInteger, column([](int aRecord, const TLocated&) { return QVariant(aRecord); }))
        .Field("Act_ID", T::pftInteger, column([](int, const TLocated& at) { return QVariant(at.Act); }))
        .Field("Caption", T::pftString, column([this](int, const TLocated& at) {
                   if (at.Act >= static_cast<int>(FClmHeaders.size()))
                       return QVariant();
                   const QStringList& list = FClmHeaders[static_cast<std::size_t>(at.Act)];
                   return at.Index < list.size() ? QVariant(list[at.Index]) : QVariant();
               }))
        .Field("HeavyLeftLine", T::pftBoolean, column([](int, const TLocated& at) { return QVariant(at.Index != 0); }))
        .Field("LeftLine", T::pftBoolean, column([](int aRecord, const TLocated& at) { return QVariant(aRecord == 0 || at.Index == 0); }))
        .Field("RightLine", T::pftBoolean, column([](int, const TLocated&) { return QVariant(true); }));
    FPipelines.Declare(headers);

    const auto record = located([](const C& c) { return c.RowCount(); });
    TPipelineFieldTable records(QStringLiteral("plContribAnalysisActRecords"));
    records.Field("ActRec_ID", T::pftInteger, record([](int aRecord, const TLocated&) { return aRecord; }))
        .Field("Act_ID", T::pftInteger, record([](int, const TLocated& at) { return at.Act; }));
    FPipelines.Declare(records);

    // A cell: the comparison's rows times its columns, row by row.
    struct TCell
    {
        const C* Act = nullptr;
        int RowBase = 0;
        int Row = 0;
        int Column = 0;
    };
    // aOutside answers a record outside the comparisons' rows.
    const auto cell = [this](auto aAnswer, QVariant aOutside = {}) {
        return [this, aAnswer, aOutside](int aRecord) -> QVariant {
            const TLocated at = Locate(aRecord, [](const C& c) { return c.RowCount() * c.ColumnCount(); });
            if (at.Act < 0)
                return aOutside;
            const C& c = FActs.Items(at.Act);
            int rowBase = 0;
            for (int a = 0; a < at.Act; ++a)
                rowBase += FActs.Items(a).RowCount();
            const int n = c.ColumnCount();
            return aAnswer(aRecord, TCell{&c, rowBase, at.Index / n, at.Index % n});
        };
    };
    const auto text = [](int, const TCell& c) -> QVariant {
        const TActCompareYear& y = c.Act->FYears.Rows[static_cast<std::size_t>(c.Row)];
        return YearCellText(y, c.Column);
    };
    TPipelineFieldTable cells(QStringLiteral("plContribAnalysisActRecClms"));
    cells.Field("ActClm_ID", T::pftInteger, cell([](int aRecord, const TCell&) -> QVariant { return aRecord; }))
        .Field("ActRec_ID", T::pftInteger, cell([](int, const TCell& c) -> QVariant { return c.RowBase + c.Row; }))
        .Field("Value", T::pftString, cell(text, QStringLiteral("Inaccessible")))
        .Field("LineRight", T::pftBoolean, cell([](int, const TCell&) -> QVariant { return true; }))
        .Field("LineLeft", T::pftBoolean, cell([](int, const TCell& c) -> QVariant { return c.Column == 0; }))
        .Field("IsLastLine", T::pftBoolean, cell([](int, const TCell& c) -> QVariant { return c.Row == c.Act->RowCount() - 1; }));
    FPipelines.Declare(cells);

    TPipelineFieldTable compare(QStringLiteral("plContribCompare1"));
    const auto shown = [this](bool C::*aShow) {
        return [this, aShow](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= FActs.Count() ? QVariant() : QVariant(FActs.Items(0).*aShow);
        };
    };
    compare.Field("Show2nd", T::pftBoolean, shown(&C::FShow2nd)).Field("Show3rd", T::pftBoolean, shown(&C::FShow3rd));
    FPipelines.Declare(compare);

    // The older layouts show one account: rows past the first account's answer empty.
    const auto legacy = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (FActs.Count() == 0 || aRecord < 0 || aRecord >= FActs.Items(0).RowCount())
                return {};
            const C& c = FActs.Items(0);
            return aAnswer(c, c.FYears.Rows[static_cast<std::size_t>(aRecord)]);
        };
    };
    using Y = TActCompareYear;
    const auto amount = [legacy](double Y::*aValue) { return legacy([aValue](const C&, const Y& y) -> QVariant { return y.*aValue; }); };
    const auto descrip = [legacy](QString TActCompareYears::*aText) {
        return legacy([aText](const C& c, const Y&) -> QVariant { return c.FYears.*aText; });
    };
    const auto none = [](int) -> QVariant { return {}; };
    for (const char* name : {"plContribCompareYears", "plContribCompareYears1"}) {
        TPipelineFieldTable years{QLatin1String(name)};
        years.Field("ActID", T::pftInteger, none)
            .Field("ActName", T::pftString, legacy([](const C& c, const Y&) -> QVariant { return c.FActName; }))
            .Field("Date", T::pftDate, legacy([](const C&, const Y& y) -> QVariant { return DateTime::ToQDate(y.FDate); }))
            .Field("CurrContribDescrip", T::pftString, descrip(&TActCompareYears::FContribDescrip1))
            .Field("CurrPercent", T::pftFloat, none)
            .Field("CurrContrib", T::pftCurrency, amount(&Y::FContrib1))
            .Field("CurrBalance", T::pftCurrency, amount(&Y::FBalance1))
            .Field("ContribDescrip2nd", T::pftString, descrip(&TActCompareYears::FContribDescrip2))
            .Field("Percent2nd", T::pftFloat, none)
            .Field("Contrib2nd", T::pftCurrency, amount(&Y::FContrib2))
            .Field("Balance2nd", T::pftCurrency, amount(&Y::FBalance2))
            .Field("ContribDescrip3rd", T::pftString, descrip(&TActCompareYears::FContribDescrip3))
            .Field("Percent3rd", T::pftFloat, none)
            .Field("Contrib3rd", T::pftCurrency, amount(&Y::FContrib3))
            .Field("Balance3rd", T::pftCurrency, amount(&Y::FBalance3))
            .Field("ContribDescrip", T::pftString, none)
            // Declared for the older layouts, which keep no value for them.
            .MayBeEmpty("ActID")
            .MayBeEmpty("CurrPercent")
            .MayBeEmpty("Percent2nd")
            .MayBeEmpty("Percent3rd")
            .MayBeEmpty("ContribDescrip");
        FPipelines.Declare(years);
    }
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

QString TdmDCContribAnalysisCalcs::RowCellText(int aRow, int aColumn) const
{
    const TLocated at = Locate(aRow, [](const TCompareRetireActContb& c) { return c.RowCount(); });
    if (at.Act < 0)
        return {};
    const TCompareRetireActContb& c = FActs.Items(at.Act);
    if ((aColumn >= 3 && !c.FShow2nd) || (aColumn >= 5 && !c.FShow3rd))
        return {};
    const TActCompareYear& y = c.FYears.Rows[static_cast<std::size_t>(at.Index)];
    return YearCellText(y, aColumn);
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
