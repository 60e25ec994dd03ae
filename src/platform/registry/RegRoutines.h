#pragma once

#include "platform/registry/Registry.h"

#include <QString>
#include <QStringList>
#include <memory>

// The program's key below either root.
inline constexpr const char* ProgramRegKey = "\\Software\\Marrowind, Inc.";

// The program's key as an INI-style registry object, created when missing
// unless read only.
std::unique_ptr<TRegIniFile> OpenRegIniFile(TRegRootKey aRootKey, bool aReadOnly);

// A list as the section aSection: "Count" and "Item0", "Item1", ...
void WriteRegStrings(TRegIniFile& aRegIni, const QString& aSection, const QStringList& aStrings);
// The items in order, without the empty ones.
void ReadRegStrings(const TRegIniFile& aRegIni, const QString& aSection, QStringList& aStrings);

// The value as text (a binary value as its bytes); empty when the key or the
// value is missing.
QString RegReadString(TRegRootKey aRootKey, const QString& aSubKey, const QString& aValueName);
