#pragma once

// The process's default locale for one scope, the earlier one restored after
// it: a print that reads the adviser's locale shows its fault under a US one,
// whose short date has a two-digit year.

#include <QLocale>

class TDefaultLocaleScope
{
public:
    explicit TDefaultLocaleScope(const QLocale& aLocale = QLocale(QLocale::English, QLocale::UnitedStates))
    {
        QLocale::setDefault(aLocale);
    }
    ~TDefaultLocaleScope() { QLocale::setDefault(FSaved); }
    TDefaultLocaleScope(const TDefaultLocaleScope&) = delete;
    TDefaultLocaleScope& operator=(const TDefaultLocaleScope&) = delete;

private:
    QLocale FSaved;
};
