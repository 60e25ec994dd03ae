#pragma once

// The client's stored 72(t) inputs (table SEVENTY2TINFO) and the report data of
// the 72(t) report: the inputs and results as prompt lists and the texts of
// the report.

#include "calculators/common/CalcClientRow.h"
#include "calculators/seventy_two_t/Seventy2Calc.h"

#include <QString>

#include <memory>
#include <vector>

class TDBAccess;
class TPipelineSet;
class TDataPipeline;
class T72tSetup;

enum class T72PromptType { ptData = 0, ptNote = 1 };

struct T72tPrompt
{
    QString Prompt;
    QString Value;
    T72PromptType PromptType = T72PromptType::ptData;
};

class T72tPrompts
{
public:
    void Add(const QString& aPrompt, const QString& aValue) { FItems.push_back({aPrompt, aValue, T72PromptType::ptData}); }
    void Add(const QString& aHeader) { FItems.push_back({aHeader, {}, T72PromptType::ptNote}); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const T72tPrompt& operator[](int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<T72tPrompt> FItems;
};

class Tdm72t
{
public:
    Tdm72t(TDBAccess& aDB, T72tSetup& aSetup);
    ~Tdm72t();

    void LoadClient(int aClientID);
    void SaveClient() { FRow.SaveClient(); }
    bool DataChanged() const { return FRow.Changed(); }
    TCalcClientRow& Row() { return FRow; }

    // A stored method outside 0..1 reads as the income direction.
    T72tCalcMethod CalcMethod() const;
    void SetCalcMethod(T72tCalcMethod aValue);

    // Fills the prompt lists from the stored row and the calculation.
    void PreparePrint(TDateTime aClientDOB, TSeventy2Calc& aCalc);
    const T72tPrompts& Data() const { return FData; }
    const T72tPrompts& Calcs() const { return FCalcs; }
    // pl72t, pl72tConfig, pl72tData, pl72tCalcs.
    void AddPipelines(TPipelineSet& aPipelines);

    static QString Disclaimer();
    static QString Descrip();

private:
    TCalcClientRow FRow;
    T72tSetup& FSetup;
    T72tPrompts FData;
    T72tPrompts FCalcs;
    // The results the report's row pipeline prints beside the stored columns.
    double FLifeExpect = 0;
    double FAnnuityFactor = 0;
    Currency FDivLife, FAmortize, FAnnuitize;
    std::vector<std::shared_ptr<TDataPipeline>> FPipes;
};
