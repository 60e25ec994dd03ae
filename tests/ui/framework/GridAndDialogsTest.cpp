#include "foundation/model/BadDataMsgs.h"
#include "ui/framework/ErrorMsgs.h"
#include "ui/framework/LoseConfigData.h"
#include "ui/framework/ZARQGridView.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <functional>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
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

// Shown for an input page, the list is a tool window of its designed 365 by
// 216 pixels (at 96 dots an inch) with the focus, and it closes as soon as it
// loses the focus: Escape, the Close button or another window taking the
// focus. A list made but not shown that way is the caller's to close.
TEST(ErrorMsgs, ShownForAPageItTakesTheFocusAndClosesWhenItLosesIt)
{
    TBadDataMsgs msgs;
    msgs.Add(bdtError, QStringLiteral("No date of birth."));
    const std::function<void(TfrmErrorMsgs&, QWidget&)> leaveBy[] = {
        [](TfrmErrorMsgs& aList, QWidget&) { QTest::keyClick(&aList, Qt::Key_Escape); },
        [](TfrmErrorMsgs& aList, QWidget&) { aList.findChild<QPushButton*>()->click(); },
        [](TfrmErrorMsgs&, QWidget& aOwner) {
            aOwner.activateWindow();
            QApplication::setActiveWindow(&aOwner);
        },
    };
    int way = 0;
    for (const auto& leave : leaveBy) {
        SCOPED_TRACE(way++);
        QWidget owner;
        owner.resize(800, 600);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        QPointer<TfrmErrorMsgs> list = new TfrmErrorMsgs(&owner, msgs);
        ASSERT_EQ(owner.screen()->logicalDotsPerInch(), 96) << "the sizes below are of 96 dots an inch";
        list->ShowAt(owner.mapToGlobal(QPoint(100, 50)));
        // Its own focus: a tool window passes for active while its owner is.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == list; }));
        EXPECT_TRUE(list->windowFlags().testFlag(Qt::Tool));
        EXPECT_EQ(list->size(), QSize(365, 216));
        EXPECT_EQ(list->pos(), owner.mapToGlobal(QPoint(100, 50)));
        leave(*list, owner);
        for (int i = 0; i < 20 && list; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(!list || !list->isVisible()) << "still open";
        EXPECT_FALSE(list) << "closed windows are freed";
    }
    // Shown by other means it stays open without the focus.
    QWidget owner;
    owner.show();
    TfrmErrorMsgs kept(&owner, msgs);
    kept.setAttribute(Qt::WA_DeleteOnClose, false);
    kept.show();
    QApplication::setActiveWindow(&owner);
    QApplication::processEvents();
    EXPECT_TRUE(kept.isVisible());
}

// Pixels of the cell's rectangle in the view's picture that are of the colour.
int ColouredPixels(const QImage& aView, const QRect& aCell, const QColor& aColour)
{
    int n = 0;
    const QRect r = aCell.intersected(aView.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = aView.pixelColor(x, y);
            n += std::abs(c.red() - aColour.red()) < 40 && std::abs(c.green() - aColour.green()) < 40
                         && std::abs(c.blue() - aColour.blue()) < 40
                     ? 1
                     : 0;
        }
    return n;
}

// Shown the way an input page shows it, at its own size with the focus,
// each row is as tall as its text at the column's width, so the type reads
// in its colour and the whole description is in sight; a wider window makes
// the rows shorter again. The lists: the Breaks in Service check alone,
// and a warning before it.
TEST(ErrorMsgs, EachRowShowsItsTypeAndItsWholeTextWhenOpened)
{
    struct TCase
    {
        TBadDataType Type;
        QString Text;
        QString TypeText;
        QColor Colour;
    };
    const TCase breaks{bdtError,
                       QStringLiteral("The Breaks in Service grid has the following error(s): \nRow #3: The Start Date (30 "
                                      "Jun 2030) must be less than the Retirement Date (30 Jun 2030)."),
                       QStringLiteral("Error"), Qt::red};
    const TCase late{bdtWarning, QStringLiteral("Retirement age is late."), QStringLiteral("Warning"), Qt::yellow};
    for (const QList<TCase>& cases : {QList<TCase>{breaks}, QList<TCase>{late, breaks}}) {
        SCOPED_TRACE(cases.size());
        TBadDataMsgs msgs;
        for (const TCase& c : cases)
            msgs.Add(c.Type, c.Text);
        QWidget owner;
        owner.resize(800, 600);
        owner.show();
        auto* window = new TfrmErrorMsgs(&owner, msgs);
        window->ShowAt(owner.mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTableWidget* grid = window->Grid();
        ASSERT_EQ(grid->rowCount(), cases.size());

        const auto check = [&](const char* aWhen) {
            SCOPED_TRACE(aWhen);
            QApplication::processEvents();
            const QImage view = grid->viewport()->grab().toImage();
            const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
            for (int i = 0; i < cases.size(); ++i) {
                SCOPED_TRACE(i);
                const TCase& c = cases[i];
                EXPECT_EQ(grid->model()->index(i, 0).data().toString(), QString::number(i + 1));
                EXPECT_EQ(grid->model()->index(i, 1).data().toString(), c.TypeText);
                EXPECT_EQ(grid->model()->index(i, 2).data().toString(), c.Text);
                const QRect type = grid->visualRect(grid->model()->index(i, 1));
                const QRect text = grid->visualRect(grid->model()->index(i, 2));
                EXPECT_TRUE(grid->viewport()->rect().contains(text))
                    << "rows " << text.top() << ".." << text.bottom() << " in a view " << grid->viewport()->height()
                    << " high";
                const QFontMetrics fm(grid->font());
                const int needed =
                    fm.boundingRect(QRect(0, 0, text.width() - 2 * margin, 10000), Qt::TextWordWrap, c.Text).height();
                EXPECT_GE(text.height(), needed);
                // The type's letters in their colour on the black cell.
                EXPECT_GT(ColouredPixels(view, type, c.Colour), 20);
                EXPECT_GT(ColouredPixels(view, type, Qt::black), type.width() * type.height() / 2);
            }
        };
        check("as opened");
        const int tall = grid->rowHeight(cases.size() - 1);
        window->resize(window->width() * 2, window->height());
        check("widened");
        EXPECT_LT(grid->rowHeight(cases.size() - 1), tall);
        delete window;
    }
}

// A message taller than the window scrolls by the pixel: its last lines
// come into sight at the scroll bar's end.
TEST(ErrorMsgs, AMessageTallerThanTheWindowScrollsToItsEnd)
{
    QStringList lines{QStringLiteral("The Breaks in Service grid has the following error(s): ")};
    for (int row = 2; row <= 12; ++row)
        lines << QStringLiteral("Row #%1: The Start Date (1 Jan 2000) must be greater than the previous row's End Date "
                                "(1 Jan 2000).")
                     .arg(row);
    TBadDataMsgs msgs;
    msgs.Add(bdtError, lines.join(QLatin1Char('\n')));
    TfrmErrorMsgs window(nullptr, msgs);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    QTableWidget* grid = window.Grid();
    ASSERT_GT(grid->rowHeight(0), grid->viewport()->height());
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QRect text = grid->visualRect(grid->model()->index(0, 2));
    EXPECT_LE(text.bottom(), grid->viewport()->rect().bottom() + 1);
    EXPECT_LT(text.top(), 0);
}

} // namespace
