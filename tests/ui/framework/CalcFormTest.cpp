#include "ui/framework/CalcForm.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TCalcFormTestWindow : public TCalculateForm
{
public:
    TCalcFormTestWindow(TCalculateFormClass aClass, bool aShowHeader, bool aCanMinimize)
        : TCalculateForm(aClass), FShowHeader(aShowHeader), FCanMinimize(aCanMinimize)
    {
    }
    bool LoadClient() override { return true; }
    QString GetReportType() const override { return {}; }
    QString GetCoverTitle() const override { return {}; }
    void GetReportInfo(TZARQCalculatorReports&) override {}
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    TZARQReportEnabled GetEnableReport(const QString&, const QString&, QString&, const QStringList&) override
    {
        return treFalse;
    }
    bool PreparePrint() override { return true; }
    QString GetReportCaption() const override { return QStringLiteral("Rate of Return for Ann Baker"); }
    bool GetShowHeader() const override { return FShowHeader; }
    bool GetHeaderCanMinimize() const override { return FCanMinimize; }
    QFrame* Header() const { return findChild<QFrame*>(QStringLiteral("lctrlBaseFormHeader")); }

private:
    bool FShowHeader;
    bool FCanMinimize;
};

TCalculateFormClassInfo CalcFormTestClass()
{
    TCalculateFormClassInfo info;
    info.ClassName = QStringLiteral("TfrmCalcFormTest");
    info.Name = QStringLiteral("&Rate of Return");
    return info;
}

TEST(CalcFormTest, CaptionDropsAcceleratorsAndClientIdStaysHidden)
{
    const TCalculateFormClassInfo info = CalcFormTestClass();
    TCalcFormTestWindow w(&info, true, true);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rate of Return"));
    auto* id = w.findChild<QWidget*>(QStringLiteral("lliClientID"));
    ASSERT_NE(id, nullptr);
    w.show();
    EXPECT_FALSE(id->isVisible());
    auto* caption = w.findChild<QLabel*>(QStringLiteral("lliClientNameCaption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Client's Name"));
    EXPECT_NE(w.Body(), nullptr);
}

TEST(CalcFormTest, HeaderFollowsShowAndMinimiseRules)
{
    struct Case { bool Show; bool CanMinimize; bool Minimized; bool Visible; };
    const Case cases[] = {
        {true, true, false, true},
        {true, true, true, false},
        // A header that cannot be minimised stays whatever the main window asks.
        {true, false, true, true},
        // A window without a header never gets one.
        {false, true, false, false},
        {false, false, true, false},
    };
    const TCalculateFormClassInfo info = CalcFormTestClass();
    for (const Case& c : cases) {
        TCalcFormTestWindow w(&info, c.Show, c.CanMinimize);
        w.SetMinimizedHeader(true);
        w.SetMinimizedHeader(c.Minimized);
        w.show();
        EXPECT_EQ(w.HeaderVisible(), c.Visible) << c.Show << c.CanMinimize << c.Minimized;
        EXPECT_EQ(w.Header()->isVisible(), c.Visible) << c.Show << c.CanMinimize << c.Minimized;
    }
}

TEST(CalcFormTest, PrintingBecomesAvailableOneTickAfterTheFirstShow)
{
    const TCalculateFormClassInfo info = CalcFormTestClass();
    TCalcFormTestWindow w(&info, true, true);
    int told = 0;
    w.OnPrintStatusChanged = [&](TfrmZARQPrintable* aSender) {
        EXPECT_EQ(aSender, &w);
        ++told;
    };
    EXPECT_FALSE(w.PrintAvailable());
    w.show();
    EXPECT_FALSE(w.PrintAvailable());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.PrintAvailable(); }, 2000));
    EXPECT_EQ(told, 1);
    // A second show does not tell again.
    w.hide();
    w.show();
    QTest::qWait(20);
    EXPECT_EQ(told, 1);
}

TEST(CalcFormTest, RequestsReachTheMainWindowWithTheCalculatorAsSender)
{
    const TCalculateFormClassInfo info = CalcFormTestClass();
    TCalcFormTestWindow w(&info, true, true);
    QObject page;
    QStringList heard;
    w.OnRenameClient = [&](QObject* s) { heard << QStringLiteral("rename:%1").arg(s == &w); };
    w.OnViewChange = [&](QObject* s) { heard << QStringLiteral("view:%1").arg(s == &page); };
    w.OnEditSetup = [&](QObject* s, const QString& aName, const QString& aInit) {
        heard << QStringLiteral("setup:%1:%2:%3").arg(s == &w).arg(aName, aInit);
    };
    w.OnEditAnnuityProduct = [&](QObject* s, int aID) { heard << QStringLiteral("annuity:%1:%2").arg(s == &w).arg(aID); };
    w.OnEditCustomRetirePlan = [&](QObject* s, int aID) { heard << QStringLiteral("plan:%1:%2").arg(s == &w).arg(aID); };
    w.OnEditEmployer = [&](QObject* s, int aID) { heard << QStringLiteral("employer:%1:%2").arg(s == &w).arg(aID); };
    w.dbtClientAndSpouseNameClick();
    w.DoViewChange(&page);
    w.EditSetupHandler(&page, QStringLiteral("Pension:Printing"), QStringLiteral("x"));
    w.EditAnnuityProductHandler(&page, 7);
    w.EditCustomRetirePlanHandler(&page, 9);
    w.EditEmployerHandler(&page, 11);
    EXPECT_EQ(heard, (QStringList{"rename:1", "view:1", "setup:1:Pension:Printing:x", "annuity:1:7", "plan:1:9",
                         "employer:1:11"}));
}

TEST(CalcFormTest, BaseAnswers)
{
    const TCalculateFormClassInfo info = CalcFormTestClass();
    TCalcFormTestWindow w(&info, true, true);
    EXPECT_EQ(w.ActiveEmployerFileID(), 0);
    EXPECT_FALSE(w.DataChanged());
    EXPECT_FALSE(w.IgnoreDataChanges());
    EXPECT_EQ(w.PensionPlanID(), -1);
    EXPECT_EQ(w.ContextColor(), QColor(0, 128, 0));
    EXPECT_FALSE(w.ShowDebug());
    w.SetShowDebug(true);
    EXPECT_TRUE(w.ShowDebug());
}

// Its data sets live on that object's connection: left behind, they would
// reach a freed connection when the process ends.
TEST(CalcFormTest, TheMasterDataModuleGoesWithTheDataAccessItWasMadeOn)
{
    ASSERT_FALSE(dmMasterAssigned());
    {
        TDBAccess db;
        dmMaster().SetReportCaption(QStringLiteral("made on db"));
        EXPECT_TRUE(dmMasterAssigned());
    }
    EXPECT_FALSE(dmMasterAssigned());
}

TEST(CalcFormTest, BeforePrintGivesTheClientDataTheReportCaption)
{
    const TCalculateFormClassInfo info = CalcFormTestClass();
    TCalcFormTestWindow w(&info, true, true);
    ASSERT_FALSE(dmMasterAssigned());
    TDBAccess db;  // the client data module's, not connected
    dmMaster().SetReportCaption(QStringLiteral("left from the last print"));
    bool cancelAsked = false;
    w.BeforePrint(nullptr, [](const QString&) {}, [&cancelAsked] { return cancelAsked = true; },
                  [](const QString&) { return TZARQReportInfo(); });
    EXPECT_EQ(dmMaster().ReportCaption(), QStringLiteral("Rate of Return for Ann Baker"));
    EXPECT_FALSE(cancelAsked) << "the base asks nothing";
    FreeDmMaster();
}

} // namespace


#include "ui/foundation/DrawnIcons.h"
#include "ui/foundation/ImageRoutines.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>

namespace {

// Opaque pixels differ between two icons of the same size.
bool SamePixels(const QPixmap& a, const QPixmap& b)
{
    return a.toImage().convertToFormat(QImage::Format_ARGB32) == b.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(CalcFormTest, EveryCalculatorHasAnIconAtTheSizeAsked)
{
    TCalculateFormClassInfo info = CalcFormTestClass();
    info.ResourceName = QStringLiteral("ROR");
    for (int size : {16, 32, 64}) {
        const QPixmap icon = info.GetPNG(size);
        ASSERT_FALSE(icon.isNull()) << size;
        EXPECT_EQ(icon.size(), QSize(size, size));
    }
    TCalculateFormClassInfo other = info;
    other.ResourceName = QStringLiteral("TDA");
    EXPECT_FALSE(SamePixels(info.GetPNG(32), other.GetPNG(32))) << "two calculators, two icons";
    EXPECT_TRUE(SamePixels(info.GetPNG(32), info.GetPNG(32))) << "a name keeps its icon";

    // A registered pictograph replaces the initials.
    const QPixmap initials = DrawnIcon(QStringLiteral("ZZTEST"), 32);
    RegisterDrawnIcon(QStringLiteral("ZZTEST"), Qt::darkBlue,
                      [](QPainter& p, const QRectF& a) { p.fillRect(a, Qt::white); });
    EXPECT_TRUE(HasDrawnIcon(QStringLiteral("zztest")));
    const QImage drawn = DrawnIcon(QStringLiteral("ZZTEST"), 32).toImage();
    EXPECT_FALSE(SamePixels(initials, QPixmap::fromImage(drawn)));
    EXPECT_EQ(QColor(drawn.pixel(16, 16)), QColor(Qt::white));
    EXPECT_EQ(QColor(drawn.pixel(3, 16)), QColor(Qt::darkBlue)) << "the tile shows round the pictograph";

    info.ResourceName.clear();
    EXPECT_TRUE(info.GetPNG(32).isNull());
    EXPECT_TRUE(DrawnIcon(QStringLiteral("ROR"), 4).isNull());
}

TEST(CalcFormTest, CommonGlyphsAreDrawnWhereTheStyleHasNone)
{
    for (const char* name : {"CALCULATOR_32", "CONFIG_24"}) {
        const QIcon icon = LoadGlyphFromResource(QString::fromLatin1(name));
        ASSERT_FALSE(icon.isNull()) << name;
        EXPECT_FALSE(icon.availableSizes().isEmpty()) << name;
    }
    EXPECT_EQ(LoadGlyphFromResource(QStringLiteral("CALCULATOR_32")).availableSizes().value(0), QSize(32, 32));
    EXPECT_TRUE(LoadGlyphFromResource(QStringLiteral("NO_SUCH_GLYPH_24")).isNull());
    // A name without a size is the glyph's whole name: the 1040 input's
    // buttons that open the additional income, adjustments and Schedule A
    // editors show nothing else.
    EXPECT_FALSE(LoadGlyphFromResource(QStringLiteral("BUTTON_DOWN_ARROW")).isNull());
}

TEST(CalcFormTest, F1ShowsTheHelpTextOrElseTheDescription)
{
    TCalculateFormClassInfo info = CalcFormTestClass();
    info.Description = QStringLiteral("Compare two rates.");
    TCalcFormTestWindow w(&info, true, true);
    w.show();
    QApplication::setActiveWindow(&w);
    w.Body()->setFocus();
    QTest::keyClick(w.Body(), Qt::Key_F1);
    auto* box = w.findChild<QMessageBox*>(QStringLiteral("dlgCalcHelp"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Rate of Return Help"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("Compare two rates."));

    info.HelpText = QStringLiteral("Type the rates, then print.");
    w.ShowHelp();
    EXPECT_EQ(box->informativeText(), QStringLiteral("Type the rates, then print."));
    EXPECT_EQ(w.findChildren<QMessageBox*>().size(), 1) << "one box, reused";
}

// An editor holding the focus reports its last edit while the window's widgets
// are destroyed; by then the window's own data has gone, so nothing may answer.
TEST(CalcFormTest, EditsReportedWhileTheWindowIsDestroyedReachNoSlot)
{
    const TCalculateFormClassInfo info = CalcFormTestClass();
    auto* w = new TCalcFormTestWindow(&info, true, true);
    auto* edit = new QLineEdit(w->Body());
    int answered = 0;
    QObject::connect(edit, &QLineEdit::editingFinished, w, [&answered] { ++answered; });
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("12"));
    ASSERT_TRUE(edit->hasFocus());
    delete w;
    EXPECT_EQ(answered, 0);
}

} // namespace
