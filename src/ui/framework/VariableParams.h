#pragma once

// Grammar hints of text variables: "<a>" before a name asks for an article,
// "<'s>" after it for a possessive, "<d:1>" for the decimals of a percentage.

#include <QString>
#include <vector>

enum TVariablePos { vpBefore, vpAfter };

struct TVariableParameter
{
    TVariablePos Position = vpAfter;
    int Value = 0; // the number after ":"; -1 when not a number
    QString Param;
};

class TVariableParameters
{
public:
    // The text without its markers; the markers become the parameters.
    QString Parse(const QString& aText);
    TVariableParameter& Add(TVariablePos aPos, const QString& aParam);
    // The value text with its article and possessive.
    QString AddParams(const QString& aText) const;
    // The percentage with trailing zeros removed, "%" and (when asked) its article.
    QString FormattedPercent(int aNumDecimals, double aPercent);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TVariableParameter& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    int IndexOfParam(const QString& aName) const;

private:
    std::vector<TVariableParameter> FItems;
};
