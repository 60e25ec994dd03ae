#include "reports/ReportOutput.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportOutputTest, CancelWindowCaptionFollowsTheOutputs)
{
    struct Case { TZARQReportOutputOptions Options; const char* Caption; };
    const Case cases[] = {
        {{trooPrinter}, "Printing"},
        {{trooPreview}, "Generating Preview"},
        {{trooPDF}, "Generating Report"},
        {{trooPrinter, trooArchive}, "Generating Report"},
        {{trooPreview, trooPDF}, "Generating Report"},
        {{}, "Generating Report"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportOutput::CancelDialogCaption(c.Options), QString::fromLatin1(c.Caption)) << c.Caption;
}

TEST(ReportOutputTest, PassTexts)
{
    using ReportOutput::TReportPageState;
    struct Case { int Pass, Page, Count; TReportPageState State; const char* Text; };
    const Case cases[] = {
        {1, 3, 0, TReportPageState::Calculating, "Pass 1 of 2: Page 3...Calculating"},
        {2, 3, 12, TReportPageState::Complete, "Pass 2 of 2: 3 of 12...Complete"},
        {3, 12, 12, TReportPageState::None, "Pass 2 of 2: 12 of 12"},
        {2, 1, 0, TReportPageState::None, "Pass 1 of 2: Page 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportOutput::PassStatus(c.Pass, c.Page, c.Count, c.State), QString::fromLatin1(c.Text));
}

} // namespace
