#pragma once

#include "database/lists/WordLists.h"

// The word lists of client management: note, status, keyword and contact types.

class TNoteTypes final : public TBaseWords
{
public:
    static QString ClassName() { return QStringLiteral("TNoteTypes"); }
    QString FieldPrefix() const override { return QStringLiteral("NoteType"); }
    QString TableName() const override { return QStringLiteral("NoteTypes"); }
    QString Description() const override { return QStringLiteral("Note Types"); }
};

class TStatusTypes final : public TBaseWords
{
public:
    static QString ClassName() { return QStringLiteral("TStatusTypes"); }
    QString FieldPrefix() const override { return QStringLiteral("StatusType"); }
    QString TableName() const override { return QStringLiteral("StatusTypes"); }
    QString Description() const override { return QStringLiteral("Status Type"); }
};

class TKeywordTypes final : public TBaseWords
{
public:
    static QString ClassName() { return QStringLiteral("TKeywordTypes"); }
    QString FieldPrefix() const override { return QStringLiteral("KeywordType"); }
    QString TableName() const override { return QStringLiteral("KeywordTypes"); }
    QString Description() const override { return QStringLiteral("Keywords"); }
};

class TContactTypes final : public TBaseWords
{
public:
    static QString ClassName() { return QStringLiteral("TContactTypes"); }
    QString FieldPrefix() const override { return QStringLiteral("ContactType"); }
    QString TableName() const override { return QStringLiteral("ContactTypes"); }
    QString Description() const override { return QStringLiteral("Contact Types"); }
};

// The descriptor of a word-list class.
template <class T>
TWordListClass WordListClassOf()
{
    return TWordListClass{T::ClassName(), T().Description(), []() -> std::unique_ptr<TBaseWords> { return std::make_unique<T>(); }};
}

// Registers the four lists of client management (once at start-up).
void RegisterClientWordLists();
