#pragma once

// The forms of payment of a defined-benefit plan: the primary option and the
// alternative options with their percents, option tables by the ages of
// member and spouse, and option scripts.

#include "foundation/model/PensionTypes.h"
#include "model/plans/definitions/CustomPensionCalcs.h"
#include "model/plans/definitions/PlanScriptSupport.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class TDBPlan;
class TDBPlanOption;
class TDBPlanOptions;
class TMemIniFile;

ZARQ_ENUM(TDBOptionTableWarningMsgType,
    dbotwmtNone, dbotwmtClientBelow, dbotwmtClientAbove, dbotwmtSpouseBelow, dbotwmtSpouseAbove,
    dbotwmtClientBelowSpouseAbove, dbotwmtClientAboveSpouseBelow, dbotwmtBothBelow, dbotwmtBothAbove,
    dbotwmtDataError)

ZARQ_ENUM(TDBOptionTableExtrapolate,
    dboteNone, dboteBelow, dboteAbove)

// The option routines a script may define, by index 1 to 12.
QString DBOptionRoutineName(int aIndex);

class TDBPlanOptionTable
{
public:
    explicit TDBPlanOptionTable(TDBPlanOption* aOption, int aTranslateMethod = 0)
        : TranslateMethod(aTranslateMethod), FOption(aOption) {}
    void Assign(const TDBPlanOptionTable& aTable);
    // Raises ERetirePlanException for a stored table of another version.
    void LoadFromINIFile(const TMemIniFile& aIF, const QString& aSection);
    void SaveToINIFile(TMemIniFile& aIF, const QString& aSection) const;
    // The client's fraction of the primary benefit at the two ages, -1 when
    // there is none; ages outside the table are extrapolated and reported.
    double GetPercent(double aClientAge, double aSpouseAge, int& aMsgType, int& aClientProblemAge,
                      int& aSpouseProblemAge) const;

    int MinClientAge() const { return ClientAges.empty() ? -1 : ClientAges.front(); }
    int MaxClientAge() const { return ClientAges.empty() ? -1 : ClientAges.back(); }
    int MinSpouseAge() const { return SpouseAges.empty() ? -1 : SpouseAges.front(); }
    int MaxSpouseAge() const { return SpouseAges.empty() ? -1 : SpouseAges.back(); }
    // Fractions, one row per client age; a negative cell is a missing one.
    void SetCell(int aClientIndex, int aSpouseIndex, float aValue);
    float Cell(int aClientIndex, int aSpouseIndex) const;
    void Resize();

    int TranslateMethod = 0;
    std::vector<int> ClientAges;
    std::vector<int> SpouseAges;
    bool RequiresSpouseDOB = true;

private:
    TDBPlanOption* FOption;
    std::vector<std::vector<float>> FRows;
};

// Shared by the primary option and the alternative options.
class TDBPlanBaseOption
{
public:
    explicit TDBPlanBaseOption(TDBPlan* aDBPlan);
    virtual ~TDBPlanBaseOption();
    TDBPlanBaseOption(const TDBPlanBaseOption&) = delete;
    TDBPlanBaseOption& operator=(const TDBPlanBaseOption&) = delete;

    // Copies every field of aOption into this option; the script engine is made anew on demand.
    virtual void Assign(const TDBPlanBaseOption& aOption);

    void SetDescription(const QString& aDescript) { FDescription = aDescript; }
    const QString& DescriptionTxt() const { return FDescription; }
    bool Guarantee() const { return GuaranteeCount > 0; }
    bool RunningScript() const { return FRunCount > 0; }
    bool ScriptContains(const QString& aSearchStr) const;
    bool ScriptedCalc(int aIndex) const { return aIndex >= 0 && aIndex <= 12 && FScriptedCalc[static_cast<std::size_t>(aIndex)]; }
    int ActiveProc() const { return FActiveProc; }
    bool ScripterInitialized() const { return static_cast<bool>(FScripter); }
    // The option's own scripter; null until InitScripter.
    TScripter* Scripter() const { return FScripter.get(); }
    QString TMSScripterText() const;
    TScripter& InitScripter();
    // Compiles once and records the routines the script defines.
    void Compile(const TPensionScriptErrorEvent& aOnError = {});
    // Runs option routine aIndex with the values passed in and back out.
    QVariant ExecScriptMethod(int aIndex, TScriptedVariables& aValues, const TPensionScriptErrorEvent& aOnError = {});
    bool GetOptionVisible();
    TDBPlan* Plan() const { return FPlan; }

    QString Name = QStringLiteral("Unassigned");
    double SpousePercent = 0;
    QString ScriptErrorMsg;
    bool ScriptErrorOccurred = false;
    bool Scripted = false;
    QString TMSScript;
    QString ShortName;
    QString FullName;
    int GuaranteeCount = 0;
    TScriptLineAdjs ScriptLineAdjs;

protected:
    void ReportError(TScriptErrorInfo& aInfo, bool aCompile);

    TDBPlan* FPlan;

private:
    int FRunCount = 0;
    std::unique_ptr<TScripter> FScripter;
    QString FDescription;
    int FActiveProc = 0;
    std::array<bool, 13> FScriptedCalc{};
    TPensionScriptErrorEvent FOnError;
    QStringList FGVNames;
    bool FCompiled = false;
};

class TPrimaryOption : public TDBPlanBaseOption
{
public:
    using TDBPlanBaseOption::TDBPlanBaseOption;
    void Assign(const TDBPlanBaseOption& aOption) override;
    void Clear() { SetDescription(QString()); }
    bool SpouseHasPercent() const { return SpousePercent > 0; }

    TDBSpouseBenefitLostMethod SpouseBenefitLoss = dbsblUnassigned;
    QStringList SpouseBenefitLossNotes;
};

class TDBPlanOption : public TDBPlanBaseOption
{
public:
    TDBPlanOption(TDBPlan* aDBPlan, TDBPlanOptions* aOptions, int aOptionID, int aOrder, const QString& aOptionName,
                  const QString& aDescrip, double aClientPercent, double aSpousePercent, int aSpousePercentMethod,
                  int aGuaranteeCount, bool aScripted);
    void Assign(const TDBPlanBaseOption& aOption) override;
    double GetOptionTablePercent(double aClientAge, double aSpouseAge, int& aWarningType, int& aClientProblemAge,
                                 int& aSpouseProblemAge) const
    {
        return Table.GetPercent(aClientAge, aSpouseAge, aWarningType, aClientProblemAge, aSpouseProblemAge);
    }
    QString Info() const;
    bool Popup() const { return ClientPercent == -1 || SpousePercent == -1; }
    bool Editable() const { return EditPrimaryPercent || EditClientPercent || EditSpousePercent; }

    TDBPlanOptions* Options = nullptr;
    int SpousePercentMethod = 0;
    int OptionID = 0;
    TDBPlanOptionTable Table;
    double ClientPercent = 0;
    int Order = 0;
    double MaxCustomSpousePercent = 0;
    bool EditSpousePercent = false;
    bool EditPrimaryPercent = false;
    bool EditClientPercent = false;
    double MinCustomSpousePercent = 0;
    bool EditSpouseDollar = false;
};

class TDBPlanOptions
{
public:
    explicit TDBPlanOptions(TDBPlan* aDBPlan) : FPlan(aDBPlan) {}
    TDBPlanOption& Add(std::unique_ptr<TDBPlanOption> aItem);
    TDBPlanOption& Add(int aOptionID, int aOrder, const QString& aOptionName, const QString& aDescrip,
                       double aClientPercent, double aSpousePercent, int aSpousePercentMethod, int aGuaranteeCount,
                       bool aScripted);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TDBPlanOption& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TDBPlanOption* ByName(const QString& aName) const;
    int IndexByFullName(const QString& aFullName) const;
    TDBPlanOption* ByID(int aID) const;
    bool ScriptContains(const QString& aText) const;
    void Assign(const TDBPlanOptions& aOptions);
    bool HasCustomCalcs() const;
    bool VisibilityScripted();
    QString PopupText() const;

    TDBPopupOptionText PopupTextMethod = dbpotPopup;
    QString CustomPopupText;
    TDBOptionTableInterpolateMethod InterpolateAgeMethod = dbotimTruncateAges;
    int NumDecSurvivorPercent = 0;
    int NumDecOptionGrid = 0;
    bool CalcsUsePercentOfPrimary = true;

private:
    void SortByOrder();
    TDBPlan* FPlan;
    std::vector<std::unique_ptr<TDBPlanOption>> FItems;
};
