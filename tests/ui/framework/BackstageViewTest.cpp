// Escape in the back-stage view: it asks to leave the view, as the File tab
// does, from wherever the focus is in it; a window docked in a tab never
// closes itself and leaves its tab blank; an editor's own Escape comes first.

#include "ui/framework/ZARQBackstageView.h"
#include "ui/framework/ZARQRibbon.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>

namespace {

class BackstageViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&FWindow);
        View = new TZARQBackstageView(&FWindow);
        layout->addWidget(View);
        auto* plain = new QWidget;
        PlainEdit = new QLineEdit(plain);
        View->AddPage(QStringLiteral("Client Management"), plain);
        // A dialog docked as a plain part of its tab, as the print window and the viewers are.
        auto* holder = new QWidget;
        auto* holderLayout = new QVBoxLayout(holder);
        Docked = new QDialog(holder);
        Docked->setWindowFlags(Qt::Widget);
        auto* dialogLayout = new QVBoxLayout(Docked);
        DockedEdit = new QLineEdit(Docked);
        Table = new QTableWidget(2, 2, Docked);
        Table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("kept")));
        dialogLayout->addWidget(DockedEdit);
        dialogLayout->addWidget(Table);
        holderLayout->addWidget(Docked);
        View->AddPage(QStringLiteral("Report Archives"), holder);
        QObject::connect(View, &TZARQBackstageView::CloseRequested, [this] { ++Requests; });
        FWindow.resize(800, 500);
        FWindow.show();
        QApplication::setActiveWindow(&FWindow);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&FWindow));
    }
    void PressEscape(QWidget* aFocus)
    {
        aFocus->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : aFocus, Qt::Key_Escape);
        QApplication::processEvents();
    }

    QWidget FWindow;
    TZARQBackstageView* View = nullptr;
    QLineEdit* PlainEdit = nullptr;
    QDialog* Docked = nullptr;
    QLineEdit* DockedEdit = nullptr;
    QTableWidget* Table = nullptr;
    int Requests = 0;
};

TEST_F(BackstageViewTest, EscapeAsksToLeaveTheViewFromEveryPartOfIt)
{
    const struct
    {
        const char* Case;
        int Page;
        QWidget* Focus;
    } cases[] = {
        {"page captions", 0, View->Tabs()},
        {"plain page", 0, PlainEdit},
        {"docked window", 1, DockedEdit},
        {"docked window's grid", 1, Table},
    };
    int expected = 0;
    // Also where the desktop names no active window (as after a file dialog
    // closes without a window manager): the key still comes, a shortcut would not.
    for (bool active : {true, false}) {
        if (!active)
            QApplication::setActiveWindow(nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Case) + (active ? "" : ", no active window"));
            View->SetCurrentPage(c.Page);
            PressEscape(c.Focus);
            EXPECT_EQ(Requests, ++expected);
            // The docked window stays on its tab, and the tab stays where it was.
            EXPECT_FALSE(Docked->isHidden());
            EXPECT_EQ(View->CurrentPage(), c.Page);
        }
    }
}

TEST_F(BackstageViewTest, AnOpenCellEditorTakesEscapeFirst)
{
    View->SetCurrentPage(1);
    Table->setFocus();
    Table->setCurrentCell(0, 0);
    Table->editItem(Table->item(0, 0));
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("typed"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Requests, 0);
    EXPECT_EQ(Table->item(0, 0)->text(), QStringLiteral("kept"));
    EXPECT_NE(QApplication::focusWidget(), editor);
    // The next Escape leaves the view.
    PressEscape(Table);
    EXPECT_EQ(Requests, 1);
}

// The ribbon beside the view keeps the focus a click on it gives; Escape
// there leaves the view as well, and is the window's own again once the view is hidden.
TEST_F(BackstageViewTest, EscapeOnTheRibbonAroundTheViewAsksToLeaveIt)
{
    auto* ribbon = new TZARQRibbon(&FWindow);
    ribbon->AddGroup(QStringLiteral("Home"), QStringLiteral("Client Programs"));
    FWindow.layout()->addWidget(ribbon);
    QApplication::processEvents();
    for (QWidget* focus : {static_cast<QWidget*>(ribbon), static_cast<QWidget*>(ribbon->tabBar())}) {
        const int before = Requests;
        PressEscape(focus);
        EXPECT_EQ(Requests, before + 1) << focus->metaObject()->className();
    }
    View->hide();
    PressEscape(ribbon->tabBar());
    EXPECT_EQ(Requests, 2);
}

// A dialog opened over the view keeps its Escape: it closes, the view stays.
TEST_F(BackstageViewTest, ADialogOverTheViewClosesOnItsOwnEscape)
{
    QDialog over(View);
    auto* edit = new QLineEdit(&over);
    over.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&over));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(over.isVisible());
    EXPECT_EQ(over.result(), int(QDialog::Rejected));
    EXPECT_EQ(Requests, 0);
}

} // namespace
