// The option-values-at-ages print data: what each pipeline serves, the note
// captions per person, and the description of shortened row headers, built
// for each print from that print's abbreviations.

#include "../../TestPrinters.h"

#include "gap/pension/DBCalcDBOptionValuesdm.h"

#include "platform/report/ReportPipeline.h"
#include "reports/ReportEngineFunctions.h"

#include <gtest/gtest.h>

namespace {

QVariant Field(const TdmDBOptionAtAges& aData, const char* aPipeline, int aRecord, const char* aField)
{
    const TJITPipeline* p = aData.Pipeline(QLatin1String(aPipeline));
    return p ? p->Value(aRecord, QLatin1String(aField)) : QVariant();
}

int Count(const TdmDBOptionAtAges& aData, const char* aPipeline)
{
    return aData.Pipeline(QLatin1String(aPipeline))->RecordCount();
}

// The calling order of the page: one person's table of two columns and two rows.
void AddTable(TdmDBOptionAtAges& aData, TClientSpouse aCS, const QStringList& aNotes)
{
    aData.AddPerson(aCS);
    aData.ColumnHeaders().Add(aCS, QStringLiteral("Age 62"), false);
    aData.ColumnHeaders().Add(aCS, QStringLiteral("Planned Retirement"), true);
    for (const char* header : {"Unmodified Service Retirement", "Life with 10 Years Certain"}) {
        const TDBOVRecord& row = aData.RecordValues().Add(aCS, QStringLiteral("Monthly"), QLatin1String(header));
        aData.ColumnValues().Add(row.RecordID, QStringLiteral("$3,100"));
        aData.ColumnValues().Add(row.RecordID, QStringLiteral("$3,600")).IsCurrent = true;
    }
    aData.SetColumnCount(aCS, 2);
    aData.AddFootnotes(aCS, aNotes);
}

} // namespace

TEST(DBOptionAtAgesDataTest, ACoupleGetsATableEachWithItsOwnNoteCaption)
{
    TdmDBOptionAtAges data;
    data.OnGetPersonName = [](TClientSpouse aCS) { return aCS == csClient ? QStringLiteral("Tess") : QString(); };
    AddTable(data, csClient, {QStringLiteral("Benefits start the month after separation.")});
    AddTable(data, csSpouse, {QStringLiteral("First note."), QStringLiteral("Second note.")});
    data.PreparePrint();

    ASSERT_EQ(Count(data, "plDBOptionValuePeople"), 2);
    EXPECT_EQ(Count(data, "plDBOptionValueHeaders"), 4);
    EXPECT_EQ(Count(data, "plDBOptionValueRecords"), 4);
    EXPECT_EQ(Count(data, "plDBOptionValueColumns"), 8);
    EXPECT_EQ(Count(data, "plDBOptionValueFootnotes"), 3);
    EXPECT_EQ(Count(data, "plDBOptionValuesConfig"), 1);

    EXPECT_EQ(Field(data, "plDBOptionValueFootnotes", 0, "Caption").toString(), QStringLiteral("Note"));
    EXPECT_EQ(Field(data, "plDBOptionValueFootnotes", 1, "Caption").toString(), QStringLiteral("Notes"));
    EXPECT_EQ(Field(data, "plDBOptionValueFootnotes", 2, "Caption").toString(), QStringLiteral("Notes"));
    EXPECT_EQ(Field(data, "plDBOptionValueFootnotes", 2, "cs").toInt(), 1);

    // Row ids keep growing across the persons; the cells name their row.
    EXPECT_EQ(Field(data, "plDBOptionValueRecords", 3, "RecordID").toInt(), 3);
    EXPECT_EQ(Field(data, "plDBOptionValueColumns", 7, "RecordID").toInt(), 3);
    EXPECT_TRUE(Field(data, "plDBOptionValueColumns", 7, "IsCurrent").toBool());
    EXPECT_EQ(Field(data, "plDBOptionValueRecords", 0, "ValuesCount").toInt(), 2);
    EXPECT_EQ(Field(data, "plDBOptionValueRecords", 0, "Name").toString(), QStringLiteral("Tess"));
    EXPECT_EQ(Field(data, "plDBOptionValueRecords", 2, "Name").toString(), QStringLiteral("Spouse"));
    EXPECT_EQ(Field(data, "plDBOptionValuesConfig", 0, "DeferredEleectionNote").toString(),
              QStringLiteral("Values are calculated without the deferred retirement election."));

    // Past the records, or a field not served: null.
    EXPECT_TRUE(Field(data, "plDBOptionValueColumns", 8, "Value").isNull());
    EXPECT_TRUE(Field(data, "plDBOptionValueRecords", 0, "Nothing").isNull());
    EXPECT_TRUE(Field(data, "plDBOptionValuesConfig", 1, "TruncatedNames").isNull());
}

TEST(DBOptionAtAgesDataTest, OnlyTheSpouseWithAPlanGivesOnePersonRecord)
{
    TdmDBOptionAtAges data;
    data.OnGetPersonName = [](TClientSpouse) { return QString(); };
    AddTable(data, csSpouse, {});
    data.PreparePrint();
    ASSERT_EQ(Count(data, "plDBOptionValuePeople"), 1);
    EXPECT_EQ(Field(data, "plDBOptionValuePeople", 0, "CS").toInt(), 1);
    EXPECT_EQ(Count(data, "plDBOptionValueFootnotes"), 0);
}

TEST(DBOptionAtAgesDataTest, TheAbbreviationTextDescribesThisPrintsRowHeadersOnly)
{
    TNamedTruncatedNamesList names;
    TdmDBOptionAtAges data;
    data.OnGetPersonName = [](TClientSpouse) { return QStringLiteral("Tess"); };
    data.SetTruncatedNames(&names);
    AddTable(data, csClient, {});
    data.PreparePrint();
    // No list recorded yet: no text.
    EXPECT_TRUE(Field(data, "plDBOptionValuesConfig", 0, "TruncatedNames").toString().isEmpty());

    TTruncatedNames& list = names.Add(QStringLiteral("DBOptionGridRecords")).TruncatedNames;
    list.Add(QStringLiteral("Life with 10 Years Certain"), QStringLiteral("Life w/ 10..."));
    list.Add(QStringLiteral("A header of another report"), QStringLiteral("A head..."));
    const QString text = Field(data, "plDBOptionValuesConfig", 0, "TruncatedNames").toString();
    EXPECT_TRUE(text.contains(QLatin1String("Description of Row Header Abbreviation(s):"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Life w/ 10..."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("A head..."))) << text.toStdString();
    EXPECT_EQ(Field(data, "plDBOptionValuesConfig", 0, "TruncatedNames").toString(), text);

    // The next print has other rows, and as many abbreviations as before: its own text, not the last one's.
    data.Reset();
    data.AddPerson(csClient);
    data.RecordValues().Add(csClient, QStringLiteral("Monthly"), QStringLiteral("A header of another report"));
    data.SetColumnCount(csClient, 1);
    data.PreparePrint();
    const QString next = Field(data, "plDBOptionValuesConfig", 0, "TruncatedNames").toString();
    EXPECT_TRUE(next.contains(QLatin1String("A head..."))) << next.toStdString();
    EXPECT_FALSE(next.contains(QLatin1String("Life w/ 10..."))) << next.toStdString();

    // Abbreviations of no row of this data: empty.
    list.Clear();
    list.Add(QStringLiteral("Something else"), QStringLiteral("Some..."));
    data.PreparePrint();
    EXPECT_TRUE(Field(data, "plDBOptionValuesConfig", 0, "TruncatedNames").toString().isEmpty());
}
