#pragma once

// Reads what one registered library defines, as rows, so that a test can
// compare it with a golden table written from the library's member list: a
// missing, extra or misspelt member, a wrong argument count or parameter text
// fails the comparison.
//
//   const std::vector<TGoldenMember> golden = {
//       {"TTaxBracket", "Create", "class method", 6, "aID: integer; aLow: currency; ..."},
//       {"TTaxBracket", "High", "read-only property", 0, ""},
//       {"TaxCalcClass", "clState", "constant", 0, ""},      // library scope: the library name
//   };
//   ExpectLibraryMembers("TaxCalcClass", golden);                 // every row, nothing more
//   ExpectLibraryMembers("TaxCalcClass", golden, {"TTaxBracket"}); // only the rows of these classes
//
// Kinds: "method", "class method", "property" (read/write), "read-only property",
// "constant". The count is the argument count of a method, the index count of
// a property. Names compare with letter case.

#include "platform/script/Scripter.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <iostream>
#include <tuple>
#include <vector>

struct TGoldenMember
{
    QString Class;
    QString Member;
    QString Kind;
    int Count = 0;
    QString Params;

    bool operator<(const TGoldenMember& o) const
    {
        return std::tie(Class, Member, Kind) < std::tie(o.Class, o.Member, o.Kind);
    }
    bool operator==(const TGoldenMember& o) const
    {
        return Class == o.Class && Member == o.Member && Kind == o.Kind && Count == o.Count && Params == o.Params;
    }
};

inline std::ostream& operator<<(std::ostream& os, const TGoldenMember& m)
{
    return os << m.Class.toStdString() << '.' << m.Member.toStdString() << " [" << m.Kind.toStdString() << ' '
              << m.Count << "] \"" << m.Params.toStdString() << '"';
}

// The members the library adds to a fresh scripter (classes the library did
// not touch are left out; a class two libraries share shows this one's view only
// when the other is not added).
inline std::vector<TGoldenMember> LibraryMembers(const QString& aLibraryName)
{
    TScripter s;
    const QStringList before = s.ClassNames();
    QHash<QString, QSet<QString>> known;  // members present before, per class
    for (const QString& c : before) {
        const TScriptClass* cls = s.FindClass(c);
        QSet<QString> names;
        for (auto it = cls->Methods().begin(); it != cls->Methods().end(); ++it) names << it.value()->Name;
        for (auto it = cls->Props().begin(); it != cls->Props().end(); ++it) names << it.value()->Name;
        for (auto it = cls->Constants().begin(); it != cls->Constants().end(); ++it) names << cls->ConstantName(it.key());
        known.insert(c, names);
    }
    EXPECT_TRUE(s.AddLibrary(aLibraryName, true)) << "library not registered: " << aLibraryName.toStdString();
    std::vector<TGoldenMember> rows;
    for (const QString& c : s.ClassNames()) {
        const TScriptClass* cls = s.FindClass(c);
        const QSet<QString> old = known.value(c);
        for (auto it = cls->Methods().begin(); it != cls->Methods().end(); ++it) {
            const TScriptMethod& m = *it.value();
            if (old.contains(m.Name)) continue;
            rows.push_back({cls->Name(), m.Name, m.IsClassMethod ? QStringLiteral("class method") : QStringLiteral("method"),
                            m.ArgCount, m.ParamText});
        }
        for (auto it = cls->Props().begin(); it != cls->Props().end(); ++it) {
            const TScriptProp& p = *it.value();
            if (old.contains(p.Name)) continue;
            rows.push_back({cls->Name(), p.Name, p.Setter ? QStringLiteral("property") : QStringLiteral("read-only property"),
                            p.IndexCount, QString()});
        }
        for (auto it = cls->Constants().begin(); it != cls->Constants().end(); ++it) {
            const QString name = cls->ConstantName(it.key());
            if (old.contains(name)) continue;
            rows.push_back({cls->Name(), name, QStringLiteral("constant"), 0, QString()});
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Compares the registry's rows with the golden table; each difference is reported on its own.
inline void ExpectLibraryMembers(const QString& aLibraryName, std::vector<TGoldenMember> aGolden,
                                 const QStringList& aOnlyClasses = {})
{
    std::vector<TGoldenMember> actual = LibraryMembers(aLibraryName);
    if (!aOnlyClasses.isEmpty()) {
        std::erase_if(actual, [&](const TGoldenMember& m) { return !aOnlyClasses.contains(m.Class); });
        std::erase_if(aGolden, [&](const TGoldenMember& m) { return !aOnlyClasses.contains(m.Class); });
    }
    std::sort(aGolden.begin(), aGolden.end());
    for (size_t i = 1; i < aGolden.size(); ++i)
        EXPECT_FALSE(!(aGolden[i - 1] < aGolden[i]) && !(aGolden[i] < aGolden[i - 1])) << "golden row twice: " << aGolden[i];
    std::vector<TGoldenMember> missing, extra;
    std::set_difference(aGolden.begin(), aGolden.end(), actual.begin(), actual.end(), std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), aGolden.begin(), aGolden.end(), std::back_inserter(extra));
    for (const auto& m : missing) ADD_FAILURE() << aLibraryName.toStdString() << " lacks: " << m;
    for (const auto& m : extra) ADD_FAILURE() << aLibraryName.toStdString() << " defines: " << m;
    // Same key, other count or text.
    for (const auto& g : aGolden) {
        auto it = std::lower_bound(actual.begin(), actual.end(), g);
        if (it != actual.end() && !(*it < g) && !(g < *it) && !(*it == g))
            ADD_FAILURE() << "expected " << g << " but found " << *it;
    }
}

// A constant's rows from a list of names, all on one class (for long constant lists).
inline void AppendConstants(std::vector<TGoldenMember>& aRows, const QString& aClass, const QStringList& aNames)
{
    for (const QString& n : aNames) aRows.push_back({aClass, n, QStringLiteral("constant"), 0, QString()});
}

// Only that every golden row is there, as given (for a library that also keeps
// members outside its table).
inline void ExpectLibraryHas(const QString& aLibraryName, const std::vector<TGoldenMember>& aGolden)
{
    const std::vector<TGoldenMember> actual = LibraryMembers(aLibraryName);
    for (const auto& g : aGolden) {
        auto it = std::lower_bound(actual.begin(), actual.end(), g);
        if (it == actual.end() || g < *it)
            ADD_FAILURE() << aLibraryName.toStdString() << " lacks: " << g;
        else if (!(*it == g))
            ADD_FAILURE() << "expected " << g << " but found " << *it;
    }
}

// What a library's check reads besides its member list: the listed members it
// binds in another form (the registry's rows, each with its reason where it is
// written), and the members it keeps beyond the list (rows).
struct TLibraryTableExceptions
{
    std::vector<TGoldenMember> Differs;
    std::vector<TGoldenMember> Beyond;
};

// The two-way check of a library against the member list written from its
// definition. Every listed member must be defined as listed, and nothing beyond
// the list may be, except as aExceptions says: a member bound in another form
// must be a row of the list and be defined in that form; a member kept beyond
// the list must not be a row of it. The
// exceptions are printed, so that a run shows what is left.
inline void ExpectLibraryTable(const QString& aLibraryName, const std::vector<TGoldenMember>& aGolden,
                               const TLibraryTableExceptions& aExceptions)
{
    auto key = [](const TGoldenMember& m) { return m.Class + QLatin1Char('.') + m.Member; };
    QSet<QString> goldenKeys;
    for (const auto& m : aGolden) goldenKeys << key(m);
    const std::string lib = aLibraryName.toStdString();
    QSet<QString> differs;
    for (const auto& d : aExceptions.Differs) {
        differs << key(d);
        EXPECT_TRUE(goldenKeys.contains(key(d))) << lib << ": a member bound in another form is not in the list: " << d;
    }
    for (const auto& b : aExceptions.Beyond)
        EXPECT_FALSE(goldenKeys.contains(key(b))) << lib << ": a member kept beyond the list is in the list: " << b;
    std::vector<TGoldenMember> expected;
    for (const auto& m : aGolden)
        if (!differs.contains(key(m))) expected.push_back(m);
    expected.insert(expected.end(), aExceptions.Differs.begin(), aExceptions.Differs.end());
    expected.insert(expected.end(), aExceptions.Beyond.begin(), aExceptions.Beyond.end());
    ExpectLibraryMembers(aLibraryName, expected);

    auto print = [&](const char* aWhat, QStringList aKeys) {
        if (aKeys.isEmpty()) return;
        aKeys.sort();
        std::cout << lib << ": " << aKeys.size() << ' ' << aWhat << ": " << aKeys.join(QStringLiteral(", ")).toStdString() << '\n';
    };
    QStringList d, b;
    for (const auto& m : aExceptions.Differs) d << key(m);
    for (const auto& m : aExceptions.Beyond) b << key(m);
    print("listed members bound in another form", d);
    print("members kept beyond the list", b);
}
