#include "foundation/settings/AgentSetup.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/QualifiedPlansSetup.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/settings/SystemSetup.h"
#include "ui/framework/Skins.h"
#include "ui/framework/WrapCheckBox.h"
#include "ui/framework/ZARQBaseFrame.h"
#include "ui/framework/pages/SetupAgent.h"
#include "ui/framework/pages/SetupQualifiedPlans.h"
#include "ui/framework/pages/SetupReports.h"
#include "ui/framework/pages/SetupSystem.h"

#include <QCheckBox>
#include <QTest>
#include <QVBoxLayout>
#include <QComboBox>
#include <QSpinBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

class PagesTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearMemoryConfigRegistry(); }
    void TearDown() override
    {
        FreeConfig();
        ClearMemoryConfigRegistry();
    }
};

TEST_F(PagesTest, SystemPageStatusBarDependenciesAndSave)
{
    auto& system = Config().Get<TSystemSetup>(QStringLiteral("System"));
    auto& dialogs = Config().Get<TShowDialogs>(QStringLiteral("ShowDialogs"));
    system.StatusVisible = true;
    system.ShowDateInStatusBar = true;
    dialogs.ShortDateFormat = false;
    TfrmSetupSystem page;
    TSetupChangedDataSet changes;
    page.OnSetupDataChanged = [&changes](TfrmSetupBase*, TSetupChangedData d) { changes.Include(d); };
    page.LoadSettings();
    EXPECT_TRUE(page.lcbShowDateInStatusBar->isEnabled());
    page.lcbShowStatusBar->setChecked(false);
    EXPECT_FALSE(page.lcbShowDateInStatusBar->isEnabled());
    EXPECT_TRUE(page.lcbShowDateInStatusBar->isChecked());
    EXPECT_TRUE(page.lgArchivedCalculators->isHidden());
    page.SaveSettings();
    EXPECT_FALSE(system.StatusVisible);
    EXPECT_TRUE(system.ShowDateInStatusBar);
    EXPECT_TRUE(dialogs.ShortDateFormat);
    EXPECT_TRUE(changes.IsEmpty());
    page.icbComplianceCompanies->setCurrentIndex(1);
    EXPECT_TRUE(changes.Contains(scdProgramList));
    EXPECT_EQ(system.Compliance().Company(), ccNone);
}

TEST_F(PagesTest, ReportsPageEnablesItsDependentOptionsAndSaves)
{
    auto& reports = Config().Get<TReportsSetup>(QStringLiteral("Reports"));
    reports.IncludeTableOfContents = tciNever;
    reports.TableOfContentsMinReports = 7;
    reports.IncludeCalcMethodRpt = false;
    reports.ShowReportPreview = true;
    reports.PreviewTime = rptSlow;
    reports.FooterShowContinue = false;
    reports.FooterContinueLocation = rfcpRight;
    reports.CoverPageLayout = rcplPortrait;
    TfrmSetupReports page;
    page.LoadSettings();
    EXPECT_EQ(page.icbTableOfContentOption->currentText(), QStringLiteral("Never"));
    EXPECT_EQ(page.spnTableOfContentsMinReports->value(), 7);
    EXPECT_EQ(page.icbCoverPageLayout->currentText(), QStringLiteral("Portrait"));
    EXPECT_FALSE(page.chkInsertDividerPages->isVisibleTo(&page));

    // Each dependent option follows its switch, keeping its own value.
    struct Case { const char* Name; QWidget* Dependent; std::function<void(bool)> Switch; bool Loaded; };
    const Case cases[] = {
        {"table of contents", page.spnTableOfContentsMinReports,
         [&page](bool on) { page.icbTableOfContentOption->setCurrentIndex(on ? 0 : 3); }, false},
        {"calculation method", page.chkRequireCalcMethodRpt, [&page](bool on) { page.chkIncludeCalcMethodRpt->setChecked(on); }, false},
        {"preview", page.icbPreviewDisplaySpeed, [&page](bool on) { page.chkPreviewReports->setChecked(on); }, true},
        {"footer", page.icbFooterContinueLocation, [&page](bool on) { page.chkFooterShowContinue->setChecked(on); }, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Dependent->isEnabled(), c.Loaded) << c.Name;
        c.Switch(!c.Loaded);
        EXPECT_EQ(c.Dependent->isEnabled(), !c.Loaded) << c.Name;
        c.Switch(c.Loaded);
        EXPECT_EQ(c.Dependent->isEnabled(), c.Loaded) << c.Name;
    }

    page.icbTableOfContentOption->setCurrentIndex(0);
    page.spnTableOfContentsMinReports->setValue(5);
    page.icbPreviewDisplaySpeed->setCurrentIndex(3);
    page.icbCoverPageLayout->setCurrentIndex(-1);
    page.chkIncludeSaveArchiveToFile->setChecked(true);
    EXPECT_EQ(reports.TableOfContentsMinReports, 7); // nothing is written before the save
    page.SaveSettings();
    EXPECT_EQ(reports.IncludeTableOfContents, tciNumReportsSelected);
    EXPECT_EQ(reports.TableOfContentsMinReports, 5);
    EXPECT_EQ(reports.PreviewTime, rptInstant);
    EXPECT_EQ(reports.CoverPageLayout, rcplAuto); // an empty choice is "Auto"
    EXPECT_EQ(reports.FooterContinueLocation, rfcpRight);
    EXPECT_TRUE(reports.AllowArchiveToFile);
}

TEST_F(PagesTest, AgentPageWritesOnlyAfterAChange)
{
    auto& agent = Config().Get<TAgentSetup>(QStringLiteral("Agents"));
    agent.BDPhone = QStringLiteral("555-0100");
    agent.City = QStringLiteral("Springfield");
    TfrmSetupAgent page;
    page.LoadSettings();
    agent.City = QStringLiteral("Elsewhere");
    page.SaveSettings();
    EXPECT_EQ(agent.City, QStringLiteral("Elsewhere"));
    page.edtBDPhone->setText(QStringLiteral("555-0199"));
    page.SaveSettings();
    EXPECT_EQ(agent.BDPhone, QStringLiteral("555-0199"));
    EXPECT_EQ(page.edtState->maxLength(), 2);
}

TEST_F(PagesTest, AgentPageEditsTheAdvisersNameAndStoresItAtOnce)
{
    AdviserNameStore() = {};
    auto& agent = Config().Get<TAgentSetup>(QStringLiteral("Agents"));
    agent.Designations = QStringLiteral("CFP");
    {
        TfrmSetupAgent page;
        page.LoadSettings();
        EXPECT_TRUE(page.edtFirstName->text().isEmpty());
        EXPECT_FALSE(page.edtFirstName->isReadOnly());
        page.edtFirstName->setText(QStringLiteral(" Pat "));
        page.edtLastName->setText(QStringLiteral("Adviser"));
        page.SaveSettings();
    }
    EXPECT_EQ(agent.FullName(), QStringLiteral("Pat Adviser, CFP"));
    // Stored without waiting for the settings text: a later start reads it.
    AdviserNameStore() = {};
    TAgentSetup later;
    later.Load();
    EXPECT_EQ(later.Name(), QStringLiteral("Pat Adviser"));
    EXPECT_EQ(later.Designations, QStringLiteral("CFP"));
    TfrmSetupAgent again;
    again.LoadSettings();
    EXPECT_EQ(again.edtLastName->text(), QStringLiteral("Adviser"));
    AdviserNameStore() = {};
}

TEST_F(PagesTest, QualifiedPlansPageListsTheSelectableTypesAndSavesTheTicked)
{
    auto& setup = Config().Get<TQualifiedPlansSetup>(QStringLiteral("QualifedPlans"));
    setup.AddHiddenPlanID(1);
    TfrmSetupQualifiedPlans page;
    page.LoadSettings();
    QStringList names;
    for (int i = 0; i < page.chkHiddenQualifiedPlans->count(); ++i)
        names << page.chkHiddenQualifiedPlans->item(i)->text();
    EXPECT_FALSE(names.contains(QStringLiteral("IRA")));
    EXPECT_FALSE(names.contains(QStringLiteral("Custom Plan")));
    EXPECT_TRUE(names.contains(QStringLiteral("401(k)")));
    for (int i = 0; i < page.chkHiddenQualifiedPlans->count(); ++i) {
        QListWidgetItem* item = page.chkHiddenQualifiedPlans->item(i);
        EXPECT_EQ(item->checkState() == Qt::Checked, item->data(Qt::UserRole).toInt() == 1) << item->text().toStdString();
        item->setCheckState(item->text() == QLatin1String("TSP") ? Qt::Checked : Qt::Unchecked);
    }
    page.SaveSettings();
    EXPECT_EQ(setup.HiddenPlanIDs(), QList<int>{7});
}

TEST(Frames, AfterCreateRunsOnceAndNeverOnAFrameThatIsGone)
{
    struct Probe : TZARQBaseFrame
    {
        int* Runs;
        explicit Probe(int* aRuns) : Runs(aRuns) {}
        void AfterCreate() override { ++*Runs; }
    };
    int kept = 0;
    int gone = 0;
    Probe frame(&kept);
    delete new Probe(&gone);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(gone, 0);
}

TEST(Frames, BorderIsCutAtTheClientEdge)
{
    QWidget parent;
    parent.resize(100, 80);
    auto* control = new QWidget(&parent);
    control->setGeometry(-5, 10, 150, 20);
    TcxFrameControlList borders(&parent);
    TcxFrameControl* border = borders.Add(Qt::red);
    border->FrameControl(control);
    EXPECT_EQ(border->geometry(), QRect(0, 10, 100, 20));
    TcxFrameControl* lone = borders.Add(Qt::blue);
    const QRect before = lone->geometry();
    lone->UpdateFrameControlPos();
    EXPECT_EQ(lone->geometry(), before);
}

TEST(Skins, AppearanceSettingsAndSkinColours)
{
    ClearMemoryConfigRegistry();
    {
        auto registry = TBaseConfig::OpenRegistry();
        registry->WriteInteger(QStringLiteral("Appearance"), QStringLiteral("RibbonStyle"), 7);
        registry->WriteString(QStringLiteral("Appearance"), QStringLiteral("Skin"), QStringLiteral("Office2013DarkGray"));
    }
    TZARQUISettings settings;
    settings.Load();
    EXPECT_EQ(settings.RibbonBarStyle, rs2019);
    EXPECT_EQ(settings.SkinName, QStringLiteral("Office2013DarkGray"));
    ClearMemoryConfigRegistry();

    TSkinColorMgr skins;
    skins.SetSkinName(QStringLiteral("Office2013DarkGray"));
    const QColor dark = skins.ContentColor;
    skins.SetSkinName(QStringLiteral("office2013darkgray"));
    EXPECT_EQ(skins.SkinName(), QStringLiteral("Office2013DarkGray"));
    EXPECT_EQ(skins.ContentColor, dark);
    skins.SetUseSkins(false);
    EXPECT_EQ(skins.ContentColor, QColor(Qt::white));
    EXPECT_EQ(skins.EditorTextReadOnlyColor, QColor(128, 128, 128));
    TdmDEStyles styles;
    EXPECT_EQ(styles.styContentError.TextColor, QColor(Qt::red));
    EXPECT_EQ(styles.styContentEditableError.TextColor, QColor(Qt::red));
}

} // namespace

// A long caption wraps in a narrow column instead of widening it, every
// line shows, and a click on its last line ticks the box.
TEST(WrapCheckBox, ALongCaptionWrapsAndEveryLineTicksTheBox)
{
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    auto* box = new TZARQWrapCheckBox(
        QStringLiteral("Use the same Accumulation Rate of Return for all Cash Balance Accounts"), &column);
    layout->addWidget(box);
    const int oneLine = box->sizeHint().width();
    EXPECT_LT(column.minimumSizeHint().width(), oneLine / 2);
    column.resize(oneLine / 3, 200);
    column.show();
    QCoreApplication::processEvents();
    EXPECT_LE(box->width(), oneLine / 3);
    EXPECT_GE(box->height(), 3 * box->fontMetrics().height()) << "the caption's lines have their height";
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() - 3));
    EXPECT_TRUE(box->isChecked());
    // With room, one line.
    EXPECT_LT(box->heightForWidth(oneLine), 2 * box->fontMetrics().height());
    EXPECT_GE(box->heightForWidth(oneLine / 3), 3 * box->fontMetrics().height());
}
