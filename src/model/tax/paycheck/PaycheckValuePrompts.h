#pragma once

// The lines of the paycheck comparison: a prompt column and one value column
// per paycheck variant, filled line by line by the paycheck reports.

#include "foundation/routines/ColorValues.h"
#include "model/tax/paycheck/PaycheckTypes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

ZARQ_ENUM(TPaycheckPromptType, pptHeader, pptNormal, pptIndent, pptSubHeader)

using TPaycheckCustomColors = std::array<TColor, PaycheckIllustrationTypeCount>;

class TPaycheckValuePrompt
{
public:
    TPaycheckValuePrompt(TPaycheckPromptType aPPT, const QString& aPrompt, const QString& aSubPrompt,
                         bool aBoldPrompt, bool aBoldValue);

    TPaycheckPromptType PPT() const { return FPPT; }
    bool IsHeader() const { return FPPT == pptHeader; }
    bool IsNormalPrompt() const { return FPPT == pptNormal; }
    bool IsIndentPrompt() const { return FPPT == pptIndent; }
    bool IsSubHeader() const { return FPPT == pptSubHeader; }

    bool BoldPrompt() const { return FBoldPrompt; }
    const QString& Indent() const { return FIndent; }
    const QString& SubPrompt() const { return FSubPrompt; }
    const QString& Prompt() const { return FPrompt; }
    bool IsNotation() const { return FIsNotation; }
    bool ShowBottomLine() const { return FShowBottomLine; }
    void SetShowBottomLine(bool aValue) { FShowBottomLine = aValue; }
    bool Italic() const { return FItalic; }
    void SetItalic(bool aValue) { FItalic = aValue; }

    const QString& GetValues(TPaycheckIllustrationType aType) const { return FValues[aType]; }
    void SetValues(TPaycheckIllustrationType aType, const QString& aValue) { FValues[aType] = aValue; }
    bool GetValueBold(TPaycheckIllustrationType aType) const { return FValueBold[aType]; }
    void SetValueBold(TPaycheckIllustrationType aType, bool aValue) { FValueBold[aType] = aValue; }
    TColor GetCustomColors(TPaycheckIllustrationType aType) const { return CustomColors[aType]; }
    void SetCustomColors(TPaycheckIllustrationType aType, TColor aValue) { CustomColors[aType] = aValue; }

    TPaycheckCustomColors CustomColors;

private:
    TPaycheckPromptType FPPT;
    bool FBoldPrompt;
    QString FIndent;
    QString FSubPrompt;
    QString FPrompt;
    bool FIsNotation = false;
    bool FShowBottomLine = true;
    bool FItalic = false;
    std::array<QString, PaycheckIllustrationTypeCount> FValues;
    std::array<bool, PaycheckIllustrationTypeCount> FValueBold{};
};

class TPaycheckValuePrompts
{
public:
    TPaycheckValuePrompt& Add(TPaycheckPromptType aPPT, const QString& aPrompt, const QString& aSubPrompt,
                              bool aBoldPrompt, bool aBoldValue);
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises ERangeError outside 0 .. Count - 1.
    TPaycheckValuePrompt& operator[](int aIndex) const;
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TPaycheckValuePrompt>> FItems;
};
