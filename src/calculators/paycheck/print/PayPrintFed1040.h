#pragma once

// The lists behind the printed federal 1040 report: the detail lines
// (titles, prompts with their amounts, notations) and the top-bracket
// analysis rows, one text per illustration.

#include "model/tax/paycheck/PaycheckTypes.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

ZARQ_ENUM(T1040RecordType, trtTitle, trtPrompt, trtNotation)

class T1040Record
{
public:
    T1040Record(T1040RecordType aRecordType, const QString& aPrompt, const QString& aValue)
        : FRecType(aRecordType), FPrompt(aPrompt), FValue(aValue)
    {
    }
    T1040RecordType RecType() const { return FRecType; }
    const QString& Prompt() const { return FPrompt; }
    const QString& Value() const { return FValue; }

private:
    T1040RecordType FRecType;
    QString FPrompt;
    QString FValue;
};

class T1040Records
{
public:
    T1040Record& Add(const QString& aPrompt, const QString& aValue);
    // The amount in whole dollars.
    T1040Record& Add(const QString& aPrompt, double aValue);
    // A title or notation: the text is the prompt, the value stays empty.
    T1040Record& Add(T1040RecordType aType, const QString& aNotation);
    int Count() const { return int(FItems.size()); }
    const T1040Record& operator[](int aIndex) const { return *FItems[std::size_t(aIndex)]; }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<T1040Record>> FItems;
};

class T1040AnalysisRecord
{
public:
    explicit T1040AnalysisRecord(const QString& aCaption) : FCaption(aCaption) {}
    const QString& Caption() const { return FCaption; }
    // Throws for an index outside the six illustrations.
    const QString& GetValues(int aItem) const;
    void SetValues(int aItem, const QString& aValue);
    const QString& Current() const { return GetValues(pitCurrent); }
    const QString& Maximum() const { return GetValues(pitMaximum); }
    const QString& Proposed1() const { return GetValues(pitProposed1); }
    const QString& Proposed2() const { return GetValues(pitProposed2); }
    const QString& WholeYear() const { return GetValues(pitWholeYear); }
    const QString& PartialYearr() const { return GetValues(pitPartialYear); }

private:
    QString FCaption;
    std::array<QString, PaycheckIllustrationTypeCount> FValues;
};

class T1040AnalysisRecords
{
public:
    T1040AnalysisRecord& Add(const QString& aCaption);
    int Count() const { return int(FItems.size()); }
    const T1040AnalysisRecord& operator[](int aIndex) const { return *FItems[std::size_t(aIndex)]; }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<T1040AnalysisRecord>> FItems;
};
