#include "gap/pension/DBCalcDBOptionValuesdm.h"

#include "database/master/dmMaster.h"
#include "reports/RTFPreparer.h"
#include "reports/ReportEngineFunctions.h"

#include <QVariant>

namespace {
int CSValue(TClientSpouse aCS) { return aCS == csSpouse ? 1 : 0; }
} // namespace

TDBOVClmHeader& TDBOVClmHeaders::Add(TClientSpouse aCS, const QString& aCaption, bool aIsCurrent)
{
    FItems.push_back({aCS, aCaption, aIsCurrent});
    return FItems.back();
}

TDBOVRecord& TDBOVRecords::Add(TClientSpouse aCS, const QString& aCategory, const QString& aHeader)
{
    FItems.push_back({FNextRecID++, aCS, aCategory, aHeader});
    return FItems.back();
}

int TDBOVRecords::IndexByHeader(const QString& aHeader) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)].RecordHeader.compare(aHeader, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TDBOVColumnValue& TDBOVColumnValues::Add(int aRecordID, const QString& aValue)
{
    FItems.push_back({aRecordID, aValue, false});
    return FItems.back();
}

TdmDBOptionAtAges::TdmDBOptionAtAges()
{
    using T = TPipelineFieldType;
    using P = TClientSpouse;
    TRecordFieldTable<P> people(QStringLiteral("plDBOptionValuePeople"), [this](int aRecord) -> const P* {
        return aRecord >= 0 && aRecord < static_cast<int>(FPersons.size()) ? &FPersons[static_cast<std::size_t>(aRecord)] : nullptr;
    });
    people.Field("CS", T::pftInteger, [](const P& p) -> QVariant { return CSValue(p); });
    FPipelines.Declare(people.Table());

    using H = TDBOVClmHeader;
    TRecordFieldTable<H> headers(QStringLiteral("plDBOptionValueHeaders"), [this](int aRecord) -> const H* {
        return aRecord >= 0 && aRecord < FColumnHeaders.Count() ? &FColumnHeaders.Items(aRecord) : nullptr;
    });
    headers.Field("CS", T::pftInteger, [](const H& h) -> QVariant { return CSValue(h.CS); })
        .Field("Caption", T::pftString, [](const H& h) -> QVariant { return h.Caption; })
        .Field("IsCurrent", T::pftBoolean, [](const H& h) -> QVariant { return h.IsCurrent; });
    FPipelines.Declare(headers.Table());

    using R = TDBOVRecord;
    const auto recordAt = [this](int aRecord) -> const R* {
        return aRecord >= 0 && aRecord < FRecordValues.Count() ? &FRecordValues.Items(aRecord) : nullptr;
    };
    TRecordFieldTable<R> records(QStringLiteral("plDBOptionValueRecords"), recordAt);
    records.Field("RecordID", T::pftInteger, [](const R& r) -> QVariant { return r.RecordID; })
        .Field("CS", T::pftInteger, [](const R& r) -> QVariant { return CSValue(r.CS); })
        .Field("Category", T::pftString, [](const R& r) -> QVariant { return r.Categroy; })
        .Field("RecordDescrip", T::pftString, [](const R& r) -> QVariant { return r.RecordHeader; })
        .Field("ValuesCount", T::pftInteger, [this](const R& r) -> QVariant { return ColumnCount(r.CS); })
        .Field("Name", T::pftString, [this](const R& r) -> QVariant { return PersonName(r.CS); });
    FPipelines.Declare(records.Table());

    using V = TDBOVColumnValue;
    TRecordFieldTable<V> columns(QStringLiteral("plDBOptionValueColumns"), [this](int aRecord) -> const V* {
        return aRecord >= 0 && aRecord < FColumnValues.Count() ? &FColumnValues.Items(aRecord) : nullptr;
    });
    columns.Field("RecordID", T::pftInteger, [](const V& c) -> QVariant { return c.RecordID; })
        .Field("Value", T::pftString, [](const V& c) -> QVariant { return c.Value; })
        .Field("IsCurrent", T::pftBoolean, [](const V& c) -> QVariant { return c.IsCurrent; });
    FPipelines.Declare(columns.Table());

    // The table flat: one record a row with its person's column captions and
    // its values side by side, for templates without linked pipelines.
    TRecordFieldTable<R> grid(QStringLiteral("plDBOptionValueGrid"), recordAt);
    grid.Field("CS", T::pftInteger, [](const R& r) -> QVariant { return CSValue(r.CS); })
        .Field("Name", T::pftString, [this](const R& r) -> QVariant { return PersonName(r.CS); })
        .Field("Category", T::pftString, [](const R& r) -> QVariant { return r.Categroy; })
        .Field("RecordDescrip", T::pftString, [](const R& r) -> QVariant { return r.RecordHeader; });
    for (int c = 0; c < GridColumns; ++c) {
        grid.Field(QStringLiteral("Caption%1").arg(c + 1), T::pftString, [this, c](const R& r) -> QVariant {
                int seen = 0;
                for (int h = 0; h < FColumnHeaders.Count(); ++h)
                    if (FColumnHeaders.Items(h).CS == r.CS && seen++ == c)
                        return FColumnHeaders.Items(h).Caption;
                return QString();
            })
            .Field(QStringLiteral("Value%1").arg(c + 1), T::pftString, [this, c](const R& r) -> QVariant {
                int seen = 0;
                for (int v = 0; v < FColumnValues.Count(); ++v)
                    if (FColumnValues.Items(v).RecordID == r.RecordID && seen++ == c)
                        return FColumnValues.Items(v).Value;
                return QString();
            });
        // A table always has the planned date and a year after it; the
        // further columns are the dates the plan and the chosen years allow.
        if (c >= AlwaysShownColumns)
            grid.MayBeEmpty(QStringLiteral("Caption%1").arg(c + 1)).MayBeEmpty(QStringLiteral("Value%1").arg(c + 1));
    }
    FPipelines.Declare(grid.Table());

    using N = std::pair<TClientSpouse, QString>;
    TRecordFieldTable<N> footnotes(QStringLiteral("plDBOptionValueFootnotes"), [this](int aRecord) -> const N* {
        return aRecord >= 0 && aRecord < static_cast<int>(FFootnotes.size()) ? &FFootnotes[static_cast<std::size_t>(aRecord)] : nullptr;
    });
    footnotes.Field("CS", T::pftInteger, [](const N& n) -> QVariant { return CSValue(n.first); })
        .Field("Footnote", T::pftString, [](const N& n) -> QVariant { return n.second; })
        .Field("Caption", T::pftString, [this](const N& n) -> QVariant {
            return FootnoteCount(n.first) > 1 ? QStringLiteral("Notes") : QStringLiteral("Note");
        });
    FPipelines.Declare(footnotes.Table());

    TPipelineFieldTable config(QStringLiteral("plDBOptionValuesConfig"));
    config.Field("TruncatedNames", T::pftMemo, FirstRecord([this] { return TruncatedNames(); }))
        .Field("DeferredEleectionNote", T::pftString,
               FirstRecord([] { return QStringLiteral("Values are calculated without the deferred retirement election."); }))
        // No abbreviation note while every column caption fits.
        .MayBeEmpty(QStringLiteral("TruncatedNames"));
    FPipelines.Declare(config, 1);
}

void TdmDBOptionAtAges::Reset()
{
    FPersons.clear();
    FColumnHeaders.Clear();
    FRecordValues.Clear();
    FColumnValues.Clear();
    FFootnotes.clear();
    // The abbreviations belong to the print they came from.
    FTrucatedNames.clear();
    FLastTruncNameCount = 0;
}

void TdmDBOptionAtAges::AddPerson(TClientSpouse aCS) { FPersons.push_back(aCS); }

void TdmDBOptionAtAges::AddFootnotes(TClientSpouse aCS, const QStringList& aLines)
{
    for (const QString& line : aLines)
        FFootnotes.emplace_back(aCS, line);
}

void TdmDBOptionAtAges::PreparePrint()
{
    FPipelines.SetCount(QStringLiteral("plDBOptionValuePeople"), static_cast<int>(FPersons.size()));
    FPipelines.SetCount(QStringLiteral("plDBOptionValueHeaders"), FColumnHeaders.Count());
    FPipelines.SetCount(QStringLiteral("plDBOptionValueRecords"), FRecordValues.Count());
    FPipelines.SetCount(QStringLiteral("plDBOptionValueColumns"), FColumnValues.Count());
    FPipelines.SetCount(QStringLiteral("plDBOptionValueGrid"), FRecordValues.Count());
    FPipelines.SetCount(QStringLiteral("plDBOptionValueFootnotes"), static_cast<int>(FFootnotes.size()));
    FPipelines.SetCount(QStringLiteral("plDBOptionValuesConfig"), 1);
    // Every print describes its own abbreviations.
    FTrucatedNames.clear();
    FLastTruncNameCount = 0;
}

QString TdmDBOptionAtAges::TruncatedNames()
{
    TNamedTruncatedNames* list =
        FTruncatedNamesList ? FTruncatedNamesList->GetByName(QStringLiteral("DBOptionGridRecords")) : nullptr;
    if (!list) {
        FTrucatedNames.clear();
        return FTrucatedNames;
    }
    const TTruncatedNames& names = list->TruncatedNames;
    if (names.Count() == FLastTruncNameCount)
        return FTrucatedNames;
    FLastTruncNameCount = names.Count();
    QString text;
    for (int i = 0; i < names.Count(); ++i) {
        const TTruncatedName& n = names.At(i);
        if (FRecordValues.IndexByHeader(n.OriginalName()) >= 0)
            text += QStringLiteral("; \"%1\" is \"%2\"").arg(n.NewName(), n.OriginalName());
    }
    if (text.isEmpty()) {
        FTrucatedNames.clear();
        return FTrucatedNames;
    }
    text.remove(0, 2);
    FTrucatedNames = PrepareRTFText(
        QStringLiteral("<font size=+1><bold>Description of Row Header Abbreviation(s):</bold></font> ") + text);
    return FTrucatedNames;
}

QString TdmDBOptionAtAges::PersonName(TClientSpouse aCS) const
{
    QString name = OnGetPersonName ? OnGetPersonName(aCS)
                                   : (dmMasterAssigned() ? dmMaster().GetPersonsFirstName(aCS) : QString());
    if (name.trimmed().isEmpty())
        name = aCS == csSpouse ? QStringLiteral("Spouse") : QStringLiteral("Client");
    return name;
}

int TdmDBOptionAtAges::FootnoteCount(TClientSpouse aCS) const
{
    int n = 0;
    for (const auto& note : FFootnotes)
        n += note.first == aCS ? 1 : 0;
    return n;
}
