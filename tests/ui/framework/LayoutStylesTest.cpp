#include "ui/framework/LayoutStyles.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class LayoutStylesTest : public ::testing::Test
{
protected:
    void SetUp() override { FOldFont = QApplication::font(); }
    void TearDown() override
    {
        QApplication::setFont(FOldFont);
        QCoreApplication::processEvents();
    }
    QFont FOldFont;
};

TEST_F(LayoutStylesTest, CaptionStylesFollowTheApplicationFont)
{
    InstallApplicationFont(*qApp);
    const int base = QApplication::font().pointSize();
    EXPECT_EQ(dmLayoutLAF().Skin.ItemFontSize, base);
    QFont larger = QApplication::font();
    larger.setPointSize(14);
    QApplication::setFont(larger);
    QCoreApplication::processEvents();
    EXPECT_EQ(dmLayoutLAF().SkinHeader.ItemFontSize, 17);
    EXPECT_EQ(dmLayoutLAF().WebSmallText.ItemFontSize, 13);
    const QFont header = LayoutStyleFont(dmLayoutLAF().SkinHeader, false);
    EXPECT_EQ(header.pointSize(), 17);
    EXPECT_EQ(header.family(), larger.family()); // the typeface names pick a weight, not a family
    EXPECT_TRUE(header.bold());
    EXPECT_EQ(LayoutStyleFont(dmLayoutLAF().SkinLargeFont, false).weight(), QFont::Light);
    EXPECT_TRUE(LayoutStyleFont(dmLayoutLAF().SkinItalic, false).italic());
}

TEST_F(LayoutStylesTest, GroupTitleStyleLeavesItsControlsAlone)
{
    QGroupBox group(QStringLiteral("Totals"));
    auto* layout = new QVBoxLayout(&group);
    auto* check = new QCheckBox(QStringLiteral("Show"), &group);
    layout->addWidget(check);
    const QFont before = check->font();
    ApplyLayoutStyle(group, dmLayoutLAF().SkinMediumBoldFont);
    EXPECT_TRUE(group.font().bold());
    EXPECT_EQ(group.font().pointSize(), dmLayoutLAF().SkinMediumBoldFont.GroupFontSize);
    EXPECT_FALSE(check->font().bold());
    EXPECT_EQ(check->font().pointSize(), before.pointSize());

    QLabel error(QStringLiteral("Bad value"));
    ApplyLayoutStyle(error, dmLayoutLAF().SkinError);
    EXPECT_TRUE(error.font().bold());
    EXPECT_EQ(error.palette().color(QPalette::WindowText), QColor(Qt::red));
    QLabel plain(QStringLiteral("Value"));
    const QColor text = plain.palette().color(QPalette::WindowText);
    ApplyLayoutStyle(plain, dmLayoutLAF().SkinBoldUnderline);
    EXPECT_TRUE(plain.font().underline());
    EXPECT_EQ(plain.palette().color(QPalette::WindowText), text);
}

} // namespace
