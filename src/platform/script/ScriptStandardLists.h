#pragma once

// The list and stream classes every scripter knows, so that members taking or
// handing out string lists, integer lists or streams have one class each:
//   TStrings / TStringList   over QStringList (Create, Count, Add, Clear,
//                            Delete, IndexOf, Strings (default), Text)
//   TIntegerList             over the foundation's TIntegerList (Create, Count,
//                            Add, Clear, Delete, IndexOf, Items (default), CommaText)
//   TStream / TMemoryStream / TStringStream
//                            over memory only: no file or device is ever behind
//                            a script's stream (Size, Position, DataString, Clear)
// A model object of these types reaches a script through the same classes.

#include <QByteArray>
#include <QString>

class TScripter;

// The one stream scripts get: bytes in memory with a position.
struct TScriptMemoryStream
{
    QByteArray Data;
    qint64 Position = 0;

    // The whole content as UTF-8 text, and the text that replaces it (position at the end).
    QString DataString() const { return QString::fromUtf8(Data); }
    void SetDataString(const QString& aText);
};

void DefineScriptStandardLists(TScripter& aScripter);
