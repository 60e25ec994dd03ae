#include "database/texts/CustomBooks.h"
#include "database/texts/LanguagesDM.h"
#include "database/texts/Multilingual.h"

#include "../access/ClientDBFixture.h"
#include "platform/firebird/FBError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

namespace {

void WriteText(const QString& aPath, const QByteArray& aText)
{
    QDir().mkpath(QFileInfo(aPath).absolutePath());
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(aText);
}

// A languages source with English and Spanish books; each test builds its
// own support database from it.
class TextBooksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        WriteText(Source("Languages.txt"), "# id|name\n16|English\n13|Spanish\n");
        WriteText(Source("Books.txt"),
                  "1|General|16|1|general-en.txt\n"
                  "2|General|13|1|general-es.txt\n"
                  "3|Reports|16|1|reports-en.txt\n"
                  "4|Hidden|16|0|hidden-en.txt\n"
                  "5|Messy|16|1|messy-en.txt\n");
        WriteText(Source("books/general-en.txt"), "EmployerContrib|Employer Contribution\nTotal|Total\n");
        WriteText(Source("books/general-es.txt"),
                  "EmployerContrib|Contribuci\xc3\xb3n del empleador\r\nTotal|Total\r\n");
        WriteText(Source("books/reports-en.txt"), "Title|Retirement Report\n");
        WriteText(Source("books/hidden-en.txt"), "Secret|not offered\n");
        // An empty line, a line without a bar, a doubled bar and extra parts.
        WriteText(Source("books/messy-en.txt"), "A|one\n\nno bar on this line\nB||two\nC|three|ignored\n");
        DM.SetConnectParams(EmbeddedParams(DBPath()));
        DM.SetSourceFolder(Source(""));
    }

    QString Source(const char* aName) const { return QDir(FDir.path()).filePath(QStringLiteral("src/") + aName); }
    QString DBPath() const { return QDir(FDir.path()).filePath(QString::fromLatin1(LanguagesDBFileName)); }

    QTemporaryDir FDir;
    TdmLanguages DM;
    TCustomBooks NoCustomBooks;
};

}  // namespace

TEST_F(TextBooksTest, FirstOpenBuildsTheDatabase)
{
    DM.OpenConnection(false);
    EXPECT_TRUE(QFileInfo::exists(DBPath()));
    EXPECT_FALSE(QFileInfo::exists(DBPath() + QStringLiteral(".creating")));
    EXPECT_EQ(DM.Connection().SqlDialect(), 3);

    TLanguageList languages;
    DM.GetLanguages(languages);
    ASSERT_EQ(languages.Count(), 2);
    EXPECT_EQ(languages.GetLanguageID(QStringLiteral("spanish")), 13);
    EXPECT_EQ(languages.GetLanguageName(16), QStringLiteral("English"));
    EXPECT_EQ(languages.GetLanguageID(QStringLiteral("French")), -1);

    TBooks books(languages);
    DM.GetBooks(books, false);
    EXPECT_EQ(books.Count(), 4);
    DM.GetBooks(books, true);
    EXPECT_EQ(books.Count(), 5);
    EXPECT_EQ(books.GetBookTypes(),
              (QStringList{"General", "Reports", "Hidden", "Messy"}));
    EXPECT_EQ(books.GetLanguagesForBookType(QStringLiteral("general")), (QStringList{"English", "Spanish"}));
    EXPECT_EQ(books.GetBookID(QStringLiteral("Reports"), QStringLiteral("English")), 3);
    EXPECT_EQ(books.GetBookID(QStringLiteral("Reports"), QStringLiteral("Spanish")), -1);

    // A second open uses the file that is there.
    DM.OpenConnection(true);
    EXPECT_TRUE(DM.Connection().Connected());
}

TEST_F(TextBooksTest, EnglishAndSpanishTexts)
{
    TMultilingual ml(DM, &NoCustomBooks);
    EXPECT_EQ(ml.ActiveLanguage(), DefaultLanguageID);
    EXPECT_EQ(ml.ActiveLanguageName(), QStringLiteral("English"));
    EXPECT_EQ(ml.GetValueInBook(QStringLiteral("General"), QStringLiteral("EmployerContrib")),
              QStringLiteral("Employer Contribution"));
    EXPECT_TRUE(ml.GetBook(QStringLiteral("General")).DataLoaded());
    EXPECT_EQ(ml.GetValueInBook(QStringLiteral("Reports"), QStringLiteral("Title")),
              QStringLiteral("Retirement Report"));

    ml.SetActiveLanguage(13);
    EXPECT_EQ(ml.ActiveLanguageName(), QStringLiteral("Spanish"));
    EXPECT_EQ(ml.GetValueInBook(QStringLiteral("general"), QStringLiteral("EmployerContrib")),
              QString::fromUtf8("Contribuci\xc3\xb3n del empleador"));
    // No fall-back to English: Spanish has no Reports book.
    EXPECT_EQ(ml.GetValueInBook(QStringLiteral("Reports"), QStringLiteral("Title")), QString());
    EXPECT_EQ(ml.GetBook(QStringLiteral("Reports")).Data().size(), 0);
    // Keys match exactly; invisible books are not offered.
    ml.SetActiveLanguage(16);
    EXPECT_EQ(ml.GetValueInBook(QStringLiteral("General"), QStringLiteral("employercontrib")), QString());
    EXPECT_EQ(ml.GetValueInBook(QStringLiteral("Hidden"), QStringLiteral("Secret")), QString());
    // An unknown language answers with empty books.
    ml.SetActiveLanguage(99);
    EXPECT_EQ(ml.ActiveLanguageName(), QString());
    EXPECT_EQ(ml.GetValueInBook(QStringLiteral("General"), QStringLiteral("Total")), QString());
    EXPECT_EQ(ml.GetLanguageName(13), QStringLiteral("Spanish"));
}

TEST_F(TextBooksTest, BadLinesAreSkippedTheBookStillLoads)
{
    TMultilingual ml(DM, &NoCustomBooks);
    const TBook& book = ml.GetBook(QStringLiteral("Messy"));
    EXPECT_TRUE(book.DataLoaded());
    EXPECT_EQ(book.Data().size(), 3);
    EXPECT_EQ(book.GetValue(QStringLiteral("A")), QStringLiteral("one"));
    EXPECT_EQ(book.GetValue(QStringLiteral("B")), QStringLiteral("two"));
    EXPECT_EQ(book.GetValue(QStringLiteral("C")), QStringLiteral("three"));
}

TEST(BookData, LinesAndBars)
{
    struct Case { const char* text; QStringList keys; QStringList values; };
    const Case cases[] = {
        {"K|V", {"K"}, {"V"}},
        {"K||V\n", {"K"}, {"V"}},               // a doubled bar is one bar
        {" K | V \r\n", {" K "}, {" V "}},      // blanks are kept, CR dropped
        {"K|\n|V\n", {"K", ""}, {"", "V"}},
        {"\n\nnothing here\nK|V", {"K"}, {"V"}},
    };
    for (const Case& c : cases) {
        TBook book(1, QStringLiteral("T"), 16, true);
        TdmLanguages::ReadBookData(QString::fromUtf8(c.text), book);
        ASSERT_EQ(book.Data().size(), c.keys.size()) << c.text;
        for (int i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(book.GetValue(c.keys[i]), c.values[i]) << c.text;
    }
    TBook twice(1, QStringLiteral("T"), 16, true);
    EXPECT_THROW(TdmLanguages::ReadBookData(QStringLiteral("K|1\nK|2\n"), twice), EDatabaseError);
    EXPECT_EQ(twice.GetValue(QStringLiteral("K")), QStringLiteral("1"));
}

TEST_F(TextBooksTest, TheBookReadLastWins)
{
    WriteText(Source("Books.txt"), "1|General|16|1|general-en.txt\n2|general|16|1|reports-en.txt\n");
    TMultilingual ml(DM, &NoCustomBooks);
    EXPECT_EQ(ml.GetBook(QStringLiteral("General")).ID(), 2);
    EXPECT_EQ(ml.GetValueInBook(QStringLiteral("General"), QStringLiteral("Title")),
              QStringLiteral("Retirement Report"));
}

TEST_F(TextBooksTest, ABadSourceMakesNoDatabase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Books.txt", "1|General|16|1|../general-en.txt\n"},   // outside the books folder
        {"Books.txt", "1|General|7|1|general-en.txt\n"},       // unknown language
        {"Books.txt", "1|General|16|1\n"},                     // a field short
        {"Books.txt", "1|General|16|1|missing.txt\n"},
        {"Languages.txt", "x|English\n"},
        {"books/general-en.txt", "K|\xff\xfe\n"},             // not UTF-8
    };
    for (auto [file, text] : cases) {
        SetUp();
        WriteText(Source(file), text);
        TdmLanguages dm;
        dm.SetConnectParams(EmbeddedParams(DBPath()));
        dm.SetSourceFolder(Source(""));
        EXPECT_THROW(dm.OpenConnection(false), EFileError) << file << ": " << text;
        EXPECT_FALSE(QFileInfo::exists(DBPath())) << text;
        EXPECT_FALSE(QFileInfo::exists(DBPath() + QStringLiteral(".creating"))) << text;
    }
}

TEST(TextBooksShipped, TheProgramsOwnLanguages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TdmLanguages dm;
    dm.SetConnectParams(EmbeddedParams(QDir(dir.path()).filePath(QString::fromLatin1(LanguagesDBFileName))));
    TCustomBooks none;
    TMultilingual ml(dm, &none);
    EXPECT_EQ(ml.ActiveLanguageName(), QStringLiteral("English"));
    EXPECT_EQ(ml.GetLanguageName(SpanishLanguageID), QStringLiteral("Spanish"));
}

TEST(CustomBooks, LongDates)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TDateBook book;
    const TDateTime date = DateTime::EncodeDate(2025, 3, 5);
    book.SetLanguage(SpanishLanguageID);
    EXPECT_EQ(book.GetLongDate(date), QStringLiteral("5 de marzo de 2025"));
    EXPECT_EQ(book.GetLongDate(DateTime::EncodeDate(2024, 12, 31)), QStringLiteral("31 de diciembre de 2024"));
    book.SetLanguage(16);
    EXPECT_EQ(book.GetLongDate(date), QStringLiteral("March 5, 2025"));
    QLocale::setDefault(saved);
}

TEST(CustomBooks, YearsDescriptions)
{
    TYearsDescripBook book;
    book.SetLanguage(SpanishLanguageID);
    const std::pair<double, const char*> spanish[] = {
        {1.0, "1 a\xc3\xb1o"},
        {2.5, "2 a\xc3\xb1os y 6 meses"},
        {0.99999, "0 a\xc3\xb1o y 11 meses"},
        {1.99999, "1 a\xc3\xb1o y 11 meses"},
        {3.0833334, "3 a\xc3\xb1os y 1 mes"},
    };
    for (auto [years, text] : spanish)
        EXPECT_EQ(book.GetYearsDescrip(years), QString::fromUtf8(text)) << years;
    book.SetLanguage(16);
    EXPECT_EQ(book.GetYearsDescrip(2.5), QStringLiteral("2 Years, 6 Months"));
}

TEST_F(TextBooksTest, CustomBooksByNameInTheActiveLanguage)
{
    TCustomBookClasses classes;
    classes.Add({TDateBook::ClassName(), [] { return std::make_unique<TDateBook>(); }});
    classes.Add({TYearsDescripBook::ClassName(), [] { return std::make_unique<TYearsDescripBook>(); }});
    TCustomBooks custom(classes);
    TMultilingual ml(DM, &custom);
    ml.SetActiveLanguage(13);
    TCustomBook* dates = ml.GetCustomBook(QStringLiteral("dates"));
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->Name(), QStringLiteral("Dates"));
    EXPECT_EQ(dates->Language(), 13);
    auto* years = dynamic_cast<TYearsDescripBook*>(ml.GetCustomBook(QStringLiteral("YEARSDESCRIP")));
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(years->GetYearsDescrip(2.5), QString::fromUtf8("2 a\xc3\xb1os y 6 meses"));
    EXPECT_EQ(ml.GetCustomBook(QStringLiteral("Nothing")), nullptr);
}

TEST(CustomBooks, ProcessWideRegistration)
{
    RegisterTextBookClasses();
    RegisterTextBookClasses();
    EXPECT_NE(CustomBooks().Find(QStringLiteral("Dates")), nullptr);
    EXPECT_NE(CustomBooks().Find(QStringLiteral("YearsDescrip")), nullptr);
    EXPECT_EQ(CustomBooks().Count(), 2);
}
