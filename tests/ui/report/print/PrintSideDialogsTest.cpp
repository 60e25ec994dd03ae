#include "PrintTestSupport.h"

#include "ui/report/print/PrintSideDialogs.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

QByteArray SideDlgPicture(int aWidth, int aHeight)
{
    QImage img(aWidth, aHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}

} // namespace

TEST_F(PrintWindowTest, ThumbnailTopNeverAboveTheListAndInsideThePrintWindow)
{
    QWidget window;
    window.resize(600, 500);
    window.show();
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    auto* popup = new TfrmReportPreview(&window);
    EXPECT_FALSE(popup->isWindow()) << "laid over the print window, not a window of its own";
    EXPECT_TRUE(popup->isHidden());
    struct Case
    {
        int MinTop, Left, VertMid; // in the print window
        QPoint At;
    } cases[] = {
        {80, 300, 100, {300, 80}},  // a fifth of 250 above 100 is above the list's top
        {0, 300, 100, {300, 50}},   // 100 - 250 / 5
        {0, 550, 470, {600 - 124, 500 - 254}}, // moved in at the right and the bottom (picture, frame, margin)
    };
    for (const Case& c : cases) {
        popup->MinTop = origin.y() + c.MinTop;
        popup->ShowImage(origin.x() + c.Left, origin.y() + c.VertMid, SideDlgPicture(120, 250));
        EXPECT_EQ(popup->pos(), c.At) << c.Left << "," << c.VertMid;
    }
    // It fades in by its own painting, from 25 of 255 to fully shown.
    EXPECT_NEAR(popup->Opacity(), 25.0 / 255, 1e-9);
    EXPECT_TRUE(popup->Fading());
    for (int i = 0; i < 100 && popup->Fading(); ++i)
        QTest::qWait(15);
    EXPECT_FALSE(popup->Fading());
    EXPECT_EQ(popup->Opacity(), 1.0);
    popup->HidePreview();
    popup->ShowImage(origin.x() + 300, origin.y() + 100, {});
    EXPECT_TRUE(popup->isHidden()) << "no picture, no pop-up";
}

TEST_F(PrintWindowTest, SaveNameDialogStates)
{
    TfrmSaveCustomSettings dlg;
    dlg.SetCheckForUniqueName([](const QString& aName, bool& aExists, bool& aOverwrite) {
        aExists = aName == QLatin1String("Site Standard") || aName == QLatin1String("Quarterly");
        aOverwrite = aName == QLatin1String("Quarterly");
    });
    struct Case
    {
        const char* Text;
        bool Ok;
        const char* Note;
    } cases[] = {
        {"abcd   ", false, "Name must be at least 5 characters long."},
        {"  abcde ", true, ""},
        {"Site Standard", false, "Settings already exist but cannot be overwritten."},
        {"Quarterly", true, "Settings already exist and will be overwriten."},
    };
    for (const Case& c : cases) {
        dlg.NameEdit()->setText(QLatin1String(c.Text));
        EXPECT_EQ(dlg.OKButton()->isEnabled(), c.Ok) << c.Text;
        EXPECT_EQ(dlg.Notation()->text(), QLatin1String(c.Note)) << c.Text;
    }
    dlg.NameEdit()->setText(QStringLiteral("  abcde "));
    EXPECT_EQ(dlg.SettingsName(), "abcde");
}

TEST_F(PrintWindowTest, DeleteDialogListsNamesOnceAndWarnsWhenEmpty)
{
    TfrmDeleteCustomSettings dlg;
    QStringList warnings;
    dlg.OnWarning = [&](const QString& aText, const QString& aCaption) { warnings << aCaption + ": " + aText; };
    dlg.show();
    EXPECT_EQ(warnings, QStringList{"No Item to Delete: No items are available.  Unable to display list."});
    dlg.hide();
    dlg.AddItem("Quarterly");
    dlg.AddItem("Quarterly");
    dlg.AddItem("Annual");
    EXPECT_EQ(dlg.Items()->count(), 2);
    EXPECT_FALSE(dlg.OKButton()->isEnabled());
    dlg.Items()->item(1)->setSelected(true);
    EXPECT_TRUE(dlg.OKButton()->isEnabled());
    dlg.OKButton()->click();
    EXPECT_EQ(dlg.DeleteNames, QStringList{"Annual"});
}

TEST_F(PrintWindowTest, SortEditorAppliesStoredOrderAndStoresMoves)
{
    TfrmZARQPrintSort dlg;
    auto cat = std::make_unique<TZARQCalculatorReport>("TESTCALC", "Test Analysis");
    FCatalogue->LoadDBReports(*cat, "TESTCALC", true);
    dlg.Reports.push_back(std::move(cat));
    dlg.Configs.Add("TESTCALC", "Overview").ReportIdOrder = {"9002", "gone"};
    dlg.Start();
    EXPECT_TRUE(dlg.Calculators()->isHidden()) << "one calculator shows as a label";
    EXPECT_FALSE(dlg.Categories()->isHidden());
    EXPECT_EQ(dlg.ReportOrderIds(), "9002, 9001");
    EXPECT_FALSE(dlg.UpButton()->isEnabled());
    dlg.List()->setCurrentRow(1);
    EXPECT_FALSE(dlg.DownButton()->isEnabled()) << "the last report cannot move down";
    dlg.MoveFocused(-1);
    EXPECT_EQ(dlg.ReportOrderIds(), "9001, 9002");
    EXPECT_EQ(dlg.Configs.GetByTypeAndCat("TESTCALC", "Overview")->ReportIdOrder, (QStringList{"9001", "9002"}));
    EXPECT_EQ(dlg.List()->currentRow(), 0);
}

TEST_F(PrintWindowTest, CoverChooserReportsTheChosenCover)
{
    TfrmCoverPagePreview chooser;
    TZARQReportIcons icons;
    icons.Add("1183", nullptr, TReportOrientation::poLandscape);
    icons.Add("1000001", nullptr, TReportOrientation::poLandscape);
    chooser.UpdateCoverIcons(icons);
    QStringList chosen;
    chooser.OnCoverSelected = [&](const QString& aID) { chosen << aID; };
    chooser.SetSelectedCoverID("1183");
    EXPECT_TRUE(chosen.isEmpty()) << "setting the choice is not a choice";
    // Listed in the ordinal order of their ids.
    ASSERT_EQ(chooser.Covers()->item(0)->data(Qt::UserRole).toString(), "1000001");
    chooser.Covers()->setCurrentRow(0);
    EXPECT_EQ(chosen, QStringList{"1000001"});
    EXPECT_EQ(chooser.SelectedCoverID(), "1000001");
    EXPECT_EQ(chooser.SelectedOrientation(), TReportOrientation::poLandscape);
}
