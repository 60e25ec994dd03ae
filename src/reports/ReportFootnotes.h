#pragma once

// Numbers of report footnotes: "1", "2", ... or "A", "B", ..., given in turn
// and restarted by Clear.

#include <QString>

enum TFootnoteNumberingMethod { fnmNumber, fnmUpperCaseLetters };

class TFootnoteNumbering
{
public:
    TFootnoteNumbering() { Clear(); }

    TFootnoteNumberingMethod Method() const { return FMethod; }
    void SetMethod(TFootnoteNumberingMethod aValue) { FMethod = aValue; }
    // How many numbers were given since the last Clear.
    int Index() const { return FIndex; }

    void Clear() { FIndex = 0; }
    QString NextNumber();

private:
    TFootnoteNumberingMethod FMethod = fnmNumber;
    int FIndex = 0;
};
