#include "model/tax/paycheck/PaycheckValuePrompts.h"

#include "foundation/types/Exceptions.h"

TPaycheckValuePrompt::TPaycheckValuePrompt(TPaycheckPromptType aPPT, const QString& aPrompt,
                                           const QString& aSubPrompt, bool aBoldPrompt, bool aBoldValue)
    : FPPT(aPPT), FBoldPrompt(aBoldPrompt), FSubPrompt(aSubPrompt)
{
    if (aPPT == pptHeader || aPPT == pptNormal)
        FPrompt = aPrompt;
    else
        FIndent = aPrompt;
    FValueBold.fill(aBoldValue);
    CustomColors.fill(clNone);
}

TPaycheckValuePrompt& TPaycheckValuePrompts::Add(TPaycheckPromptType aPPT, const QString& aPrompt,
                                                 const QString& aSubPrompt, bool aBoldPrompt, bool aBoldValue)
{
    FItems.push_back(std::make_unique<TPaycheckValuePrompt>(aPPT, aPrompt, aSubPrompt, aBoldPrompt, aBoldValue));
    return *FItems.back();
}

TPaycheckValuePrompt& TPaycheckValuePrompts::operator[](int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    return *FItems[static_cast<std::size_t>(aIndex)];
}
