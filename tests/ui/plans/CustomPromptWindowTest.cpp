// The custom prompt editors: values set and read by editor class, the
// check-list text, the contribution and maximum-value menus, INI load and
// save, and the prompts of a shipped plan built in a window and in a frame.

#include "PlanWindowsTestSupport.h"

#include "foundation/types/MemIniFile.h"
#include "model/plans/PlanServices.h"
#include "model/plans/definitions/PensionPlan.h"
#include "ui/foundation/SpinEditMaxValue.h"
#include "ui/plans/CustomGUIPrompts.h"

#include <QBuffer>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>

#include <memory>

namespace {

TCustomPromptDefMgr& LoadPromptDefs(TCustomPromptDefMgr& aMgr, const QString& aText)
{
    TMemIniFile ini;
    ini.LoadFromBytes(aText.toUtf8());
    aMgr.LoadFromINIFile(ini);
    return aMgr;
}

// A small form: one prompt of each kind the value routines treat apart.
const QString PromptFixture = QStringLiteral(
    "[CustomGroups]\nCount=1\n[CustomGroups0]\nGroupID=1\nName=Main\n"
    "[CustomPrompts]\nCount=8\n"
    "[CustomPrompts0]\nName=Opt\nPromptType=1\nCaption=Option\nDefaultValue=TRUE\nGroupID=1\n"
    "[CustomPrompts1]\nName=Amount\nPromptType=3\nCaption=Amount\nDefaultValue=75\nHasMaxValue=1\nMax=100\nDecimalPlaces=2\nGroupID=1\n"
    "[CustomPrompts2]\nName=Kinds\nPromptType=12\nCaption=Kinds\nDefaultValue=<B>\nDetailItemCount=3\n"
    "DetailItemID_0=A\nDetailItemID_1=B\nDetailItemID_2=C\nGroupID=1\n"
    "[CustomPrompts3]\nName=Freq\nPromptType=0\nCaption=Frequency\nDetails=Monthly,Annual\nDefaultValue=Annual\nGroupID=1\n"
    "[CustomPrompts4]\nName=Days_Max1\nPromptType=2\nCaption=Days\nDefaultValue=3\nAllowMaxValueSelection=1\n"
    "MaxValueText=All Days\nGroupID=1\n"
    "[CustomPrompts5]\nName=Contrib\nPromptType=10\nCaption=Contribution\nDefaultContribMethod=0\nDefaultContribPercent=3\n"
    "DefaultContribDollar=0\nGroupID=1\n"
    "[CustomPrompts6]\nName=Start\nPromptType=6\nCaption=Start\nDefaultValue=0\nGroupID=1\n"
    "[CustomPrompts7]\nName=Stray\nPromptType=2\nCaption=Stray\nGroupID=3\n");

// A frame on a host group, its values kept by the test as a host would.
struct PromptFrameHost
{
    explicit PromptFrameHost(const TCustomPromptDefMgr& aMgr) : Group(new TPromptLayoutGroup()), Frame(nullptr, Group.get())
    {
        Values.LoadPrompts(aMgr.PromptDefs);
        Frame.OnDataChanged = [this](QObject*) { ++Changes; };
        Frame.OnSetControlVisible = [this](QObject*, QWidget* aControl, bool aVisible) {
            if (TPromptLayoutItem* item = Frame.FindLayoutItem(aControl))
                item->setVisible(aVisible);
        };
        ConfigureCustomPrompts(&aMgr, Frame, Values.Prompts);
    }
    template <class T>
    T* Editor(const QString& aName) const
    {
        return qobject_cast<T*>(Frame.GetPromptByName(aName));
    }
    TCustomPromptData& Value(const QString& aName) const { return *Values.Prompts.GetByName(aName); }

    std::unique_ptr<TPromptLayoutGroup> Group;
    TfrmCustomGUIPrompts Frame;
    TCustomPromptDataMgr Values;
    int Changes = 0;
};

using CustomPromptValues = PlanWindowsTest;

TEST(CheckListText, ValidityAndCleanedForm)
{
    struct Case
    {
        const char* Text;
        bool Valid;
        const char* Cleaned;
    };
    const Case cases[] = {
        {"", true, ""},           {"<A><B>", true, "<A><B>"}, {"x<A><B>", true, "<A><B>"},
        {"<A><B>x", false, "<A><B>"}, {"<A>x<B>", true, "<A><B>"}, {"<A><B", false, "<A>"},
        {"abc", false, ""},
    };
    for (const Case& c : cases) {
        QString cleaned;
        EXPECT_EQ(ParseCheckListText(QString::fromLatin1(c.Text), &cleaned), c.Valid) << c.Text;
        EXPECT_EQ(cleaned, QString::fromLatin1(c.Cleaned)) << c.Text;
    }
}

TEST_F(CustomPromptValues, EditorsTakeValuesByTheirClass)
{
    TCustomPromptDefMgr mgr;
    LoadPromptDefs(mgr, PromptFixture);
    PromptFrameHost host(mgr);

    // A check box default written as TRUE starts checked; the text True is not a check.
    auto* opt = host.Editor<QCheckBox>(QStringLiteral("Opt"));
    ASSERT_NE(opt, nullptr);
    EXPECT_TRUE(opt->isChecked());
    SetComponentValue(opt, QStringLiteral("True"), mgr.PromptDefs.GetByName(QStringLiteral("Opt")));
    EXPECT_FALSE(opt->isChecked());
    SetComponentValue(opt, QStringLiteral("1"), nullptr);
    EXPECT_EQ(GetComponentValue(opt), QVariant(1));

    auto* amount = host.Editor<TZARQNumberEdit>(QStringLiteral("Amount"));
    const TCustomPromptDef* amountDef = mgr.PromptDefs.GetByName(QStringLiteral("Amount"));
    struct Case
    {
        const char* Text;
        double Expected;
        bool Refused;
    };
    const Case cases[] = {
        {"$50", 50, false}, {"12.5%", 12.5, false}, {"250", 100, false}, {"", 75, false},
        {"$1,250", 75, true}, {"-5", 75, true},     {"1.2.3", 75, true},
    };
    for (const Case& c : cases) {
        SetComponentValue(amount, 75.0, amountDef);
        Messages.clear();
        SetComponentValue(amount, QString::fromLatin1(c.Text), amountDef);
        EXPECT_DOUBLE_EQ(GetComponentValue(amount).toDouble(), c.Expected) << c.Text;
        // A refused text is reported, never taken silently.
        EXPECT_EQ(Messages.size(), c.Refused ? 1 : 0) << c.Text;
    }

    auto* kinds = host.Editor<TPromptCheckListEdit>(QStringLiteral("Kinds"));
    ASSERT_NE(kinds, nullptr);
    const TCustomPromptDef* kindsDef = mgr.PromptDefs.GetByName(QStringLiteral("Kinds"));
    SetComponentValue(kinds, QStringLiteral("<A><C>"), kindsDef);
    EXPECT_TRUE(kinds->ItemChecked(0));
    EXPECT_FALSE(kinds->ItemChecked(1));
    EXPECT_TRUE(kinds->ItemChecked(2));
    SetComponentValue(kinds, QStringLiteral("<A>x"), kindsDef);
    EXPECT_EQ(GetComponentValue(kinds), QVariant(QStringLiteral("<B>")));
    SetComponentValue(kinds, QString(), kindsDef);
    EXPECT_TRUE(GetComponentValue(kinds).isNull());

    auto* freq = host.Editor<QComboBox>(QStringLiteral("Freq"));
    SetComponentValue(freq, QStringLiteral("Weekly"), mgr.PromptDefs.GetByName(QStringLiteral("Freq")));
    EXPECT_EQ(GetComponentValue(freq), QVariant(QStringLiteral("Annual")));

    auto* start = host.Editor<TZARQDateEdit>(QStringLiteral("Start"));
    SetComponentValue(start, 45658.75, nullptr); // 2025-01-01 with a time of day
    EXPECT_EQ(GetComponentValue(start).toLongLong(), 45658);

    QWidget plain;
    EXPECT_THROW(SetComponentValue(&plain, 1, nullptr), EArgumentError);
    EXPECT_THROW(GetComponentValue(&plain), EArgumentError);
    // Putting stored values in is not an edit of the adviser.
    EXPECT_EQ(host.Changes, 0);
}

// A number prompt shows its answer as the answer prints (its display format),
// and the plain number with its decimals while the adviser edits it.
TEST_F(CustomPromptValues, ANumberPromptShowsItsAnswerAsItPrints)
{
    TCustomPromptDefMgr mgr;
    LoadPromptDefs(mgr, QStringLiteral("[CustomGroups]\nCount=1\n[CustomGroups0]\nGroupID=1\nName=Main\n"
                                       "[CustomPrompts]\nCount=3\n"
                                       "[CustomPrompts0]\nName=County\nPromptType=3\nCaption=County Rate\nDecimalPlaces=2\n"
                                       "DefaultValue=1.5\nGroupID=1\n"
                                       "[CustomPrompts1]\nName=Levy\nPromptType=3\nCaption=Levy\nDecimalPlaces=2\n"
                                       "DisplayFormat=#,##0.00\nDefaultValue=0\nGroupID=1\n"
                                       "[CustomPrompts2]\nName=Rate\nPromptType=3\nCaption=Rate\nDefaultValue=0\nGroupID=1\n"));
    PromptFrameHost host(mgr);
    const struct
    {
        const char* Name;
        double Value;
        const char* Shown;
        const char* Editing;
        const char* Typed;
        double TypedValue;
        const char* TypedShown;
    } cases[] = {{"County", 2.5, "2.5", "2.50", "3.75", 3.75, "3.75"},
                 {"Levy", 1234.5, "1,234.50", "1,234.50", "4321", 4321, "4,321.00"},
                 // No decimal places: the value is still edited whole, never rounded.
                 {"Rate", 2.5, "2.5", "2.5", "4", 4, "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* edit = host.Editor<TZARQNumberEdit>(QLatin1String(c.Name));
        ASSERT_NE(edit, nullptr);
        TCustomPromptData& answer = host.Value(QLatin1String(c.Name));
        answer.SetValue(c.Value);
        SetComponentValue(edit, c.Value, answer.PromptDef.get());
        EXPECT_EQ(answer.DisplayValue(), QLatin1String(c.Shown)) << "the printed answer";
        EXPECT_EQ(edit->text(), answer.DisplayValue()) << "the screen shows what prints";
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &in);
        EXPECT_EQ(edit->text(), QLatin1String(c.Editing));
        // Leaving it untouched keeps the value; a typed one is taken and shown as it prints.
        edit->Validate();
        EXPECT_DOUBLE_EQ(edit->Value().value_or(0), c.Value);
        QApplication::sendEvent(edit, &in);
        edit->setText(QLatin1String(c.Typed));
        edit->Validate();
        EXPECT_DOUBLE_EQ(GetComponentValue(edit).toDouble(), c.TypedValue);
        EXPECT_EQ(edit->text(), QLatin1String(c.TypedShown));
    }
}

TEST_F(CustomPromptValues, LoadAndSaveKeepValuesInTheInvariantForm)
{
    TCustomPromptDefMgr mgr;
    LoadPromptDefs(mgr, PromptFixture);
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        PromptFrameHost host(mgr);
        TMemIniFile ini;
        ini.LoadFromBytes("[P]\nAmount=250\nContrib_Method=7\nContrib_Percent=4.5\nDays_Max1_Max=1\nOther=kept\n");
        host.Frame.LoadData(ini, QStringLiteral("P"));
        // Above the maximum: the editor and the value both read the maximum.
        EXPECT_DOUBLE_EQ(host.Value(QStringLiteral("Amount")).Value().toDouble(), 100);
        EXPECT_EQ(host.Value(QStringLiteral("Contrib")).ContribMethod(), ccmPercent);
        EXPECT_DOUBLE_EQ(host.Value(QStringLiteral("Contrib")).ContribPercent(), 4.5);

        host.Frame.UpdateControls();
        EXPECT_TRUE(host.Frame.FindLayoutItem(host.Frame.GetPromptByName(QStringLiteral("Days_Max1")))->isHidden());
        QWidget* maxLabel = host.Group->findChild<QLabel*>(QStringLiteral("Days_Max1_Max"));
        ASSERT_NE(maxLabel, nullptr);
        EXPECT_FALSE(host.Frame.FindLayoutItem(maxLabel)->isHidden());
        EXPECT_EQ(static_cast<QLabel*>(maxLabel)->text(), QStringLiteral("All Days  "));

        SetComponentValue(host.Editor<TZARQNumberEdit>(QStringLiteral("Amount")), 12.25, nullptr);
        ASSERT_TRUE(host.Frame.SaveData(ini, QStringLiteral("P")));
        EXPECT_EQ(ini.ReadString(QStringLiteral("P"), QStringLiteral("Amount"), {}), QStringLiteral("12.25"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("P"), QStringLiteral("Contrib_Method"), {}), QStringLiteral("0"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("P"), QStringLiteral("Contrib_Percent"), {}), QStringLiteral("4.5"));
        EXPECT_TRUE(ini.ReadBool(QStringLiteral("P"), QStringLiteral("Days_Max1_Max"), false));
        EXPECT_EQ(ini.ReadString(QStringLiteral("P"), QStringLiteral("Start"), {}), QStringLiteral("0"));

        // The stream form keeps the other keys of the text.
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        stream.write("[P]\nOther=kept\n");
        ASSERT_TRUE(host.Frame.SaveData(stream, QStringLiteral("P")));
        TMemIniFile back;
        back.LoadFromBytes(stream.data());
        EXPECT_EQ(back.ReadString(QStringLiteral("P"), QStringLiteral("Other"), {}), QStringLiteral("kept"));
        EXPECT_EQ(back.ReadString(QStringLiteral("P"), QStringLiteral("Amount"), {}), QStringLiteral("12.25"));
    }
    QLocale::setDefault(before);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CustomPromptValues, ContributionAndMaximumMenusChangeThePromptValue)
{
    TCustomPromptDefMgr mgr;
    LoadPromptDefs(mgr, PromptFixture);
    PromptFrameHost host(mgr);
    host.Frame.setProperty("ZarqNoPopup", true);
    TMemIniFile ini;
    ini.LoadFromBytes("[P]\nContrib_Method=0\nContrib_Percent=6\nContrib_Dollar=1500\n");
    host.Frame.LoadData(ini, QStringLiteral("P"));

    auto* contrib = host.Editor<TZARQNumberEdit>(QStringLiteral("Contrib"));
    EXPECT_EQ(host.Frame.GetContribMethod(contrib), ccmPercent);
    host.Frame.ShowContribMethodMenu(contrib);
    EXPECT_TRUE(host.Frame.dxbbContribPercent->isChecked());
    host.Frame.dxbbContribDollar->trigger();
    TCustomPromptData& value = host.Value(QStringLiteral("Contrib"));
    EXPECT_EQ(value.ContribMethod(), ccmDollar);
    EXPECT_EQ(host.Frame.GetContribMethod(contrib), ccmDollar);
    EXPECT_DOUBLE_EQ(contrib->Value().value_or(-1), 1500);
    EXPECT_EQ(contrib->Range().MaxValue, std::optional<double>(999999));
    EXPECT_EQ(host.Changes, 1);

    // A prompt whose own name holds "_Max" is found from its label too.
    QWidget* maxLabel = host.Group->findChild<QLabel*>(QStringLiteral("Days_Max1_Max"));
    host.Frame.ShowMaxValueMenu(maxLabel);
    EXPECT_TRUE(host.Frame.dxbbRolloverEnterValue->isChecked());
    EXPECT_EQ(host.Frame.dxbbRolloverMax->text().remove(QLatin1Char('&')), QStringLiteral("All Days"));
    host.Frame.dxbbRolloverMax->trigger();
    EXPECT_TRUE(host.Value(QStringLiteral("Days_Max1")).MaxValue);
    host.Frame.ShowMaxValueMenu(host.Frame.GetPromptByName(QStringLiteral("Days_Max1")));
    EXPECT_TRUE(host.Frame.dxbbRolloverMax->isChecked());
    host.Frame.dxbbRolloverEnterValue->trigger();
    EXPECT_FALSE(host.Value(QStringLiteral("Days_Max1")).MaxValue);

    QCheckBox* opt = host.Editor<QCheckBox>(QStringLiteral("Opt"));
    EXPECT_THROW(host.Frame.GetContribMethod(opt), EArgumentError);
    QWidget stranger;
    try {
        host.Frame.SetContribMethod(&stranger, ccmDollar);
        FAIL();
    } catch (const EArgumentError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Control not owned by manager. Unable to set contribution method for QWidget")));
    }
}

TEST_F(CustomPromptValues, FramePlacesPromptsByGroupAndRebuilds)
{
    TCustomPromptDefMgr mgr;
    LoadPromptDefs(mgr, PromptFixture);
    PromptFrameHost host(mgr);
    EXPECT_FALSE(host.Group->isHidden());
    // Group 3 is not defined: the definition falls back to group 0, the host's own group.
    EXPECT_EQ(host.Frame.FindLayoutItem(host.Frame.GetPromptByName(QStringLiteral("Stray")))->parentWidget()->parentWidget(),
              host.Group.get());
    TPromptLayoutGroup* main = host.Frame.FindPromptGroup(1);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Caption(), QStringLiteral("Main"));
    // A check box shows its own text and no caption.
    TPromptLayoutItem* optItem = host.Frame.FindLayoutItem(host.Frame.GetPromptByName(QStringLiteral("Opt")));
    EXPECT_EQ(optItem->CaptionLabel(), nullptr);
    EXPECT_EQ(host.Editor<QCheckBox>(QStringLiteral("Opt"))->text(), QStringLiteral("Option"));
    // A prompt with a "_Max" label sits in a row of its own with a help picture, even without a hint.
    auto* row = qobject_cast<TPromptLayoutGroup*>(
        host.Frame.FindLayoutItem(host.Frame.GetPromptByName(QStringLiteral("Days_Max1")))->parentWidget()->parentWidget());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Horizontal());
    EXPECT_EQ(row->Items().size(), 3);

    // Hiding every prompt of a group hides the group.
    for (int i = 0; i < mgr.PromptDefs.Count(); ++i)
        if (mgr.PromptDefs.Items(i).GroupID == 1)
            mgr.PromptDefs.Items(i).Visible = false;
    host.Frame.UpdateCustomPrompts(mgr);
    EXPECT_TRUE(main->isHidden());

    // Rebuilt with nothing: the host's group is empty and hidden.
    TCustomPromptDefMgr empty;
    ConfigureCustomPrompts(&empty, host.Frame, host.Values.Prompts);
    EXPECT_TRUE(host.Group->isHidden());
    EXPECT_TRUE(host.Group->Items().isEmpty());
    EXPECT_EQ(host.Frame.GetPromptByName(QStringLiteral("Opt")), nullptr);
    // And built again under the same names.
    ConfigureCustomPrompts(&mgr, host.Frame, host.Values.Prompts);
    EXPECT_NE(host.Editor<QCheckBox>(QStringLiteral("Opt")), nullptr);
}

TEST_F(CustomPromptValues, UnassignedGroupAndNamingErrors)
{
    TCustomPromptDefMgr mgr;
    LoadPromptDefs(mgr, PromptFixture);
    // A group id the manager lacks, set after reading, gets a group of its own.
    mgr.PromptDefs.GetByName(QStringLiteral("Stray"))->GroupID = 3;
    PromptFrameHost host(mgr);
    TPromptLayoutGroup* unassigned = host.Frame.FindPromptGroup(3);
    ASSERT_NE(unassigned, nullptr);
    EXPECT_EQ(unassigned->Caption(), QStringLiteral("Unassigned"));

    TCustomPromptDefMgr twice;
    LoadPromptDefs(twice, QStringLiteral("[CustomPrompts]\nCount=2\n[CustomPrompts0]\nName=Same\nPromptType=2\n"
                                         "[CustomPrompts1]\nName=same\nPromptType=3\n"));
    TCustomPromptDatas values;
    TPromptLayoutGroup group;
    TfrmCustomGUIPrompts frame(nullptr, &group);
    EXPECT_THROW(ConfigureCustomPrompts(&twice, frame, values), EArgumentError);
}

TEST_F(CustomPromptValues, FormScriptErrorsAreReportedWithThePlan)
{
    TCustomPromptDefMgr mgr;
    LoadPromptDefs(mgr, PromptFixture);
    mgr.GUIScript = QStringList{QStringLiteral("begin"), QStringLiteral("  x := ;"), QStringLiteral("end.")};
    TCustomPromptDatas values;
    TPromptLayoutGroup group;
    TfrmCustomGUIPrompts frame(nullptr, &group);
    frame.ProductName = QStringLiteral("Teachers");
    frame.ProductID = 156;
    int compileErrors = 0;
    frame.OnCompileException = [&compileErrors](QObject*, int aRow, int, const QString&, bool& aShow) {
        ++compileErrors;
        EXPECT_EQ(aRow, 2);
        aShow = true;
    };
    ConfigureCustomPrompts(&mgr, frame, values);
    EXPECT_EQ(compileErrors, 1);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.front().startsWith(QStringLiteral("Teachers [ID: 156] GUI Script Compile Time Error\r\rLine 2, Column")));
    EXPECT_TRUE(Messages.front().endsWith(QStringLiteral("Calculation Canceled. (TfrmCustomGUIPrompts)")));

    // A script that runs into an error is reported and marked.
    Messages.clear();
    mgr.GUIScript = QStringList{QStringLiteral("var i: integer;"), QStringLiteral("begin"), QStringLiteral("  i := 0;"),
                                QStringLiteral("  i := 10 div i;"), QStringLiteral("end.")};
    ConfigureCustomPrompts(&mgr, frame, values);
    ASSERT_TRUE(frame.HasScript());
    frame.AfterCalcUpdateControls();
    EXPECT_TRUE(frame.ScriptErrorOccurred());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.front().contains(QStringLiteral("GUI Script Run Time Error\r\rLine 4")));
}

TEST_F(CustomPromptValues, AFormScriptReachesThePromptsThroughTheirEditorLinks)
{
    TCustomPromptDefMgr mgr;
    LoadPromptDefs(mgr, PromptFixture);
    mgr.GUIScript = QStringList{
        QStringLiteral("var a: TPromptAndControlAssn;"),
        QStringLiteral("begin"),
        QStringLiteral("  a := Assns.ByPromptName('amount');"),
        QStringLiteral("  Assns.ClearPersonPrompts(1);"),
        QStringLiteral("  if (a.ControlName = Assns.ByControlName(a.ControlName).ControlName) and a.HasData"),
        QStringLiteral("     and (a.Prompt <> nil) and (a.AddControls.ByName('no such control') = nil)"),
        QStringLiteral("     and (Assns.ByPromptName('Missing') = nil) and (Assns.ByPromptName('Opt') <> nil) then"),
        QStringLiteral("    Assns.ClearPersonPrompts(0);"),
        QStringLiteral("end.")};
    TCustomPromptDataMgr data;
    data.LoadPrompts(mgr.PromptDefs);
    TPromptLayoutGroup group;
    TfrmCustomGUIPrompts frame(nullptr, &group);
    frame.AddScriptObject(QStringLiteral("Assns"), [&frame](TScripter& aScripter, const QString& aName) {
        aScripter.AddObject(aName, &frame.CustomPromptAssns(), &aScripter.DefineClass(QStringLiteral("TPromptAndControlAssns")));
    });
    ConfigureCustomPrompts(&mgr, frame, data.Prompts);
    ASSERT_TRUE(frame.HasScript());
    ASSERT_GT(frame.CustomPromptAssns().Count(), 0);
    frame.AfterCalcUpdateControls();
    EXPECT_FALSE(frame.ScriptErrorOccurred()) << Messages.join('\n').toStdString();
    // Every link was the client's: the spouse's clear kept them, the client's took them all.
    EXPECT_EQ(frame.CustomPromptAssns().Count(), 0);
}

TEST_F(CustomPromptValues, ShippedPlanPromptsAreEditedSavedAndReadBack)
{
    std::unique_ptr<TPensionPlan> plan = LoadLibraryPlan(156);
    ASSERT_TRUE(plan);
    const TCustomPromptDefMgr& mgr = *plan->Custom;
    ASSERT_TRUE(mgr.HasCustomInput());
    TMemIniFile saved;
    {
        PromptFrameHost host(mgr);
        EXPECT_EQ(host.Group->Caption(), QStringLiteral("Member Record"));
        EXPECT_NE(host.Editor<QComboBox>(QStringLiteral("Tier")), nullptr);
        EXPECT_NE(host.Editor<TZARQDateEdit>(QStringLiteral("MembershipDate")), nullptr);
        EXPECT_NE(host.Editor<TSpinEditMaxValue>(QStringLiteral("SickLeaveDays")), nullptr);
        EXPECT_NE(host.Editor<TPromptCheckListEdit>(QStringLiteral("ServicePurchases")), nullptr);
        EXPECT_NE(host.Editor<QCheckBox>(QStringLiteral("DROP")), nullptr);
        EXPECT_EQ(host.Frame.GetPromptByName(QStringLiteral("RecordNote")), nullptr);

        // The adviser's edits, as the editors receive them.
        host.Editor<QComboBox>(QStringLiteral("Tier"))->setCurrentIndex(1);
        host.Editor<QCheckBox>(QStringLiteral("DROP"))->click();
        host.Editor<TPromptCheckListEdit>(QStringLiteral("ServicePurchases"))->ItemAction(0)->trigger();
        QDoubleSpinBox* days = host.Editor<TSpinEditMaxValue>(QStringLiteral("SickLeaveDays"))->SpinEdit();
        days->setValue(120);
        emit days->editingFinished();
        auto* years = host.Editor<TZARQNumberEdit>(QStringLiteral("PurchasedYears"));
        years->setText(QStringLiteral("4.5"));
        emit years->editingFinished();
        auto* joined = host.Editor<TZARQDateEdit>(QStringLiteral("MembershipDate"));
        joined->setText(QStringLiteral("2012-08-15"));
        emit joined->editingFinished();

        // Every committed edit reached the host's values at once.
        EXPECT_EQ(host.Value(QStringLiteral("Tier")).Value(), QVariant(QStringLiteral("Tier 2")));
        EXPECT_EQ(host.Value(QStringLiteral("DROP")).Value(), QVariant(1));
        EXPECT_EQ(host.Value(QStringLiteral("ServicePurchases")).Value(), QVariant(QStringLiteral("<MIL>")));
        EXPECT_EQ(host.Value(QStringLiteral("SickLeaveDays")).Value().toInt(), 120);
        EXPECT_DOUBLE_EQ(host.Value(QStringLiteral("PurchasedYears")).Value().toDouble(), 4.5);
        EXPECT_EQ(host.Value(QStringLiteral("MembershipDate")).Value().toLongLong(), 41136);
        EXPECT_GE(host.Changes, 6);
        ASSERT_TRUE(host.Frame.SaveData(saved, QStringLiteral("Plan156")));
    }
    PromptFrameHost back(mgr);
    back.Frame.LoadData(saved, QStringLiteral("Plan156"));
    EXPECT_EQ(back.Value(QStringLiteral("Tier")).Value(), QVariant(QStringLiteral("Tier 2")));
    EXPECT_TRUE(back.Editor<QCheckBox>(QStringLiteral("DROP"))->isChecked());
    EXPECT_TRUE(back.Editor<TPromptCheckListEdit>(QStringLiteral("ServicePurchases"))->ItemChecked(0));
    EXPECT_EQ(back.Value(QStringLiteral("SickLeaveDays")).Value().toInt(), 120);
    EXPECT_DOUBLE_EQ(back.Value(QStringLiteral("PurchasedYears")).Value().toDouble(), 4.5);
    EXPECT_EQ(back.Editor<TZARQDateEdit>(QStringLiteral("MembershipDate"))->Date(), QDate(2012, 8, 15));
    EXPECT_DOUBLE_EQ(back.Value(QStringLiteral("VoluntaryContrib")).ContribPercent(), 2);
    EXPECT_EQ(back.Changes, 0);
}

} // namespace
