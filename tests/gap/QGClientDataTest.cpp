#include "QuickGapRowFixture.h"
#include "../engine/projection/households/SampleHouseholds.h"

#include "database/access/FieldSetters.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/accounts/GlidePathCombo.h"
#include "gap/accounts/RetireGlidePathMgr.h"
#include "gap/quickgap/QGClientData.h"
#include "gap/quickgap/CalcEmploymentHistory.h"
#include "gap/quickgap/QGIncomeNeedMethod.h"
#include "gap/quickgap/QGRaiseCheckNo.h"
#include "gap/quickgap/QGSSCalcMethod.h"
#include "model/accounts/EmploymentHistory.h"
#include "ui/framework/ZARQBaseForm.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/GlidePaths.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/Editors.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The household inputs of a fresh client over the single teacher's analysis
// (the projection's hand-worked household: a 5,000 monthly need, 10 % tax).
class QGClientDataTest : public QuickGapRowTest
{
protected:
    void SetUp() override
    {
        QuickGapRowTest::SetUp();
        H = MakeSingleTeacher();
    }
    void TearDown() override
    {
        Cfg().AllowGlidePaths = true;
        GlidePathModelSource() = []() -> const TGlidePaths& { return GlidePathMgr(); };
        Frame.reset();
        H.reset();
        QuickGapRowTest::TearDown();
    }
    static TPensionConfig& Cfg() { return Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG")); }
    void TeacherRow()
    {
        Write("QuickGapUseFlatTax", "T");
        Write("FlatTaxPercent", 10);
        Write("TaxNeutralIncomeNeedsMethod_ID", 1);
        Write("NeedDollarClient", 5000);
        Write("PreretireInflation", 0);
        Write("Inflation", 0);
        Write("SpouseMethod_ID", 0);
    }
    TframeQGClientData& Load()
    {
        TQGSpouseRows rows{[this] { return SpouseRow; }, [this] {
                               ++SpouseRowsAdded;
                               SpouseRow = true;
                           }};
        Frame = std::make_unique<TframeQGClientData>(nullptr, *H->Calcs, *Data, rows);
        Frame->OnDataChanged = [this](QObject*, bool aUpdateCS) {
            Changes << aUpdateCS;
            Frame->AssignFromEditors();
        };
        Frame->LoadData();
        QApplication::processEvents();
        return *Frame;
    }
    TRetireSavingValues& Values() const { return H->Calcs->RetireValues(); }

    bool SpouseRow = false;
    int SpouseRowsAdded = 0;
    QList<bool> Changes;
    std::unique_ptr<TSampleHousehold> H;
    std::unique_ptr<TframeQGClientData> Frame;
};

TEST_F(QGClientDataTest, TheStoredNeedAndTaxReachTheProjectionAndAnEditChangesIt)
{
    TeacherRow();
    TframeQGClientData& frame = Load();
    EXPECT_EQ(H->Calcs->Settings().TaxMethod(), rtmFlatTax);
    EXPECT_DOUBLE_EQ(Values().IncomeModels().FlatTaxRate(), 10);
    EXPECT_EQ(Values().IncomeModels().DollarModel().ClientIncome(), Currency(5000));
    // The projection's hand-worked figures: the 403(b) runs out in August 2029.
    EXPECT_EQ(Values().Totals().Shortfall(), Currency(8064.12));
    EXPECT_EQ(Values().SavingsNeededPreTax(), Currency(8960.15));

    // 4,000 a month: the pension pays 3,600 and the 403(b) (400 / 0.9 a month
    // from 60,000) lasts the three years.
    Type(frame.NeedDollarsEditor(), "4000");
    EXPECT_EQ(Changes, QList<bool>({false}));
    EXPECT_EQ(Values().IncomeModels().DollarModel().ClientIncome(), Currency(4000));
    EXPECT_EQ(Values().Totals().Shortfall(), Currency(0));

    frame.SaveData();
    EXPECT_DOUBLE_EQ(Stored("NeedDollarClient").toDouble(), 4000);
}

TEST_F(QGClientDataTest, AnUntouchedLoadAndSaveLeavesTheRowAsItWas)
{
    // Columns left empty stay empty; none is rewritten.
    for (const char* column : {"PreretireInflation", "Inflation", "OneInflation", "Client_Need", "NeedDollarClient",
                               "GlidePath_ID", "NeedDollarFirst", "QuickGapUseFlatTax", "SpouseMethod_ID"})
        Write(column, QVariant());
    Write("TaxNeutralIncomeNeedsMethod_ID", 2);
    QVariantList before;
    for (int i = 0; i < Row().FieldCount(); ++i)
        before << Row().Field(i).AsVariant();
    TframeQGClientData& frame = Load();
    frame.SaveData();
    EXPECT_EQ(Row().State(), TDataSetState::dsBrowse);
    for (int i = 0; i < Row().FieldCount(); ++i)
        EXPECT_EQ(Row().Field(i).AsVariant(), before[i]) << Row().Field(i).FieldName().toStdString();
    // A missing need shows the default percent of income; the budget method is kept.
    EXPECT_DOUBLE_EQ(frame.NeedPercentEditor()->Value().value_or(0), 80);
    EXPECT_EQ(frame.NeedMethodForm().NeedMethod(), ritnmBudget);
}

TEST_F(QGClientDataTest, IncludeSpouseNeedsTheRowAndAddsItWithTheSave)
{
    TeacherRow();
    Write("SpouseMethod_ID", 1);
    TframeQGClientData& frame = Load();
    EXPECT_FALSE(frame.IncludeSpouseBox()->isChecked()); // no spouse row
    frame.IncludeSpouseBox()->click();
    EXPECT_EQ(Changes, QList<bool>({true}));
    EXPECT_TRUE(H->Calcs->HasSpouse());
    EXPECT_EQ(SpouseRowsAdded, 0);
    frame.SaveData();
    EXPECT_EQ(SpouseRowsAdded, 1);
    EXPECT_EQ(Stored("SpouseMethod_ID").toInt(), 1);

    SpouseRow = true;
    Write("SpouseMethod_ID", 0);
    EXPECT_FALSE(Load().IncludeSpouseBox()->isChecked());
}

TEST_F(QGClientDataTest, StageNeedsWithASpouse)
{
    SpouseRow = true;
    TeacherRow();
    Write("SpouseMethod_ID", 1);
    Write("TaxNeutralIncomeNeedsMethod_ID", 0);
    Write("FirstRetireNeed", 80);
    Write("BothRetireNeed", 90);
    Write("LastSurvivorNeed", 70);
    TframeQGClientData& frame = Load();
    EXPECT_TRUE(frame.IncludeSpouseBox()->isChecked());
    const TRetireIncomePercentModel& percent = Values().IncomeModels().PercentModel();
    EXPECT_DOUBLE_EQ(percent.FirstRetired(), 80);
    EXPECT_DOUBLE_EQ(percent.BothRetired(), 90);
    EXPECT_DOUBLE_EQ(percent.Survivor(), 70);
    EXPECT_EQ(frame.NeedBothEditor()->text(), "80%/90%/70%");
    EXPECT_EQ(frame.NeedCaption()->text(), "Percent of Gross-Income Needed in Retirement as After-Tax Income");
    EXPECT_TRUE(frame.NeedPercentRow()->isHidden());
    EXPECT_FALSE(frame.NeedBothRow()->isHidden());

    frame.NeedMethodForm().DollarButton()->click();
    EXPECT_EQ(Values().IncomeModels().IncomeMethod(), ritnmDollar);
    EXPECT_EQ(frame.NeedCaption()->text(), "Monthly After-Tax Income Needed in Retirement in Today's Dollars");
    frame.UseFlatTaxBox()->click();
    EXPECT_EQ(H->Calcs->Settings().TaxMethod(), rtmNone);
    EXPECT_EQ(frame.NeedCaption()->text(), "Monthly Retirement Income Needed in Today's Dollars");
}

TEST_F(QGClientDataTest, CaptionsInflationAndGlidePathRules)
{
    TeacherRow();
    Write("TaxNeutralIncomeNeedsMethod_ID", 0);
    Write("PreretireInflation", 3);
    Write("Inflation", 2);
    Write("OneInflation", 2.5);
    Write("UsesGlidePath", "T");
    Write("GlidePath_ID", 11);
    H->Calcs->GlidePaths().Add(11, "Moderate", nullptr);
    GlidePathModelSource() = [this]() -> const TGlidePaths& { return H->Calcs->GlidePaths(); };
    TframeQGClientData& frame = Load();
    EXPECT_EQ(frame.MasterGlidePathBox()->currentData().toInt(), 11);
    EXPECT_FALSE(frame.MasterGlidePathRow()->isHidden());
    EXPECT_EQ(H->Calcs->Settings().MasterGlidePathID(), 11);
    EXPECT_FALSE(frame.NeedPercentRow()->isHidden());
    EXPECT_TRUE(frame.NeedDollarRow()->isHidden());
    EXPECT_EQ(frame.NeedCaption()->text(), "Percent of Gross-Income Needed in Retirement as After-Tax Income");
    EXPECT_DOUBLE_EQ(H->Calcs->PreRetireInflation(), 3);
    EXPECT_DOUBLE_EQ(H->Calcs->RetireInflation(), 2);

    frame.SetSingleInflation(true);
    frame.AssignFromEditors();
    EXPECT_DOUBLE_EQ(H->Calcs->PreRetireInflation(), 2.5);
    EXPECT_DOUBLE_EQ(H->Calcs->RetireInflation(), 2.5);
    EXPECT_FALSE(frame.Inflation1RateRow()->isHidden());
    EXPECT_TRUE(frame.Inflation2RatesGroup()->isHidden());
    EXPECT_DOUBLE_EQ(frame.InflationPreRetireEditor()->Value().value_or(0), 3);

    // Glide paths forbidden: the stored flag stays, the calculation leaves it out.
    Cfg().AllowGlidePaths = false;
    frame.AssignFromEditors();
    EXPECT_FALSE(H->Calcs->Settings().UsesMasterGlidePath());
    frame.UpdateControls(true);
    EXPECT_TRUE(frame.UsesMasterGlidePathBox()->isHidden());
    frame.MasterGlidePathBox()->setCurrentIndex(-1);
    frame.SaveData();
    EXPECT_TRUE(Stored("UsesGlidePath").toBool());
    EXPECT_TRUE(Stored("GlidePath_ID").isNull());

    Messages.clear();
    Type(frame.FlatTaxEditor(), "51");
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_DOUBLE_EQ(Values().IncomeModels().FlatTaxRate(), 10);
}

TEST_F(QGClientDataTest, ChangesDuringTheLoadAreNotReported)
{
    TeacherRow();
    Load();
    EXPECT_TRUE(Changes.isEmpty());
    Frame->LoadData();
    EXPECT_TRUE(Changes.isEmpty());
    emit Frame->NeedDollarsEditor()->editingFinished(); // left without a change
    EXPECT_TRUE(Changes.isEmpty());
}

// Pictures of the household inputs and the drop-downs at scale 1.0 and 1.5,
// for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(QGClientDataTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    TeacherRow();
    Write("TaxNeutralIncomeNeedsMethod_ID", 0);
    Write("FirstRetireNeed", 80);
    Write("BothRetireNeed", 90);
    Write("LastSurvivorNeed", 70);
    auto save = [&dir](QWidget& aWidget, const QString& aName, int aPPI) {
        aWidget.show();
        aWidget.adjustSize();
        QApplication::processEvents();
        EXPECT_TRUE(aWidget.grab().save(QStringLiteral("%1/%2-%3.png").arg(dir, aName).arg(aPPI == 96 ? "1.0" : "1.5")));
        aWidget.hide();
    };
    for (int ppi : {96, 144}) {
        TZARQBaseForm::SetPPIOverride(ppi);
        SpouseRow = false;
        Write("SpouseMethod_ID", 0);
        save(Load(), "qg-household-single", ppi);
        SpouseRow = true;
        Write("SpouseMethod_ID", 1);
        TframeQGClientData& couple = Load();
        save(couple, "qg-household-couple", ppi);
        couple.NeedMethodForm().SetShowIncomeNeedsEditors(true);
        save(couple.NeedMethodForm(), "qg-need-method", ppi);

        TfrmQGSSCalcMethod ss;
        ss.SetHasSpouse(true);
        ss.SetSubjectToWEP(true);
        ss.SetUseMinimumRaise(true);
        save(ss, "qg-ss-method", ppi);
        TfrmQGRaiseCheckNo raise;
        raise.SetPayPerYear(26);
        raise.SetRaiseCheckNo(14);
        save(raise, "qg-raise-check", ppi);
        raise.SetPayPerYear(12);
        save(raise, "qg-raise-month", ppi);
        TfrmQGERContrib er(nullptr, Row());
        er.MatchEditor()->SetValue(50);
        er.MaxMatchEditor()->SetValue(6);
        er.SetPercentContrib(3);
        save(er, "qg-er-contrib", ppi);
        TfrmCalcYears years;
        years.SetCalcValue(ycvPlanHistory);
        years.SetAllowEditMethod(true);
        years.SetDOE(DateTime::EncodeDate(2000, 1, 1));
        years.SetEndDate(DateTime::EncodeDate(2009, 12, 31));
        years.PlanHistory().AddTier(-1, DateTime::EncodeDate(2004, 12, 31), 100);
        years.PlanHistory().AddTier(DateTime::EncodeDate(2004, 6, 1), -1, 50);
        save(years, "qg-employment-history", ppi);
    }
    TZARQBaseForm::SetPPIOverride(96);
}

} // namespace
