#pragma once

// Custom prompts that a plan definition or a state tax year asks the user
// for: the prompt definitions, their groups on the input form, the
// configuration questions offered as menu items and the form's script, as
// read from the definition text.

#include "foundation/model/EnumTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/Lifetime.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class TMemIniFile;
class TCustomPromptDefMgr;

ZARQ_ENUM(TCustomEditorType,
    cetComboBox, cetCheckbox, cetInteger, cetFloat, cetLabel, cetNotation, cetDateEdit, cetPrintNotation,
    cetRateOfReturn, cetActBalance, cetContrib, cetSSIncome, cetCheckComboBox)
ZARQ_ENUM(TCustomContribMethod, ccmPercent, ccmDollar)
ZARQ_ENUM(TCustomPensionPortalPromptValueMethod, cpppvmDisplay, cpppvmUseDefault, cpppvmAssignDefualtAccumROR)
ZARQ_ENUM(TDBCashAssumKind, cakNote, cakBullet, cakNumbered, cakFootnote)

// Named constants of the prompt model; scripts see them too.
inline constexpr int CUSTOM_FIELD_BALANCE_MIN = 0;
inline constexpr int CUSTOM_FIELD_BALANCE_MAX = 999999;
inline constexpr int CUSTOM_FIELD_BALANCE_NUM_DECIMALS = 0;
inline constexpr const char* CUSTOM_FIELD_BALANCE_DISPLAY_FORMAT = "$,0";
inline constexpr int CUSTOM_FIELD_BALANCE_WIDTH = 70;
inline constexpr int CUSTOM_FIELD_SS_INCOME_MIN = 0;
inline constexpr int CUSTOM_FIELD_SS_INCOME_MAX = 9999;
inline constexpr int CUSTOM_FIELD_SS_INCOME_NUM_DECIMALS = 0;
inline constexpr const char* CUSTOM_FIELD_SS_INCOME_DISPLAY_FORMAT = "$,0";
inline constexpr int CUSTOM_FIELD_SS_INCOME_WIDTH = 50;
inline constexpr int CUSTOM_FIELD_MEMO_HEIGHT = 72;

// Editor-type groups.
bool PromptTypeHasData(TCustomEditorType aType);
bool PromptTypeIsNumeric(TCustomEditorType aType);
bool PromptTypeIsNotation(TCustomEditorType aType);
bool PromptTypeCustomizableWidth(TCustomEditorType aType);   // PROMPT_TYPE_WIDTH_EDITOR
bool PromptTypeAllowsMaxValueSelection(TCustomEditorType aType); // PROMPT_TYPE_ALLOW_MAX_VALUE_SELECTION

// The owning list the prompt model's lists share: an item stays where it is
// while the list grows, a copy of the list holds copies of the items, and
// (tracked, as the items are) scripts holding handles see either one go.
template <class T>
class TPromptItemList : public TLifetimeTracked
{
public:
    TPromptItemList() = default;
    TPromptItemList(const TPromptItemList& aItems) : TLifetimeTracked(aItems) { CopyItems(aItems); }
    TPromptItemList& operator=(const TPromptItemList& aItems)
    {
        if (&aItems != this)
            CopyItems(aItems);
        return *this;
    }

    int Count() const { return static_cast<int>(FItems.size()); }
    T& Items(int aIndex) { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    const T& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

protected:
    T& Append(std::unique_ptr<T> aItem)
    {
        FItems.push_back(std::move(aItem));
        return *FItems.back();
    }
    template <class P>
    const T* First(P aPred) const
    {
        for (const auto& item : FItems)
            if (aPred(*item))
                return item.get();
        return nullptr;
    }

    std::vector<std::unique_ptr<T>> FItems;

private:
    void CopyItems(const TPromptItemList& aItems)
    {
        std::vector<std::unique_ptr<T>> copies;
        for (const auto& item : aItems.FItems)
            copies.push_back(std::make_unique<T>(*item));
        FItems = std::move(copies);
    }
};

class TPlanAnalysisAct : public TLifetimeTracked
{
public:
    TPlanAnalysisAct(bool aSelected, int aActID, QString aName) : Name(std::move(aName)), Selected(aSelected), ActID(aActID) {}
    void Assign(const TPlanAnalysisAct& aAct) { *this = aAct; }

    QString Name;
    bool Selected = false;
    int ActID = 0;
};

class TPlanAnalysisActs : public TPromptItemList<TPlanAnalysisAct>
{
public:
    TPlanAnalysisAct& Add(bool aSelected, int aActID, const QString& aName);
    void Assign(const TPlanAnalysisActs& aItems) { *this = aItems; }
    bool GetActIDExists(int aActID) const;
};

class TPensionPromptAnalysisNote : public TLifetimeTracked
{
public:
    TPensionPromptAnalysisNote() = default;
    TPensionPromptAnalysisNote(int aID, bool aActive, TDBCashAssumKind aKind, int aOrder, QString aDescrip)
        : ID(aID), Active(aActive), Kind(aKind), Order(aOrder), Descirp(std::move(aDescrip)) {}
    void Assign(const TPensionPromptAnalysisNote& aItem) { *this = aItem; }

    int ID = 0;
    bool Active = false;
    TDBCashAssumKind Kind = cakBullet;
    int Order = -1;
    QString Descirp;
};

class TPensionPromptAnalysisNotes : public TPromptItemList<TPensionPromptAnalysisNote>
{
public:
    TPensionPromptAnalysisNote& Add(int aID, bool aActive, TDBCashAssumKind aKind, int aOrder, const QString& aDescrip);
    // A custom note: id 0, order -1, a bullet, inactive, no text.
    TPensionPromptAnalysisNote& Add();
    void Assign(const TPensionPromptAnalysisNotes& aItems) { *this = aItems; }
    const TPensionPromptAnalysisNote* ByID(int aID) const;
    int CustomCount() const;
    // The aIndex-th note with id 0; nil past the end.
    const TPensionPromptAnalysisNote* GetCustomItem(int aIndex) const;
};

class TPromtDetailItem
{
public:
    QString ID;
    QString Description;
};

// Ids compare without case; adding an id again replaces its description.
class TPromtDetailItems
{
public:
    TPromtDetailItem& Add(const QString& aID, const QString& aDescription);
    void Assign(const TPromtDetailItems& aItems) { FItems = aItems.FItems; }
    const TPromtDetailItem* GetItemByID(const QString& aID) const;
    bool GetIDExists(const QString& aID) const { return GetItemByID(aID) != nullptr; }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TPromtDetailItem& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TPromtDetailItem> FItems;
};

class TCustomPromptDefs;

class TCustomPromptDef : public TLifetimeTracked
{
public:
    explicit TCustomPromptDef(TCustomPromptDefs* aPrompts) : Prompts(aPrompts) {}

    // Reads one prompt section; the owning list's manager must hold the groups already.
    void LoadFromINIFile(const TMemIniFile& aIF, const QString& aSection);
    // Copies every field but the owning list.
    void Assign(const TCustomPromptDef& aItem);

    bool HasData() const { return PromptTypeHasData(PromptType); }
    bool IsNumeric() const { return PromptTypeIsNumeric(PromptType); }
    bool IsNotation() const { return PromptTypeIsNotation(PromptType); }
    bool PrintOnly() const { return PromptType == cetPrintNotation; }
    bool CustomizableWidth() const { return PromptTypeCustomizableWidth(PromptType); }
    // The stored default; a check box reads "1" or "0".
    QString DefaultValue() const;
    void SetDefaultValue(const QString& aValue) { FDefaultValue = aValue; }
    // The default as a typed value.
    QVariant DefaultVarValue() const;
    // Makes the default one the prompt type can show.
    void CheckDefaultValue();

    TCustomPromptDefs* Prompts;
    TCustomEditorType PromptType = cetComboBox;
    QString Caption;
    double MinValue = 0;
    QString Details;
    QString Name;
    int GroupID = 0;
    double MaxValue = 0;
    int DecimalPlaces = 0;
    QString DisplayFormat;
    int EditorWidth = 0;
    bool HasMaxValue = false;
    bool HasMinValue = false;
    QString Hint;
    bool Visible = true;
    int CaptionHeight = 0;
    int DetailsHeight = 0;
    int HintHeight = 0;
    TCustomContribMethod DefaultContribMethod = ccmPercent;
    Currency DefaultContribDollar;
    double DefaultContribPercent = 0;
    bool ShowInScenarioEditor = false;
    bool AnalysisActive = false;
    QString AnalysisName;
    TDBPlanAnalysisActMethod AnalysisActMethod = paamPrimary;
    TPlanAnalysisActs AnalysisActs;
    TPensionPromptAnalysisNotes AnalysisNotes;
    bool HasCustomScenarioPrompt = false;
    QString CustomScenarioPrompt;
    bool AllowMaxValueSelection = false;
    QString MaxValueText = QStringLiteral("Maximum Value");
    bool LoadFromAltDataField = false;
    QStringList AltDataFields;
    TCustomPensionPortalPromptValueMethod PensionPortalValueMethod = cpppvmDisplay;
    QString PensionPortalCaption;
    TPromtDetailItems DetailItems;
    bool IncludeInReports = true;
    bool EffectsRetireElgibility = false;

private:
    QString FDefaultValue;
};

class TCustomPromptDefs : public TLifetimeTracked
{
public:
    explicit TCustomPromptDefs(TCustomPromptDefMgr* aOwner) : Owner(aOwner) {}
    TCustomPromptDefs(const TCustomPromptDefs&) = delete;
    TCustomPromptDefs& operator=(const TCustomPromptDefs&) = delete;

    TCustomPromptDef& Add();
    void Assign(const TCustomPromptDefs& aItems);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCustomPromptDef& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TCustomPromptDef* GetByName(const QString& aName) const;
    bool NameExists(const QString& aName) const { return GetByName(aName) != nullptr; }
    bool GetGroupHasVisiblePrompts(int aGroupID) const;
    // Every prompt but the print-only ones has a group.
    bool AllPromptsHaveGroups() const;
    void GetScenarioPrompts(std::vector<TCustomPromptDef*>& aPrompts) const;
    void GetAnalysisPrompts(std::vector<TCustomPromptDef*>& aPrompts) const;
    bool HasScenarioPrompts() const;
    bool HasAnalysisPrompts() const;
    // Prompts that are neither labels nor notations; print notations count.
    int DataCount() const;
    int EffectingRetireAgeCount() const;

    TCustomPromptDefMgr* Owner;
    bool AllowLoadFromAltDataFields = false;

private:
    std::vector<std::unique_ptr<TCustomPromptDef>> FItems;
};

class TCustomPromptGroup : public TLifetimeTracked
{
public:
    void Assign(const TCustomPromptGroup& aGroup) { *this = aGroup; }

    int ID = 0;
    QString Name;
    QString Caption;
    bool Visible = true;
};

class TCustomPromptGroups : public TPromptItemList<TCustomPromptGroup>
{
public:
    TCustomPromptGroup& Add();
    // Appends the group, which the list takes over, and returns its position.
    int Add(std::unique_ptr<TCustomPromptGroup> aItem);
    // Updates the group of that id, or appends one.
    TCustomPromptGroup& Add(int aID, const QString& aName, const QString& aCaption);
    void Assign(const TCustomPromptGroups& aItems) { *this = aItems; }
    const TCustomPromptGroup* GetByID(int aID) const;
    const TCustomPromptGroup* GetByName(const QString& aName) const;
    bool IDExists(int aID) const { return GetByID(aID) != nullptr; }
    // Compares with the groups' captions.
    bool NameExists(const QString& aCaption) const;
    QString GetGroupCaption(int aHeaderID) const;
};

class TPromptConfigQuestionDefAnswer : public TLifetimeTracked
{
public:
    TPromptConfigQuestionDefAnswer() = default;
    TPromptConfigQuestionDefAnswer(int aAnswerID, QString aText, QString aNotation, QString aZARQSubMenuCaption, bool aChecked)
        : AnswerID(aAnswerID), Text(std::move(aText)), Notation(std::move(aNotation)),
          ZARQSubMenuCaption(std::move(aZARQSubMenuCaption)), Checked(aChecked) {}
    void Assign(const TPromptConfigQuestionDefAnswer& aItem) { *this = aItem; }

    int AnswerID = 0;
    QString Text;
    QString Notation;
    QString ZARQSubMenuCaption;
    bool Checked = false;
};

class TPromptConfigQuestionDefAnswers : public TPromptItemList<TPromptConfigQuestionDefAnswer>
{
public:
    TPromptConfigQuestionDefAnswer& Add(int aAnswerID, const QString& aText, const QString& aNotation,
                                        const QString& aZARQSubMenu, bool aChecked);
    TPromptConfigQuestionDefAnswer& Add();
    // Copies the answers, then sets the default through its setter.
    void Assign(const TPromptConfigQuestionDefAnswers& aItems);
    void LoadFromINIFile(const TMemIniFile& aIF, const QString& aSection);
    const TPromptConfigQuestionDefAnswer* ByID(int aAnswerID) const;
    bool ValidID(int aAnswerID) const { return ByID(aAnswerID) != nullptr; }
    bool CheckStateValid(bool aChecked) const { return ByChecked(aChecked) != nullptr; }
    const TPromptConfigQuestionDefAnswer* ByChecked(bool aChecked) const;
    // An id no answer has reads as the first answer's, or -1 without answers.
    int DefaultAnswerID() const;
    void SetDefaultAnswerID(int aValue);
    const TPromptConfigQuestionDefAnswer* DefaultAnswer() const;

private:
    int Valid(int aValue) const;

    int FDefaultAnswerID = -1;
};

class TPromptConfigQuestionDef : public TLifetimeTracked
{
public:
    // Every value and a copy of the answers.
    void Assign(const TPromptConfigQuestionDef& aItem) { *this = aItem; }

    int QuestionID = 0;
    QString Name;
    QString Question;
    QString ZARQMenuCaption;
    bool HasDescription = false;
    QString Description;
    TPromptConfigQuestionDefAnswers Answers;
    bool IncludeInZARQ = true;
    TZARQQuestionMenuType ZARQMenuType = tmtCheckItem;
    bool ZARQDefaultBoolAnswer = true;
    bool Visible = true;
};

class TPromptConfigQuestionDefs : public TLifetimeTracked
{
public:
    TPromptConfigQuestionDef& Add();
    void Assign(const TPromptConfigQuestionDefs& aItems);
    // Appends the questions of the text.
    void LoadFromINIFile(const TMemIniFile& aIF);
    void Clear() { FItems.clear(); }
    const TPromptConfigQuestionDef* GetByID(int aQuestionID) const;
    bool HasQuestions() const { return !FItems.empty(); }
    int ZARQVisibleCount() const;
    const TPromptConfigQuestionDef* GetZARQVisibleItem(int aIndex) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    const TPromptConfigQuestionDef& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

    bool Active = false;

private:
    std::vector<std::unique_ptr<TPromptConfigQuestionDef>> FItems;
};

class TCustomPromptDefMgr : public TLifetimeTracked
{
public:
    explicit TCustomPromptDefMgr(QString aStorageSection = QStringLiteral("CustomForm"));
    TCustomPromptDefMgr(const TCustomPromptDefMgr&) = delete;
    TCustomPromptDefMgr& operator=(const TCustomPromptDefMgr&) = delete;

    // Keeps the storage section.
    void Clear();
    void Assign(const TCustomPromptDefMgr& aConfig);
    // Groups and prompts are always read afresh; questions are appended.
    void LoadFromINIFile(const TMemIniFile& aIF, bool aAppend = false);
    bool ScriptContains(const QString& aSearchStr) const;
    bool HasCustomInput() const { return PromptDefs.Count() > 0; }
    bool HasScript() const { return !GUIScript.join(QLatin1Char('\n')).trimmed().isEmpty(); }
    int Count() const { return PromptDefs.Count(); }

    TCustomPromptDefs PromptDefs;
    TCustomPromptGroups Groups;
    QStringList GUIScript;
    QString StorageSection;
    bool ShowGroupCaption = false;
    QString GroupCaption;
    TPromptConfigQuestionDefs Questions;
};

// Script helpers: Null or a value out of range gives the first value.
TCustomContribMethod GetContribMethod(const QVariant& aVar);
TDBCashAssumKind GetCashAssumKind(const QVariant& aVar);
