#pragma once

#include <QString>

// Names typed by users that become INI keys or section names. "%", "=",
// "[", "]", ";" and line breaks are written as "%" and two hex digits, so
// no name can break the stored text; every other character stays, so the
// common names are stored as typed.
QString EncodeIniName(const QString& aName);
// The name an encoded key stands for.
QString DecodeIniName(const QString& aKey);
