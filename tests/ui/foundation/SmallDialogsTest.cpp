#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SystemSetup.h"
#include "ui/foundation/ModalRoutines.h"
#include "ui/foundation/ProgressDlg.h"
#include "ui/foundation/SpinEditMaxValue.h"
#include "ui/foundation/ZARQExceptMsg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

TEST(DontShowAgainBox, CaptionFollowsTheNumberOfButtons)
{
    auto one = CreateDontShowAgainBox(QStringLiteral("m"), QStringLiteral("c"), QMessageBox::Ok);
    EXPECT_EQ(one->checkBox()->text(), QStringLiteral("Do &not show this again."));
    auto two = CreateDontShowAgainBox(QStringLiteral("m"), QStringLiteral("c"), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(two->checkBox()->text(), QStringLiteral("Do &not ask this again."));
    EXPECT_EQ(CountMsgDlgButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel), 3);
    EXPECT_EQ(CountMsgDlgButtons({}), 0);
}

TEST(DontShowAgainBox, UntickedMeansAskAgain)
{
    bool askAgain = false;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
    const auto answer = MessageDlgDontShowAgain(QStringLiteral("Go on?"), QStringLiteral("Question"), askAgain,
        QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(answer, QMessageBox::Yes);
    EXPECT_TRUE(askAgain);

    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->checkBox()->setChecked(true);
        box->button(QMessageBox::Ok)->click();
    });
    MessageDlgDontShowAgain(QStringLiteral("Done."), QStringLiteral("Note"), askAgain, QMessageBox::Ok);
    EXPECT_FALSE(askAgain);
}

TEST(ModalBackground, DimsTheMainWindowsContentsOnlyWhenTheSettingSaysSo)
{
    // Painted into the main window itself, the shade needs no compositor: what
    // the main window draws while the dialog is open is darker.
    auto& system = Config().Get<TSystemSetup>(QStringLiteral("System"));
    QWidget mainWindow;
    mainWindow.resize(400, 300);
    auto* content = new QWidget(&mainWindow);
    content->setGeometry(mainWindow.rect());
    content->setAutoFillBackground(true);
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);
    mainWindow.show();
    SetModalBackgroundHost(&mainWindow);
    struct Case
    {
        bool Dim;
        int Red; // of a white pixel under the cover, which is 140 of 255 black
    } cases[] = {{true, 255 - 140}, {false, 255}};
    for (const Case& c : cases) {
        system.DimBackgroundForModals = c.Dim;
        TfrmModalBackground* cover = nullptr;
        QRect covered;
        int red = -1;
        QDialog dialog;
        QTimer::singleShot(0, [&] {
            cover = mainWindow.findChild<TfrmModalBackground*>();
            if (cover) {
                covered = cover->geometry();
                // A resize of the main window meanwhile is followed.
                mainWindow.resize(500, 320);
                QCoreApplication::processEvents();
                covered = covered.united(cover->geometry());
                red = mainWindow.grab().toImage().pixelColor(250, 150).red();
            }
            dialog.accept();
        });
        EXPECT_EQ(ShowModalWithBackground(dialog), QDialog::Accepted);
        ASSERT_NE(cover, nullptr) << "the cover is a child of the main window";
        EXPECT_EQ(covered, QRect(0, 0, 500, 320));
        EXPECT_NEAR(red, c.Red, 2) << "dim " << c.Dim;
        EXPECT_EQ(mainWindow.findChild<TfrmModalBackground*>(), nullptr) << "gone after the dialog";
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<TfrmModalBackground*>(w), nullptr) << "never a window of its own";
        mainWindow.resize(400, 300);
    }
    SetModalBackgroundHost(nullptr);
}

TEST(ProgressDlg, SecondBarOnlyAboveZeroAndCancelIsRecorded)
{
    TfrmProgressDlg dialog;
    dialog.SetTitle(QStringLiteral("Backing Up"));
    dialog.show();
    dialog.SetStatus(QStringLiteral("Copying"));
    dialog.SetProgress(40);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Backing Up"));
    EXPECT_EQ(dialog.StatusLabel()->text(), QStringLiteral("Copying"));
    EXPECT_EQ(dialog.ProgressBar1()->value(), 40);
    EXPECT_FALSE(dialog.ProgressBar2()->isVisible());
    dialog.SetProgress2(1);
    EXPECT_TRUE(dialog.ProgressBar2()->isVisible());
    dialog.SetProgress2(0);
    EXPECT_FALSE(dialog.ProgressBar2()->isVisible());
    EXPECT_FALSE(dialog.CancelButton()->isVisible());
    dialog.SetCancelVisible(true);
    dialog.CancelButton()->click();
    EXPECT_TRUE(dialog.Cancelled());
}

TEST(ExceptMsg, EmptyMessageStillHasPictureAndButton)
{
    TfrmZARQExceptMsg dialog;
    dialog.SetExceptionMsg(QString());
    EXPECT_EQ(dialog.OkayButton()->text(), QStringLiteral("&Okay"));
    EXPECT_TRUE(dialog.OkayButton()->isDefault());
    QTimer::singleShot(0, [&] { dialog.OkayButton()->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST(SpinEditMaxValue, ArrowRaisesDropDownWithoutTakingFocus)
{
    QWidget window;
    auto* edit = new TSpinEditMaxValue(&window);
    edit->SetMinValue(0);
    edit->SetMaxValue(50);
    edit->SetValue(70);
    EXPECT_DOUBLE_EQ(edit->Value(), 50);
    QSignalSpy dropDown(edit, &TSpinEditMaxValue::DropDownMenu);
    EXPECT_EQ(edit->ButtonEdit()->focusPolicy(), Qt::NoFocus);
    edit->ButtonEdit()->click();
    EXPECT_EQ(dropDown.count(), 1);
}

TEST(SpinEditMaxValue, OnlyAssignedLimitsHoldTheValue)
{
    TSpinEditMaxValue edit;
    edit.SetValue(-2500);
    EXPECT_DOUBLE_EQ(edit.Value(), -2500);
    edit.SetMaxValue(50);
    edit.SetValue(70);
    EXPECT_DOUBLE_EQ(edit.Value(), 50);
    edit.SetMaxValueAssigned(false);
    edit.SetValue(70);
    EXPECT_DOUBLE_EQ(edit.Value(), 70);
    EXPECT_DOUBLE_EQ(edit.MaxValue(), 50);
    edit.SetMinValue(10);
    edit.SetValue(3);
    EXPECT_DOUBLE_EQ(edit.Value(), 10);
    QSignalSpy keys(&edit, &TSpinEditMaxValue::KeyDown);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(edit.SpinEdit(), &press);
    EXPECT_EQ(keys.count(), 1);
}

// A short message under the program's name shows the whole name in its title
// bar; a box already wider keeps its width.
namespace {

// The program's start-up installs the title check once.
void InstallTitleCheck()
{
    static bool installed = false;
    if (!installed)
        KeepDialogTitlesWhole(*qApp);
    installed = true;
}

} // namespace

TEST(MessageTitles, AShortMessageIsAsWideAsTheProgramsNameNeeds)
{
    InstallTitleCheck();
    const QString title = QStringLiteral("The Zarq Planning Suite");
    QMessageBox shortBox(QMessageBox::Information, title, QStringLiteral("Saved."), QMessageBox::Ok);
    shortBox.show();
    QTest::qWait(20);
    // The name in a bold title face beside an icon and three buttons.
    QFont bold = shortBox.font();
    bold.setBold(true);
    EXPECT_GT(shortBox.width(), QFontMetrics(bold).horizontalAdvance(title) + 3 * QFontMetrics(bold).height());
    EXPECT_GE(shortBox.width(), TitleBarWidthFor(shortBox, title));

    const QString text(400, QLatin1Char('x'));
    QMessageBox wide(QMessageBox::Information, title, text.left(60) + QStringLiteral(" ") + text.left(60), QMessageBox::Ok);
    wide.show();
    QApplication::processEvents();
    const int own = wide.width();
    QTest::qWait(20);
    EXPECT_EQ(wide.width(), own);
    EXPECT_GE(own, TitleBarWidthFor(wide, title));
}

// A window manager cuts a title wider than its bar in the middle ("The Z...
// Suite", "Creatin... ot Data"): a small dialog, fixed in size by its layout or
// resizable, is widened to its title; a fixed one stays fixed, a resizable one
// can still grow; a window without a title bar keeps its size.
TEST(MessageTitles, ASmallDialogIsAsWideAsItsTitleNeeds)
{
    InstallTitleCheck();
    const auto makeDialog = [](const QString& aTitle, bool aFixed, Qt::WindowFlags aFlags = {}) {
        auto dialog = std::make_unique<QDialog>(nullptr, aFlags);
        auto* layout = new QVBoxLayout(dialog.get());
        layout->addWidget(new QLabel(QStringLiteral("Error text"), dialog.get()));
        layout->addWidget(new QPushButton(QStringLiteral("&Okay"), dialog.get()));
        if (aFixed)
            layout->setSizeConstraint(QLayout::SetFixedSize);
        dialog->setWindowTitle(aTitle);
        dialog->show();
        QTest::qWait(20);
        return dialog;
    };
    const struct
    {
        const char* Title;
        bool Fixed;
    } cases[] = {{"The Zarq Planning Suite", true}, {"Creating Local Backup of Client Data", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        const auto dialog = makeDialog(QLatin1String(c.Title), c.Fixed);
        EXPECT_GE(dialog->width(), TitleBarWidthFor(*dialog, dialog->windowTitle()));
        EXPECT_EQ(dialog->minimumWidth() == dialog->maximumWidth(), c.Fixed);
    }
    const auto bare = makeDialog(QStringLiteral("The Zarq Planning Suite"), true, Qt::FramelessWindowHint);
    EXPECT_LT(bare->width(), TitleBarWidthFor(*bare, bare->windowTitle()));
}
