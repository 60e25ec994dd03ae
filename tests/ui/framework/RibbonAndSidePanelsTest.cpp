#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QApplication>
#include <QSet>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(RibbonLayout, LargeCaptionsBreakInTheMiddle)
{
    EXPECT_EQ(RibbonTwoLineText(QStringLiteral("Gap Analysis")), QStringLiteral("Gap\nAnalysis"));
    EXPECT_EQ(RibbonTwoLineText(QStringLiteral("Vanilla Annuity Comparison")), QStringLiteral("Vanilla Annuity\nComparison"));
    EXPECT_EQ(RibbonTwoLineText(QStringLiteral("RMD")), QStringLiteral("RMD"));
}

TEST(RibbonLayout, EveryCaptionShowsWholeAndSmallButtonsStackThreeHigh)
{
    TZARQRibbon ribbon;
    TZARQRibbonGroup* group = ribbon.AddGroup(QStringLiteral("Home"), QStringLiteral("Client Programs"));
    const QStringList large{QStringLiteral("Gap Analysis"), QStringLiteral("Batch Processing")};
    const QStringList small{QStringLiteral("Quick Gap"), QStringLiteral("SS Calc"), QStringLiteral("Pension Max"),
        QStringLiteral("Roth Conversion"), QStringLiteral("Allocate"), QStringLiteral("Interest Calc"),
        QStringLiteral("Lump Sum Analysis")};
    std::vector<QToolButton*> smallButtons;
    for (const QString& caption : large)
        group->AddAction(new QAction(caption, group), true);
    for (const QString& caption : small)
        smallButtons.push_back(group->AddAction(new QAction(caption, group), false));
    ribbon.resize(1280, ribbon.sizeHint().height());
    ribbon.show();
    QApplication::processEvents();

    for (QToolButton* b : group->findChildren<QToolButton*>()) {
        const QFontMetrics fm(b->font());
        for (const QString& line : b->text().split(QLatin1Char('\n')))
            EXPECT_GE(b->width(), fm.horizontalAdvance(line) + (b->toolButtonStyle() == Qt::ToolButtonTextBesideIcon
                                                                      ? b->iconSize().width() : 0))
                << b->text().toStdString();
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        EXPECT_TRUE(ribbon.rect().contains(b->mapTo(&ribbon, b->rect().bottomRight()))) << b->text().toStdString();
    }
    QSet<int> columns, rows;
    for (QToolButton* b : smallButtons) {
        columns.insert(b->x());
        rows.insert(b->y());
    }
    EXPECT_EQ(columns.size(), 3); // 7 buttons: 3 + 3 + 1
    EXPECT_EQ(rows.size(), 3);
    EXPECT_EQ(group->ButtonCount(), 9);
    group->Clear();
    EXPECT_EQ(group->ButtonCount(), 0);
}

} // namespace

#include "ui/framework/ZARQSidePanels.h"

namespace {

TEST(SidePanels, TheCloseButtonKeepsThePanelsTab)
{
    TZARQSidePanels host;
    TZARQSidePanel* panel = host.AddPanel(QStringLiteral("dpnlOptions"), QStringLiteral("Grid Options"));
    host.resize(900, 600);
    host.show();
    for (bool slidOut : {false, true}) {
        host.SetPanelAutoHide(panel, slidOut);
        if (slidOut)
            host.SlideOut(panel);
        panel->CloseButton()->click();
        QApplication::processEvents();
        EXPECT_FALSE(panel->isVisible()) << slidOut;
        QToolButton* tab = host.TabOf(panel);
        ASSERT_NE(tab, nullptr);
        EXPECT_TRUE(tab->isVisible()) << slidOut;
        // The tab brings the panel back.
        tab->click();
        EXPECT_TRUE(panel->isVisible()) << slidOut;
        host.SlideIn();
        host.SetPanelAutoHide(panel, false);
    }
}

} // namespace
