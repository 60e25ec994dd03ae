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
#include "database/access/DBAccess.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QDoubleSpinBox>
#include <QLocale>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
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
// either way of writing: each is refused and leaves the other's text, and once
// read again the save goes through. With nothing done meanwhile, a client left
// with two rows by an older program saves too: updating writes both rows,
// replacing leaves one, and the next save is no conflict either.
TEST_F(CalcStoredInputs, ARowAnotherSessionCreatedChangedReplacedOrDeletedIsNotWrittenOver)
{
    enum class TRefused { No, Changed, Deleted };
    const struct {
        const char* Case;
        QStringList Before;              // the client's rows when this window reads
        std::function<void()> Meanwhile;
        TRefused Refused;
        const char* Left;                // the first row's text after a refused save
    } cases[] = {
        {"created", {}, [this] { TCalcBlobRow(DB(), RORTable).Update(FClient, QStringLiteral("other")); },
         TRefused::Changed, "other"},
        {"changed", {QStringLiteral("stored")},
         [this] {
             TCalcBlobRow other(DB(), RORTable);
             other.Load(FClient);
             other.Update(FClient, QStringLiteral("other"));
         },
         TRefused::Changed, "other"},
        {"replaced under a new key", {QStringLiteral("stored")},
         [this] {
             TCalcBlobRow other(DB(), RORTable);
             other.Load(FClient);
             other.Replace(FClient, QStringLiteral("other"));
         },
         TRefused::Changed, "other"},
        {"a second row added", {QStringLiteral("stored")},
         [this] {
             Run(QStringLiteral("insert into RateOfReturnInfo (Client_Id, Data) values (%1, 'other')").arg(FClient));
         },
         TRefused::Changed, "stored"},
        {"deleted", {QStringLiteral("stored")},
         [this] { Run(QStringLiteral("delete from RateOfReturnInfo where Client_Id = %1").arg(FClient)); },
         TRefused::Deleted, "<none>"},
        {"nothing, two older rows", {QStringLiteral("one"), QStringLiteral("two")}, [] {}, TRefused::No, nullptr},
    };
    for (const auto& c : cases)
        for (const bool replace : {false, true}) {
            SCOPED_TRACE(std::string(c.Case) + (replace ? ", replacing" : ", updating"));
            FClient = AddClient(QStringLiteral("Blob"));
            for (const QString& text : c.Before)
                Run(QStringLiteral("insert into RateOfReturnInfo (Client_Id, Data) values (%1, '%2')").arg(FClient).arg(text));
            TCalcBlobRow mine(DB(), RORTable);
            EXPECT_EQ(mine.Load(FClient), c.Before.value(0));
            c.Meanwhile();
            const auto save = [&](const QString& aText) { replace ? mine.Replace(FClient, aText) : mine.Update(FClient, aText); };
            if (c.Refused == TRefused::No) {
                const QString rows = QStringLiteral("select count(*) from RateOfReturnInfo where Client_Id = %1").arg(FClient);
                const int kept = replace ? 1 : static_cast<int>(c.Before.size());
                for (const char* text : {"first save", "second save"}) {
                    EXPECT_NO_THROW(save(QString::fromLatin1(text)));
                    EXPECT_EQ(Count(rows + QStringLiteral(" and Data = '%1'").arg(QLatin1String(text))), kept);
                    EXPECT_EQ(Count(rows), kept);
                }
                continue;
            }
            try {
                save(QStringLiteral("mine"));
                ADD_FAILURE() << "saved over another session's row";
            } catch (const ERecordChanged&) {
                EXPECT_EQ(c.Refused, TRefused::Changed);
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(c.Refused, TRefused::Deleted) << e.what();
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("not found"))) << e.what();
            }
            EXPECT_EQ(Stored(), QString::fromLatin1(c.Left));
            mine.Load(FClient);
            EXPECT_NO_THROW(save(QStringLiteral("mine")));
            EXPECT_EQ(Stored(), QStringLiteral("mine"));
        }
}

// Two advisers save a client's first college inputs at the same instant, each
// on a connection of its own: the second save is refused, never a second row
// whose text would win or lose on the next load.
TEST_F(CalcStoredInputs, TwoFirstSavesAtOnceMakeOneRow)
{
    constexpr TCalcBlobTable CollegeTable{"CollegeInfo", "College_Id", "GEN_COLLEGE_ID"};
    FClient = AddClient(QStringLiteral("College"));
    TDBAccess otherDB;
    otherDB.SetConnectParams(TestDBParams(SharedClientDBPath()));
    otherDB.Connect();
    ASSERT_TRUE(otherDB.Connected()) << otherDB.Error().toStdString();
    TCalcBlobRow mine(DB(), CollegeTable);
    TCalcBlobRow theirs(otherDB, CollegeTable);
    EXPECT_TRUE(mine.Load(FClient).isEmpty());
    EXPECT_TRUE(theirs.Load(FClient).isEmpty());

    // The other save runs while this one is about to insert, and is given
    // two seconds to finish before this one goes on.
    std::future<void> other;
    bool otherDone = false;
    DB().IBConn().OnSQLMonitor = [&](const QString& aSql) {
        if (other.valid() || !aSql.startsWith(QStringLiteral("insert"), Qt::CaseInsensitive))
            return;
        other = std::async(std::launch::async, [&] { theirs.Update(FClient, QStringLiteral("theirs")); });
        otherDone = other.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    };
    EXPECT_NO_THROW(mine.Update(FClient, QStringLiteral("mine")));
    DB().IBConn().OnSQLMonitor = nullptr;
    ASSERT_TRUE(other.valid());
    EXPECT_FALSE(otherDone) << "the other first save did not wait for this one";
    EXPECT_THROW(other.get(), ERecordChanged);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CollegeInfo where Client_Id = %1").arg(FClient)), 1);
    EXPECT_EQ(TCalcBlobRow(DB(), CollegeTable).Load(FClient), QStringLiteral("mine"));
}

} // namespace
