#pragma once

// The values a client gives to the custom prompts of a plan or a state tax
// year, the answers to the configuration questions, and the variables and
// report lines the scripts keep beside them.

#include "model/tax/prompts/CustomPromptDefs.h"
#include "model/tax/prompts/VariantValues.h"
#include "foundation/types/Lifetime.h"

#include <functional>

// Tracked: scripts hold handles to values their lists may free.
class TCustomPromptData : public TLifetimeTracked
{
public:
    explicit TCustomPromptData(const TCustomPromptDef* aPromptDef);

    const QVariant& Value() const { return FValue; }
    // A contribution prompt's value also goes to the dollars or the percent
    // its method names.
    void SetValue(const QVariant& aValue);
    TCustomContribMethod ContribMethod() const { return FContribMethod; }
    void SetContribMethod(TCustomContribMethod aValue);
    Currency ContribDollar() const { return FContribDollar; }
    void SetContribDollar(Currency aValue);
    double ContribPercent() const { return FContribPercent; }
    void SetContribPercent(double aValue);

    // Copies name, value, enabled, the contribution fields and the maximum choice.
    void AssignValues(const TCustomPromptData& aPromptData);
    void AssignDefaultValue();
    bool IsDefaultValue() const;
    // The value as the prompt shows it; raises for notations, which show none.
    QString GetCaptionValue(const QVariant& aValue) const;
    QString DisplayValue() const { return GetCaptionValue(FValue); }
    bool IsContrib() const { return PromptDef && PromptDef->PromptType == cetContrib; }
    const QString& PromptName() const { return Name; }

    QString Name;
    bool Enabled = false;
    // Reads nil once the definition is freed (its list cleared or replaced).
    TTrackedPtr<const TCustomPromptDef> PromptDef;
    bool MaxValue = false;

private:
    QVariant FValue;
    double FContribPercent = 0;
    Currency FContribDollar;
    TCustomContribMethod FContribMethod = ccmPercent;
};

class TCustomPromptDatas
{
public:
    // The value of that name, bound to aPromptDef; a new one holds the default.
    TCustomPromptData& Add(const TCustomPromptDef* aPromptDef);
    void Assign(const TCustomPromptDatas& aItems);
    // Copies the values of the names both lists have; true when one changed.
    bool AssignValues(const TCustomPromptDatas& aPrompts);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCustomPromptData& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TCustomPromptData* GetByName(const QString& aName) const;
    int IndexByName(const QString& aName) const;
    bool GetPromptExists(const QString& aName) const { return IndexByName(aName) >= 0; }
    int EffectingRetireAgeCount() const;

private:
    std::vector<std::unique_ptr<TCustomPromptData>> FItems;
};

class TCustomQuestionAnswerValue : public TLifetimeTracked
{
public:
    explicit TCustomQuestionAnswerValue(const TPromptConfigQuestionDef* aQuestion);

    int AnswerID() const { return FAnswerID; }
    // An id the question lacks selects its default answer.
    void SetAnswerID(int aValue);
    const TPromptConfigQuestionDefAnswer* Answer() const;
    bool Checked() const;
    void SetChecked(bool aValue);
    QString Notation() const;
    bool HasNotation() const { return !Notation().isEmpty(); }
    QString QuestionName() const { return Question ? Question->Name : QString(); }
    int QuestionID() const { return Question ? Question->QuestionID : 0; }

    // Reads nil once the question is freed.
    TTrackedPtr<const TPromptConfigQuestionDef> Question;

private:
    int FAnswerID = -1;
};

class TCustomQuestionAnswerValues
{
public:
    void Init(const TPromptConfigQuestionDefs* aQuestionDefs);
    TCustomQuestionAnswerValue& Add(const TPromptConfigQuestionDef* aQuestionDef);
    // Copies the flag and every answer the source has.
    void Assign(const TCustomQuestionAnswerValues& aItems);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCustomQuestionAnswerValue& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TCustomQuestionAnswerValue* GetByQuestionID(int aID) const;
    TCustomQuestionAnswerValue* GetByQuestionName(const QString& aName) const;
    bool Active() const { return FActive && FQuestionDefs && FQuestionDefs->Active; }
    void SetActive(bool aValue) { FActive = aValue; }

private:
    std::vector<std::unique_ptr<TCustomQuestionAnswerValue>> FItems;
    const TPromptConfigQuestionDefs* FQuestionDefs = nullptr;
    bool FActive = true;
};

struct TReportVariable
{
    QString Descrip;
    QString Value;
};

class TReportVariables
{
public:
    TReportVariable& Add(const QString& aDescrip, const QString& aValue);
    void Assign(const TReportVariables& aItems) { FItems = aItems.FItems; }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TReportVariable& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TReportVariable> FItems;
};

class TCustomPromptDataMgr
{
public:
    TCustomPromptDataMgr() = default;
    virtual ~TCustomPromptDataMgr() = default;
    TCustomPromptDataMgr(const TCustomPromptDataMgr&) = delete;
    TCustomPromptDataMgr& operator=(const TCustomPromptDataMgr&) = delete;

    void Clear();
    // Copies the client's values and answers; variables the target already
    // had and the source lacks stay.
    void Assign(const TCustomPromptDataMgr& aItem);
    // The defaults of every definition, in order.
    void LoadPrompts(const TCustomPromptDefs& aPromptDefs);

    bool Loaded = false;
    std::function<void()> OnDataModified;
    TVariantValues Variables;
    TReportVariables ReportVariables;
    TCustomPromptDatas Prompts;
    TCustomQuestionAnswerValues Answers;
};
