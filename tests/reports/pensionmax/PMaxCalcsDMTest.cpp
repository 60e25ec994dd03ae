// The calculation pipelines over the federal couple: a FERS self-only annuity
// against its two survivor options.

#include "reports/pensionmax/PMaxCalcsDM.h"

#include "PMaxCoupleCase.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/FederalPlanAccount.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "reports/pensionmax/PensionMaxConfig.h"

#include <gtest/gtest.h>

namespace {

struct PMaxPipelines : ::testing::Test
{
    void SetUp() override
    {
        Case = MakePMaxCoupleCase(false);
        ASSERT_TRUE(Case.Act);
        Calcs = Case.Calcs.get();
        Act = Case.Act;
        DM = std::make_unique<TdmPMaxCalcs>(*Calcs, &Config);
        DM->OnGetPersonName = [](TClientSpouse aCS) {
            return aCS == csClient ? QStringLiteral("Pat Federal") : QStringLiteral("Sam Federal");
        };
    }
    QVariant Value(const char* aPipeline, int aRecord, const char* aField) const
    {
        const TJITPipeline* pipe = DM->Pipeline(QString::fromLatin1(aPipeline));
        return pipe ? pipe->Value(aRecord, QString::fromLatin1(aField)) : QVariant();
    }
    int Count(const char* aPipeline) const { return DM->Pipeline(QString::fromLatin1(aPipeline))->RecordCount(); }
    Currency Money(const char* aPipeline, int aRecord, const char* aField) const
    {
        return Value(aPipeline, aRecord, aField).value<Currency>();
    }

    // Money texts as an American desktop shows them.
    TFormatLocaleScope Locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    TPensionMaxConfig Config;
    TPMaxCoupleCase Case;
    TPensionMaxCalcs* Calcs = nullptr;
    std::unique_ptr<TdmPMaxCalcs> DM;
    TDBAccount* Act = nullptr;
};

} // namespace

TEST_F(PMaxPipelines, TheClientIsPrintedWithHisOptionsYearsAndTexts)
{
    DM->PreparePrint(TClientSpouseSet{csClient, csSpouse});
    // The spouse has no pension and is left out.
    ASSERT_EQ(DM->PersonData(), (std::vector<TClientSpouse>{csClient}));
    EXPECT_EQ(Count("plPMClientSpouse"), 1);
    EXPECT_EQ(Count("plDBPMHeader"), 1);
    EXPECT_EQ(Count("plPMLifeInsValues"), 1);
    EXPECT_EQ(Count("plDBPMOptions"), 2);
    EXPECT_EQ(Count("plDBPMOptionInsValues"), 0);
    // Annuitized at 5 %: the spouse's three years are annuity years, one purchase.
    EXPECT_EQ(Count("plDBPMAnnuityPayoutOptionDetails"), 3);
    EXPECT_EQ(Count("plDBPMInterestPayoutOptionDetails"), 0);
    EXPECT_EQ(Count("plDBPMAnnuityPayoutEvent"), 1);
    EXPECT_EQ(Value("plDBPMAnnuityPayoutEvent", 0, "YearIdx").toInt(), 0);
    EXPECT_GE(Count("plPMCostAnalysis"), 3);
    EXPECT_EQ(Count("plDBPMAdvantages"), 10);
    EXPECT_EQ(Count("plDBPMDisadvantages"), 9);
    EXPECT_EQ(Count("plDBPMRetireObjectives"), 7);

    EXPECT_EQ(Value("plPMClientSpouse", 0, "cs_id").toInt(), 0);
    EXPECT_TRUE(Value("plPMClientSpouse", 0, "UsesAnnuityRate").toBool());
    EXPECT_TRUE(Value("plPMClientSpouse", 0, "SideFundDescrip").toString().startsWith(
        QStringLiteral("The Pension Max’s Reserve Fund is used to illustrate")));
    EXPECT_FALSE(Value("plPMClientSpouse", 0, "SideFundDescrip").toString().contains(QStringLiteral("%RESERVE%")));
    EXPECT_FALSE(Value("plPMClientSpouse", 1, "CS_ID").isValid());

    EXPECT_EQ(Value("plDBPMHeader", 0, "Name").toString(), "Pat Federal");
    EXPECT_EQ(Value("plDBPMHeader", 0, "PayoutMethod").toString(), "Annuitize-Percent per Year");
    EXPECT_EQ(Value("plDBPMHeader", 0, "PayoutMethodRate").toString(), "Annuity Rate (Percent per Year):");
    EXPECT_EQ(Value("plDBPMHeader", 0, "PayoutMethodNoun").toString(), "annuity (percent per year)");
    EXPECT_EQ(Value("plDBPMHeader", 0, "AnnuityRate").toString(), "5% per year");
    EXPECT_EQ(Value("plDBPMHeader", 0, "PMTaxBracket").toString(), "25%");
    EXPECT_EQ(Value("plDBPMHeader", 0, "PMSideFundsRate").toString(), "2.5%");
    EXPECT_EQ(Value("plDBPMHeader", 0, "PayoutMethodNote").toString(),
              "Excess income (that is income above the replaced beneficiary's option-income) could be placed in a "
              "Reserve Fund account with an interest rate of 2.5%. The final projected balance of the Reserve Fund "
              "account will be $100,000");
    EXPECT_EQ(Money("plDBPMHeader", 0, "PrimaryOptionValue"), Currency(3300));
    EXPECT_EQ(Money("plDBPMHeader", 0, "DetailSpouseValue"), Currency(1650));
    EXPECT_EQ(Value("plDBPMHeader", 0, "DetailOptionAnnualLoss").toString(), "$3,960");
    EXPECT_EQ(Money("plDBPMHeader", 0, "LifeInsurancePayout"), Currency(1650));
    EXPECT_GT(Money("plDBPMHeader", 0, "LifeInsurance"), Currency(300000));
    EXPECT_FALSE(Value("plDBPMHeader", 0, "TotalSideFundPreTax").isValid());
    // An unknown name answers nothing and the report goes on.
    EXPECT_FALSE(Value("plDBPMHeader", 0, "NoSuchField").isValid());

    EXPECT_EQ(Value("plDBPMOptions", 1, "OptionName").toString(), "Partial Survivor Annuity (25%)");
    EXPECT_EQ(Money("plDBPMOptions", 0, "CostOfOption"), Currency(330));
    EXPECT_EQ(Money("plDBPMOptions", 0, "ReductionFromPrimary"), Currency(330));
    EXPECT_EQ(Money("plDBPMOptions", 0, "LifeInsuranceNeeded"), Money("plDBPMHeader", 0, "LifeInsurance"));
    EXPECT_FALSE(Value("plDBPMOptions", 2, "OptionName").isValid());

    EXPECT_NEAR(Value("plDBPMAnnuityPayoutOptionDetails", 0, "PensionAfterTax").toDouble(), 1237.50 * 12, 0.001);
    EXPECT_EQ(Value("plPMCostAnalysis", 0, "MonthlyCost").value<Currency>(), Currency(330));
    EXPECT_FALSE(Value("plPMLifeInsValues", 0, "PrintLifeInsuranceValuesInReport").toBool());
    EXPECT_FALSE(Value("plPMLifeInsValues", 0, "LifeInsCurrLifeIns").isValid());

    EXPECT_EQ(Value("plDBPMAdvantages", 4, "RecNo").toInt(), 5);
    EXPECT_FALSE(Value("plDBPMAdvantages", 4, "RetirePlan").isValid());
    EXPECT_EQ(Value("plDBPMAdvantages", 4, "PensionMax").toString(),
              "Provide a tax free lump sum benefit upon the retirees death if needed.");
    EXPECT_EQ(Value("plDBPMDisadvantages", 2, "RetirePlan").toString(),
              "Most plans allow only your spouse  to be named as your beneficiary.");
    EXPECT_EQ(Value("plDBPMRetireObjectives", 6, "Objective").toString(),
              "Provide a benefit for your children, grandchildren, charitable organization or estate.");
    EXPECT_FALSE(Value("plDBPMRetireObjectives", 7, "Objective").isValid());
}

TEST_F(PMaxPipelines, APersonWithoutASelectedOptionKeepsOnlyItsOwnRows)
{
    // The self-only annuity is no second option of itself: nothing is selected.
    Calcs->GetPerson(csClient).SetOption2(&Act->Options().Items(0));
    DM->PreparePrint(TClientSpouseSet{csClient});
    ASSERT_EQ(DM->PersonData().size(), 1u);
    EXPECT_EQ(Calcs->GetPerson(csClient).Options().SelectedOption(), nullptr);
    EXPECT_EQ(Count("plDBPMOptions"), 2);
    EXPECT_EQ(Count("plDBPMAnnuityPayoutOptionDetails"), 0);
    EXPECT_EQ(Count("plPMCostAnalysis"), 0);
    EXPECT_FALSE(Value("plDBPMHeader", 0, "LifeInsurance").isValid());
    EXPECT_FALSE(Value("plDBPMHeader", 0, "DetailOptionAnnualLoss").isValid());
    EXPECT_EQ(Money("plDBPMHeader", 0, "PrimaryOptionValue"), Currency(3300));
    EXPECT_FALSE(Value("plPMLifeInsValues", 0, "PrintLifeInsuranceValuesInReport").isValid());
}

TEST_F(PMaxPipelines, TermRowsFollowEachOptionWithItsWholeLifeRow)
{
    TDBPensionMax& pm = Calcs->GetPerson(csClient).PensionMax();
    pm.SetTermPoliciesStart(pmtpsRetirement);
    pm.SetWholeLifePolicyName(QStringLiteral("Permanent"));
    pm.TermPolicies().Add(QStringLiteral("One"), 1);
    pm.TermPolicies().Add(QStringLiteral("Two"), 2);
    DM->PreparePrint(TClientSpouseSet{csClient});
    ASSERT_EQ(Count("plDBPMOptionInsValues"), 6);
    EXPECT_EQ(Value("plDBPMOptionInsValues", 0, "OptionID").toInt(), 0);
    EXPECT_EQ(Value("plDBPMOptionInsValues", 0, "PolicyName").toString(), "One");
    EXPECT_EQ(Value("plDBPMOptionInsValues", 0, "Term").toString(), "1");
    EXPECT_EQ(Value("plDBPMOptionInsValues", 0, "EndDate").toString(), "December, 2027");
    EXPECT_EQ(Value("plDBPMOptionInsValues", 2, "PolicyName").toString(), "Permanent");
    EXPECT_EQ(Value("plDBPMOptionInsValues", 2, "Term").toString(), "Lifetime");
    EXPECT_EQ(Value("plDBPMOptionInsValues", 2, "EndDate").toString(), "N/A");
    EXPECT_EQ(Value("plDBPMOptionInsValues", 3, "OptionID").toInt(), 1);
    EXPECT_EQ(Value("plDBPMOptionInsValues", 5, "OptionID").toInt(), 1);
    EXPECT_FALSE(Value("plDBPMOptionInsValues", 6, "OptionID").isValid());
    // The layers and the permanent policy add up to the option's need.
    const Currency layers = Money("plDBPMOptionInsValues", 0, "InsValue") +
                            Money("plDBPMOptionInsValues", 1, "InsValue") +
                            Money("plDBPMOptionInsValues", 2, "InsValue");
    EXPECT_EQ(layers, Money("plDBPMOptions", 0, "LifeInsuranceNeeded"));
}
