#include "foundation/model/BadDataMsgs.h"
#include "ui/framework/ErrorMsgs.h"
#include "ui/framework/LoseConfigData.h"
#include "ui/framework/ZARQGridView.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

std::unique_ptr<QStandardItemModel> GridTestModel()
{
    auto model = std::make_unique<QStandardItemModel>(0, 3);
    model->setHorizontalHeaderLabels({QStringLiteral("Visible"), QStringLiteral("Program"), QStringLiteral("Order")});
    const QList<std::pair<QString, int>> rows{{QStringLiteral("Gap Analysis"), 100},
        {QStringLiteral("Paycheck, Net & Gross"), 400}, {QStringLiteral("Quick \"Gap\""), 200}};
    for (const auto& [name, order] : rows) {
        auto* check = new QStandardItem;
        check->setCheckable(true);
        check->setCheckState(order == 400 ? Qt::Unchecked : Qt::Checked);
        auto* number = new QStandardItem;
        number->setData(order, Qt::EditRole);
        model->appendRow({check, new QStandardItem(name), number});
    }
    return model;
}

QByteArray GridTestZipEntry(const QString& aFile, const char* aEntry)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(aFile).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_stat(archive, aEntry, 0, &stat) == 0) {
        zip_file_t* file = zip_fopen(archive, aEntry, 0);
        bytes.resize(static_cast<qsizetype>(stat.size));
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
    }
    zip_close(archive);
    return bytes;
}

TEST(GridExport, FilesHoldTheShownRows)
{
    QTemporaryDir dir;
    auto model = GridTestModel();
    TZARQGridView grid;
    grid.SetModel(model.get());

    const QString csv = dir.filePath(QStringLiteral("programs.csv"));
    grid.ExportToFile(csv);
    QFile csvFile(csv);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(csvFile.readAll()),
        QStringLiteral("Visible,Program,Order\r\nYes,Gap Analysis,100\r\nNo,\"Paycheck, Net & Gross\",400\r\n"
                       "Yes,\"Quick \"\"Gap\"\"\",200\r\n"));

    grid.SetFilterText(QStringLiteral("paycheck"));
    const QString html = dir.filePath(QStringLiteral("programs.html"));
    grid.ExportToFile(html, QStringLiteral("Programs"));
    QFile htmlFile(html);
    ASSERT_TRUE(htmlFile.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(htmlFile.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("<td>Paycheck, Net &amp; Gross</td>")));
    EXPECT_FALSE(page.contains(QStringLiteral("Gap Analysis")));

    grid.SetFilterText(QString());
    const QString xlsx = dir.filePath(QStringLiteral("programs.xlsx"));
    grid.ExportToFile(xlsx, QStringLiteral("Programs"));
    const QByteArray strings = GridTestZipEntry(xlsx, "xl/sharedStrings.xml");
    const QByteArray sheet = GridTestZipEntry(xlsx, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(strings.contains("Paycheck, Net &amp; Gross"));
    EXPECT_TRUE(strings.contains("Quick \"Gap\"") || strings.contains("Quick &quot;Gap&quot;"));
    EXPECT_TRUE(sheet.contains("<v>400</v>"));
    EXPECT_EQ(sheet.count("<row "), 4);
}

TEST(GridExport, UnwritableFileRaises)
{
    auto model = GridTestModel();
    EXPECT_ANY_THROW(ExportGridModel(*model, QStringLiteral("/no/such/folder/x.csv"), TGridExportFormat::CSV));
    EXPECT_ANY_THROW(ExportGridModel(*model, QStringLiteral("/no/such/folder/x.xlsx"), TGridExportFormat::XLSX));
}

TEST(GridView, FindNextWrapsAround)
{
    auto model = GridTestModel();
    TZARQGridView grid;
    grid.SetModel(model.get());
    EXPECT_TRUE(grid.FindNext(QStringLiteral("gap")));
    EXPECT_EQ(grid.View()->currentIndex().row(), 0);
    EXPECT_TRUE(grid.FindNext(QStringLiteral("gap")));
    EXPECT_EQ(grid.View()->currentIndex().row(), 2);
    EXPECT_TRUE(grid.FindNext(QStringLiteral("gap")));
    EXPECT_EQ(grid.View()->currentIndex().row(), 0);
    EXPECT_FALSE(grid.FindNext(QStringLiteral("nothing")));
}

TEST(LoseConfigData, NeedsYesTypedInAnyCase)
{
    TfrmLoseConfigData dialog;
    dialog.show();
    EXPECT_FALSE(dialog.LoseButton()->isEnabled());
    QTest::keyClicks(dialog.Answer(), QStringLiteral("ye"));
    EXPECT_EQ(dialog.Answer()->text(), QStringLiteral("YE"));
    EXPECT_FALSE(dialog.LoseButton()->isEnabled());
    QTest::keyClicks(dialog.Answer(), QStringLiteral("sss"));
    EXPECT_EQ(dialog.Answer()->text(), QStringLiteral("YES"));
    EXPECT_TRUE(dialog.LoseButton()->isEnabled());
    dialog.LoseButton()->click();
    EXPECT_TRUE(dialog.LoseConfigData());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    TfrmLoseConfigData closed;
    closed.show();
    closed.close();
    EXPECT_FALSE(closed.LoseConfigData());
}

TEST(ErrorMsgs, NumbersAndColoursTheRows)
{
    TBadDataMsgs msgs;
    msgs.Add(bdtWarning, QStringLiteral("Retirement age is late."));
    msgs.Add(bdtError, QStringLiteral("No date of birth."));
    auto* window = new TfrmErrorMsgs(nullptr, msgs);
    QTableWidget* grid = window->Grid();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Warning"));
    EXPECT_EQ(grid->item(0, 1)->foreground().color(), QColor(Qt::yellow));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("Error"));
    EXPECT_EQ(grid->item(1, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("No date of birth."));
    delete window;
    TBadDataMsgs none;
    TfrmErrorMsgs empty(nullptr, none);
    empty.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(empty.Grid()->rowCount(), 0);
}

} // namespace
