#include "../../TestPrinters.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "gap/reportdata/GapAnalysisPrintConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

enum TChoice { cNone, cClient, cSpouse, cBoth };

// The options laid out in a stand-in of the print window's options group.
class GapPrintConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Saved = Config().Get<TPensionConfig>().ReportVerticalLayout;
        Options = std::make_unique<QWidget>();
        Form = new QFormLayout(Options.get());
        Cfg.PrepareLayout(Form);
    }
    void TearDown() override
    {
        Options.reset();
        Config().Get<TPensionConfig>().ReportVerticalLayout = Saved;
    }
    void Choose(TChoice aChoice)
    {
        QRadioButton* buttons[] = {Cfg.PrintPMaxClient(), Cfg.PrintPMaxSpouse(), Cfg.PrintPMaxBoth()};
        for (QRadioButton* b : buttons) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        if (aChoice != cNone)
            buttons[aChoice - 1]->setChecked(true);
    }
    TChoice Chosen() const
    {
        return Cfg.PrintPMaxClient()->isChecked() ? cClient
               : Cfg.PrintPMaxSpouse()->isChecked() ? cSpouse
               : Cfg.PrintPMaxBoth()->isChecked()   ? cBoth
                                                    : cNone;
    }

    TGapReportVertLayout Saved = grvlNormal;
    QObject Owner;
    TGapAnalysisPrintConfig Cfg{&Owner};
    std::unique_ptr<QWidget> Options;
    QFormLayout* Form = nullptr;
};

} // namespace

TEST_F(GapPrintConfigTest, PensionMaxChoicesFollowWhoMayPrint)
{
    struct Case { bool Client, Spouse; TChoice Before; bool Visible; TChoice After; bool PrintClient, PrintSpouse; };
    const Case cases[] = {
        {false, true, cClient, true, cSpouse, false, true},  // a stored "Client" falls back to "Spouse"
        {true, true, cNone, true, cBoth, true, true},
        {true, false, cBoth, true, cClient, true, false},
        {true, true, cSpouse, true, cSpouse, false, true},
        {false, false, cBoth, false, cBoth, false, false},   // hidden, both false whatever is chosen
    };
    for (const Case& c : cases) {
        Choose(c.Before);
        Cfg.AllowClientPensionMaxRpt = c.Client;
        Cfg.AllowSpousePensionMaxRpt = c.Spouse;
        Cfg.UpdateControls();
        const auto trace = ::testing::Message() << c.Client << c.Spouse << " from " << c.Before;
        EXPECT_EQ(Cfg.PensionMaxGroup()->isVisibleTo(Options.get()), c.Visible) << trace;
        EXPECT_EQ(Chosen(), c.After) << trace;
        EXPECT_EQ(Cfg.PrintClientPensionMaxRpt(), c.PrintClient) << trace;
        EXPECT_EQ(Cfg.PrintSpousePensionMaxRpt(), c.PrintSpouse) << trace;
        if (c.Visible) {
            EXPECT_EQ(Cfg.PrintPMaxBoth()->isEnabled(), c.Client && c.Spouse) << trace;
        }
    }
}

TEST_F(GapPrintConfigTest, ScenariosBoxShowsOnlyWithScenariosAndSpacingIsStoredAtOnce)
{
    Cfg.AllowPrintScenarios = false;
    Cfg.UpdateControls();
    EXPECT_FALSE(Cfg.PrintAllScenariosBox()->isVisibleTo(Options.get()));
    Cfg.AllowPrintScenarios = true;
    Cfg.UpdateControls();
    EXPECT_TRUE(Cfg.PrintAllScenariosBox()->isVisibleTo(Options.get()));
    EXPECT_FALSE(Cfg.PrintAllScenarios());
    Cfg.PrintAllScenariosBox()->setChecked(true);
    EXPECT_TRUE(Cfg.PrintAllScenarios());

    ASSERT_EQ(Cfg.VerticalSpacing()->count(), 3);
    EXPECT_EQ(Cfg.VerticalSpacing()->itemText(1), "Tight");
    Cfg.VerticalSpacing()->setCurrentIndex(2);
    emit Cfg.VerticalSpacing()->activated(2);
    EXPECT_EQ(Config().Get<TPensionConfig>().ReportVerticalLayout, grvlVeryTight);

    // A later print window gets new controls once the first one's are gone.
    Options.reset();
    QWidget second;
    auto* form = new QFormLayout(&second);
    Cfg.PrepareLayout(form);
    EXPECT_EQ(Cfg.VerticalSpacing()->parentWidget(), &second);
    EXPECT_EQ(Cfg.VerticalSpacing()->currentData().toInt(), 2);
    EXPECT_FALSE(Cfg.PrintAllScenarios());
}
