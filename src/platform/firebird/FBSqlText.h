#pragma once

#include <QString>
#include <QStringList>

// Text-level helpers for SQL: names that may be spliced, named parameters and
// scripts. Quotes, comments and (in dialect 1) double-quoted literals are skipped.
namespace FBSqlText {

// A plain identifier: a letter, then letters, digits, "_" or "$", at most 63 characters.
bool IsIdentifier(const QString& aName);
// Raises EDatabaseError unless aName is a plain identifier; returns it upper-cased.
QString CheckIdentifier(const QString& aName);

// The statement with each ":Name" replaced by "?"; aNames gets the names in order
// (upper-cased; a name used twice appears twice). PSQL bodies (CREATE/ALTER/
// RECREATE of procedures and triggers, EXECUTE BLOCK) are left untouched.
QString ReplaceNamedParams(const QString& aSql, QStringList& aNames);

// The first word of the statement, upper-cased, skipping blanks and comments.
QString FirstWord(const QString& aSql);

// One statement of a script, with the line it started on (1-based).
struct TScriptStatement
{
    QString Text;
    int Line = 1;
};

// Splits a script at its terminator (";" at first); "SET TERM x ;" lines change
// the terminator and are not returned. Empty statements are dropped.
QList<TScriptStatement> SplitScript(const QString& aScript);

} // namespace FBSqlText
