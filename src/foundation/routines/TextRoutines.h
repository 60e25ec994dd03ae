#pragma once

#include <QString>

// Searching and reshaping text. Positions are 1-based and 0 means "not found",
// as the stored texts and the callers that slice them count. "Upper case" is
// the ASCII mapping: only a-z and A-Z change.
namespace TextRoutines {

// Trim: every character up to the blank (controls too) counts as blank, so a
// stored value loses stray tabs and line ends.
QString TrimBlanks(const QString& aText);

// Search

// First aSubStr in aText at or after aOffset, ignoring case; 0 when none or
// when aOffset is below 1 or past the end.
int PosText(const QString& aSubStr, const QString& aText, int aOffset = 1);
// aOffset >= 0: case-sensitive search from aOffset (0 finds nothing);
// aOffset < 0: PosText from -aOffset.
int PosFrom(const QString& aText, const QString& aSubStr, int aOffset);
int PosFromAlt(const QString& aText, const QString& aSubStr, int aOffset);
// Last aSubStr that ends at or before P (aPos, or the end of the text when
// aPos is 0; a negative aPos searches ignoring case from -aPos).
int LastPosFrom(const QString& aText, const QString& aSubStr, int aPos = 0);
int LastPosFromAlt(const QString& aText, const QString& aSubStr, int aPos = 0);
int CountChar(QChar aChar, const QString& aText);
bool StartsWithVowel(const QString& aText);

// Reshaping

// Removes every character of aChars, ignoring case.
QString RemoveChars(const QString& aText, const QString& aChars);
// Removes every character of aChars in turn; a ":" only from the third
// position on, so a drive letter such as "C:" survives.
QString RemoveCharsKeepDrive(const QString& aText, const QString& aChars);
QString CleanFileName(const QString& aText);
QString EnsureLeadingChar(const QString& aText, QChar aChar);
QString ProperCase(const QString& aText);
// Digits among the last four characters become "X" ("123-45-XXXX").
QString MaskLastFourDigits(const QString& aText);

// Form encoding of stored scripts and free texts: a blank becomes "+", the
// punctuation set and control characters become "%" and two hex digits.
QString URLEncodeText(const QString& aText);
// Raises EConvertError on an escape without two hexadecimal digits.
QString URLDecodeText(const QString& aText);

// Ordinals and addresses

QString IntToOrdinal(int aValue);        // 1st, 2nd, 11th, 101st
QString IntToOrdinalWord(int aValue);    // first ... ninety-ninth; digits outside 1..99
QString IntToWord(int aValue);           // zero ... nine hundred ninety nine; digits outside 0..999
QString CityStateZipText(const QString& aCity, const QString& aState, const QString& aZip);
// Address line and city line, each ended by CR LF; empty lines left out.
QString AddressText(const QString& aAddress, const QString& aCity, const QString& aState, const QString& aZip);

// The old character scrambler, kept only so values stored by earlier
// releases can still be read; nothing new may be protected with it.

// The installation's 20-character key. Callers that keep the key in a setting
// pass that instead.
QString DefaultScrambleKey();
// Exclusive-or of each character at position i (from 1) with key character
// i mod length(aKey); applying it twice restores the text. Raises
// EArgumentError for an empty key.
QString ScrambleText(const QString& aText, const QString& aKey = DefaultScrambleKey());

} // namespace TextRoutines
