#include "../ui/UiTestEnvironment.h"

#include "clients/NewName.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

::testing::Environment* const GClientsEnvironment =
    ::testing::AddGlobalTestEnvironment(new TUiTestEnvironment("zarq_clients_tests"));

} // namespace

TEST(NewNameTest, TheDialogNeedsBothNamesAndASpouseNameWhenThereIsASpouse)
{
    TfrmNewName d(nullptr, catNew);
    const struct
    {
        const char* First;
        const char* Last;
        bool Spouse;
        const char* SpouseFirst;
        bool CanSave;
    } cases[] = {
        {"John", "Smith", false, "", true}, {"", "Smith", false, "", false},  {"John", "  ", false, "", false},
        {"John", "Smith", true, "", false}, {"John", "Smith", true, "Mary", true}, {"John", "Smith", false, "Mary", true},
    };
    for (const auto& c : cases) {
        d.FirstNameEdit()->setText(QString::fromLatin1(c.First));
        d.LastNameEdit()->setText(QString::fromLatin1(c.Last));
        d.SpouseCheck()->setChecked(c.Spouse);
        d.SpouseFirstNameEdit()->setText(QString::fromLatin1(c.SpouseFirst));
        EXPECT_EQ(d.CanSave(), c.CanSave) << c.First << "|" << c.Last << "|" << c.SpouseFirst;
        EXPECT_EQ(d.Buttons()->button(QDialogButtonBox::Ok)->isEnabled(), c.CanSave);
        EXPECT_EQ(d.SpouseFirstNameEdit()->isEnabled(), c.Spouse);
    }
}

TEST(NewNameTest, NamesLongerThanTheTableHoldsAreCut)
{
    TfrmNewName d(nullptr, catNew);
    d.LastNameEdit()->setText(QString(40, u'x'));
    EXPECT_EQ(d.LastNameEdit()->text().size(), 25);
}
