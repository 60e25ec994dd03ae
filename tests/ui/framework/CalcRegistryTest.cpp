#include "ui/framework/CalcForm.h"
#include "ui/framework/ReportCatalogue.h"

#include <gtest/gtest.h>

namespace {

std::vector<TCalculateFormClassInfo> CalcRegistryTestClasses()
{
    auto make = [](const char* aClass, const char* aName, int aOrder) {
        TCalculateFormClassInfo info;
        info.ClassName = QString::fromLatin1(aClass);
        info.Name = QString::fromLatin1(aName);
        info.CalculatorOrder = aOrder;
        return info;
    };
    // Registered out of order on purpose.
    return {make("TfrmPayCalc", "Paycheck", 400), make("TfrmLifeInsuranceNeeds", "Life Insurance Analysis", 2400),
        make("TfrmGapAnalysis", "Gap Analysis", 100), make("TfrmQuickGap", "Quick Gap", 200),
        make("TfrmChildMEA", "MAC", 500)};
}

QStringList CalcRegistryTestNames(const TCalculateFormClassList& aList)
{
    QStringList names;
    for (TCalculateFormClass c : aList.List())
        names << c->ClassName;
    return names;
}

class CalcRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto& c : FClasses)
            FList.Add(&c);
    }
    std::vector<TCalculateFormClassInfo> FClasses = CalcRegistryTestClasses();
    TCalculateFormClassList FList;
};

TEST_F(CalcRegistryTest, SortFollowsCalculatorOrder)
{
    FList.Sort();
    EXPECT_EQ(CalcRegistryTestNames(FList),
        (QStringList{"TfrmGapAnalysis", "TfrmQuickGap", "TfrmPayCalc", "TfrmChildMEA", "TfrmLifeInsuranceNeeds"}));
}

TEST_F(CalcRegistryTest, CustomSortByNames)
{
    struct Case { QStringList Order; QStringList Expected; };
    const Case cases[] = {
        {{"TfrmPayCalc", "TfrmGapAnalysis"},
            {"TfrmPayCalc", "TfrmGapAnalysis", "TfrmQuickGap", "TfrmChildMEA", "TfrmLifeInsuranceNeeds"}},
        // An unknown first name leaves position 0 where it is.
        {{"TfrmNoSuch", "TfrmChildMEA"},
            {"TfrmGapAnalysis", "TfrmChildMEA", "TfrmQuickGap", "TfrmPayCalc", "TfrmLifeInsuranceNeeds"}},
        // Case counts.
        {{"tfrmpaycalc"}, {"TfrmGapAnalysis", "TfrmQuickGap", "TfrmPayCalc", "TfrmChildMEA", "TfrmLifeInsuranceNeeds"}},
        // A short or empty list ends the naming; nothing is read past it.
        {{}, {"TfrmGapAnalysis", "TfrmQuickGap", "TfrmPayCalc", "TfrmChildMEA", "TfrmLifeInsuranceNeeds"}},
        {{"TfrmLifeInsuranceNeeds", "TfrmChildMEA", "TfrmPayCalc", "TfrmQuickGap", "TfrmGapAnalysis", "Extra"},
            {"TfrmLifeInsuranceNeeds", "TfrmChildMEA", "TfrmPayCalc", "TfrmQuickGap", "TfrmGapAnalysis"}},
    };
    for (const Case& c : cases) {
        FList.CustomSort(c.Order);
        EXPECT_EQ(CalcRegistryTestNames(FList), c.Expected) << c.Order.join(QLatin1Char(',')).toStdString();
    }
}

TEST_F(CalcRegistryTest, ByNameIgnoresCaseAndMissingIsNull)
{
    EXPECT_EQ(FList.ByName(QStringLiteral("tfrmgapanalysis")), &FClasses[2]);
    EXPECT_EQ(FList.ByName(QStringLiteral("TfrmNone")), nullptr);
    EXPECT_EQ(FList.IndexOfClassName(QStringLiteral("TfrmNone")), -1);
}

TEST_F(CalcRegistryTest, CustomSortByAnotherListPutsMissingClassesFirst)
{
    TCalculateFormClassList order;
    order.Add(&FClasses[4]);
    order.Add(&FClasses[0]);
    FList.CustomSort(order);
    EXPECT_EQ(CalcRegistryTestNames(FList),
        (QStringList{"TfrmLifeInsuranceNeeds", "TfrmGapAnalysis", "TfrmQuickGap", "TfrmChildMEA", "TfrmPayCalc"}));
}

TEST(ReportCatalogue, SortOrientationAndLookups)
{
    TZARQReportCategory category;
    category.Name = QStringLiteral("Reports");
    EXPECT_TRUE(category.OnlyRequiedReports());
    EXPECT_FALSE(category.HasReports());
    for (const char* id : {"A", "B", "C"})
        category.Reports.Add().SetReportID(QString::fromLatin1(id));
    category.SortReportList({QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("Z")});
    EXPECT_EQ(category.Reports.At(0).ReportID(), QStringLiteral("B"));
    EXPECT_EQ(category.Reports.At(1).ReportID(), QStringLiteral("A"));
    EXPECT_EQ(category.Reports.At(2).ReportID(), QStringLiteral("C"));

    TZARQCalculatorReports catalogue;
    TZARQCalculatorReport& entry = catalogue.Add(nullptr, QStringLiteral("PAYCHECK"), QStringLiteral("Paycheck"));
    auto& reports = entry.Categories.Add(QStringLiteral("Reports")).Reports;
    EXPECT_EQ(&entry.Categories.Add(QStringLiteral("reports")).Reports, &reports);
    for (auto o : {TReportOrientation::poPortrait, TReportOrientation::poPortrait, TReportOrientation::poLandscape,
             TReportOrientation::poLandscape})
        reports.Add().Orientation = o;
    EXPECT_EQ(entry.PrimaryOrientation(), TReportOrientation::poLandscape);
    reports.Add().Orientation = TReportOrientation::poPortrait;
    EXPECT_EQ(entry.PrimaryOrientation(), TReportOrientation::poPortrait);
    reports.At(0).SetReportID(QStringLiteral("P1"));
    EXPECT_EQ(catalogue.FindReportByID(QStringLiteral("p1")), &reports.At(0));
    EXPECT_EQ(catalogue.GetCalculatorByID(QStringLiteral("P1")), &entry);
    EXPECT_EQ(catalogue.FindReportByID(QStringLiteral("none")), nullptr);

    EXPECT_TRUE(TSelectedReport(QVariant(), true).SameReportID(QVariant()));
    EXPECT_TRUE(TSelectedReport(QVariant(12), true).SameReportID(QVariant(QStringLiteral("12"))));
    EXPECT_FALSE(TSelectedReport(QVariant(12), true).SameReportID(QVariant()));
}

} // namespace
