#include "../../TestPrinters.h"

#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/TextRoutines.h"
#include "gap/scenarios/ScenarioDataItems.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

QString Encoded(const QString& aPlain) { return TextRoutines::URLEncodeText(aPlain); }

TEST(ScenarioDataTypesTest, ItemTypeKindAndSpouseFollowTheStoredVocabulary)
{
    struct Case
    {
        int Ord;
        TScenarioItemType Item;
        TRetireScenarioDataKind Kind;
        bool Spouse;
    };
    const Case cases[] = {
        {0, sitStandard, rsdkFloat, false},     {5, sitStandard, rsdkInteger, false},
        {14, sitStandard, rsdkInteger, false},  {15, sitStandard, rsdkInteger, true},
        {24, sitStandard, rsdkInteger, true},   {25, sitStandard, rsdkInteger, false},
        {29, sitAccount, rsdkFloat, false},     {33, sitAccount, rsdkFloat, false},
        {34, sitStandard, rsdkFloat, false},    {35, sitStandard, rsdkFloat, true},
        {36, sitStandard, rsdkInteger, false},  {43, sitStandard, rsdkFloat, true},
        {44, sitStandard, rsdkFloat, false},    {53, sitStandard, rsdkInteger, true},
        {63, sitStandard, rsdkInteger, true},   {64, sitStandard, rsdkFloat, false},
        {65, sitStandard, rsdkFloat, true},     {66, sitAccount, rsdkBool, false},
        {67, sitStandard, rsdkInteger, false},  {72, sitStandard, rsdkInteger, false},
        {82, sitStandard, rsdkFloat, true},     {83, sitAccount, rsdkBool, false},
        {88, sitAccount, rsdkInteger, false},   {89, sitStandard, rsdkInteger, false},
        {92, sitStandard, rsdkInteger, true},   {93, sitCustomPrompt, rsdkVariant, false},
        {94, sitCustomPrompt, rsdkVariant, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ord);
        const auto t = static_cast<TRetireScenarioDataType>(c.Ord);
        EXPECT_EQ(ScenarioDataItemType(t), c.Item);
        EXPECT_EQ(ScenarioDataKind(t), c.Kind);
        EXPECT_EQ(IsSpouseScenarioDataType(t), c.Spouse);
    }
}

TEST(ScenarioTextTest, TwoLinesEncodeAsStoredAndBack)
{
    TScenarioDataItems s;
    s.Add(rsdtInflationBeforeReitre, 3.5);
    EXPECT_EQ(s.SaveToStr(), QStringLiteral("Version%3D2%0D%0A0%3D3%2E5%0D%0A"));

    TScenarioDataItems back;
    back.LoadFromStr(QStringLiteral("Version%3D2%0D%0A0%3D3%2E5%0D%0A"));
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Items(0)->DataType(), rsdtInflationBeforeReitre);
    EXPECT_DOUBLE_EQ(back.Items(0)->Value.toDouble(), 3.5);
}

TEST(ScenarioTextTest, EveryKindOfItemRoundTrips)
{
    TScenarioDataItems s(QStringLiteral("Plan A"));
    s.Add(rsdtClientRetireAge, 63);
    s.Add(rsdtAdjIncome, -12.25);
    s.Add(rsdtSavingsContribDollar, 17, 250.5);
    s.Add(rsdtSavingsActive, 17, false);
    s.Add(radtSpecialExpenseActive, 4, true);
    s.Add(rsdtClientDBCustomField, 9, QStringLiteral("Sick, leave hours"), QStringLiteral("1+2 %2B"));
    s.Add(rsdtSpouseDBCustomField, 9, QStringLiteral("Deposit"), ccmDollar, 4.5, Currency(1234.56));

    TScenarioDataItems back;
    back.LoadFromStr(s.SaveToStr());
    EXPECT_TRUE(back.SkippedLines().empty());
    ASSERT_EQ(back.Count(), 7);
    EXPECT_EQ(back.ByType(rsdtClientRetireAge, false)->Value.toInt(), 63);
    EXPECT_DOUBLE_EQ(back.ByType(rsdtAdjIncome, false)->Value.toDouble(), -12.25);
    EXPECT_DOUBLE_EQ(back.ByType(rsdtSavingsContribDollar, 17, false)->Value.toDouble(), 250.5);
    EXPECT_EQ(back.ByType(rsdtSavingsActive, 17, false)->Value, QVariant(false));
    EXPECT_EQ(back.ByType(radtSpecialExpenseActive, 4, false)->Value, QVariant(true));
    const TScenarioDataItem* prompt = back.ByType(rsdtClientDBCustomField, 9, QStringLiteral("sick, LEAVE hours"), false);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->PromptName, QStringLiteral("Sick, leave hours"));
    EXPECT_EQ(prompt->Value.toString(), QStringLiteral("1+2 %2B"));
    EXPECT_FALSE(prompt->StoreContribInfo);
    const TScenarioDataItem* contrib = back.ByType(rsdtSpouseDBCustomField, 9, QStringLiteral("Deposit"), false);
    ASSERT_NE(contrib, nullptr);
    EXPECT_TRUE(contrib->StoreContribInfo);
    EXPECT_EQ(contrib->ContribMethod, ccmDollar);
    EXPECT_DOUBLE_EQ(contrib->ContribPercent, 4.5);
    EXPECT_EQ(contrib->ContribDollar, Currency(1234.56));
    EXPECT_EQ(contrib->Value.toInt(), 0);
}

TEST(ScenarioTextTest, ReadingTheStoredLines)
{
    // Each text is the decoded stored form; the table says what loads.
    struct Case
    {
        const char* Name;
        QString Plain;
        int Items;
        int Skipped;
    };
    const Case cases[] = {
        {"null standard value is written empty and skipped", QStringLiteral("Version=2\r\n12=\r\n40=\r\n83=5,\r\n"), 0, 0},
        {"the missing-value marker is dropped", QStringLiteral("Version=2\r\n5=-999999999\r\n7=-999999999.0\r\n"), 0, 0},
        {"one above the marker stays", QStringLiteral("Version=2\r\n7=-999999998\r\n"), 1, 0},
        {"a data type above 94 is not ours", QStringLiteral("Version=2\r\n95=1\r\n"), 0, 1},
        {"no equals sign", QStringLiteral("Version=2\r\n0 3.5\r\n"), 0, 1},
        {"negative ordinal", QStringLiteral("Version=2\r\n-1=3\r\n"), 0, 1},
        {"account id must be above 0", QStringLiteral("Version=2\r\n29=0,5\r\n29=5\r\n"), 0, 2},
        {"a whole number for an integer kind", QStringLiteral("Version=2\r\n5=sixty\r\n5=62.5\r\n"), 0, 2},
        {"booleans by name only", QStringLiteral("Version=2\r\n83=3,TRUE\r\n83=4,yes\r\n"), 1, 1},
        {"a prompt needs its name and plan", QStringLiteral("Version=2\r\n93=PlanID=3,Value=1\r\n93=PromptName=a,Value=1\r\n"), 0, 2},
        {"a contribution method is 0 or 1", QStringLiteral("Version=2\r\n93=PromptName=a,PlanID=3,ContribMethod=2\r\n"), 0, 1},
        {"a later line replaces the earlier", QStringLiteral("Version=2\r\n5=60\r\n5=61\r\n"), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TScenarioDataItems s;
        s.LoadFromStr(Encoded(c.Plain));
        EXPECT_EQ(s.Count(), c.Items);
        EXPECT_EQ(static_cast<int>(s.SkippedLines().size()), c.Skipped);
    }
    TScenarioDataItems s;
    s.LoadFromStr(Encoded(QStringLiteral("Version=2\r\n5=60\r\n5=61\r\n")));
    EXPECT_EQ(s.ByType(rsdtClientRetireAge, false)->Value.toInt(), 61);
}

TEST(ScenarioTextTest, NullStandardItemIsWrittenWithAnEmptyValue)
{
    TScenarioDataItems s;
    s.Add(rsdtClientDCPreTaxRetireROR, QVariant());
    EXPECT_EQ(s.CommaText21(), QStringLiteral("Version=2\r\n12=\r\n"));
}

TEST(ScenarioTextTest, VersionOneLoadsWithoutOwnerCodesAndSavesAsVersionTwo)
{
    TScenarioDataItems s;
    s.LoadFromStr(Encoded(QStringLiteral("Version=1\r\n29=2,17,300\r\n31=3,17,6\r\n1=2.5\r\n")));
    ASSERT_EQ(s.Count(), 2);    // owner code 3 is not one of ours
    EXPECT_EQ(s.SkippedLines(), std::vector<int>{2});
    EXPECT_DOUBLE_EQ(s.ByType(rsdtSavingsContribDollar, 17, false)->Value.toDouble(), 300.0);
    EXPECT_EQ(s.CommaText21(), QStringLiteral("Version=2\r\n29=17,300\r\n1=2.5\r\n"));
}

TEST(ScenarioTextTest, HostileOrUnversionedTextIsRefusedWithAMessage)
{
    struct Case
    {
        QString Stored;
        QString Message;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("Scenario verison data number not supported: 0 [no version number].")},
        {Encoded(QStringLiteral("0=3.5\r\n")), QStringLiteral("Scenario verison data number not supported: 0 [no version number].")},
        {Encoded(QStringLiteral("Version=3\r\n0=3.5\r\n")), QStringLiteral("Scenario verison data number not supported: 3 [3].")},
        {Encoded(QStringLiteral("Version=x\r\n")), QStringLiteral("Scenario verison data number not supported: -1 [x].")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored.toStdString());
        TScenarioDataItems s;
        s.Add(rsdtClientRetireAge, 60);
        try {
            s.LoadFromStr(c.Stored);
            ADD_FAILURE() << "no error";
        } catch (const EScenarioDataError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        EXPECT_EQ(s.Count(), 0);
    }
    // A broken escape is an error of ours, not a crash or a silent loss.
    for (const QString& bad : {QStringLiteral("Version%3D2%0D%0A0%3D3%2"), QStringLiteral("Version%3D2%0D%0A0%3D%ZZ")}) {
        TScenarioDataItems s;
        EXPECT_THROW(s.LoadFromStr(bad), EScenarioDataError);
        EXPECT_EQ(s.Count(), 0);
    }
}

TEST(ScenarioTextTest, ValuesWrittenUnderADecimalCommaLocaleReadBackTheSame)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TScenarioDataItems s;
    s.Add(rsdtInflationRetire, 2.75);
    s.Add(rsdtSavingsAccumROR, 8, 6.125);
    const QString stored = s.SaveToStr();
    TScenarioDataItems back;
    back.LoadFromStr(stored);
    QLocale::setDefault(saved);
    EXPECT_DOUBLE_EQ(back.ByType(rsdtInflationRetire, false)->Value.toDouble(), 2.75);
    EXPECT_DOUBLE_EQ(back.ByType(rsdtSavingsAccumROR, 8, false)->Value.toDouble(), 6.125);

    // Text a decimal-comma build once wrote still reads.
    TScenarioDataItems old;
    old.LoadFromStr(Encoded(QStringLiteral("Version=2\r\n1=2,75\r\n31=8,6,125\r\n")));
    EXPECT_DOUBLE_EQ(old.ByType(rsdtInflationRetire, false)->Value.toDouble(), 2.75);
    EXPECT_DOUBLE_EQ(old.ByType(rsdtSavingsAccumROR, 8, false)->Value.toDouble(), 6.125);
}

TEST(ScenarioItemsTest, LookupsDefaultsAndDeletion)
{
    TScenarioDataItems grand;
    grand.Add(rsdtInflationRetire, 9.0);
    TScenarioDataItems current(QStringLiteral("Current Scenario"), &grand);
    current.Add(rsdtClientRetireAge, 65);
    TScenarioDataItems named(QStringLiteral("Early"), &current);
    named.Add(rsdtSavingsContribDollar, 3, 100.0);
    named.Add(rsdtSavingsContribDollar, 5, 200.0);
    named.Add(rsdtSavingsContribDollar, 3, 150.0);    // same key: replaced

    EXPECT_EQ(named.Count(), 2);
    EXPECT_EQ(named.ByType(rsdtSavingsContribDollar, 3, false)->Value.toDouble(), 150.0);
    EXPECT_EQ(named.ByType(rsdtClientRetireAge, false), nullptr);
    EXPECT_EQ(named.ByType(rsdtClientRetireAge, true)->Value.toInt(), 65);
    EXPECT_EQ(named.ByType(rsdtInflationRetire, true), nullptr);    // one level of defaults only
    EXPECT_EQ(named.ByType(rsdtSavingsContribDollar, false), nullptr);  // an account item is not standard
    EXPECT_EQ(named.CountByType(rsdtSavingsContribDollar), 2);
    EXPECT_EQ(named.ByTypeAndIdex(rsdtSavingsContribDollar, 1)->ActID, 5);
    EXPECT_TRUE(named.HasActData(5, {rsdtSavingsContribDollar}));
    EXPECT_FALSE(named.HasActData(5, {rsdtSavingsAccumROR}));
    EXPECT_EQ(named.ActDataChanges(3, {rsdtSavingsContribDollar, rsdtSavingsAccumROR}),
              TRetireScenarioDataTypes{rsdtSavingsContribDollar});

    TIntegerList ids;
    named.GetActIDsForDataTypes({rsdtSavingsContribDollar}, ids);
    EXPECT_EQ(ids.CommaText(), QStringLiteral("3, 5"));

    EXPECT_TRUE(named.DeleteByfType(rsdtSavingsContribDollar));
    ASSERT_EQ(named.Count(), 1);
    EXPECT_EQ(named.Items(0)->ActID, 3);    // the last one went
    EXPECT_TRUE(named.DeleteByfType(rsdtSavingsContribDollar));
    EXPECT_FALSE(named.DeleteByfType(rsdtSavingsContribDollar));
}

TEST(ScenarioItemsTest, ScenarioListAnswersFromItsStartIndex)
{
    TScenarioDataItems current, a, b;
    current.Add(rsdtClientRetireAge, 65);
    b.Add(rsdtSavingsAccumROR, 7, 5.0);
    b.Add(rsdtClientDBCustomField, 2, QStringLiteral("Hours"), 10);
    TGapRetireScenarios list;
    list.Add(&current);
    list.Add(&a);
    list.Add(&b);
    EXPECT_EQ(list.GetDataChanges(1), (TRetireScenarioDataTypes{rsdtSavingsAccumROR, rsdtClientDBCustomField}));
    EXPECT_TRUE(list.GetDataChanges(3).IsEmpty());
    EXPECT_TRUE(list.GetHasDataChanges(1));
    EXPECT_FALSE(list.GetHasDataChanges(3));
    EXPECT_TRUE(list.HasChange(1, rsdtClientDBCustomField, 2, QStringLiteral("HOURS")));
    EXPECT_FALSE(list.HasChange(1, rsdtClientDBCustomField, 3, QStringLiteral("Hours")));
    EXPECT_TRUE(list.HasChange(2, rsdtSavingsAccumROR, 7));
    EXPECT_FALSE(list.HasChange(1, rsdtSavingsAccumROR, 8));
}

} // namespace
