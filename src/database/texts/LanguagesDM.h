#pragma once

// The multilingual support database: its languages and books, the book
// texts, and its creation from the readable texts the program carries.

#include "platform/firebird/FBConnection.h"
#include "platform/registry/INIFileConfig.h"

#include <QString>
#include <functional>
#include <memory>

class TBook;
class TBooks;
class TLanguageList;

inline constexpr const char* LanguagesDBFileName = "TarrowLanguages.FDB";

class TdmLanguages
{
public:
    // The connection is set up from the support database settings at the
    // first connect unless SetConnectParams gave it other ones.
    TdmLanguages();
    virtual ~TdmLanguages();
    TdmLanguages(const TdmLanguages&) = delete;
    TdmLanguages& operator=(const TdmLanguages&) = delete;

    TFBConnection& Connection() const { return *FibConn; }
    void SetConnectParams(const TFBConnectParams& aParams);
    // The folder of the texts a missing local database is built from; the
    // program's own resource unless a caller names another.
    const QString& SourceFolder() const { return FSourceFolder; }
    void SetSourceFolder(const QString& aFolder) { FSourceFolder = aFolder; }
    // The client library chosen for the support databases.
    const QString& ClientLibFileName() const { return FClientLibFileName; }

    // Connected: nothing, unless aReOpen, which connects afresh. A local
    // database that does not exist yet is built first.
    virtual void OpenConnection(bool aReOpen);
    void GetLanguages(TLanguageList& aList);
    void GetBooks(TBooks& aBooks, bool aLoadInvisible);
    // Replaces the book's texts with the stored ones; false when the book has no row.
    bool LoadBookData(TBook& aBook);

    // Builds the database aParams name from the texts in aSourceFolder:
    // under a temporary name, moved into place when complete.
    static void CreateLanguagesDatabase(const TFBConnectParams& aParams, const QString& aSourceFolder);
    // Fills aBook's texts from BookData text: "key|value" lines, "||" read as "|";
    // an empty line or one without a bar is skipped with a trace message.
    static void ReadBookData(const QString& aText, TBook& aBook);

private:
    void EnsureConnected();

    std::unique_ptr<TFBConnection> FibConn;
    bool FParamsGiven = false;
    QString FSourceFolder;
    QString FClientLibFileName;
};

// The connection settings of a support database (this one, the asset
// allocation questionnaires) as connection parameters: a named server is
// reached over TCP/IP, else the file is opened embedded.
TFBConnectParams SupportDBParams(TZARQDBConnType aType, const QString& aFileName);
// Connects aConn, in UTF8, to its parameters when they were given, else to the
// settings' support database; a missing embedded file is first built by aCreate.
void ConnectSupportDB(TFBConnection& aConn, bool aParamsGiven, TZARQDBConnType aType, const QString& aFileName,
                      const std::function<void(const TFBConnectParams& aParams)>& aCreate);

// The process-wide data module, made on first use.
TdmLanguages& dmLanguages();
void FreedmLanguages();
