#include "model/tax/retirement/RetireTaxTableModels.h"
#include "model/tax/tables/TaxDataText.h"

#include "foundation/types/Clock.h"
#include "../TaxTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

// The tables' text resource; BuiltInTaxLibrary.h cannot be included beside
// TaxDataText.h, which declares the same exception.
static void InitTaxTableTexts() { Q_INIT_RESOURCE(taxtables); }

namespace {

TEST(RetireTaxModels, RegistryHoldsTheSixteenClassesInOrder)
{
    struct TCase
    {
        int ID;
        TFedTaxTableType Type;
        int Year;
        const char* Descrip;
        int SortOrder;
        const char* ClassName;
    };
    const TCase cases[] = {
        {1, ftttJoint, 2000, "2000 Joint", 110, "TFederal2000Joint"},
        {2, ftttSingle, 2000, "2000 Single", 100, "TFederal2000Single"},
        {13, ftttJoint, 2012, "2012 Joint", 710, "TFederal2012Joint"},
        {14, ftttSingle, 2012, "2012 Single", 700, "TFederal2012Single"},
        {27, ftttJoint, 2019, "2019 Joint", 1410, "TFederal2019Joint"},
        {28, ftttSingle, 2019, "2019 Single", 1400, "TFederal2019Single"},
        {29, ftttJoint, 2020, "2020 Joint", 1510, "TFederal2020Joint"},
        {30, ftttSingle, 2020, "2020 Single", 1500, "TFederal2020Single"},
        {31, ftttJoint, 2021, "2021 Joint", 1610, "TFederal2021Joint"},
        {32, ftttSingle, 2021, "2021 Single", 1600, "TFederal2021Single"},
        {33, ftttJoint, 2022, "2022 Joint", 1710, "TFederal2022Joint"},
        {34, ftttSingle, 2022, "2022 Single", 1700, "TFederal2022Single"},
        {35, ftttJoint, 2023, "2023 Joint", 1810, "TFederal2023Joint"},
        {36, ftttSingle, 2023, "2023 Single", 1800, "TFederal2023Single"},
        {37, ftttJoint, 2024, "2024 Joint", 1910, "TFederal2024Joint"},
        {38, ftttSingle, 2024, "2024 Single", 1900, "TFederal2024Single"},
    };
    const TBaseFederalTaxTableModelClasses& classes = BaseFederalTaxTableModelClasses();
    ASSERT_EQ(classes.Count(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < classes.Count(); ++i) {
        const TCase& c = cases[i];
        const TBaseFederalTaxTableModelClassRef k = classes[i];
        EXPECT_EQ(k->ID(), c.ID);
        EXPECT_EQ(k->TableType(), c.Type);
        EXPECT_EQ(k->Year(), c.Year);
        EXPECT_EQ(k->Descrip(), QString::fromLatin1(c.Descrip));
        EXPECT_EQ(k->SortOrder(), c.SortOrder);
        EXPECT_EQ(k->ClassName(), QString::fromLatin1(c.ClassName));
        EXPECT_EQ(k->DefaultTable(), c.ID == 37) << c.ID;
        EXPECT_EQ(classes.ByID(c.ID), k);
        EXPECT_EQ(classes.IndexByID(c.ID), i);
        const auto model = k->Create();
        EXPECT_EQ(model->ClassType(), k);
        EXPECT_EQ(model->Year(), c.Year);
    }
    EXPECT_EQ(classes.DefaultTable(), TFederal2024Joint::Class());
    EXPECT_EQ(classes.ByID(3), nullptr);
    EXPECT_EQ(classes.IndexByID(39), -1);
    EXPECT_FALSE(classes.IDExists(0));

    TBaseFederalTaxTableModelClasses sorted;
    sorted.Assign(classes);
    sorted.SortOldestToYoungest();
    EXPECT_EQ(sorted[0], TFederal2024Single::Class());
    EXPECT_EQ(sorted[15], TFederal2000Joint::Class());
    EXPECT_EQ(classes[0], TFederal2000Joint::Class()) << "the registry itself keeps its order";
    EXPECT_EQ(TBaseFederalTaxTableModelClasses().DefaultTable(), nullptr);
}

// The 2019-2024 models tax as the shipped 1040 rate table of the same year and filing status.
TEST(RetireTaxModels, ModelsAgreeWithTheShipped1040Schedules)
{
    InitTaxTableTexts();
    QFile file(QStringLiteral(":/TAXTABLE_DATA/federal_1040.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TTaxDataCsv csv = TTaxDataCsv::Parse(file.readAll(), QStringLiteral("1040"), 1 << 20);
    std::map<std::tuple<int, QString>, std::vector<std::pair<QString, double>>> shipped;
    for (const auto& row : csv.Rows())
        if (csv.Text(row, csv.Column(QStringLiteral("item"))) == QLatin1String("bracket"))
            shipped[{csv.Text(row, csv.Column(QStringLiteral("year"))).toInt(), csv.Text(row, csv.Column(QStringLiteral("status")))}]
                .emplace_back(csv.Text(row, csv.Column(QStringLiteral("upper_bound"))),
                              csv.Text(row, csv.Column(QStringLiteral("rate_percent"))).toDouble());

    const TBaseFederalTaxTableModelClasses& classes = BaseFederalTaxTableModelClasses();
    int compared = 0;
    for (int i = 0; i < classes.Count(); ++i) {
        const auto model = classes[i]->Create();
        const QString status = model->TableType() == ftttJoint ? QStringLiteral("M") : QStringLiteral("S");
        const auto it = shipped.find({model->Year(), status});
        if (model->Year() < 2019)
            continue;
        ASSERT_NE(it, shipped.end()) << model->Year();
        const auto& brackets = it->second;
        const TTaxTableTiers& tiers = model->TaxTableTiers();
        ASSERT_EQ(tiers.Count(), static_cast<int>(brackets.size())) << model->Descrip().toStdString();
        for (int t = 0; t < tiers.Count(); ++t) {
            const auto& [bound, rate] = brackets[static_cast<std::size_t>(t)];
            EXPECT_EQ(tiers[t].High(), bound.isEmpty() ? Currency(-1) : Money(bound.toLatin1().constData()))
                << model->Descrip().toStdString() << " tier " << t;
            EXPECT_DOUBLE_EQ(tiers[t].Percent(), rate);
        }
        ++compared;
    }
    EXPECT_EQ(compared, 12);
    EXPECT_EQ(TFederal2020Single().TaxTableTiers()[3].High(), Currency(163300));
}

TEST(RetireTaxModels, DamagedScheduleTextsAreRefused)
{
    const QByteArray header = "model_id,year,filing,tier,upper_bound,rate_percent,sources\n";
    // A text that is whole except for the ID-38 schedule, which each case breaks.
    QByteArray good;
    const TBaseFederalTaxTableModelClasses& classes = BaseFederalTaxTableModelClasses();
    for (int i = 0; i < classes.Count(); ++i) {
        if (classes[i]->ID() == 38)
            continue;
        const QByteArray id = QByteArray::number(classes[i]->ID());
        const QByteArray year = QByteArray::number(classes[i]->Year());
        const QByteArray filing = classes[i]->TableType() == ftttJoint ? "joint" : "single";
        good += id + "," + year + "," + filing + ",1,1000,10,X\n" + id + "," + year + "," + filing + ",2,,20,X\n";
    }
    EXPECT_NO_THROW(TRetireRateSchedules::FromText(header + good + "38,2024,single,1,100,10,X\n38,2024,single,2,,12,X\n"));

    const char* broken[] = {
        "",                                                            // the class has no schedule
        "38,2024,single,1,100,10,X\n",                                 // no top tier
        "38,2024,single,2,100,10,X\n38,2024,single,1,,12,X\n",         // tiers out of order
        "38,2024,single,1,100,10,X\n38,2024,single,2,100,12,X\n38,2024,single,3,,14,X\n", // bound does not rise
        "38,2024,single,1,,10,X\n38,2024,single,2,,12,X\n",            // a tier after the top
        "38,2023,single,1,100,10,X\n38,2023,single,2,,12,X\n",         // another year than the class
        "38,2024,joint,1,100,10,X\n38,2024,joint,2,,12,X\n",           // another filing
        "38,2024,single,1,100,110,X\n38,2024,single,2,,12,X\n",        // rate above 100
        "38,2024,single,1,-5,10,X\n38,2024,single,2,,12,X\n",          // negative bound
        "38,2024,both,1,100,10,X\n38,2024,both,2,,12,X\n",             // unknown filing
    };
    for (const char* text : broken)
        EXPECT_THROW(TRetireRateSchedules::FromText(header + good + text), ETaxDataError) << text;
    EXPECT_THROW(TRetireRateSchedules::FromText(QByteArray(300 * 1024, '#')), ETaxDataError);
}

TEST(RetireTaxModels, CustomModelIDsNamesAndCopies)
{
    Clock::TFixedClock clock(DateTime::EncodeDate(2031, 6, 1));
    TCustomTaxTableModels list;
    TCustomTaxTableModel& first = list.Add();
    EXPECT_EQ(first.ID(), -2);
    EXPECT_EQ(first.Year(), 2031);
    EXPECT_EQ(first.TaxTableTiers().Count(), 0);
    EXPECT_EQ(list.Add().ID(), -3);

    TCustomTaxTableModels stored;
    stored.Add().SetID(5);
    EXPECT_EQ(stored.Add().ID(), -2) << "stored IDs above -1 do not count";
    stored.Add().SetID(-7);
    EXPECT_EQ(stored.Add().ID(), -8);

    TCustomTaxTableModel& state = list[1];
    state.SetName(QStringLiteral("Ohio Flat"));
    state.SetTableType(tttState);
    state.SetYear(2026);
    state.AddTier(20000, 2);
    state.AddTier(50000, 3); // a bounded last tier
    EXPECT_EQ(list.IndexByName(QStringLiteral("ohio flat")), 1);
    EXPECT_TRUE(list.ModelExists(QStringLiteral("OHIO FLAT")));
    EXPECT_FALSE(list.ModelExists(QStringLiteral("Ohio")));

    TCustomTaxTableModels copy;
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 2);
    const TCustomTaxTableModel* c = copy.ByID(-3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(copy.IndexByID(-3), 1);
    EXPECT_EQ(c->Name(), QStringLiteral("Ohio Flat"));
    EXPECT_EQ(c->Year(), 2026);
    EXPECT_EQ(c->TableType(), tttFederal) << "the holding list decides the type";
    ASSERT_EQ(c->TaxTableTiers().Count(), 2);
    EXPECT_EQ(c->TaxTableTiers()[1].High(), Currency(-1)) << "copies are configured";
    EXPECT_EQ(c->TaxTableTiers()[1].BaseTax(), Currency(400));
    EXPECT_EQ(copy.ByID(-9), nullptr);
    EXPECT_FALSE(copy.IDExists(-9));
}

TEST(RetireTaxModels, AddedTiersWithoutBoundAndFactorRates)
{
    TCustomTaxTableModel model;
    model.AddTier(-1, 30);
    model.AddTier(1234.56789, 10);
    EXPECT_EQ(model.TaxTableTiers()[0].High(), RetireTaxNoBound);
    EXPECT_EQ(model.TaxTableTiers()[1].High(), Money("1234.5679"));
    model.TaxTableTiers().Configure();
    EXPECT_EQ(model.TaxTableTiers()[0].Percent(), 10);
    EXPECT_EQ(model.TaxTableTiers()[1].High(), Currency(-1));

    EXPECT_DOUBLE_EQ(RetireTaxFactor(rtfr50), 0.5);
    EXPECT_DOUBLE_EQ(RetireTaxFactor(rtfr100), 1.0);
    EXPECT_DOUBLE_EQ(RetireTaxFactor(rtfr300), 3.0);
    EXPECT_EQ(TEnumTraits<TRetireTaxFactorRate>::Count, 26);
}

} // namespace
