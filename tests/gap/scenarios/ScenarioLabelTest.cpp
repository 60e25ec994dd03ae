// The read-only prompt label of the scenario window, as the plan scripts
// and the prompt code read and write it: by property name.

#include "../../TestPrinters.h"

#include "gap/scenarios/ScenarioCustomGUI.h"
#include "model/tax/prompts/CustomPromptDefs.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(ScenarioLabelTest, PropertiesByNameReadAndWriteTheShownText)
{
    TfrmScenarioCustomGUI form;
    TCustomPromptDef def(nullptr);
    def.Name = QStringLiteral("BonusYears");
    TScenarioLabel* label = form.CreateLabel(def);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->objectName(), "BonusYears");
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(form.findChild<TScenarioLabel*>(QStringLiteral("BonusYears")), label);

    EXPECT_EQ(label->property("Text").toString(), "N/A");
    EXPECT_EQ(label->property("Checked").toBool(), false);
    EXPECT_EQ(label->property("Value").toDouble(), 0.0);

    ASSERT_TRUE(label->setProperty("Checked", true));
    EXPECT_EQ(label->property("Text").toString(), "True");
    EXPECT_TRUE(label->property("Checked").toBool());
    label->setProperty("Text", QStringLiteral("true"));
    EXPECT_FALSE(label->property("Checked").toBool()) << "only the exact word reads as ticked";
}

TEST(ScenarioLabelTest, ValueFollowsTheProcessLocale)
{
    const QLocale saved;
    for (const QLocale::Language lang : {QLocale::English, QLocale::German}) {
        QLocale::setDefault(QLocale(lang));
        TScenarioLabel label;
        label.setProperty("Value", 2.5);
        EXPECT_EQ(label.text(), lang == QLocale::English ? "2.5" : "2,5");
        EXPECT_DOUBLE_EQ(label.property("Value").toDouble(), 2.5);
    }
    QLocale::setDefault(saved);
}

} // namespace
