#pragma once

// How the questionnaire INI text writes its values: free texts URL-encoded,
// numbers always with a period, Booleans as 1 and 0.

#include "foundation/types/MemIniFile.h"

#include <QString>
#include <QStringList>

namespace AAIni {

QString ReadText(const TMemIniFile& aINI, const QString& aSection, const QString& aKey, const QString& aDefault = {});
void WriteText(TMemIniFile& aINI, const QString& aSection, const QString& aKey, const QString& aValue);
QStringList ReadLines(const TMemIniFile& aINI, const QString& aSection, const QString& aKey);
void WriteLines(TMemIniFile& aINI, const QString& aSection, const QString& aKey, const QStringList& aLines);
double ReadFloat(const TMemIniFile& aINI, const QString& aSection, const QString& aKey, double aDefault);
void WriteFloat(TMemIniFile& aINI, const QString& aSection, const QString& aKey, double aValue);
// An ordinal 0..aMax; anything else reads as 0.
int ReadOrdinal(const TMemIniFile& aINI, const QString& aSection, const QString& aKey, int aMax, int aDefault);
// A number of the questionnaire's comma texts; raises EConvertError when it is none.
double CommaNumber(const QString& aText);
// Lines of a stored text, split at CR LF, LF or CR.
QStringList SplitLines(const QString& aText);
QString JoinLines(const QStringList& aLines);

} // namespace AAIni
