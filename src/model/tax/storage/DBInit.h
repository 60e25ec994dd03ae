#pragma once

// Defaults of new rows: one initializer per table fills every column it
// covers before the caller sets the keys and the values it knows. A receiver
// is a statement (its parameters) or a data set (its fields); names the
// receiver does not have are skipped, so one initializer serves receivers
// with a subset of the columns.

#include "foundation/types/DateTime.h"

#include <QString>
#include <QStringList>
#include <memory>

class TDefaultSetup;
class TFBDataSet;
class TFBStatement;

class IParamSet
{
public:
    virtual ~IParamSet() = default;
    virtual void Prepare() = 0;
    virtual void SetParam(const QString& aName, const QString& aValue) = 0;
    virtual void SetParam(const QString& aName, int aValue) = 0;
    virtual void SetParam(const QString& aName, double aValue) = 0;
    virtual void SetParamDate(const QString& aName, TDateTime aValue) = 0;
    virtual void SetParamDateTime(const QString& aName, TDateTime aValue) = 0;
};

// The parameters of a statement of the Firebird layer.
class TIBOParamSet final : public IParamSet
{
public:
    explicit TIBOParamSet(TFBStatement& aStatement) : FStatement(aStatement) {}
    void Prepare() override;
    void SetParam(const QString& aName, const QString& aValue) override;
    void SetParam(const QString& aName, int aValue) override;
    void SetParam(const QString& aName, double aValue) override;
    void SetParamDate(const QString& aName, TDateTime aValue) override;
    void SetParamDateTime(const QString& aName, TDateTime aValue) override;

private:
    TFBStatement& FStatement;
};

// The fields of the current row of a data set.
class TDataSetParamSet final : public IParamSet
{
public:
    explicit TDataSetParamSet(TFBDataSet& aDataSet) : FDataSet(aDataSet) {}
    void Prepare() override {}
    void SetParam(const QString& aName, const QString& aValue) override;
    void SetParam(const QString& aName, int aValue) override;
    void SetParam(const QString& aName, double aValue) override;
    void SetParamDate(const QString& aName, TDateTime aValue) override { SetParamDateTime(aName, aValue); }
    void SetParamDateTime(const QString& aName, TDateTime aValue) override;

private:
    TFBDataSet& FDataSet;
};

class TBaseDBInit
{
public:
    static std::unique_ptr<IParamSet> GetSetter(TFBStatement& aDS) { return std::make_unique<TIBOParamSet>(aDS); }
    static std::unique_ptr<IParamSet> GetSetter(TFBDataSet& aDS) { return std::make_unique<TDataSetParamSet>(aDS); }

protected:
    // One value into several columns.
    static void SetInts(IParamSet& aSet, const QStringList& aNames, int aValue);
    static void SetFloats(IParamSet& aSet, const QStringList& aNames, double aValue);
    static void SetTexts(IParamSet& aSet, const QStringList& aNames, const QString& aValue);
    static QString Flag(bool aValue) { return aValue ? QStringLiteral("T") : QStringLiteral("F"); }
};

// PaycheckFederalInfo: the 1040 inputs of a client.
class TPaycheckFederalInfoInit : public TBaseDBInit
{
public:
    static QString Fields();
    static void Initialize(IParamSet& aSet);
    template <class TReceiver>
    static void Initialize(TReceiver& aDS) { Initialize(*GetSetter(aDS)); }
};

// PaycheckInfo: a person's primary paycheck. With the "Employer" settings'
// default employer in use, its state table and local-tax prompts come from
// that employer file.
class TPaycheckInfoInit : public TBaseDBInit
{
public:
    static QString Fields();
    static void Initialize(IParamSet& aSet);
    template <class TReceiver>
    static void Initialize(TReceiver& aDS)
    {
        auto set = GetSetter(aDS);
        set->Prepare();
        Initialize(*set);
    }
};

// PensionInfo: the settings of a client's retirement analyses.
class TPensionInfoInit : public TBaseDBInit
{
public:
    static QString Fields();
    // Without aDefaults, the "Default" settings of the process.
    static void Initialize(IParamSet& aSet, const TDefaultSetup* aDefaults = nullptr);
    template <class TReceiver>
    static void Initialize(TReceiver& aDS, const TDefaultSetup* aDefaults = nullptr)
    {
        auto set = GetSetter(aDS);
        set->Prepare();
        Initialize(*set, aDefaults);
    }
};
