#include "database/texts/LanguagesDM.h"

#include "database/texts/Multilingual.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/Exceptions.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBScript.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/registry/FBConnLibConfig.h"
#include "platform/registry/INIFileConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <mutex>

static void InitLanguagesResources()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(languages); });
}

namespace {

// The program's own texts, compiled in.
const QString ResourceFolder = QStringLiteral(":/languages");
// A book text larger than this is not one of ours.
constexpr qint64 MaxSourceFileSize = 4 * 1024 * 1024;

const QString CreateTables = QStringLiteral(
    "CREATE TABLE Languages (\n"
    "  ID INTEGER NOT NULL PRIMARY KEY,\n"
    "  Name VARCHAR(60) CHARACTER SET UTF8 NOT NULL\n"
    ");\n"
    "CREATE TABLE Books (\n"
    "  ID INTEGER NOT NULL PRIMARY KEY,\n"
    "  BookType VARCHAR(60) CHARACTER SET UTF8 NOT NULL,\n"
    "  Language INTEGER NOT NULL REFERENCES Languages (ID),\n"
    "  Visible BOOLEAN DEFAULT TRUE NOT NULL,\n"
    "  BookData BLOB SUB_TYPE TEXT\n"
    ");\n");

struct TSourceBook
{
    int ID = 0;
    QString BookType;
    int Language = 0;
    bool Visible = true;
    QByteArray Data;
};

struct TSource
{
    std::vector<std::pair<int, QString>> Languages;
    std::vector<TSourceBook> Books;
};

QByteArray ReadSourceFile(const QString& aPath)
{
    QFile file(aPath);
    if (!file.exists())
        throw EFileError(QStringLiteral("The language text %1 is missing").arg(aPath));
    if (file.size() > MaxSourceFileSize)
        throw EFileError(QStringLiteral("The language text %1 is too large").arg(aPath));
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Unable to read the language text %1").arg(aPath));
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        throw EFileError(QStringLiteral("The language text %1 is not UTF-8 text").arg(aPath));
    return bytes;
}

// The rows of an index file: "|"-separated fields; blank lines and lines
// starting with "#" are notes.
std::vector<QStringList> IndexRows(const QString& aPath, int aFieldCount)
{
    std::vector<QStringList> rows;
    const QStringList lines = QString::fromUtf8(ReadSourceFile(aPath)).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        QStringList fields = line.split(u'|');
        for (QString& f : fields)
            f = f.trimmed();
        if (fields.size() != aFieldCount)
            throw EFileError(QStringLiteral("Line %1 of %2 needs %3 fields").arg(i + 1).arg(aPath).arg(aFieldCount));
        rows.push_back(fields);
    }
    return rows;
}

int PositiveID(const QString& aText, const QString& aPath)
{
    bool ok = false;
    const int id = aText.toInt(&ok);
    if (!ok || id <= 0)
        throw EFileError(QStringLiteral("\"%1\" in %2 is not an ID").arg(aText, aPath));
    return id;
}

// Reads and checks the languages, the books and their texts.
TSource ReadSource(const QString& aFolder)
{
    TSource source;
    const QDir dir(aFolder);
    const QString languagesPath = dir.filePath(QStringLiteral("Languages.txt"));
    QSet<int> languageIDs;
    for (const QStringList& row : IndexRows(languagesPath, 2)) {
        const int id = PositiveID(row[0], languagesPath);
        if (row[1].isEmpty() || languageIDs.contains(id))
            throw EFileError(QStringLiteral("Language %1 in %2 is unnamed or given twice").arg(id).arg(languagesPath));
        languageIDs.insert(id);
        source.Languages.emplace_back(id, row[1]);
    }
    const QString booksPath = dir.filePath(QStringLiteral("Books.txt"));
    QSet<int> bookIDs;
    for (const QStringList& row : IndexRows(booksPath, 5)) {
        TSourceBook book;
        book.ID = PositiveID(row[0], booksPath);
        book.BookType = row[1];
        book.Language = PositiveID(row[2], booksPath);
        book.Visible = row[3] != u"0";
        if (book.BookType.isEmpty() || bookIDs.contains(book.ID) || !languageIDs.contains(book.Language))
            throw EFileError(QStringLiteral("Book %1 in %2 has no type, is given twice or names an unknown language")
                                 .arg(book.ID)
                                 .arg(booksPath));
        // Only a plain file name, so a book never reads outside the folder.
        const QString file = row[4];
        if (file.isEmpty() || QFileInfo(file).fileName() != file || file.startsWith(u'.'))
            throw EFileError(QStringLiteral("Book %1 in %2 names the file \"%3\"").arg(book.ID).arg(booksPath, file));
        book.Data = ReadSourceFile(dir.filePath(QStringLiteral("books/") + file));
        bookIDs.insert(book.ID);
        source.Books.push_back(std::move(book));
    }
    return source;
}

void FillDatabase(TFBConnection& aConn, const TSource& aSource)
{
    TFBScript script(aConn);
    script.Execute(CreateTables);
    TFBTransaction tx(aConn);
    try {
        TFBStatement language(tx, QStringLiteral("insert into Languages (ID, Name) values (:ID, :Name)"));
        for (const auto& [id, name] : aSource.Languages) {
            language.ParamByName(QStringLiteral("ID")).SetInteger(id);
            language.ParamByName(QStringLiteral("Name")).SetString(name);
            language.Execute();
        }
        TFBStatement book(tx, QStringLiteral("insert into Books (ID, BookType, Language, Visible, BookData) "
                                             "values (:ID, :BookType, :Language, :Visible, :BookData)"));
        for (const TSourceBook& b : aSource.Books) {
            book.ParamByName(QStringLiteral("ID")).SetInteger(b.ID);
            book.ParamByName(QStringLiteral("BookType")).SetString(b.BookType);
            book.ParamByName(QStringLiteral("Language")).SetInteger(b.Language);
            book.ParamByName(QStringLiteral("Visible")).SetBoolean(b.Visible);
            book.ParamByName(QStringLiteral("BookData")).SetBytes(b.Data);
            book.Execute();
        }
        tx.Commit();
    } catch (...) {
        if (tx.Active())
            tx.Rollback();
        throw;
    }
}


}  // namespace

TFBConnectParams SupportDBParams(TZARQDBConnType aType, const QString& aFileName)
{
    const TDBConnectionParams s = INIFileConfig().ConfigSupportConn(aType, aFileName);
    TFBConnectParams p;
    if (s.TCPIP || !s.Server.isEmpty())
        p.Host = s.Server.isEmpty() ? QStringLiteral("localhost") : s.Server;
    p.Database = s.Database;
    if (!s.UserName.isEmpty())
        p.UserName = s.UserName;
    p.Password = s.Password;
    return p;
}

void ConnectSupportDB(TFBConnection& aConn, bool aParamsGiven, TZARQDBConnType aType, const QString& aFileName,
                      const std::function<void(const TFBConnectParams& aParams)>& aCreate)
{
    TFBConnectParams p = aParamsGiven ? aConn.Params() : SupportDBParams(aType, aFileName);
    p.CharacterSet = QStringLiteral("UTF8");
    aConn.SetParams(p);
    if (p.IsEmbedded() && !QFileInfo::exists(p.Database))
        aCreate(p);
    aConn.Connect();
}

TdmLanguages::TdmLanguages()
    : FibConn(std::make_unique<TFBConnection>()), FSourceFolder(ResourceFolder),
      FClientLibFileName(FBConnLibConfig().SupportDLibBFileName())
{
}

TdmLanguages::~TdmLanguages() = default;

void TdmLanguages::SetConnectParams(const TFBConnectParams& aParams)
{
    FibConn->SetParams(aParams);
    FParamsGiven = true;
}

void TdmLanguages::OpenConnection(bool aReOpen)
{
    if (FibConn->Connected()) {
        if (!aReOpen)
            return;
        FibConn->Disconnect();
    }
    ConnectSupportDB(*FibConn, FParamsGiven, tdbctLanguages, QString::fromLatin1(LanguagesDBFileName),
                     [this](const TFBConnectParams& aParams) { CreateLanguagesDatabase(aParams, FSourceFolder); });
}

void TdmLanguages::EnsureConnected()
{
    if (!FibConn->Connected())
        OpenConnection(false);
}

void TdmLanguages::GetLanguages(TLanguageList& aList)
{
    EnsureConnected();
    aList.Clear();
    TFBTransaction tx(*FibConn, true);
    TFBStatement q(tx, QStringLiteral("select ID, Name from Languages"));
    for (q.Open(); !q.Eof(); q.Next())
        aList.Add(q.Field(0).AsInteger(), q.Field(1).AsString());
    q.Close();
    tx.Commit();
}

void TdmLanguages::GetBooks(TBooks& aBooks, bool aLoadInvisible)
{
    EnsureConnected();
    aBooks.Clear();
    TFBTransaction tx(*FibConn, true);
    TFBStatement q(tx, QStringLiteral("select ID, BookType, Language, Visible from Books"));
    for (q.Open(); !q.Eof(); q.Next()) {
        const bool visible = q.Field(3).AsBoolean();
        if (visible || aLoadInvisible)
            aBooks.Add(q.Field(0).AsInteger(), q.Field(1).AsString(), q.Field(2).AsInteger(), visible);
    }
    q.Close();
    tx.Commit();
}

bool TdmLanguages::LoadBookData(TBook& aBook)
{
    EnsureConnected();
    TFBTransaction tx(*FibConn, true);
    QByteArray data;
    try {
        TFBStatement q(tx, QStringLiteral("Select BookData from Books where ID = :BookID"));
        q.ParamByName(QStringLiteral("BookID")).SetInteger(aBook.ID());
        q.Open();
        if (q.Eof()) {
            q.Close();
            tx.Commit();
            return false;
        }
        data = q.Field(0).AsBytes();
        q.Close();
        tx.Commit();
    } catch (...) {
        if (tx.Active())
            tx.Rollback();
        throw;
    }
    aBook.Data().clear();
    aBook.SetDataLoaded(false);
    ReadBookData(QString::fromUtf8(data), aBook);
    aBook.SetDataLoaded(true);
    return true;
}

void TdmLanguages::ReadBookData(const QString& aText, TBook& aBook)
{
    const QStringList lines = aText.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        line.replace(QStringLiteral("||"), QStringLiteral("|"));
        const QStringList parts = line.split(u'|');
        if (parts.size() < 2) {
            // The text after the last line break is no line of its own.
            if (!(line.isEmpty() && i == lines.size() - 1))
                Trace::TraceValue(QStringLiteral("Book %1 \"%2\": line %3 skipped, it has no key and text")
                                      .arg(aBook.ID())
                                      .arg(aBook.BookType())
                                      .arg(i + 1),
                                  line);
            continue;
        }
        if (aBook.Data().contains(parts[0]))
            throw EDatabaseError(QStringLiteral("Book %1 \"%2\": the key \"%3\" occurs twice")
                                     .arg(aBook.ID())
                                     .arg(aBook.BookType(), parts[0]));
        aBook.Data().insert(parts[0], parts[1]);
    }
}

void TdmLanguages::CreateLanguagesDatabase(const TFBConnectParams& aParams, const QString& aSourceFolder)
{
    if (aSourceFolder.startsWith(u':'))
        InitLanguagesResources();
    // Everything is read and checked before a file is made.
    const TSource source = ReadSource(aSourceFolder);

    BuildDatabaseFile(aParams, [&source](TFBConnection& aConn) { FillDatabase(aConn, source); });
}

namespace {

std::unique_ptr<TdmLanguages>& DMInstance()
{
    static std::unique_ptr<TdmLanguages> instance;
    return instance;
}

}  // namespace

TdmLanguages& dmLanguages()
{
    std::unique_ptr<TdmLanguages>& instance = DMInstance();
    if (!instance)
        instance = std::make_unique<TdmLanguages>();
    return *instance;
}

void FreedmLanguages()
{
    DMInstance().reset();
}
