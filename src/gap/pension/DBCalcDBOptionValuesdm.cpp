#include "gap/pension/DBCalcDBOptionValuesdm.h"

#include "database/master/dmMaster.h"
#include "reports/RTFPreparer.h"
#include "reports/ReportEngineFunctions.h"

#include <QVariant>

namespace {
bool Is(const QString& aField, const char* aName) { return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0; }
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
    FPipelines.Declare("plDBOptionValuePeople", 0, {"CS"}, [this](int aRecord, const QString& aField) -> QVariant {
        if (aRecord < 0 || aRecord >= static_cast<int>(FPersons.size()) || !Is(aField, "CS"))
            return {};
        return CSValue(FPersons[static_cast<std::size_t>(aRecord)]);
    });
    FPipelines.Declare("plDBOptionValueHeaders", 0, {"CS", "Caption", "IsCurrent"},
                       [this](int aRecord, const QString& aField) -> QVariant {
        if (aRecord < 0 || aRecord >= FColumnHeaders.Count())
            return {};
        const TDBOVClmHeader& h = FColumnHeaders.Items(aRecord);
        if (Is(aField, "CS"))
            return CSValue(h.CS);
        if (Is(aField, "Caption"))
            return h.Caption;
        if (Is(aField, "IsCurrent"))
            return h.IsCurrent;
        return {};
    });
    FPipelines.Declare("plDBOptionValueRecords", 0, {"RecordID", "CS", "Category", "RecordDescrip", "ValuesCount", "Name"},
                       [this](int aRecord, const QString& aField) -> QVariant {
        if (aRecord < 0 || aRecord >= FRecordValues.Count())
            return {};
        const TDBOVRecord& r = FRecordValues.Items(aRecord);
        if (Is(aField, "RecordID"))
            return r.RecordID;
        if (Is(aField, "CS"))
            return CSValue(r.CS);
        if (Is(aField, "Category"))
            return r.Categroy;
        if (Is(aField, "RecordDescrip"))
            return r.RecordHeader;
        if (Is(aField, "ValuesCount"))
            return ColumnCount(r.CS);
        if (Is(aField, "Name"))
            return PersonName(r.CS);
        return {};
    });
    FPipelines.Declare("plDBOptionValueColumns", 0, {"RecordID", "Value", "IsCurrent"},
                       [this](int aRecord, const QString& aField) -> QVariant {
        if (aRecord < 0 || aRecord >= FColumnValues.Count())
            return {};
        const TDBOVColumnValue& c = FColumnValues.Items(aRecord);
        if (Is(aField, "RecordID"))
            return c.RecordID;
        if (Is(aField, "Value"))
            return c.Value;
        if (Is(aField, "IsCurrent"))
            return c.IsCurrent;
        return {};
    });
    // The table flat: one record a row with its person's column captions and
    // its values side by side, for templates without linked pipelines.
    QStringList gridFields{QStringLiteral("CS"), QStringLiteral("Name"), QStringLiteral("Category"),
                           QStringLiteral("RecordDescrip")};
    for (int c = 1; c <= GridColumns; ++c)
        gridFields << QStringLiteral("Caption%1").arg(c) << QStringLiteral("Value%1").arg(c);
    FPipelines.Declare(QStringLiteral("plDBOptionValueGrid"), 0, gridFields,
                       [this](int aRecord, const QString& aField) -> QVariant {
        if (aRecord < 0 || aRecord >= FRecordValues.Count())
            return {};
        const TDBOVRecord& r = FRecordValues.Items(aRecord);
        if (Is(aField, "CS"))
            return CSValue(r.CS);
        if (Is(aField, "Name"))
            return PersonName(r.CS);
        if (Is(aField, "Category"))
            return r.Categroy;
        if (Is(aField, "RecordDescrip"))
            return r.RecordHeader;
        const auto column = [&aField](const char* aPrefix) {
            const QLatin1String prefix(aPrefix);
            if (!aField.startsWith(prefix, Qt::CaseInsensitive))
                return -1;
            bool ok = false;
            const int n = aField.mid(prefix.size()).toInt(&ok);
            return ok && n >= 1 && n <= GridColumns ? n - 1 : -1;
        };
        if (const int c = column("Caption"); c >= 0) {
            int seen = 0;
            for (int h = 0; h < FColumnHeaders.Count(); ++h)
                if (FColumnHeaders.Items(h).CS == r.CS && seen++ == c)
                    return FColumnHeaders.Items(h).Caption;
            return QString();
        }
        if (const int c = column("Value"); c >= 0) {
            int seen = 0;
            for (int v = 0; v < FColumnValues.Count(); ++v)
                if (FColumnValues.Items(v).RecordID == r.RecordID && seen++ == c)
                    return FColumnValues.Items(v).Value;
            return QString();
        }
        return {};
    });
    FPipelines.Declare("plDBOptionValueFootnotes", 0, {"CS", "Footnote", "Caption"},
                       [this](int aRecord, const QString& aField) -> QVariant {
        if (aRecord < 0 || aRecord >= static_cast<int>(FFootnotes.size()))
            return {};
        const auto& note = FFootnotes[static_cast<std::size_t>(aRecord)];
        if (Is(aField, "CS"))
            return CSValue(note.first);
        if (Is(aField, "Footnote"))
            return note.second;
        if (Is(aField, "Caption"))
            return FootnoteCount(note.first) > 1 ? QStringLiteral("Notes") : QStringLiteral("Note");
        return {};
    });
    FPipelines.Declare("plDBOptionValuesConfig", 1, {"TruncatedNames", "DeferredEleectionNote"},
                       [this](int aRecord, const QString& aField) -> QVariant {
        if (aRecord != 0)
            return {};
        if (Is(aField, "TruncatedNames"))
            return TruncatedNames();
        if (Is(aField, "DeferredEleectionNote"))
            return QStringLiteral("Values are calculated without the deferred retirement election.");
        return {};
    });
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
