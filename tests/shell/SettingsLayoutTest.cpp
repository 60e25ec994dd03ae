// Every settings page the program registers, opened inside the settings window
// at the window's starting size, fits it: no sideways scrolling, no caption,
// label or button narrower than it needs. Pages added later are checked too.

#include "ShellTestEnvironment.h"

#include "shell/AgentAccounts.h"
#include "shell/ConnSettingsFrame.h"
#include "shell/MainForm.h"
#include "shell/clients/MasterClients.h"
#include "ui/foundation/ModalRoutines.h"
#include "ui/framework/SetupForm.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

void LayoutSettle()
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

QString LayoutWidgetName(const QWidget* aWidget)
{
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(aWidget))
        text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(aWidget))
        text = l->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(aWidget))
        text = g->title();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(aWidget->metaObject()->className()), text.left(40));
}

// What is cut on the page as it stands now (the tabs it shows, not the hidden ones).
QStringList LayoutCutWidgets(QWidget& aPage)
{
    QStringList cut;
    for (QWidget* w : aPage.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&aPage) || w->width() <= 0)
            continue;
        int needed = 0;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
            needed = b->sizeHint().width();
        else if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            if (l->wordWrap()) {
                if (w->height() < l->heightForWidth(w->width()))
                    cut << QStringLiteral("%1: %2 px high of %3").arg(LayoutWidgetName(w)).arg(w->height()).arg(l->heightForWidth(w->width()));
                continue;
            }
            needed = l->sizeHint().width();
        } else if (auto* g = qobject_cast<QGroupBox*>(w))
            needed = g->minimumSizeHint().width();
        if (w->width() < needed)
            cut << QStringLiteral("%1: %2 px wide of %3").arg(LayoutWidgetName(w)).arg(w->width()).arg(needed);
        else if (needed > 0) {
            // Whole, but reaching out of a parent at the side (an inner scroller that cannot scroll sideways).
            for (QWidget* parent = w->parentWidget(); parent && parent != &aPage; parent = parent->parentWidget()) {
                const QRect inParent(w->mapTo(parent, QPoint(0, 0)), w->size());
                if (inParent.left() < 0 || inParent.right() >= parent->width()) {
                    cut << QStringLiteral("%1: out of its %2 by %3 px").arg(LayoutWidgetName(w),
                        QString::fromLatin1(parent->metaObject()->className())).arg(std::max(-inParent.left(), inParent.right() + 1 - parent->width()));
                    break;
                }
            }
        }
    }
    return cut;
}

QScrollArea* LayoutPageScroller(TfrmSetup& aSetup)
{
    for (QWidget* w = aSetup.ActivePage(); w; w = w->parentWidget())
        if (auto* s = qobject_cast<QScrollArea*>(w))
            return s;
    return nullptr;
}

// The problems of the settings window's active page, every tab of it looked at.
QStringList LayoutPageProblems(TfrmSetup& aSetup)
{
    QStringList problems;
    QWidget* page = aSetup.ActivePage();
    QScrollArea* scroller = LayoutPageScroller(aSetup);
    if (!page || !scroller)
        return {QStringLiteral("no page shown")};
    auto look = [&](const QString& aWhere) {
        LayoutSettle();
        if (const int sideways = scroller->horizontalScrollBar()->maximum(); sideways > 0)
            problems << QStringLiteral("%1scrolls sideways by %2 px").arg(aWhere).arg(sideways);
        for (const QString& cut : LayoutCutWidgets(*page))
            problems << aWhere + cut;
    };
    look(QString());
    for (QTabWidget* tabs : page->findChildren<QTabWidget*>()) {
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i)
            if (i != was && tabs->isTabEnabled(i)) {
                tabs->setCurrentIndex(i);
                look(QStringLiteral("tab \"%1\": ").arg(tabs->tabText(i)));
            }
        tabs->setCurrentIndex(was);
    }
    return problems;
}

std::vector<QTreeWidgetItem*> LayoutPageNodes(QTreeWidget& aTree)
{
    std::vector<QTreeWidgetItem*> pages;
    for (QTreeWidgetItemIterator it(&aTree); *it; ++it)
        if ((*it)->childCount() == 0)
            pages.push_back(*it);
    return pages;
}

class SettingsLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An administrator in debug mode sees every page there is.
        TZARQBaseForm::SetDebugMode(true);
        ShellClientDBWithAdministrator(QStringLiteral("layout/ZARQClientData.FDB"));
        FMaster = std::make_unique<TfrmMaster>();
        FMaster->Prompts.Error = [this](const QString& aText, const QString&) { FErrors << aText; };
        FMaster->Prompts.Login = [](QString&, QString&, bool&, const QString&) { return false; };
        FMaster->Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::Cancel;
        };
        FMaster->Prompts.EndProgram = [](int) {};
        ASSERT_TRUE(FMaster->ConnectAndLogin(false, -1));
    }
    void TearDown() override
    {
        FMaster.reset();
        TZARQBaseForm::SetDebugMode(false);
    }

    // Opens the settings window from the ribbon and runs aLook on it, shown.
    void WithSettingsWindow(const std::function<void(TfrmSetup&)>& aLook)
    {
        bool shown = false;
        FMaster->Prompts.ShowSetup = [&](TfrmSetup& aSetup) {
            QTimer::singleShot(0, &aSetup, [&] {
                shown = true;
                LayoutSettle();
                aLook(aSetup);
                aSetup.reject();
            });
            return ShowModalWithBackground(aSetup);
        };
        FMaster->Action(QStringLiteral("dxbbConfig"))->trigger();
        EXPECT_TRUE(shown);
    }

    std::unique_ptr<TfrmMaster> FMaster;
    QStringList FErrors;
};

TEST_F(SettingsLayoutTest, EveryRegisteredPageFitsTheWindowAtItsStartingSize)
{
    FMaster->resize(1280, 800);
    FMaster->show();
    // The desktop's font, and the larger one some desktops start with: the
    // window grows with the font, fixed sizes on a page do not.
    const QFont desktop = QApplication::font();
    for (const int points : {desktop.pointSize(), 11}) {
        QFont font = desktop;
        font.setPointSize(points);
        QApplication::setFont(font);
        WithSettingsWindow([&](TfrmSetup& aSetup) {
            const QSize start = aSetup.size();
            const std::vector<QTreeWidgetItem*> pages = LayoutPageNodes(*aSetup.Tree());
            // Every page of the program: more than the framework's own.
            EXPECT_GE(pages.size(), 17u);
            for (QTreeWidgetItem* node : pages) {
                aSetup.Tree()->setCurrentItem(node);
                const QString path = aSetup.ActiveSetup();
                const QStringList problems = LayoutPageProblems(aSetup);
                EXPECT_TRUE(problems.isEmpty())
                    << points << " pt, " << path.toStdString() << ":\n  " << problems.join("\n  ").toStdString();
                EXPECT_EQ(aSetup.size(), start) << points << " pt, " << path.toStdString() << " made the window grow";
            }
            EXPECT_EQ(aSetup.Tree()->horizontalScrollBar()->maximum(), 0) << points << " pt: a page name is cut in the tree";
        });
    }
    QApplication::setFont(desktop);
    EXPECT_TRUE(FErrors.isEmpty()) << FErrors.join("\n").toStdString();
}

// Not a check: with ZARQ_SCREENSHOT_DIR set, under an X server and a window
// manager, saves the whole screen on every page of the settings window.
TEST_F(SettingsLayoutTest, Screenshots)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("ZARQ_SCREENSHOT_DIR"));
    if (dir.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set, or no X server";
    QDir().mkpath(dir);
    FMaster->resize(1400, 900);
    FMaster->show();
    QTest::qWait(300);
    // The start page would cover the settings window.
    FMaster->Clients()->HideStartPage();
    WithSettingsWindow([&](TfrmSetup& aSetup) {
        for (QTreeWidgetItem* node : LayoutPageNodes(*aSetup.Tree())) {
            aSetup.Tree()->setCurrentItem(node);
            QTest::qWait(250);
            QString name = aSetup.ActiveSetup();
            name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
            QProcess::execute(QStringLiteral("import"),
                {QStringLiteral("-window"), QStringLiteral("root"), dir + QStringLiteral("/settings-%1.png").arg(name.toLower())});
        }
    });
    // The connection settings editor, at its starting size.
    TfrmEditDBSettings connection(FMaster.get());
    QTimer::singleShot(0, &connection, [&] {
        QTest::qWait(250);
        QProcess::execute(QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"), dir + QStringLiteral("/connection-settings.png")});
        connection.reject();
    });
    ShowModalWithBackground(connection);
}

} // namespace
