// The questionnaire model: scores from answer lines, portfolios in range under
// the three scoring methods, the scoring grid, risk profiles and the texts.

#include "calculators/asset_allocation/AAQuestionnaire.h"
#include "foundation/types/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Questions 3, 5 and 7 with answers 11, 12 (question 3), 50 (5), 20 (7).
void AddScoringQuestions(TAAQuestions& aQuestions)
{
    aQuestions.Add(3, QStringLiteral("1"), 1, QStringLiteral("Q3"))->Answers.Add(11, QStringLiteral("a"), 1, 5, 1);
    aQuestions.GetByID(3)->Answers.Add(12, QStringLiteral("b"), 2, 10, 2);
    aQuestions.Add(5, QStringLiteral("2"), 2, QStringLiteral("Q5"))->Answers.Add(50, QStringLiteral("a"), 1, 7, 3);
    aQuestions.Add(7, QStringLiteral("3"), 3, QStringLiteral("Q7"))->Answers.Add(20, QStringLiteral("a"), 1, 100, 4);
}

} // namespace

TEST(AAModelTest, AnswerLinesScoreUntilAnUnansweredQuestion)
{
    TAAQuestions q;
    AddScoringQuestions(q);
    struct Case
    {
        QStringList Lines;
        double Score1, Score2;
    };
    const Case cases[] = {
        {{"3=11", "5=-1", "7=20"}, 5, 1},             // question 5 shown, not answered: 7 not counted
        {{"3=12", "5=50", "7=20"}, 117, 9},
        {{"x=50", "=50", "3=11", "7=20"}, 105, 5},    // no question number: skipped, later lines count
        {{"3=", "7=20"}, 0, 0},                        // an empty answer ends the count
        {{"3=99", "7=20"}, 100, 4},                    // an answer the question lacks: skipped
        {{"9=1", "-3=11", "no equals", "7=20"}, 100, 4},
    };
    for (const Case& c : cases) {
        double s1 = -1, s2 = -1;
        q.GetScore(c.Lines, s1, s2);
        EXPECT_DOUBLE_EQ(s1, c.Score1) << c.Lines.join(u' ').toStdString();
        EXPECT_DOUBLE_EQ(s2, c.Score2) << c.Lines.join(u' ').toStdString();
    }
}

TEST(AAModelTest, MaxScoreAddsEachQuestionsHighestValueNeverBelowZero)
{
    TAAQuestions q;
    TAAQuestion* a = q.Add(1, QStringLiteral("1"), 1, QStringLiteral("A"));
    a->Answers.Add(1, QStringLiteral("x"), 1, 10, 2);
    a->Answers.Add(2, QStringLiteral("y"), 2, 3, 1);
    q.Add(2, QStringLiteral("2"), 2, QStringLiteral("B"))->Answers.Add(3, QStringLiteral("z"), 1, 4, -2);
    q.Add(3, QStringLiteral("3"), 3, QStringLiteral("C"))->Answers.Add(4, QStringLiteral("w"), 1, -5, -1);
    double m1 = 0, m2 = 0;
    q.MaxScore(m1, m2);
    EXPECT_DOUBLE_EQ(m1, 14);
    EXPECT_DOUBLE_EQ(m2, 2);
    EXPECT_EQ(q.TotalAnswerCount(), 4);
    TAAQuestion* question = nullptr;
    TAAAnswer* answer = nullptr;
    q.GetAnswerByIdx(2, question, answer);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->ID, 3);
    q.GetAnswerByIdx(4, question, answer);
    EXPECT_EQ(answer, nullptr);
}

TEST(AAModelTest, ScoreRangesAreClosedUnderEachMethod)
{
    struct Case
    {
        TAAScoringMethod Method;
        double S1, S2;
        std::vector<int> InRange; // of portfolios 1 [0-40 / 0-5] and 2 [40-60 / 5-10]
    };
    const Case cases[] = {
        {aasmStandard, 40, 99, {1, 2}},   // on the shared bound: both, in list order
        {aasmStandard, 0, 0, {1}},
        {aasmStandard, 60, 0, {2}},
        {aasmStandard, 60.5, 0, {}},
        {aasmTwoSeparateValues, 40, 5, {1, 2}},
        {aasmTwoSeparateValues, 40, 6, {2}},
        {aasmTwoSeparateValues, 30, 6, {}},
        // The lower score decides, against its own range.
        {aasmLowestOfTwo, 30, 20, {}},     // 20 is the second score: outside both second ranges
        {aasmLowestOfTwo, 30, 5, {1, 2}},
        {aasmLowestOfTwo, 45, 50, {2}},    // 45 is the first score: in the first range of 2
        {aasmLowestOfTwo, 40, 40, {1, 2}}, // equal scores test the first
    };
    for (const Case& c : cases) {
        TAAQuestionnaire q(1, QStringLiteral("Q"), aapmtNormal, aasmNone, c.Method);
        q.Models.Add(1, QStringLiteral("Conservative"), 1, 0, 40, 0, 5, 0, 0, 4, QString());
        q.Models.Add(2, QStringLiteral("Growth"), 2, 40, 60, 5, 10, 0, 0, 7, QString());
        std::vector<TAAPortfolio*> found;
        q.Models.GetInRange(found, c.S1, c.S2);
        std::vector<int> ids;
        for (TAAPortfolio* p : found)
            ids.push_back(p->ID);
        EXPECT_EQ(ids, c.InRange) << c.Method << " " << c.S1 << "/" << c.S2;
        // The printed "in range" list is the screen's.
        TIntegerList printed;
        q.GetIDsInRange(printed, c.S1, c.S2);
        EXPECT_EQ(std::vector<int>(printed.begin(), printed.end()), c.InRange) << c.Method << " " << c.S1;
    }
    TAAPortfolio odd(1, static_cast<TAAScoringMethod>(7));
    EXPECT_THROW(odd.ScoreInRange(1, 1), Exception);
}

TEST(AAModelTest, ScoreTextsFollowTheScoringMethodAndTheGrid)
{
    TAAQuestionnaire q(1, QStringLiteral("Q"), aapmtNormal, aasmNone, aasmStandard, QStringLiteral("Risk"),
                       QStringLiteral("Time"));
    EXPECT_EQ(q.FormattedScore(42, 7), QStringLiteral("Risk 42"));
    q.ScoringMethod = aasmTwoSeparateValues;
    EXPECT_EQ(q.FormattedScore(42.5, 7), QStringLiteral("Risk 42.5/Time 7"));
    q.Models.ScoreModel = aapsmGrid;
    q.Models.GridData.UseDescripInSecondScore = true;
    q.Models.GridData.Score2List.Add(10)->Descrip = QStringLiteral("Conservative");
    EXPECT_EQ(q.FormattedScore(42, 7), QStringLiteral("Risk 42, Conservative"));
    EXPECT_EQ(q.FormattedScore(42, 11), QStringLiteral("Risk 42, ")) << "no interval holds the second score";
    TAAQuestionnaire bare(2, QStringLiteral("B"));
    EXPECT_EQ(bare.FormattedScore(42, 0), QStringLiteral("42"));

    TAAPortfolio p(1, aasmStandard, QStringLiteral("Growth"), QString(), 40, 60, 5, 10);
    EXPECT_EQ(p.FormattedScoreRange({}, {}), QStringLiteral("Growth [40 to 60]"));
    p.ScoringMethod = aasmLowestOfTwo;
    EXPECT_EQ(p.FormattedScoreRange({}, {}), QStringLiteral("Growth [40 to 60 OR 5 to 10]"));
    p.ScoringMethod = aasmTwoSeparateValues;
    EXPECT_EQ(p.FormattedScoreRange(QStringLiteral("Risk"), QStringLiteral("Time")),
              QStringLiteral("Risk 40 to 60, Time 5 to 10 "));
}

TEST(AAModelTest, GridIntervalsGiveABoundToTheLowerInterval)
{
    TPortfolioGridData g;
    g.Score1List.Add({10, 20});
    g.Score2List.Add(5);
    g.Score2List.Add(10);
    g.UpdateScoreGrid();
    g.ScoreTable = {{1, 2}, {3, 4}};
    struct Case
    {
        double S1, S2;
        int ID;
    };
    const Case cases[] = {{0, 0, 1},  {10, 5, 1},   {10.01, 5, 3}, {20, 10, 4}, {15, 7, 4},
                          {-1, 5, -1}, {20.5, 5, -1}, {5, -0.5, -1}, {5, 10.5, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(g.GetPortfolioIDFromGrid(c.S1, c.S2), c.ID) << c.S1 << "/" << c.S2;
    TPortfolioGridData empty;
    empty.Score1List.Add(10);
    empty.UpdateScoreGrid();
    ASSERT_EQ(empty.ScoreTable.size(), 1u);
    EXPECT_TRUE(empty.ScoreTable[0].empty());
    EXPECT_EQ(empty.GetPortfolioIDFromGrid(5, 0), -1);
}

TEST(AAModelTest, FundsKeepSortOrderFamiliesAndPortfoliosTheirOwn)
{
    TAAFunds funds;
    for (int order : {3, 2, 1}) {
        auto f = std::make_unique<TAAFund>(order, QStringLiteral("F%1").arg(order), 10);
        f->SortOrder = order;
        funds.Add(std::move(f));
    }
    EXPECT_EQ(funds[0]->ID, 1);
    EXPECT_EQ(funds[2]->ID, 3);
    TAAFamilyFunds families;
    families.Add(1, QStringLiteral("B"), aafftNone, 3, 0, 0, QString());
    families.Add(2, QStringLiteral("A"), aafftDefault, 1, 0, 0, QString());
    EXPECT_EQ(families[0]->ID, 1);
    EXPECT_EQ(families.DefaultFamily()->ID, 2);

    TAAFunds weighted;
    weighted.Add(1, QStringLiteral("Stock"), 30, QString(), 0, 0);
    weighted.Add(2, QStringLiteral("Bond"), 10, QString(), 0, 0);
    EXPECT_DOUBLE_EQ(weighted.TotalWeight(), 40);
}

TEST(AAModelTest, DailyFactorsFollowTheRateAndAreCopied)
{
    TAAPortfolio p(1, aasmStandard, QStringLiteral("P"), QString(), 0, 0, 0, 0, 0, 0, 5);
    EXPECT_NEAR(p.DailyROR365(), 1.0001336806, 1e-10);
    EXPECT_NEAR(p.DailyROR366(), std::pow(1.05, 1.0 / 366), 1e-15);
    TAAPortfolio copy;
    copy.Assign(p);
    EXPECT_DOUBLE_EQ(copy.DailyROR365(), p.DailyROR365());
    TAAPortfolio zero;
    EXPECT_DOUBLE_EQ(zero.DailyROR365(), 1.0);
}

TEST(AAModelTest, DefaultAndValidIDsDependOnTheStatisticsLevel)
{
    TAAPortfolios list(aapmtFamilyFunds, aasmPortfolio, aasmStandard);
    EXPECT_EQ(list.DefaultID(), -1);
    EXPECT_TRUE(list.ValidPortfolioID(123));
    TAAPortfolio* p = list.Add(7, QStringLiteral("P"), 1, 0, 10, 0, 0, 0, 0, 5, QString());
    EXPECT_EQ(list.DefaultID(), 7);
    list.StatsMethod = aasmFund;
    EXPECT_EQ(list.DefaultID(), -1);
    EXPECT_TRUE(list.ValidPortfolioID(99)) << "the first portfolio has no family";
    p->Families.Add(31, QStringLiteral("F"), aafftNone, 0, 0, 0, QString());
    EXPECT_EQ(list.DefaultID(), 31);
    EXPECT_TRUE(list.ValidPortfolioID(31));
    EXPECT_FALSE(list.ValidPortfolioID(7));
    EXPECT_THROW(list.Assign(list), Exception);
}

namespace {

// Profiles Low, Mid, High over portfolios [0-20], [30-50], [60-80] in the
// columns 0, 5 and 10 years from retirement.
void AddProfiles(TAAQuestionnaire& aQ)
{
    aQ.Models.Add(1, QStringLiteral("P1"), 1, 0, 20, 0, 0, 0, 0, 4, QString());
    aQ.Models.Add(2, QStringLiteral("P2"), 2, 30, 50, 0, 0, 0, 0, 6, QString());
    aQ.Models.Add(3, QStringLiteral("P3"), 3, 60, 80, 0, 0, 0, 0, 8, QString());
    aQ.RiskProfiles.Active = true;
    aQ.RiskProfiles.Years.AssignFromArray({0, 5, 10});
    int id = 10;
    for (int p = 1; p <= 3; ++p) {
        TAARiskProfile* r = aQ.RiskProfiles.Add(id++, QStringLiteral("R%1").arg(p), p == 1, p);
        for (int y : {0, 5, 10})
            r->Profiles().Add(y, aQ.Models.GetByID(p));
    }
}

} // namespace

TEST(AAModelTest, RiskProfilesTakeTheNearerRangeAndTheEnds)
{
    TAAQuestionnaire q;
    AddProfiles(q);
    struct Case
    {
        int Years;
        double Score;
        std::vector<int> IDs;
    };
    const Case cases[] = {
        {3, -5, {10}},   // below the first range: the first
        {3, 90, {12}},   // above the last: the last
        {3, 40, {11}},
        {3, 24, {10}},   // gap 20..30: nearer to 20
        {3, 27, {11}},   // nearer to 30
        {3, 25, {10}},   // equal distance: the lower
        {0, 55, {11}},   // equal distance between 50 and 60
        {10, 59, {12}},
        {11, 40, {}},    // beyond the last column
    };
    for (const Case& c : cases) {
        std::vector<std::pair<QString, int>> found;
        q.RiskProfiles.GetRiskProfiles(found, c.Years, c.Score);
        std::vector<int> ids;
        for (const auto& f : found)
            ids.push_back(f.second);
        EXPECT_EQ(ids, c.IDs) << c.Years << " years, score " << c.Score;
    }
    EXPECT_EQ(q.RiskProfiles.DefaultID(), 10);
}

TEST(AAModelTest, RateTextsNameEachSpanToRetirement)
{
    TAAPortfolio a(1, aasmStandard, QStringLiteral("A"), {}, 0, 0, 0, 0, 0, 0, 5);
    TAAPortfolio b(2, aasmStandard, QStringLiteral("B"), {}, 0, 0, 0, 0, 0, 0, 6);
    TAAPortfolio c(3, aasmStandard, QStringLiteral("C"), {}, 0, 0, 0, 0, 0, 0, 6.5);
    TAASRiskProfileYearsOutPortfolios steps;
    steps.Add(0, &a);
    steps.Add(5, &b);
    steps.Add(10, &c);
    EXPECT_EQ(steps.GetPreRetireRORDescrip(7), QStringLiteral("6.5% for 2 Years, and then 6% until retirement"));
    EXPECT_EQ(steps.GetPreRetireRORDescrip(3), QStringLiteral("6% until retirement"));
    EXPECT_EQ(steps.GetRetireRORDesrip(7), QStringLiteral("5%"));
    EXPECT_EQ(steps.GetByYearsOut(7), &c);
    EXPECT_EQ(steps.GetByYearsOut(0), &a);
    EXPECT_EQ(steps.GetByYearsOut(30), &c);
    TAASRiskProfileYearsOutPortfolios same;
    same.Add(0, &a);
    same.Add(5, &c);
    same.Add(10, &c);
    EXPECT_EQ(same.GetPreRetireRORDescrip(7), QStringLiteral("6.5% until retirement"));
    TAARiskProfile none(nullptr, 1, QStringLiteral("N"), false);
    EXPECT_EQ(none.PreRetireRORDescrip(7), QStringLiteral("N/A"));
}

TEST(AAModelTest, FullyLoadedNeedsEveryPartOrNoRestriction)
{
    TAAQuestionnaire q;
    EXPECT_TRUE(q.FullyLoaded());
    q.PartsLoaded = AAPart(aapQanA);
    EXPECT_FALSE(q.FullyLoaded());
    q.PartsLoaded = AAAllParts;
    EXPECT_TRUE(q.FullyLoaded());
}
