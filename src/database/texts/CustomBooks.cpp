#include "database/texts/CustomBooks.h"

#include "foundation/routines/DateRoutines.h"

#include <QLocale>
#include <cmath>

TCustomBooks::TCustomBooks(const TCustomBookClasses& aClasses)
{
    for (int i = 0; i < aClasses.Count(); ++i)
        if (aClasses.Items(i).Create)
            FItems.push_back(aClasses.Items(i).Create());
}

TCustomBook* TCustomBooks::Find(const QString& aName) const
{
    for (const auto& book : FItems)
        if (book->Name().compare(aName, Qt::CaseInsensitive) == 0)
            return book.get();
    return nullptr;
}

TCustomBookClasses& CustomBookClasses()
{
    static TCustomBookClasses classes;
    return classes;
}

void RegisterCustomBookClasses(std::vector<TCustomBookClass> aClasses)
{
    for (TCustomBookClass& c : aClasses)
        CustomBookClasses().Add(std::move(c));
}

TCustomBooks& CustomBooks()
{
    static TCustomBooks books(CustomBookClasses());
    return books;
}

void RegisterTextBookClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterCustomBookClasses({
        {TDateBook::ClassName(), [] { return std::make_unique<TDateBook>(); }},
        {TYearsDescripBook::ClassName(), [] { return std::make_unique<TYearsDescripBook>(); }},
    });
}

QString TDateBook::GetLongDate(TDateTime aDate) const
{
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(aDate, y, m, d);
    if (FLanguage == SpanishLanguageID) {
        static const char* const months[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                             "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
        return QStringLiteral("%1 de %2 de %3").arg(d).arg(QString::fromLatin1(months[m - 1])).arg(y);
    }
    return QStringLiteral("%1 %2, %3").arg(QLocale().monthName(m, QLocale::LongFormat)).arg(d).arg(y);
}

QString TYearsDescripBook::GetYearsDescrip(double aYears) const
{
    if (FLanguage != SpanishLanguageID)
        return GetYearsDescription(aYears, false, false, true);
    int years = static_cast<int>(std::trunc(aYears));
    int months = static_cast<int>(std::trunc((aYears - years) * 12));
    if (months == 12) {
        ++years;
        months = 0;
    }
    QString text = QString::number(years) + QStringLiteral(" a\u00f1o");
    if (years > 1)
        text += u's';
    if (months > 0) {
        text = QStringLiteral("%1 y %2 mes").arg(text).arg(months);
        if (months > 1)
            text += QStringLiteral("es");
    }
    return text;
}
