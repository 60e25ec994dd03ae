#pragma once

// Report texts written once for every client hold groups in braces: a
// variable's value in a format, a text shown only when a condition on a
// variable holds, or a group that sets or removes a variable. The parser
// fills them from a store of named values. Formats are read by our own
// formatter from a short list of forms; a template never reaches a
// printf-style function.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TVariable
{
public:
    QString Name;
    QVariant Value;
    QString ValueType; // "s" text, "f" number, "d" date
};

class TVariableService
{
public:
    TVariableService() = default;
    TVariableService(const TVariableService& aService);
    TVariableService& operator=(const TVariableService&) = delete;

    // An existing name keeps its type; a new one takes aType, or one from the value.
    void AddVariable(const QString& aName, const QVariant& aValue, const QString& aType = QString());
    void SetVariable(const QString& aName, const QVariant& aValue);
    void RemoveVariable(const QString& aName);
    bool VariableExists(const QString& aName) const { return Find(aName) != nullptr; }
    // Null and an empty type without the variable.
    QVariant GetVariable(const QString& aName, QString& aType) const;
    QString GetName(int aIndex) const { return FVariables.at(static_cast<std::size_t>(aIndex)).Name; }
    int Count() const { return static_cast<int>(FVariables.size()); }
    void Clear() { FVariables.clear(); }

private:
    const TVariable* Find(const QString& aName) const;
    TVariable* Find(const QString& aName);

    std::vector<TVariable> FVariables;
};

enum TOperation {
    opUnknown, opVariable, opLess, opLessEq, opGreater, opGreaterEq, opBetween, opBetweenx, opEqual, opNEqual,
    opAssign, opRemove
};

struct TStatement
{
    TOperation Op = opUnknown;
    QString Variable;
    QString Format;
    QStringList Args;
    QString Text;
};

class TParser
{
public:
    using TErrorNotify = std::function<void(const QString& aMsg)>;

    // Takes the store and owns it; raises for none.
    explicit TParser(std::unique_ptr<TVariableService> aService);
    // Works on a store the caller keeps.
    explicit TParser(TVariableService* aService);

    void SetVariableService(std::unique_ptr<TVariableService> aService);
    void SetVariableService(TVariableService* aService);
    TVariableService& VariableService() const { return *FVariableService; }
    bool OwnsVariableService() const { return FOwned != nullptr; }
    void SetErrorHandler(TErrorNotify aFunc) { FErrorHandler = std::move(aFunc); }
    TErrorNotify OnError;

    // The text with every group replaced; empty when the braces do not pair up.
    QString Parse(const QString& aText);
    static TStatement ComponentParse(const QString& aText);
    QString Compose(const TStatement& aStm) const;
    // A value in a group's format.
    static QString FormatValue(const QString& aFormat, const QString& aValueText);

private:
    QString EvaluateGroup(const QString& aInner);
    void Report(const QString& aMsg);

    std::unique_ptr<TVariableService> FOwned;
    TVariableService* FVariableService = nullptr;
    TErrorNotify FErrorHandler;
};
