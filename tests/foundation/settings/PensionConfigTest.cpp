#include "SettingsFixture.h"

#include "foundation/settings/PensionConfig.h"

namespace {

class PensionConfigTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ClearGapPageClassInfos();
        RegisterGapPageClassInfo({QStringLiteral("TfrmGapOverview"), QStringLiteral("Overview"), 2, true});
        RegisterGapPageClassInfo({QStringLiteral("TfrmGapTaxes"), QStringLiteral("Taxes"), 1, false});
        RegisterGapPageClassInfo({QStringLiteral("TfrmGapBudget"), QStringLiteral("Budget"), 0, true, true, false});
        RegisterGapPageClassInfo({QStringLiteral("TfrmGapMedicare"), QStringLiteral("Medicare"), 3, false});
    }
    void TearDown() override
    {
        ClearGapPageClassInfos();
        SettingsTest::TearDown();
    }

    static QStringList PageNames(TPensionConfig& aConfig)
    {
        QStringList names;
        for (int i = 0; i < aConfig.AnalysisWindows().Count(); ++i)
            names << aConfig.AnalysisWindows()[i].Name;
        return names;
    }
    static QStringList Lines(const TMemIniFile& aIF)
    {
        QStringList lines;
        aIF.GetStrings(lines);
        return lines;
    }
};

TEST_F(PensionConfigTest, EmptyTextGivesTheDefaults)
{
    TPensionConfig config;
    TMemIniFile ini;
    config.LoadSettings(ini);
    EXPECT_TRUE(config.ShowAllPlans);
    EXPECT_EQ(config.ShowStateIDs, (QList<int>{0, 100}));
    EXPECT_TRUE(config.ShowPlanIDS.isEmpty());
    EXPECT_EQ(config.DefaultPlanID, 156);
    EXPECT_EQ(config.DefaultPlanTypeID, 1);
    EXPECT_DOUBLE_EQ(config.TaxWiseMaxTaxRate, 90);
    EXPECT_EQ(config.OptionErrorAction, oeaHideOption);
    EXPECT_EQ(config.GraphSelected, pgPrimary);
    EXPECT_EQ(config.RetireYearsGridAgeOption, ryghacClientOnly);
    EXPECT_TRUE(config.IndexAnnualLimits);
    EXPECT_TRUE(config.ScenarioShowCalcs());
    EXPECT_EQ(config.ActivePayoutMethods, TRetirePayoutMethodSet::All());
    // Quick Gap pages first, each group by its page order.
    EXPECT_EQ(PageNames(config), (QStringList{QStringLiteral("Budget"), QStringLiteral("Overview"),
                                              QStringLiteral("Taxes"), QStringLiteral("Medicare")}));
    EXPECT_TRUE(config.AnalysisWindows()[0].IsDebug());
    EXPECT_FALSE(config.AnalysisWindows()[0].Visible());
    EXPECT_TRUE(config.AnalysisWindows()[1].Visible());
    const TTaxNeutralDistPriroties& neutral = config.ActDist().FTaxNeutral.FPriorities;
    ASSERT_EQ(neutral.Count(), 3);
    EXPECT_EQ(neutral[0], rtndpSideFund);
    EXPECT_EQ(neutral[2], rtndpLowerRetireBalance);
    EXPECT_EQ(config.ActDist().FTaxWise.FActTypeConfig.GetAllowDist(twdpmAboveValue).CommaText(),
              QStringLiteral("rtwdpFullyTaxable,rtwdpNonTaxable,rtwdpCapGains,rtwdpPartiallyTaxable"));
    EXPECT_EQ(config.Budget().SeriesColors().size(), 8);
}

TEST_F(PensionConfigTest, AFreshTaxWisePriorityTakesEachSensitivitysDefaultOrder)
{
    const struct
    {
        TTaxWiseDistPrioirtyMethod Method;
        const char* Order;
    } cases[] = {
        {twdpmIgnoreBrackets, "rtwdpFullyTaxable,rtwdpPartiallyTaxable,rtwdpCapGains,rtwdpNonTaxable"},
        {twdpmAtOrBelowValue, "rtwdpFullyTaxable,rtwdpPartiallyTaxable,rtwdpCapGains,rtwdpNonTaxable"},
        {twdpmAboveValue, "rtwdpNonTaxable,rtwdpCapGains,rtwdpPartiallyTaxable,rtwdpFullyTaxable"},
    };
    TPensionConfig config;
    TMemIniFile ini;
    config.LoadSettings(ini);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Order);
        EXPECT_EQ(config.ActDist().FTaxWise.FActTypeConfig.GetPriority(c.Method).CommaText(), QLatin1String(c.Order));
        EXPECT_EQ(TRetireActDistPriority().FTaxWise.FActTypeConfig.GetPriority(c.Method).CommaText(), QLatin1String(c.Order));
    }
    // A stored order that names one kind keeps it first; the others follow in the default order.
    TMemIniFile one;
    one.WriteInteger(QStringLiteral("GapTaxWiseActDistPriority_2"), QStringLiteral("Count"), 1);
    one.WriteInteger(QStringLiteral("GapTaxWiseActDistPriority_2"), QStringLiteral("Item_0"), int(rtwdpFullyTaxable));
    config.LoadSettings(one);
    EXPECT_EQ(config.ActDist().FTaxWise.FActTypeConfig.GetPriority(twdpmAboveValue).CommaText(),
              QStringLiteral("rtwdpFullyTaxable,rtwdpNonTaxable,rtwdpCapGains,rtwdpPartiallyTaxable"));
}

TEST_F(PensionConfigTest, OutOfRangeValuesTakeTheirStatedValues)
{
    TMemIniFile ini = Ini("[Pension]\r\nReportTitle=7\r\nGraphSelected=5\r\nTaxWiseMaxTaxRate=35\r\n"
                          "OptionErrorAction=4\r\nShowSpecialExpenses=3\r\nPensionGenderMethod=2\r\n"
                          "[RetireYearsReport]\r\nAgeOption=9\r\n[GACalc_RetireBudet]\r\nChartType=8\r\nEventMethod=2\r\n");
    TPensionConfig config;
    config.LoadSettings(ini);
    EXPECT_EQ(config.ReportCaption, prtGapAnalysis);
    EXPECT_EQ(config.GraphSelected, pgPrimary);
    EXPECT_DOUBLE_EQ(config.TaxWiseMaxTaxRate, 50);
    EXPECT_EQ(config.OptionErrorAction, oeaHideOption);
    EXPECT_EQ(config.ShowSpecialExpenses, sseInIneed);
    EXPECT_EQ(config.PensionGenderMethod, gmGenderNeutral);
    EXPECT_EQ(config.RetireYearsGridAgeOption, ryghacClientOnly);
    EXPECT_EQ(config.Budget().ChartType, rbctMultiYearBar);
    EXPECT_EQ(config.Budget().EventMethod, rbsemAge);
    TMemIniFile high = Ini("[Pension]\r\nTaxWiseMaxTaxRate=95\r\n");
    config.LoadSettings(high);
    EXPECT_DOUBLE_EQ(config.TaxWiseMaxTaxRate, 90);
}

TEST_F(PensionConfigTest, ValuesSurviveASaveAndALoad)
{
    TPensionConfig config;
    TMemIniFile empty;
    config.LoadSettings(empty);
    config.TaxWiseMaxTaxRate = 62.5;
    config.LifeExpectDisplayOption = static_cast<TLifeExpectDisplayOption>(1);
    config.DBOptionGridFullSize = true;
    config.CustomTSPRORNoteForReport = QStringLiteral("Line one\r\nLine two, 5%");
    config.ShowPlanIDS = {12, 156, 7};
    config.ShowStateIDs = {5};
    config.ReportCaption = prtRetireIncomePlan;
    config.RetireYearsGridAgeDecimals = 2;
    config.ScenarioCalcAddLumpSumToday = false;
    config.RetireSolutions().SetPrintConfigOption(cvInflation, false);
    config.Budget().SetUseDefaultChartColors(false);
    config.Budget().SetSeriesColors({255, 65280});
    config.AnalysisWindows()[3].ShowInQuickGap = true;
    config.AnalysisWindows()[2].AdvancedCalc = true;
    config.GAPageOrder = {QStringLiteral("Taxes"), QStringLiteral("Budget")};
    config.ActivePayoutMethods.Exclude(rpmAmortizeNoInflation);
    config.ActDist().FTaxNeutral.FPriorities.Clear();
    config.ActDist().FTaxNeutral.FPriorities.Add(rtndpIncomeAnnuity);
    config.ActDist().FTaxNeutral.FPriorities.Add(rtndpSavingsActs);
    config.ActDist().FTaxNeutral.FPayoutMethodPriority.Move(10, 0);
    config.ActDist().FTaxWise.FActTypeConfig.GetPriority(twdpmAtOrBelowValue).Move(3, 0);
    config.ActDist().FTaxWise.FActTypeConfig.GetAllowDist(twdpmIgnoreBrackets).Clear();
    config.ActDist().FTaxWise.FActTypeConfig.GetAllowDist(twdpmIgnoreBrackets).Add(rtwdpCapGains);
    TMemIniFile saved;
    config.SaveSettings(saved);

    TMemIniFile reread;
    reread.LoadFromBytes(saved.SaveToBytes());
    TPensionConfig back;
    back.LoadSettings(reread);
    EXPECT_DOUBLE_EQ(back.TaxWiseMaxTaxRate, 62.5);
    EXPECT_EQ(back.LifeExpectDisplayOption, static_cast<TLifeExpectDisplayOption>(1));
    EXPECT_TRUE(back.DBOptionGridFullSize);
    EXPECT_EQ(back.CustomTSPRORNoteForReport, QStringLiteral("Line one\r\nLine two, 5%"));
    EXPECT_EQ(back.ShowPlanIDS, (QList<int>{12, 156, 7}));
    EXPECT_EQ(back.ShowStateIDs, (QList<int>{5}));
    EXPECT_EQ(back.ReportCaption, prtRetireIncomePlan);
    EXPECT_EQ(back.RetireYearsGridAgeDecimals, 2);
    EXPECT_FALSE(back.ScenarioCalcAddLumpSumToday);
    EXPECT_FALSE(back.RetireSolutions().PrintConfigOption(cvInflation));
    EXPECT_TRUE(back.RetireSolutions().PrintConfigOption(cvSS));
    EXPECT_FALSE(back.Budget().UseDefaultChartColors());
    EXPECT_EQ(back.Budget().SeriesColors(), (QList<int>{255, 65280}));
    // Medicare now shows in the Quick Gap, so it moves into that group.
    EXPECT_EQ(PageNames(back), (QStringList{QStringLiteral("Budget"), QStringLiteral("Overview"),
                                            QStringLiteral("Medicare"), QStringLiteral("Taxes")}));
    EXPECT_TRUE(back.AnalysisWindows().ByName(QStringLiteral("Taxes"))->AdvancedCalc);
    EXPECT_TRUE(back.AnalysisWindows().ByName(QStringLiteral("Medicare"))->ShowInQuickGap);
    EXPECT_EQ(back.GAPageOrder, config.GAPageOrder);
    EXPECT_EQ(back.ActivePayoutMethods, config.ActivePayoutMethods);
    EXPECT_EQ(back.ActDist().FTaxNeutral.FPriorities, config.ActDist().FTaxNeutral.FPriorities);
    EXPECT_EQ(back.ActDist().FTaxNeutral.FPayoutMethodPriority, config.ActDist().FTaxNeutral.FPayoutMethodPriority);
    EXPECT_EQ(back.ActDist().FTaxNeutral.FPayoutMethodPriority[0], rpmMarketResponsive);
    EXPECT_EQ(back.ActDist().FTaxWise.FActTypeConfig.GetPriority(twdpmAtOrBelowValue).CommaText(),
              QStringLiteral("rtwdpNonTaxable,rtwdpFullyTaxable,rtwdpPartiallyTaxable,rtwdpCapGains"));
    EXPECT_EQ(back.ActDist().FTaxWise.FActTypeConfig.GetAllowDist(twdpmIgnoreBrackets).CommaText(),
              QStringLiteral("rtwdpCapGains"));
    // From a loaded object on, a load and a save give the same text.
    TMemIniFile again;
    back.SaveSettings(again);
    TPensionConfig third;
    third.LoadSettings(again);
    TMemIniFile last;
    third.SaveSettings(last);
    EXPECT_EQ(Lines(last).join(QLatin1Char('\n')).toStdString(), Lines(again).join(QLatin1Char('\n')).toStdString());
}

TEST_F(PensionConfigTest, RenamedPlansDropInvalidAndRepeatedEntries)
{
    TMemIniFile ini = Ini("[RenamedPlans]\r\nCount=5\r\nPlan_ID0=0\r\nName0=Zero\r\nPlan_ID1=44\r\nName1=\r\n"
                          "Plan_ID2=212\r\nName2=State plan\r\nPlan_ID3=212\r\nName3=Again\r\nPlan_ID4=-1\r\nName4=X\r\n");
    TPensionConfig config;
    config.LoadSettings(ini);
    ASSERT_EQ(config.RenamedPlans().Count(), 1);
    EXPECT_EQ(config.RenamedPlans()[0].NickName, QStringLiteral("State plan"));
    EXPECT_EQ(config.RenamedPlans().IndexOfPlanID(212), 0);
    EXPECT_EQ(config.RenamedPlans().IndexOfPlanID(44), -1);
    config.RenamedPlans().Add(212, QStringLiteral("Twice"));
    config.RenamedPlans().Add(300, QStringLiteral("Other"));
    TMemIniFile saved;
    config.SaveSettings(saved);
    EXPECT_EQ(saved.ReadInteger(QStringLiteral("RenamedPlans"), QStringLiteral("Count"), -1), 2);
    EXPECT_EQ(saved.ReadInteger(QStringLiteral("RenamedPlans"), QStringLiteral("Plan_ID1"), -1), 300);
    EXPECT_FALSE(saved.ValueExists(QStringLiteral("RenamedPlans"), QStringLiteral("Plan_ID2")));
}

TEST_F(PensionConfigTest, LegacyKeysAndExcludedPayoutMethods)
{
    TMemIniFile ini = Ini("[Pension]\r\nInitialAnalysisPage=Medicare\r\nRetirementYearsGridContents=1\r\n"
                          "PrintFEGLICharts=0\r\nPrintFEGLICoverage=1\r\n"
                          "[ExcludedRetirePayoutMethods]\r\n3=1\r\n"
                          "[RetireBudgetChartColors]\r\nCount=3\r\nColor1=255\r\nColor2=0\r\nColor3=65280\r\n");
    TPensionConfig config;
    config.LoadSettings(ini);
    // The initial page heads its group (the pages not in the Quick Gap) and the key is gone.
    EXPECT_EQ(PageNames(config), (QStringList{QStringLiteral("Budget"), QStringLiteral("Overview"),
                                              QStringLiteral("Medicare"), QStringLiteral("Taxes")}));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Pension"), QStringLiteral("InitialAnalysisPage")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Pension"), QStringLiteral("RetirementYearsGridContents")));
    EXPECT_FALSE(config.PrintFEGLIPremium);
    EXPECT_TRUE(config.PrintFEGLICoverage);
    EXPECT_FALSE(config.ActivePayoutMethods.Contains(rpmAmortizeNoInflation));
    EXPECT_EQ(config.Budget().SeriesColors(), (QList<int>{255, 65280}));
    EXPECT_TRUE(config.Budget().ColorArrayChanged());

    config.ActivePayoutMethods = {};
    TRetirePayoutMethodSet expected = TRetirePayoutMethodSet::All();
    expected.Exclude(rpmMarketResponsive);
    EXPECT_EQ(config.GetAvailablePayoutMethods(), expected);
    EXPECT_FALSE(TPensionConfig::IncludePayoutMethodInVersion(rpmMarketResponsive));
}

TEST_F(PensionConfigTest, TheHolderHandsOutTheCompleteObject)
{
    TConfig config;
    if (!config.Configs().FindByName(QStringLiteral("PENSION_CONFIG")))
        config.RegisterConfigClass(QStringLiteral("PENSION_CONFIG"), ConfigClassOf<TPensionConfig>());
    Load(config, QByteArray("[Pension]\r\nDefaultPlanID=212\r\nAppendPlanNameWithID=1\r\n"));
    auto& pension = config.Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG"));
    EXPECT_EQ(pension.DefaultPlanID, 212);
    EXPECT_TRUE(pension.AppendPlanNameWithID);
    EXPECT_TRUE(Save(config).contains("DefaultPlanID=212"));
}

} // namespace
