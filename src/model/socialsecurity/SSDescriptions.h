#pragma once

// A claiming scenario told in words: step by step per person, as one merged
// timeline of both persons, or as a short line for a grid.

#include "model/socialsecurity/SocialSecurityTypes.h"

#include <QString>
#include <memory>
#include <vector>

class TSSAction;
class TSSActions;

class ISSDescription
{
public:
    virtual ~ISSDescription() = default;
    virtual TSSDescriptionType DescriptionType() const = 0;
    // aSpouse may be null.
    virtual QString GetDescription(const TSSActions* aClient, const QString& aClientName, const TSSActions* aSpouse,
                                   const QString& aSpouseName) const = 0;
};

class TSSDescriptionCSSeparate : public ISSDescription
{
public:
    TSSDescriptionType DescriptionType() const override { return ssdtCSSeparate; }
    static QString GetAgeDescription(int aYears, int aMonths);
    static QString GetActionDescription(const TSSAction& aAction);
    static QString GetActionsDescription(const TSSActions& aActions, const QString& aActionBreak);
    QString GetDescription(const TSSActions* aClient, const QString& aClientName, const TSSActions* aSpouse,
                           const QString& aSpouseName) const override;
};

class TSSDescriptionCSTogether : public ISSDescription
{
public:
    TSSDescriptionType DescriptionType() const override { return ssdtCSTogether; }
    QString GetDescription(const TSSActions* aClient, const QString& aClientName, const TSSActions* aSpouse,
                           const QString& aSpouseName) const override;
};

class TSSDescriptionShort : public ISSDescription
{
public:
    TSSDescriptionType DescriptionType() const override { return ssdtShort; }
    static QString GetActionsDescription(const TSSActions& aActions);
    QString GetDescription(const TSSActions* aClient, const QString& aClientName, const TSSActions* aSpouse,
                           const QString& aSpouseName) const override;
};

// One description of each style, made on first use; immutable, so any thread may read it.
class TSSDescriptions
{
public:
    TSSDescriptions();
    const ISSDescription* ByType(TSSDescriptionType aType) const;

private:
    std::vector<std::unique_ptr<ISSDescription>> FItems;
};

const TSSDescriptions& SSDescriptions();

QString GetScenarioDescription(TSSDescriptionType aType, const TSSActions* aClient, const QString& aClientName,
                               const QString& aSpouseName, const TSSActions* aSpouse);
