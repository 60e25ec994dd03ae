#include "reports/ReportFootnotes.h"

QString TFootnoteNumbering::NextNumber()
{
    const int index = FIndex++;
    if (FMethod == fnmUpperCaseLetters)
        return QString(QChar(65 + index));
    return QString::number(index + 1);
}
