#include "model/tax/prompts/CustomPromptData.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "platform/report/ReportDates.h"

#include <QDate>

namespace {

bool PromptDataSameValue(const QVariant& aA, const QVariant& aB)
{
    if (aA.isNull() || aB.isNull())
        return aA.isNull() == aB.isNull();
    return aA == aB || aA.toString() == aB.toString();
}

} // namespace

TCustomPromptData::TCustomPromptData(const TCustomPromptDef* aPromptDef) : PromptDef(aPromptDef) {}

void TCustomPromptData::SetValue(const QVariant& aValue)
{
    FValue = aValue;
    if (!IsContrib())
        return;
    if (FContribMethod == ccmDollar)
        FContribDollar = Currency::FromDouble(VarToFloatDef(aValue, 0));
    else
        FContribPercent = VarToFloatDef(aValue, 0);
}

void TCustomPromptData::SetContribMethod(TCustomContribMethod aValue)
{
    if (aValue == FContribMethod)
        return;
    FContribMethod = aValue;
    FValue = aValue == ccmDollar ? QVariant(FContribDollar.ToDouble()) : QVariant(FContribPercent);
}

void TCustomPromptData::SetContribDollar(Currency aValue)
{
    FContribDollar = aValue;
    if (IsContrib() && FContribMethod == ccmDollar)
        FValue = aValue.ToDouble();
}

void TCustomPromptData::SetContribPercent(double aValue)
{
    FContribPercent = aValue;
    if (IsContrib() && FContribMethod == ccmPercent)
        FValue = aValue;
}

void TCustomPromptData::AssignValues(const TCustomPromptData& aPromptData)
{
    Name = aPromptData.Name;
    FValue = aPromptData.FValue;
    Enabled = aPromptData.Enabled;
    FContribPercent = aPromptData.FContribPercent;
    FContribDollar = aPromptData.FContribDollar;
    FContribMethod = aPromptData.FContribMethod;
    MaxValue = aPromptData.MaxValue;
}

void TCustomPromptData::AssignDefaultValue()
{
    if (!PromptDef)
        return;
    SetValue(PromptDef->DefaultVarValue());
    if (PromptDef->AllowMaxValueSelection)
        MaxValue = false;
}

bool TCustomPromptData::IsDefaultValue() const
{
    if (!PromptDef)
        return false;
    return PromptDataSameValue(FValue, PromptDef->DefaultVarValue()) && !(PromptDef->AllowMaxValueSelection && MaxValue);
}

QString TCustomPromptData::GetCaptionValue(const QVariant& aValue) const
{
    const TCustomEditorType type = PromptDef ? PromptDef->PromptType : cetComboBox;
    switch (type) {
    case cetInteger:
    case cetFloat:
    case cetActBalance:
        if (PromptDef->AllowMaxValueSelection && MaxValue)
            return PromptDef->MaxValueText;
        return FormatFloat(PromptDef->DisplayFormat, VarToFloatDef(aValue, 0));
    case cetComboBox:
    case cetLabel: return aValue.toString();
    case cetCheckbox:
        return aValue.toString().compare(QLatin1String("1"), Qt::CaseInsensitive) == 0 ? QStringLiteral("True")
                                                                                       : QStringLiteral("False");
    case cetDateEdit: {
        // 0 is the empty date, not the last day of 1899.
        const double date = VarToFloatDef(aValue, 0);
        return ReportDateText(date > 0 ? DateTime::ToQDate(date) : QDate());
    }
    case cetRateOfReturn: return TrimmedPercent(VarToFloatDef(aValue, 0), 4);
    case cetContrib:
        return FContribMethod == ccmDollar ? TrimmedDollar(VarToFloatDef(aValue, 0))
                                           : TrimmedPercent(VarToFloatDef(aValue, 0), 4);
    case cetSSIncome: return TrimmedDollar(VarToFloatDef(aValue, 0));
    case cetCheckComboBox: {
        const QString text = aValue.toString();
        QStringList names;
        qsizetype p = text.indexOf(QLatin1Char('<'));
        while (p >= 0) {
            const qsizetype close = text.indexOf(QLatin1Char('>'), p + 1);
            if (close < 0)
                break;
            if (const TPromtDetailItem* d = PromptDef->DetailItems.GetItemByID(text.mid(p + 1, close - p - 1)))
                names << d->Description;
            p = text.indexOf(QLatin1Char('<'), close + 1);
        }
        return names.isEmpty() ? QStringLiteral("None Selected") : names.join(QStringLiteral(", "));
    }
    case cetNotation:
    case cetPrintNotation: break;
    }
    throw Exception(QStringLiteral("Unable to access GetDisplayValue for prompt: ") + EnumName(type)
                    + QStringLiteral(" [aValue: ") + aValue.toString() + QStringLiteral("]"));
}

TCustomPromptData& TCustomPromptDatas::Add(const TCustomPromptDef* aPromptDef)
{
    if (TCustomPromptData* existing = GetByName(aPromptDef->Name)) {
        existing->PromptDef = aPromptDef;
        return *existing;
    }
    auto value = std::make_unique<TCustomPromptData>(aPromptDef);
    value->Name = aPromptDef->Name;
    value->SetValue(aPromptDef->DefaultValue());
    FItems.push_back(std::move(value));
    return *FItems.back();
}

void TCustomPromptDatas::Assign(const TCustomPromptDatas& aItems)
{
    if (&aItems == this)
        return;
    FItems.clear();
    for (const auto& v : aItems.FItems) {
        auto copy = std::make_unique<TCustomPromptData>(v->PromptDef);
        copy->AssignValues(*v);
        FItems.push_back(std::move(copy));
    }
}

bool TCustomPromptDatas::AssignValues(const TCustomPromptDatas& aPrompts)
{
    bool changed = false;
    for (const auto& v : aPrompts.FItems)
        if (TCustomPromptData* mine = GetByName(v->Name); mine && !PromptDataSameValue(mine->Value(), v->Value())) {
            mine->SetValue(v->Value());
            changed = true;
        }
    return changed;
}

TCustomPromptData* TCustomPromptDatas::GetByName(const QString& aName) const
{
    const int i = IndexByName(aName);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

int TCustomPromptDatas::IndexByName(const QString& aName) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->Name.compare(aName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int TCustomPromptDatas::EffectingRetireAgeCount() const
{
    int n = 0;
    for (const auto& v : FItems)
        n += v->PromptDef && v->PromptDef->EffectsRetireElgibility ? 1 : 0;
    return n;
}

TCustomQuestionAnswerValue::TCustomQuestionAnswerValue(const TPromptConfigQuestionDef* aQuestion)
    : Question(aQuestion), FAnswerID(aQuestion ? aQuestion->Answers.DefaultAnswerID() : -1)
{
}

void TCustomQuestionAnswerValue::SetAnswerID(int aValue)
{
    if (!Question) {
        FAnswerID = aValue;
        return;
    }
    FAnswerID = Question->Answers.ValidID(aValue) ? aValue : Question->Answers.DefaultAnswerID();
}

const TPromptConfigQuestionDefAnswer* TCustomQuestionAnswerValue::Answer() const
{
    if (!Question)
        return nullptr;
    if (const TPromptConfigQuestionDefAnswer* a = Question->Answers.ByID(FAnswerID))
        return a;
    return Question->Answers.DefaultAnswer();
}

bool TCustomQuestionAnswerValue::Checked() const
{
    const TPromptConfigQuestionDefAnswer* a = Question ? Question->Answers.ByID(FAnswerID) : nullptr;
    return a && a->Checked;
}

void TCustomQuestionAnswerValue::SetChecked(bool aValue)
{
    if (!Question)
        return;
    const TPromptConfigQuestionDefAnswer* a = Question->Answers.ByChecked(aValue);
    FAnswerID = a ? a->AnswerID : Question->Answers.DefaultAnswerID();
}

QString TCustomQuestionAnswerValue::Notation() const
{
    const TPromptConfigQuestionDefAnswer* a = Answer();
    return a ? a->Notation : QString();
}

void TCustomQuestionAnswerValues::Init(const TPromptConfigQuestionDefs* aQuestionDefs)
{
    FItems.clear();
    FQuestionDefs = aQuestionDefs;
    if (aQuestionDefs)
        for (int i = 0; i < aQuestionDefs->Count(); ++i)
            Add(&aQuestionDefs->Items(i));
}

TCustomQuestionAnswerValue& TCustomQuestionAnswerValues::Add(const TPromptConfigQuestionDef* aQuestionDef)
{
    if (TCustomQuestionAnswerValue* a = GetByQuestionID(aQuestionDef->QuestionID))
        return *a;
    FItems.push_back(std::make_unique<TCustomQuestionAnswerValue>(aQuestionDef));
    return *FItems.back();
}

void TCustomQuestionAnswerValues::Assign(const TCustomQuestionAnswerValues& aItems)
{
    if (&aItems == this)
        return;
    FItems.clear();
    FActive = aItems.FActive;
    FQuestionDefs = aItems.FQuestionDefs;
    // The client's answers travel with the copy.
    for (const auto& a : aItems.FItems) {
        auto copy = std::make_unique<TCustomQuestionAnswerValue>(a->Question);
        copy->SetAnswerID(a->AnswerID());
        FItems.push_back(std::move(copy));
    }
}

TCustomQuestionAnswerValue* TCustomQuestionAnswerValues::GetByQuestionID(int aID) const
{
    for (const auto& a : FItems)
        if (a->QuestionID() == aID)
            return a.get();
    return nullptr;
}

TCustomQuestionAnswerValue* TCustomQuestionAnswerValues::GetByQuestionName(const QString& aName) const
{
    for (const auto& a : FItems)
        if (a->QuestionName().compare(aName, Qt::CaseInsensitive) == 0)
            return a.get();
    return nullptr;
}

TReportVariable& TReportVariables::Add(const QString& aDescrip, const QString& aValue)
{
    FItems.push_back({aDescrip, aValue});
    return FItems.back();
}

void TCustomPromptDataMgr::Clear()
{
    ReportVariables.Clear();
    Variables.Clear();
    Prompts.Clear();
    Answers.Clear();
}

void TCustomPromptDataMgr::Assign(const TCustomPromptDataMgr& aItem)
{
    if (&aItem == this)
        return;
    Loaded = aItem.Loaded;
    Variables.Assign(aItem.Variables);
    ReportVariables.Assign(aItem.ReportVariables);
    Prompts.Assign(aItem.Prompts);
    Answers.Assign(aItem.Answers);
}

void TCustomPromptDataMgr::LoadPrompts(const TCustomPromptDefs& aPromptDefs)
{
    Loaded = false;
    struct TLoadedAtEnd
    {
        bool& Flag;
        ~TLoadedAtEnd() { Flag = true; }
    } loadedAtEnd{Loaded};
    Clear();
    for (int i = 0; i < aPromptDefs.Count(); ++i)
        Prompts.Add(&aPromptDefs.Items(i));
}
