#include "ReportTestSupport.h"

#include "platform/report/ReportTemplate.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ReportTemplateTest, ReadsReportsBandsAndComponents)
{
    const TReportDefinition def = ReportTemplate::Parse(R"(
# a comment
report name=T caption="A \"quoted\" caption" paper=legal orientation=landscape margins="1 0.5 1 0.5" pipeline=plX toc=no
  band pageheader height=0.5 firstpage=no
    label name=lbl left=0.25 top=0.1 width=3 height=0.3 text="Line one\nLine two" size=12 bold italic color=#102030 align=right valign=middle hook=H
  end
  band groupheader group=Owner height=0.3 newpagebefore=yes keepwithnext=no back=@Shade
  end
  band detail height=0.2 altback=#EEEEEE
    region name=reg left=0 top=0 width=4 height=0.2 fill=#FFFFFF
      shape kind=ellipse left=0 top=0 width=0.1 height=0.1 pen=2 fill=#FF0000
    end
    chart name=ch chart=Income left=4 top=0 width=2 height=0.2
    subreport name=sub style=section caption="Child" pipeline=plY
      band detail
      end
    end
  end
end)",
        [](const QString& aName) { return aName == "Shade" ? QColor(1, 2, 3) : QColor(); });
    EXPECT_EQ(def.Caption, "A \"quoted\" caption");
    EXPECT_EQ(def.PageSize(), QSizeF(14, 8.5));
    EXPECT_DOUBLE_EQ(def.Margins.left(), 1);
    EXPECT_FALSE(def.InTableOfContents);
    ASSERT_EQ(def.Bands.size(), 3);
    EXPECT_FALSE(def.Bands[0].PrintOnFirstPage);
    const TReportComponent& lbl = def.Bands[0].Components[0];
    EXPECT_EQ(lbl.Text, "Line one\nLine two");
    EXPECT_EQ(lbl.Font.Color, QColor(0x10, 0x20, 0x30));
    EXPECT_TRUE(lbl.Font.Bold && lbl.Font.Italic);
    EXPECT_EQ(lbl.Alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(lbl.Hook, "H");
    EXPECT_EQ(def.Bands[1].BackColor, QColor(1, 2, 3));
    EXPECT_TRUE(def.Bands[1].NewPageBefore);
    EXPECT_FALSE(def.Bands[1].KeepWithNext);
    EXPECT_EQ(def.Bands[2].Components[0].Children.size(), 1);
    EXPECT_EQ(def.Bands[2].Components[0].Children[0].Shape, TShapeKind::Ellipse);
    EXPECT_EQ(def.Bands[2].Components[1].ImageName, "Income");
    const TReportComponent& sub = def.Bands[2].Components[2];
    ASSERT_TRUE(sub.SubReport);
    EXPECT_EQ(sub.SubReportStyle, TSubReportStyle::Section);
    EXPECT_EQ(sub.SubReport->Pipeline, "plY");
    TReportDefinition copy = def;
    EXPECT_NE(copy.FindSubReport("SUB"), nullptr);
    EXPECT_NE(copy.FindComponent("lbl"), nullptr);
}

TEST(ReportTemplateTest, FaultsNameTheirLine)
{
    struct TCase
    {
        const char* Text;
        int Line;
    };
    const TCase cases[] = {
        {"band detail\nend\n", 1},
        {"report name=x\n band detail\n  label text=\"open\n end\nend\n", 3},
        {"report name=x\n band detail\n  script code=\"run()\"\n end\nend\n", 3},
        {"report name=x\n band detail\n  label onprint=x\n end\nend\n", 3},
        {"report name=x\n band sideways\n end\nend\n", 2},
        {"report name=x\n band detail height=abc\n end\nend\n", 2},
        {"report name=x\n band detail height=1e400\n end\nend\n", 2},
        {"report name=x\n band detail height=-1\n end\nend\n", 2},
        {"report name=x\n band detail\n  label size=0\n end\nend\n", 3},
        {"report name=x\n band detail\n  label color=red\n end\nend\n", 3},
        {"report name=x\n band detail\n  label color=@Unknown\n end\nend\n", 3},
        {"report name=x\n band detail\n  field left=1\n end\nend\n", 3},
        {"report name=x\n band groupheader\n end\nend\n", 2},
        {"report name=x\n band detail\n end\n band detail\n end\nend\n", 4},
        {"report name=x margins=\"4 4 4 4\"\nend\n", 1},
        {"report name=x paper=tabloid\nend\n", 1},
        {"report name=x\n band detail\n  label text=a text=b\n end\nend\n", 3},
        {"report name=x\n band detail\n end\n", 1},  // the report opened on line 1 has no end
        {"report name=x\n band detail\n  label\n", 2},  // nor the band opened on line 2
        {"report name=x\n band detail\n end height=1\nend\n", 3},
        {"report name=x\n band detail\n end\nend height=1\n", 4},
        {"report name=x\nend\nlabel\n", 3},
        {"report name=x\n band detail\n  subreport style=sideways\n  end\n end\nend\n", 3},
    };
    for (const TCase& c : cases) {
        try {
            ReportTemplate::Parse(QString::fromLatin1(c.Text));
            ADD_FAILURE() << "read: " << c.Text;
        } catch (const EReportTemplateError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("line %1:").arg(c.Line))) << e.Message().toStdString();
        }
    }
}

TEST(ReportTemplateTest, FilesAreReadAsDataWithALimit)
{
    QTemporaryDir dir;
    EXPECT_THROW(ReportTemplate::ReadFile(dir.filePath("missing.rpt")), EReportTemplateError);
    QFile big(dir.filePath("big.rpt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(5 * 1024 * 1024, '#'));
    big.close();
    EXPECT_THROW(ReportTemplate::ReadFile(big.fileName()), EReportTemplateError);
    QFile ok(dir.filePath("ok.rpt"));
    ASSERT_TRUE(ok.open(QIODevice::WriteOnly));
    ok.write("report name=Ok\nend\n");
    ok.close();
    EXPECT_EQ(ReportTemplate::ReadFile(ok.fileName()).Name, "Ok");
}

} // namespace
