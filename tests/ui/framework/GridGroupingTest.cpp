#include "../../TestPrinters.h"
#include "ui/framework/GridExportDialog.h"
#include "ui/framework/GridGroupModel.h"
#include "ui/framework/ZARQGridView.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Archived reports of three clients: last name, calculator, pages, sent.
std::unique_ptr<QStandardItemModel> GroupTestModel()
{
    auto model = std::make_unique<QStandardItemModel>(0, 4);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Last Name"), QStringLiteral("Calculator"), QStringLiteral("Pages"), QStringLiteral("Sent")});
    struct Row { const char* Name; const char* Calc; double Pages; };
    const Row rows[] = {{"Young", "Quick Gap", 3}, {"Adams", "Gap Analysis", 12.5}, {"Young", "Gap Analysis", 10},
        {"adams", "Quick Gap", 2}, {"Moss", "Gap Analysis", 7}};
    for (const Row& r : rows) {
        auto* pages = new QStandardItem;
        pages->setData(r.Pages, Qt::EditRole);
        auto* sent = new QStandardItem;
        sent->setCheckable(true);
        sent->setCheckState(Qt::Unchecked);
        model->appendRow({new QStandardItem(QString::fromLatin1(r.Name)), new QStandardItem(QString::fromLatin1(r.Calc)),
            pages, sent});
    }
    return model;
}

QStringList GroupTestCaptions(const QAbstractItemModel& aModel, const QModelIndex& aParent = {})
{
    QStringList out;
    for (int r = 0; r < aModel.rowCount(aParent); ++r) {
        const QModelIndex row = aModel.index(r, 0, aParent);
        const QVariant caption = row.data(GridCaptionRole);
        out << (caption.isValid() ? caption : row.data()).toString();
    }
    return out;
}

QString GroupTestRead(const QString& aFile)
{
    QFile file(aFile);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray GroupTestZipEntry(const QString& aFile, const char* aEntry)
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

class GridGrouping : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        FModel = GroupTestModel();
        FGrid.SetModel(FModel.get());
    }
    std::unique_ptr<QStandardItemModel> FModel;
    TZARQGridView FGrid;
};

TEST_F(GridGrouping, GroupsInValueOrderWithCountsAndSums)
{
    FGrid.SetSumColumns({2});
    FGrid.SetGroupColumns({1});
    const auto& shown = FGrid.GroupModel();
    EXPECT_EQ(GroupTestCaptions(shown),
        QStringList({QStringLiteral("Calculator: Gap Analysis (3)"), QStringLiteral("Calculator: Quick Gap (2)")}));
    const QModelIndex gap = shown.index(0, 0);
    EXPECT_TRUE(shown.IsGroupRow(gap));
    EXPECT_EQ(GroupTestCaptions(shown, gap), QStringList({QStringLiteral("Adams"), QStringLiteral("Young"), QStringLiteral("Moss")}));
    EXPECT_EQ(shown.index(0, 2).data().toString(), QStringLiteral("29.50"));
    EXPECT_EQ(shown.index(1, 2).data().toString(), QStringLiteral("5"));
    EXPECT_TRUE(FGrid.View()->isColumnHidden(1));
    EXPECT_EQ(shown.index(0, 0).data().toString(), QStringLiteral("Calculator: Gap Analysis (3)"));

    // Names that differ only in letter case are different groups, next to each other.
    FGrid.SetGroupColumns({0, 1});
    EXPECT_EQ(GroupTestCaptions(shown), QStringList({QStringLiteral("Last Name: Adams (1)"), QStringLiteral("Last Name: adams (1)"),
                                            QStringLiteral("Last Name: Moss (1)"), QStringLiteral("Last Name: Young (2)")}));
    const QModelIndex young = shown.index(3, 0);
    EXPECT_EQ(GroupTestCaptions(shown, young),
        QStringList({QStringLiteral("Calculator: Gap Analysis (1)"), QStringLiteral("Calculator: Quick Gap (1)")}));
    EXPECT_EQ(shown.RowCountUnder(young), 2);
    // With the first columns grouped the caption moves to the first one shown.
    EXPECT_EQ(shown.index(3, 2).data().toString(), QStringLiteral("Last Name: Young (2)"));
    EXPECT_EQ(FGrid.View()->treePosition(), 2);

    FGrid.ClearGrouping();
    EXPECT_EQ(FGrid.ShownModel().rowCount(), 5);
    EXPECT_FALSE(FGrid.View()->isColumnHidden(1));
}

TEST_F(GridGrouping, GroupsFollowTheFilterAndTheData)
{
    FGrid.SetSumColumns({2});
    FGrid.SetGroupColumns({1});
    FGrid.SetFilterText(QStringLiteral("young"));
    const auto& shown = FGrid.GroupModel();
    EXPECT_EQ(GroupTestCaptions(shown),
        QStringList({QStringLiteral("Calculator: Gap Analysis (1)"), QStringLiteral("Calculator: Quick Gap (1)")}));
    FGrid.SetFilterText(QString());

    // A check in a grouped row reaches the source; a changed amount changes the sum.
    const QModelIndex adams = shown.index(0, 3, shown.index(0, 0));
    EXPECT_TRUE(FGrid.GroupModel().setData(adams, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(FModel->item(1, 3)->checkState(), Qt::Checked);
    EXPECT_FALSE(FGrid.GroupModel().setData(shown.index(0, 3), Qt::Checked, Qt::CheckStateRole));
    FModel->item(1, 2)->setData(2.5, Qt::EditRole);
    EXPECT_EQ(shown.index(0, 2).data().toString(), QStringLiteral("19.50"));

    // A changed grouped value moves the row to its new group.
    FModel->item(0, 1)->setText(QStringLiteral("Gap Analysis"));
    EXPECT_EQ(GroupTestCaptions(shown),
        QStringList({QStringLiteral("Calculator: Gap Analysis (4)"), QStringLiteral("Calculator: Quick Gap (1)")}));
    FModel->removeRows(0, 5);
    EXPECT_EQ(shown.rowCount(), 0);
}

TEST_F(GridGrouping, ClosedGroupsStayClosedAndFindOpensThem)
{
    FGrid.SetGroupColumns({1});
    QTreeView& view = *FGrid.View();
    EXPECT_TRUE(view.isExpanded(FGrid.GroupModel().index(0, 0)));
    FGrid.CollapseAll();
    view.expand(FGrid.GroupModel().index(1, 0));
    FGrid.SetFilterText(QStringLiteral("a"));
    EXPECT_FALSE(view.isExpanded(FGrid.GroupModel().index(0, 0)));
    EXPECT_TRUE(view.isExpanded(FGrid.GroupModel().index(1, 0)));

    ASSERT_TRUE(FGrid.FindNext(QStringLiteral("moss")));
    const QModelIndex found = view.currentIndex();
    EXPECT_EQ(found.siblingAtColumn(0).data().toString(), QStringLiteral("Moss"));
    EXPECT_TRUE(view.isExpanded(found.parent()));
    // The search goes on in the next group, then starts again at the top.
    ASSERT_TRUE(FGrid.FindNext(QStringLiteral("gap")));
    EXPECT_EQ(view.currentIndex().siblingAtColumn(0).data().toString(), QStringLiteral("Young"));
    EXPECT_EQ(view.currentIndex().parent().data().toString(), QStringLiteral("Calculator: Quick Gap (2)"));
    ASSERT_TRUE(FGrid.FindNext(QStringLiteral("moss")));
    EXPECT_EQ(view.currentIndex().parent().data().toString(), QStringLiteral("Calculator: Gap Analysis (3)"));
    FGrid.ExpandAll();
    EXPECT_TRUE(view.isExpanded(FGrid.GroupModel().index(0, 0)));
}

TEST_F(GridGrouping, ExportWritesTheGroupsExpanded)
{
    QTemporaryDir dir;
    FGrid.SetSumColumns({2});
    FGrid.SetGroupColumns({1});
    FGrid.CollapseAll();

    const QString csv = dir.filePath(QStringLiteral("archives.csv"));
    FGrid.ExportToFile(csv);
    EXPECT_EQ(GroupTestRead(csv), QStringLiteral("Last Name,Pages,Sent\r\n"
                                                 "Calculator: Gap Analysis (3),29.50,\r\n"
                                                 "Adams,12.5,No\r\nYoung,10,No\r\nMoss,7,No\r\n"
                                                 "Calculator: Quick Gap (2),5,\r\n"
                                                 "Young,3,No\r\nadams,2,No\r\n"));

    const QString html = dir.filePath(QStringLiteral("archives.html"));
    FGrid.ExportToFile(html, QStringLiteral("Archives"));
    const QString page = GroupTestRead(html);
    EXPECT_TRUE(page.contains(QStringLiteral("<tr class=\"group\" style=\"font-weight:bold\"><td>Calculator: Quick Gap (2)</td><td>5</td>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<th>Calculator</th>")));

    const QString xlsx = dir.filePath(QStringLiteral("archives.xlsx"));
    FGrid.ExportToFile(xlsx, QStringLiteral("Archives"));
    const QByteArray sheet = GroupTestZipEntry(xlsx, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(sheet.count("<row "), 8);
    EXPECT_EQ(sheet.count("outlineLevel=\"1\""), 5);
    EXPECT_TRUE(sheet.contains("<v>29.5</v>"));
    EXPECT_TRUE(GroupTestZipEntry(xlsx, "xl/sharedStrings.xml").contains("Calculator: Gap Analysis (3)"));
}

class GridExportDialogTest : public GridGrouping
{
protected:
    void SetUp() override
    {
        GridGrouping::SetUp();
        FDialog = std::make_unique<TfrmGridExport>(QStringLiteral("Archived Reports"), FGrid);
        FDialog->OnError = [this](const QString& aTitle, const QString& aText) { FErrors << aTitle + QLatin1Char('|') + aText; };
        FDialog->OnConfirmOverwrite = [this](const QString&) { return FReplace; };
    }
    QTemporaryDir FDir;
    std::unique_ptr<TfrmGridExport> FDialog;
    QStringList FErrors;
    bool FReplace = false;
};

TEST_F(GridExportDialogTest, TypeChoiceSetsTheExtensionAndTheFileIsWritten)
{
    FDialog->SetFileName(FDir.filePath(QStringLiteral("Smith.J. archives")));
    FDialog->SetFormat(TGridExportFormat::CSV);
    EXPECT_EQ(FDialog->FileEdit()->text(), FDir.filePath(QStringLiteral("Smith.J. archives.csv")));
    FDialog->SetFormat(TGridExportFormat::HTML);
    EXPECT_EQ(FDialog->FileName(), FDir.filePath(QStringLiteral("Smith.J. archives.html")));
    ASSERT_TRUE(FDialog->Save());
    EXPECT_TRUE(GroupTestRead(FDialog->FileName()).contains(QStringLiteral("<td>Moss</td>")));
    EXPECT_TRUE(FErrors.isEmpty());

    // An existing file is replaced only when the adviser agrees.
    FDialog->SetFormat(TGridExportFormat::XLSX);
    QFile old(FDialog->FileName());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep");
    old.close();
    EXPECT_FALSE(FDialog->Save());
    EXPECT_EQ(GroupTestRead(FDialog->FileName()), QStringLiteral("keep"));
    FReplace = true;
    EXPECT_TRUE(FDialog->Save());
    EXPECT_FALSE(GroupTestZipEntry(FDialog->FileName(), "xl/worksheets/sheet1.xml").isEmpty());
}

TEST_F(GridExportDialogTest, FailuresAreShownNotReportedAsSaved)
{
    bool before = false;
    FDialog->OnBeforeExport = [&] { before = true; };
    FDialog->SetFileName(FDir.filePath(QStringLiteral("missing/archives.csv")));
    EXPECT_FALSE(FDialog->Save());
    EXPECT_FALSE(before);
    ASSERT_EQ(FErrors.size(), 1);
    EXPECT_TRUE(FErrors[0].startsWith(QStringLiteral("Unable to Save Grid Data|The folder ")));

    // A handler that raises shows its message and class; one that writes nothing fails the check.
    FErrors.clear();
    FDialog->SetFileName(FDir.filePath(QStringLiteral("archives.csv")));
    FDialog->OnExport = [](const QString&, TGridExportFormat) { throw EGridExportError(QStringLiteral("Disk full")); };
    EXPECT_FALSE(FDialog->Save());
    EXPECT_TRUE(before);
    ASSERT_EQ(FErrors.size(), 1);
    EXPECT_EQ(FErrors[0], QStringLiteral("Unable to Save Grid Data|Unable to save the data to the file.  File is possibly in use.  "
                                         "\r\n\r\n(The following message was returned: Disk full [EGridExportError])."));
    FDialog->OnExport = [](const QString&, TGridExportFormat) {};
    EXPECT_FALSE(FDialog->Save());
    EXPECT_EQ(FErrors.size(), 2);
    FDialog->SetFileName(QString());
    EXPECT_FALSE(FDialog->Save());
    EXPECT_EQ(FErrors.size(), 3);
}

} // namespace

TEST_F(GridGrouping, UngroupedRowsChangeWithoutResettingTheView)
{
    // Nothing grouped: the rows reach the view directly, so a changed row
    // neither rebuilds a tree nor shows a column its owner hid.
    QTreeView& view = *FGrid.View();
    view.setColumnHidden(3, true);
    view.setCurrentIndex(FGrid.ShownModel().index(2, 0));
    FModel->appendRow({new QStandardItem(QStringLiteral("Nash")), new QStandardItem(QStringLiteral("Quick Gap"))});
    EXPECT_NE(&FGrid.ShownModel(), &FGrid.GroupModel());
    EXPECT_EQ(FGrid.ShownModel().rowCount(), 6);
    EXPECT_TRUE(view.isColumnHidden(3));
    EXPECT_EQ(view.currentIndex().row(), 2);
    // Grouping hides the grouped column; ungrouping shows it again.
    FGrid.SetGroupColumns({1});
    EXPECT_TRUE(view.isColumnHidden(1));
    FGrid.ClearGrouping();
    EXPECT_FALSE(view.isColumnHidden(1));
}
