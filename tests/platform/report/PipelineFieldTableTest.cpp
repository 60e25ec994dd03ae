// A pipeline declared and answered from one table: the templates' field list
// and the answers cannot drift apart, and a table that would let them is
// refused when the pipeline is made.

#include "platform/report/PipelineFieldTable.h"

#include "foundation/types/Exceptions.h"

#include <gtest/gtest.h>

namespace {

struct TRow
{
    QString Name;
    int Age = 0;
};

} // namespace

TEST(PipelineFieldTable, DeclaresAndAnswersFromTheSameTableWithLetterCaseIgnored)
{
    const QList<TRow> rows = {{"Pat", 61}, {"Sam", 58}};
    TRecordFieldTable<TRow> t("plPeople", [&rows](int r) { return r >= 0 && r < rows.size() ? &rows[r] : nullptr; });
    t.Field("Name", TPipelineFieldType::pftString, [](const TRow& r) -> QVariant { return r.Name; }, 40)
        .Field("Age", TPipelineFieldType::pftInteger, [](const TRow& r) -> QVariant { return r.Age; })
        .Undeclared("OldName", TPipelineFieldType::pftString, [](const TRow& r) -> QVariant { return r.Name; });
    EXPECT_TRUE(t.Table().Faults().isEmpty());

    const auto pipeline = t.Table().MakePipeline(int(rows.size()));
    // The declaration holds the declared fields in table order, with their types and sizes.
    const QList<TReportPipelineField> fields = pipeline->Fields();
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0].Name, "Name");
    EXPECT_EQ(fields[0].Size, 40);
    EXPECT_EQ(fields[1].Type, TPipelineFieldType::pftInteger);

    struct Case { int Record; const char* Field; QVariant Expected; };
    const Case cases[] = {
        {0, "Name", QString("Pat")}, {1, "AGE", 58}, {1, "name", QString("Sam")},
        {0, "OldName", QString("Pat")},   // answered for older templates, not declared
        {0, "Unknown", QVariant()}, {2, "Name", QVariant()}, {-1, "Age", QVariant()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pipeline->Value(c.Record, c.Field), c.Expected) << c.Record << " " << c.Field;
}

TEST(PipelineFieldTable, AFieldWithoutAnAnswerOrGivenTwiceIsRefused)
{
    struct Case { const char* What; std::function<void(TPipelineFieldTable&)> Fill; const char* Fault; };
    const auto answer = [](int) { return QVariant(1); };
    const Case cases[] = {
        {"no answer", [](TPipelineFieldTable& t) { t.Field("Value", TPipelineFieldType::pftFloat, nullptr); },
         "plTest.Value: declared without an answer"},
        {"twice, other case", [&](TPipelineFieldTable& t) {
             t.Field("Value", TPipelineFieldType::pftFloat, answer).Field("VALUE", TPipelineFieldType::pftFloat, answer);
         }, "plTest.VALUE: given twice"},
        {"an answer declared again as undeclared", [&](TPipelineFieldTable& t) {
             t.Field("Value", TPipelineFieldType::pftFloat, answer).Undeclared("value", TPipelineFieldType::pftFloat, answer);
         }, "given twice"},
        {"no name", [&](TPipelineFieldTable& t) { t.Field(" ", TPipelineFieldType::pftFloat, answer); }, "without a name"},
        {"may-be-empty mark on a field not in the table", [](TPipelineFieldTable& t) { t.MayBeEmpty("Spouse"); },
         "Spouse (marked may-be-empty, not in the table)"},
    };
    for (const Case& c : cases) {
        TPipelineFieldTable t("plTest");
        c.Fill(t);
        ASSERT_FALSE(t.Faults().isEmpty()) << c.What;
        EXPECT_TRUE(t.Faults().join(';').contains(c.Fault)) << c.What << ": " << t.Faults().join(';').toStdString();
        EXPECT_THROW(t.MakePipeline(), Exception) << c.What;
    }
}

TEST(PipelineFieldTable, AFieldMarkedMayBeEmptyIsKnownAsSo)
{
    TPipelineFieldTable t("plTest");
    t.Field("SpouseAge", TPipelineFieldType::pftInteger, [](int) { return QVariant(); })
        .Field("Age", TPipelineFieldType::pftInteger, [](int) { return QVariant(3); })
        .MayBeEmpty("spouseage");
    EXPECT_TRUE(t.IsMayBeEmpty("SpouseAge"));
    EXPECT_FALSE(t.IsMayBeEmpty("Age"));
    EXPECT_TRUE(t.Faults().isEmpty());
    // The templates' declaration carries the mark, so a walk of the printed
    // fields can tell an allowed blank from a missing answer.
    const QList<TReportPipelineField> declared = t.MakePipeline(1)->Fields();
    ASSERT_EQ(declared.size(), 2);
    EXPECT_TRUE(declared[0].MayBeEmpty);
    EXPECT_FALSE(declared[1].MayBeEmpty);
}
