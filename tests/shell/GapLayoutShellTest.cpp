// The Gap Analysis laid out as an adviser sees it: the sample households
// opened from the ribbon in a shown main window of a laptop's size, every
// caption and figure whole, the pages fitting, the panes keeping their width.

#include "ShellCalculatorSteps.h"
#include "ShellTestEnvironment.h"

#include "../engine/projection/households/SampleHouseholds.h"

#include "database/master/dmMaster.h"
#include "foundation/types/Clock.h"
#include "gap/scenarios/FedCalcScenarios.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "shell/MainForm.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/GapCalcServices.h"
#include "ui/framework/ZARQNavBar.h"
#include "ui/framework/ZARQBackstageView.h"
#include "ui/framework/ZARQRibbon.h"
#include <QApplication>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct TLayoutHousehold
{
    const char* Name;
    int (*Store)(const QString& aName);
};

const TLayoutHousehold LayoutHouseholds[] = {{"teacher", &ShellStoreSingleTeacher},
                                             {"federal-couple", &ShellStoreFederalCouple},
                                             {"private-couple", &ShellStorePrivateCouple}};

// A picture of the screen in ZARQ_SCREENSHOT_DIR, when that is set.
void LayoutShot(TfrmMaster& aMaster, const QString& aName)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    ShellSpin(200);
    const QString file = QDir(dir).filePath(aName + QStringLiteral(".png"));
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}) != 0)
        aMaster.grab().save(file);
}

// The main window shown at aSize on the stored household, logged in.
std::unique_ptr<TfrmMaster> LayoutMaster(QStringList& aErrors, const TLayoutHousehold& aHousehold, QSize aSize)
{
    ShellForgetLogin();
    const int client = aHousehold.Store(QStringLiteral("layout-%1/ZARQClientData.FDB").arg(QLatin1String(aHousehold.Name)));
    auto master = ShellNewMaster(aErrors, QMessageBox::No);
    master->resize(aSize);
    master->show();
    TfrmMaster* m = master.get();
    ShellSpin(5000, [m] { return m->AfterShowDone(); });
    EXPECT_TRUE(master->ConnectAndLogin(true, client));
    ShellSpin(200);
    master->ShowBackstage(false);
    master->resize(aSize);
    ShellSpin(100);
    return master;
}

} // namespace

TEST(GapLayoutShellTest, Walk)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    const QSize size = qEnvironmentVariableIsSet("ZARQ_WALK_WIDE") ? QSize(1600, 1000) : QSize(1280, 800);
    QTemporaryDir out;
    for (const TLayoutHousehold& household : LayoutHouseholds) {
        QStringList errors;
        auto master = LayoutMaster(errors, household, size);
        auto* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(*master, "TfrmGapAnalysis");
        ASSERT_NE(gap, nullptr);
        ShellSpin(300);
        QTabWidget* tabs = gap->PageControl();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                continue;
            gap->SetActiveTab(i);
            ShellSpin(200);
            LayoutShot(*master, QStringLiteral("%1-%2-%3").arg(QLatin1String(household.Name)).arg(i).arg(tabs->tabText(i)));
        }
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(gap->ActivePage());
        ASSERT_NE(calcs, nullptr);
        for (const QString& page : calcs->VisibleLinkCaptions()) {
            calcs->SelectCalcPageLink(page);
            ShellSpin(200);
            LayoutShot(*master, QStringLiteral("%1-calc-%2").arg(QLatin1String(household.Name), page).replace(u' ', u'_'));
        }
        // A what-if scenario, and the analysis printed from the File view.
        QTest::mouseClick(calcs->ScenarioGroup()->Header(), Qt::LeftButton);
        ShellSpin(200);
        auto* editor = qobject_cast<TfrmGapScenarios*>(calcs->ScenarioEditor()->Widget());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->AddScenario(QStringLiteral("What if")));
        ShellSpin(300);
        LayoutShot(*master, QStringLiteral("%1-scenario").arg(QLatin1String(household.Name)));
        editor->SetActiveScenarioID(0);
        ShellSpin(200);
        ShellOpenPrintTab(*master);
        LayoutShot(*master, QStringLiteral("%1-print-tab").arg(QLatin1String(household.Name)));
        master->ShowBackstage(false);
        ShellSpin(100);
        // The Summary, the Retirement Years and the General Overview.
        const QStringList pages = ShellPrintFromFileView(
            *master, {QStringLiteral("1610"), QStringLiteral("1611"), QStringLiteral("2000")}, out.filePath(QStringLiteral("%1-gap.pdf").arg(QLatin1String(household.Name))));
        EXPECT_FALSE(pages.isEmpty());
        QFile text(QDir(dir).filePath(QStringLiteral("%1-gap.txt").arg(QLatin1String(household.Name))));
        if (text.open(QIODevice::WriteOnly))
            text.write(pages.join(QStringLiteral("\n\f\n")).toUtf8());
        master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
        ShellSpin(100);

        auto* quick = ShellOpenFromRibbon(*master, "TfrmQuickGap");
        ASSERT_NE(quick, nullptr);
        ShellSpin(400);
        LayoutShot(*master, QStringLiteral("%1-quickgap").arg(QLatin1String(household.Name)));
        for (QTabWidget* t : quick->findChildren<QTabWidget*>()) {
            if (!t->isVisible())
                continue;
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabEnabled(i))
                    continue;
                t->setCurrentIndex(i);
                ShellSpin(200);
                LayoutShot(*master, QStringLiteral("%1-quickgap-%2").arg(QLatin1String(household.Name)).arg(i));
            }
            break;
        }
        master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
        ShellSpin(100);
    }
}

namespace {

// Where aRoot's shown widgets are, how big, and what their captions and
// sideways scroll bars read: what the checks below look at.
QStringList LayoutState(QWidget& aRoot)
{
    QStringList state;
    for (QWidget* w : aRoot.findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        const QRect r(w->mapTo(&aRoot, QPoint(0, 0)), w->size());
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            text = QString::number(area->horizontalScrollBar()->isVisible() ? area->horizontalScrollBar()->maximum() : -1);
        state << QStringLiteral("%1 %2,%3 %4x%5 %6").arg(quintptr(w)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(text);
    }
    return state;
}

// Runs the events until aRoot's layout settles: nothing in LayoutState
// changes for 300 ms of polling. A loaded machine only makes it take
// longer; false when it is still changing after 20 s.
bool SettleLayout(QWidget& aRoot)
{
    QElapsedTimer total;
    total.start();
    QElapsedTimer quiet;
    quiet.start();
    int quietPolls = 0;
    QStringList last = LayoutState(aRoot);
    while (total.elapsed() < 20000) {
        QTest::qWait(20);
        QStringList now = LayoutState(aRoot);
        if (now != last) {
            last = std::move(now);
            quiet.restart();
            quietPolls = 0;
        } else if (++quietPolls >= 10 && quiet.elapsed() >= 300) {
            return true;
        }
    }
    return false;
}

// The captions and figures of aRoot's shown labels and buttons that the
// room they are given, or the panes around them, cut: "name: text (needs
// N, shows M)".
QStringList CutTexts(QWidget& aRoot)
{
    QStringList cut;
    const auto check = [&cut](QWidget* aWidget, const QString& aText, int aNeeded, int aRoom) {
        const int shown = std::min(aRoom, aWidget->visibleRegion().boundingRect().width());
        if (aNeeded > shown)
            cut << QStringLiteral("%1 \"%2\" (needs %3, shows %4)")
                       .arg(QLatin1String(aWidget->metaObject()->className()), aText)
                       .arg(aNeeded)
                       .arg(shown);
    };
    for (QWidget* w : aRoot.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->visibleRegion().isEmpty())
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->wordWrap() || label->text().isEmpty() || Qt::mightBeRichText(label->text()))
                continue;
            int needed = 0;
            for (const QString& line : label->text().split(QLatin1Char('\n')))
                needed = std::max(needed, label->fontMetrics().horizontalAdvance(line));
            check(label, label->text(), needed + std::max(0, label->indent()), label->contentsRect().width());
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            // A name in a list shows whole without scrolling it sideways.
            for (int i = 0; i < list->count(); ++i)
                check(list->viewport(), list->item(i)->text(),
                      list->fontMetrics().horizontalAdvance(list->item(i)->text()) + list->iconSize().width() * !list->item(i)->icon().isNull(),
                      list->viewport()->width());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty() || qobject_cast<QToolButton*>(w))
                continue;
            if (button->sizePolicy().hasHeightForWidth()) {
                // A caption that wraps needs the height of its lines.
                if (button->heightForWidth(button->width()) > button->height())
                    cut << QStringLiteral("%1 \"%2\" (needs %3 high, has %4)")
                               .arg(QLatin1String(w->metaObject()->className()), button->text())
                               .arg(button->heightForWidth(button->width()))
                               .arg(button->height());
                check(button, button->text(), button->minimumSizeHint().width(), button->width());
                continue;
            }
            const int needed = qobject_cast<QPushButton*>(w)
                                   ? button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) + 8
                                   : button->sizeHint().width();
            check(button, button->text(), needed, button->width());
        }
    }
    return cut;
}

// Whether the page's scroll areas fit their contents across (no sideways scroll bar).
QStringList SidewaysScrolls(QWidget& aRoot)
{
    QStringList scrolls;
    for (QAbstractScrollArea* a : aRoot.findChildren<QAbstractScrollArea*>())
        if (a->isVisible() && a->horizontalScrollBar()->isVisible() && !qobject_cast<QAbstractItemView*>(a))
            scrolls << QStringLiteral("%1 %2 scrolls %3 px sideways")
                           .arg(QLatin1String(a->metaObject()->className()), a->objectName())
                           .arg(a->horizontalScrollBar()->maximum());
    return scrolls;
}

} // namespace

// At 1280x800 every input page of the three households fits across and
// shows its captions and figures whole: the Setup page's long choices wrap,
// the Other Accounts pane is as wide as its names and totals.
TEST(GapLayoutShellTest, EveryInputPageFitsAndShowsItsTextsWholeAt1280)
{
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    for (const TLayoutHousehold& household : LayoutHouseholds) {
        SCOPED_TRACE(household.Name);
        QStringList errors;
        auto master = LayoutMaster(errors, household, QSize(1280, 800));
        auto* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(*master, "TfrmGapAnalysis");
        ASSERT_NE(gap, nullptr);
        ShellSpin(200);
        QTabWidget* tabs = gap->PageControl();
        for (int i = 0; i + 1 < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                continue;
            SCOPED_TRACE(tabs->tabText(i).toStdString());
            gap->SetActiveTab(i);
            QWidget* page = tabs->widget(i);
            EXPECT_TRUE(SettleLayout(*page)) << "the page's layout still changes";
            EXPECT_EQ(SidewaysScrolls(*page).join(u'\n').toStdString(), "");
            EXPECT_EQ(CutTexts(*page).join(u'\n').toStdString(), "");
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
}

// The Calculations tab's left column at 1280x800: clicks in the page list
// and in the scenario editor never widen it, and with a scenario's values
// shown (their captions and current values wrapping) the result page keeps
// most of the width.
TEST(GapLayoutShellTest, TheCalculationsColumnKeepsItsWidthAsTheAdviserClicks)
{
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    QStringList errors;
    auto master = LayoutMaster(errors, LayoutHouseholds[1], QSize(1280, 800));
    auto* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(*master, "TfrmGapAnalysis");
    ASSERT_NE(gap, nullptr);
    gap->SetActiveTab(gap->PageControl()->count() - 1);
    ShellSpin(300);
    auto* calcs = dynamic_cast<TframeFederalCalcs*>(gap->ActivePage());
    ASSERT_NE(calcs, nullptr);
    QWidget* left = calcs->NavBar()->parentWidget();
    QListWidget* links = calcs->Links();
    const auto clickEveryLink = [&] {
        for (int i = 0; i < links->count(); ++i) {
            if (links->item(i)->isHidden())
                continue;
            links->scrollToItem(links->item(i));
            QTest::mouseClick(links->viewport(), Qt::LeftButton, {}, links->visualItemRect(links->item(i)).center());
            ShellSpin(60);
        }
    };
    const int pagesWidth = left->width();
    // The editor's values show only under its opened group, never cut in the page list's column.
    EXPECT_FALSE(calcs->ScenarioEditor()->Widget()->isVisible());
    EXPECT_EQ(CutTexts(*left).join(u'\n').toStdString(), "");
    clickEveryLink();
    EXPECT_EQ(left->width(), pagesWidth);
    // The spouse's values show other pages: the column keeps its width.
    QTest::mouseClick(calcs->SpouseButton(), Qt::LeftButton);
    ShellSpin(150);
    clickEveryLink();
    EXPECT_EQ(left->width(), pagesWidth);
    QTest::mouseClick(calcs->ClientButton(), Qt::LeftButton);
    ShellSpin(150);

    QTest::mouseClick(calcs->ScenarioGroup()->Header(), Qt::LeftButton);
    ShellSpin(200);
    auto* editor = qobject_cast<TfrmGapScenarios*>(calcs->ScenarioEditor()->Widget());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->AddScenario(QStringLiteral("Retire later")));
    ShellSpin(300);
    const int editing = left->width();
    // The editor's pages and the page it shows, clicked through twice.
    auto* pages = editor->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    auto* show = editor->findChild<QComboBox*>(QStringLiteral("icbCalcPages"));
    ASSERT_NE(show, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        for (int t = 0; t < pages->count(); ++t) {
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(t).center());
            ShellSpin(80);
            EXPECT_EQ(left->width(), editing) << pages->tabText(t).toStdString();
        }
        for (int k = 0; k < show->count(); ++k) {
            show->setCurrentIndex(k);
            emit show->activated(k);
            ShellSpin(80);
            EXPECT_EQ(left->width(), editing) << show->itemText(k).toStdString();
        }
    }
    // The values take the column's height, the page list closed above them.
    auto* values = editor->findChild<QScrollArea*>(QStringLiteral("sbValues"));
    ASSERT_NE(values, nullptr);
    EXPECT_FALSE(links->isVisible());
    EXPECT_GE(values->height(), left->height() / 3) << "the values have " << values->height() << " of " << left->height();
    EXPECT_GE(calcs->width() - left->width(), calcs->width() * 6 / 10)
        << "the column takes " << left->width() << " of " << calcs->width();
    EXPECT_EQ(CutTexts(*editor).join(u'\n').toStdString(), "");
    LayoutShot(*master, QStringLiteral("calculations-scenario"));

    // Back on the page list, and on the editor again: the widths they had.
    QTest::mouseClick(calcs->NavBar()->findChildren<TZARQNavBarGroup*>().first()->Header(), Qt::LeftButton);
    ShellSpin(150);
    EXPECT_TRUE(links->isVisible());
    EXPECT_FALSE(editor->isVisible());
    clickEveryLink();
    EXPECT_EQ(left->width(), pagesWidth);
    QTest::mouseClick(calcs->ScenarioGroup()->Header(), Qt::LeftButton);
    ShellSpin(200);
    EXPECT_EQ(left->width(), editing);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// At 1280x800 the back-stage's pages (the About page with the program's
// name among them), the ribbon and the status bar show their texts whole.
TEST(GapLayoutShellTest, TheBackstagePagesShowTheirTextsWholeAt1280)
{
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    QStringList errors;
    auto master = LayoutMaster(errors, LayoutHouseholds[0], QSize(1280, 800));
    master->ShowBackstage(true);
    ShellSpin(200);
    TZARQBackstageView* backstage = master->Backstage();
    bool sawName = false;
    for (int i = 0; i < backstage->PageCount(); ++i) {
        SCOPED_TRACE(backstage->Tabs()->item(i) ? backstage->Tabs()->item(i)->text().toStdString() : std::string());
        backstage->SetCurrentPage(i);
        ShellSpin(150);
        EXPECT_EQ(CutTexts(*master).join(u'\n').toStdString(), "");
        for (QLabel* l : backstage->Page(i)->findChildren<QLabel*>())
            sawName = sawName || (l->isVisible() && l->text() == TfrmMaster::Caption());
    }
    EXPECT_TRUE(sawName) << "no page shows the program's name";
    master->ShowBackstage(false);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// At 1280x800 and above the ribbon's tabs fit across without scrolling
// sideways, every button showing its whole caption (large ones on two
// lines, small ones their short names).
TEST(GapLayoutShellTest, TheRibbonFitsAcrossWithItsCaptionsWhole)
{
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
        SCOPED_TRACE(size.width());
        QStringList errors;
        auto master = LayoutMaster(errors, LayoutHouseholds[0], size);
        TZARQRibbon* ribbon = master->Ribbon();
        for (int i = 0; i < ribbon->count(); ++i) {
            SCOPED_TRACE(ribbon->tabText(i).toStdString());
            ribbon->setCurrentIndex(i);
            ShellSpin(100);
            auto* scroll = ribbon->widget(i)->findChild<QScrollArea*>(QStringLiteral("RibbonTabScroll"));
            ASSERT_NE(scroll, nullptr);
            EXPECT_EQ(SidewaysScrolls(*ribbon->widget(i)).join(u'\n').toStdString(), "");
            for (QToolButton* b : ribbon->widget(i)->findChildren<QToolButton*>()) {
                if (!b->isVisible() || b->text().isEmpty())
                    continue;
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
                EXPECT_GE(scroll->viewport()->width(), b->mapTo(scroll->viewport(), QPoint(b->width(), 0)).x())
                    << b->text().toStdString() << " is past the ribbon's edge";
            }
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
}
