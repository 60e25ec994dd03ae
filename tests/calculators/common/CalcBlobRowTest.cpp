// Two advisers with one client's calculator open: the later save of inputs
// the other saved meanwhile is refused and the window keeps its edits; a
// window's own saves are no conflict. The stored INI texts of the calculators
// that keep one, first through their windows, then through the row itself.

#include "../../database/access/ClientDBFixture.h"

#include "calculators/college/CollegeFunding.h"
#include "calculators/college/SetupCollege.h"
#include "calculators/common/CalcBlobRow.h"
#include "calculators/lifeins/LifeInsCalculator.h"
#include "calculators/lifeins/LifeInsuranceCalc.h"
#include "calculators/product_comparison/ProductComp.h"
#include "calculators/rate_of_return/RateOfReturnForm.h"
#include "calculators/rate_of_return/RateOfReturnFrame.h"
#include "calculators/roth_conversion/RothConversionData.h"
#include "calculators/roth_conversion/RothConversionForm.h"
#include "calculators/split_annuity/SplitAnnuityForm.h"
#include "calculators/tax_deferral/TaxDeferral.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QDoubleSpinBox>
#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using DateTime::EncodeDate;

class CalcStoredInputs : public ClientDBTest
{
protected:
    Clock::TFixedClock FClock{EncodeDate(2026, 3, 10)};
    TFormatLocaleScope FLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
    int FClient = 0;
    TRothClientSource FSource;
    TDateTime FDOB = EncodeDate(1966, 4, 20);

    void SetUp() override
    {
        ClientDBTest::SetUp();
        RegisterCollegeFundingCalculator();
        RegisterRothConversionSetup();
        FSource.DB = &DB();
        FSource.ClientID = [this] { return FClient; };
        FSource.ReadDOB = [this] { return FDOB; };
        FSource.WriteDOB = [this](double aDOB) { FDOB = aDOB; };
    }
    // The client's first rate of return text.
    QString Stored()
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select Data from RateOfReturnInfo where Client_Id=:C order by ROR_Id"));
        q.ParamByName(QStringLiteral("C")).SetInteger(FClient);
        q.Open();
        const QString text = q.Eof() ? QStringLiteral("<none>") : q.Field(0).AsString();
        q.Close();
        tx->Commit();
        return text;
    }
};

using TOpen = std::function<std::unique_ptr<TCalculateForm>(const TRothClientSource&)>;
using TEditor = std::function<QDoubleSpinBox*(TCalculateForm&)>;

template <class TWindow>
TOpen OpenAs()
{
    return [](const TRothClientSource& aSource) -> std::unique_ptr<TCalculateForm> {
        auto w = std::make_unique<TWindow>(nullptr, &aSource);
        EXPECT_TRUE(w->LoadClient());
        return w;
    };
}

TEditor Named(const char* aName)
{
    return [aName](TCalculateForm& aWindow) {
        auto* e = aWindow.findChild<QDoubleSpinBox*>(QString::fromLatin1(aName));
        EXPECT_NE(e, nullptr) << aName;
        return e;
    };
}

void Type(QDoubleSpinBox* aEditor, double aValue)
{
    aEditor->setValue(aValue);
    emit aEditor->editingFinished();
}

// Each calculator on a client without stored inputs (the other adviser's
// save creates them) and on one with (it changes them).
TEST_F(CalcStoredInputs, TheLaterSaveOfInputsAnotherAdviserSavedIsRefused)
{
    const struct {
        const char* Calculator;
        TOpen Open;
        TEditor Editor;
    } calculators[] = {
        {"Life Insurance", OpenAs<TfrmLifeInsuranceNeeds>(),
         [](TCalculateForm& w) { return static_cast<TfrmLifeInsuranceNeeds&>(w).Frame().curAfterTaxROR; }},
        {"Tax Deferral", OpenAs<TfrmChildTaxDeferral>(), Named("edtInterestRate")},
        {"College Funding", OpenAs<TfrmChildCollegeFunding>(), Named("edRateOfReturn")},
        {"Roth Conversion", OpenAs<TfrmCalcRothConversion>(), Named("edtActValue")},
        {"Product Comparison", OpenAs<TfrmChildProductComp>(), Named("edtInterestRate1")},
        {"Rate of Return", OpenAs<TfrmRateOfReturn>(),
         [](TCalculateForm& w) { return static_cast<TfrmRateOfReturn&>(w).Frame().curStartValue; }},
        {"Split Annuity", OpenAs<TfrmNTierAnnuity>(), Named("curPrincipal")},
    };
    for (const auto& c : calculators)
        for (const bool storedFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.Calculator) + (storedFirst ? ", inputs stored before" : ", nothing stored"));
            FClient = AddClient(QStringLiteral("Shared"));
            if (storedFirst) {
                auto setup = c.Open(FSource);
                Type(c.Editor(*setup), 3);
                setup->SaveClient();
            }
            auto first = c.Open(FSource);
            auto second = c.Open(FSource);
            Type(c.Editor(*first), 4);
            ASSERT_NO_THROW(first->SaveClient());

            Type(c.Editor(*second), 5);
            ASSERT_TRUE(second->GetDataChanged());
            try {
                second->SaveClient();
                ADD_FAILURE() << "the later save was taken";
            } catch (const ERecordChanged& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Another user changed this record (")))
                    << e.what();
            }
            EXPECT_TRUE(second->GetDataChanged());
            EXPECT_DOUBLE_EQ(c.Editor(*second)->value(), 5);
            EXPECT_DOUBLE_EQ(c.Editor(*c.Open(FSource))->value(), 4);

            // The first adviser's own later save is no conflict.
            Type(c.Editor(*first), 6);
            EXPECT_NO_THROW(first->SaveClient());
            EXPECT_DOUBLE_EQ(c.Editor(*c.Open(FSource))->value(), 6);
            // Reloaded, the second sees it and saves over it.
            second->LoadClient();
            EXPECT_DOUBLE_EQ(c.Editor(*second)->value(), 6);
            Type(c.Editor(*second), 7);
            EXPECT_NO_THROW(second->SaveClient());
            EXPECT_DOUBLE_EQ(c.Editor(*c.Open(FSource))->value(), 7);
        }
}

constexpr TCalcBlobTable RORTable{"RateOfReturnInfo", "ROR_Id", "GEN_ROR_ID"};

// What another session does between this window's read and its save, under
// either way of writing: each is refused and leaves the other's text.
TEST_F(CalcStoredInputs, ARowAnotherSessionCreatedChangedReplacedOrDeletedIsNotWrittenOver)
{
    const struct {
        const char* Case;
        bool StoredFirst;
        std::function<void()> Meanwhile;
        const char* Left;   // the text stored after the refused save
        bool Deleted;       // refused as a row gone rather than changed
    } cases[] = {
        {"created", false, [this] { TCalcBlobRow(DB(), RORTable).Update(FClient, QStringLiteral("other")); }, "other", false},
        {"changed", true,
         [this] {
             TCalcBlobRow other(DB(), RORTable);
             other.Load(FClient);
             other.Update(FClient, QStringLiteral("other"));
         },
         "other", false},
        {"replaced under a new key", true,
         [this] {
             TCalcBlobRow other(DB(), RORTable);
             other.Load(FClient);
             other.Replace(FClient, QStringLiteral("other"));
         },
         "other", false},
        {"a second row added", true,
         [this] {
             Run(QStringLiteral("insert into RateOfReturnInfo (Client_Id, Data) values (%1, 'other')").arg(FClient));
         },
         "stored", false},
        {"deleted", true,
         [this] { Run(QStringLiteral("delete from RateOfReturnInfo where Client_Id = %1").arg(FClient)); },
         "<none>", true},
    };
    for (const auto& c : cases)
        for (const bool replace : {false, true}) {
            SCOPED_TRACE(std::string(c.Case) + (replace ? ", replacing" : ", updating"));
            FClient = AddClient(QStringLiteral("Blob"));
            if (c.StoredFirst)
                TCalcBlobRow(DB(), RORTable).Update(FClient, QStringLiteral("stored"));
            TCalcBlobRow mine(DB(), RORTable);
            EXPECT_EQ(mine.Load(FClient), c.StoredFirst ? QStringLiteral("stored") : QString());
            c.Meanwhile();
            const auto save = [&] { replace ? mine.Replace(FClient, QStringLiteral("mine")) : mine.Update(FClient, QStringLiteral("mine")); };
            try {
                save();
                ADD_FAILURE() << "saved over another session's row";
            } catch (const ERecordChanged&) {
                EXPECT_FALSE(c.Deleted);
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(c.Deleted) << e.what();
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("not found"))) << e.what();
            }
            EXPECT_EQ(Stored(), QString::fromLatin1(c.Left));
            // Read again, the save goes through.
            mine.Load(FClient);
            EXPECT_NO_THROW(save());
            EXPECT_EQ(Stored(), QStringLiteral("mine"));
        }
}

// A client left with two rows by an older program still saves: updating
// writes both, replacing leaves one; the next save is no conflict either.
TEST_F(CalcStoredInputs, AClientWithTwoRowsStillSaves)
{
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replacing" : "updating");
        FClient = AddClient(QStringLiteral("Twice"));
        for (const char* text : {"one", "two"})
            Run(QStringLiteral("insert into RateOfReturnInfo (Client_Id, Data) values (%1, '%2')").arg(FClient).arg(text));
        TCalcBlobRow row(DB(), RORTable);
        EXPECT_EQ(row.Load(FClient), QStringLiteral("one"));
        for (const char* text : {"first save", "second save"}) {
            const QString t = QString::fromLatin1(text);
            EXPECT_NO_THROW(replace ? row.Replace(FClient, t) : row.Update(FClient, t));
            const QString rows = QStringLiteral("select count(*) from RateOfReturnInfo where Client_Id = %1").arg(FClient);
            EXPECT_EQ(Count(rows), replace ? 1 : 2);
            EXPECT_EQ(Count(rows + QStringLiteral(" and Data = '%1'").arg(QLatin1String(text))), replace ? 1 : 2);
        }
    }
}

} // namespace
