#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/BatchSettings.h"
#include "foundation/types/MemIniFile.h"

#include <gtest/gtest.h>

namespace {

TMemIniFile IniOf(const char* aText)
{
    TMemIniFile ini;
    ini.LoadFromBytes(QByteArray(aText));
    return ini;
}

} // namespace

TEST(BatchSettings, LayoutDefaultsAndClampedReads)
{
    TMemIniFile empty;
    TBPLayoutConfig d;
    d.LoadSettings(empty);
    EXPECT_TRUE(d.FIncludeBatchGapBackground);
    EXPECT_TRUE(d.FRemoveNoIncomeChecks);
    EXPECT_EQ(d.FExcludeClientWithGapReportMonths, 6);
    EXPECT_EQ(d.FMaxClientsPerFile, 100);
    EXPECT_EQ(d.FBatchFilter.FActiveFilterName, QStringLiteral("Default"));

    TMemIniFile odd = IniOf("[BatchPaycheck]\nBatchProcessType=4\nClientListType=-1\nReportOutputConfig=2\n"
                            "[BatchProcessing]\nSortOrder=3\n");
    TBPLayoutConfig c;
    c.LoadSettings(odd);
    EXPECT_EQ(c.FBatchProcess, bptPaycheck);
    EXPECT_EQ(c.FClientListType, biltAll);
    EXPECT_EQ(c.FClientsPerFileMethod, bprocManyPerFile);
    EXPECT_EQ(c.FSortOrder, bpsoNone);
}

TEST(BatchSettings, LayoutRoundTrip)
{
    TBPLayoutConfig c;
    c.FBatchProcess = bptGapWithPay;
    c.FClientListType = biltClientGroup;
    c.SetGroupIDs({4, 9});
    c.FGroups.AddGroup({1, 2, 3});
    c.FGroups.AddGroup({7});
    c.FSortOrder = bpsoID;
    c.FBatchGapReportLayoutID = 12;
    c.FBatchFilter.FUseFilter = true;
    c.FBatchFilter.FFilters = QStringLiteral("PHJvb3Qv");
    TMemIniFile ini;
    c.SaveSettings(ini);
    TBPLayoutConfig back;
    back.LoadSettings(ini);
    EXPECT_EQ(back.FBatchProcess, bptGapWithPay);
    EXPECT_EQ(back.FClientListType, biltClientGroup);
    EXPECT_EQ(back.FGroupIDs, (std::vector<int>{4, 9}));
    ASSERT_EQ(back.FGroups.Items.size(), 2u);
    EXPECT_EQ(back.FGroups.Items[0], (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(back.FSortOrder, bpsoID);
    EXPECT_EQ(back.FBatchGapReportLayoutID, 12);
    EXPECT_TRUE(back.FBatchFilter.FUseFilter);
    EXPECT_EQ(back.FBatchFilter.FFilters, QStringLiteral("PHJvb3Qv"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("BatchFilter_Filter"), QStringLiteral("Filters"), {}), QStringLiteral("PHJvb3Qv"));
}

TEST(BatchSettings, PrintingRoundTripAndRegistration)
{
    TBPPrintingConfig p;
    p.FileNameConvention = rfncLastFirstID;
    p.IncludeReportTypePrefix = bpirtinSuffix;
    p.SuffixBatchGap = QStringLiteral("_Gap");
    TMemIniFile ini;
    p.SaveSettings(ini);
    TBPPrintingConfig back;
    back.LoadSettings(ini);
    EXPECT_EQ(back.FileNameConvention, rfncLastFirstID);
    EXPECT_EQ(back.IncludeReportTypePrefix, bpirtinSuffix);
    EXPECT_EQ(back.SuffixBatchGap, QStringLiteral("_Gap"));
    EXPECT_NO_THROW(Config().Get<TBPLayoutConfig>(QStringLiteral("BP_LAYOUT")));
    EXPECT_NO_THROW(Config().Get<TBPPrintingConfig>(QStringLiteral("BP_PRINTING")));
}
