#pragma once

// Employer files in table EmployerInfo: load one into a TEmployer, save it
// back, copy, delete, list, and a few settings applied to every file. Every
// operation runs in a transaction of its own, committed when it changes rows.

#include "foundation/model/EmployerTypes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TDBAccess;
class TEmployer;
class TEmployerLocalTaxes;
class TEmployerNames;
class TIntegerList;

class TdmEmployer
{
public:
    // Completes the fund types that rows lack from the "Paycheck" settings.
    explicit TdmEmployer(TDBAccess& aDB);

    TDBAccess& DB() const { return FDB; }

    // Leaves aEmployer untouched when there is no such row.
    void LoadEmployer(int aEmployerID, TEmployer& aEmployer);
    void SaveEmployer(const TEmployer& aER);
    // A copy of the source row under a new ID and aName; raises when the source is missing.
    int CreateNewEmployer(const QString& aName, int aSourceID);
    void DeleteEmployer(int aERID);

    // ID and name of each employer file, in the order the database returns them.
    QList<QPair<int, QString>> GetEmployerNames(bool aOnlyUsedEmployers);
    void GetEmployerNames(TEmployerNames& aEmployerNames);
    void IDsUseByPaychecks(TIntegerList& aIntList);
    int GetERPayPerYear(int aEmployerID);
    // 78 when there is no such row.
    int GetERStateID(int aEmployerID);
    bool GetEmployerNameExists(const QString& aName, int aIgnoreERId);
    bool EmployerIDExists(int aID);
    // The smallest employer ID; 0 without rows.
    int DefaultEmployerID();

    void SaveHiddenFields(int aEmployerID, const TIntegerList& aHiddenFields);
    void SetWithholdingStateID(int aID);
    void SetWithholdingStateID(int aEmployerID, int aStateID);
    void SetFICAMedicareRate(int aEmployerID, double aFICA, double aMedicare);
    void SetEEContribMethod(TEEContribMethod aEEContribMethod);
    // A negative aPlanType2ID leaves the secondary fund types as they are.
    void SetPlanTypes(int aPlanType1ID, int aPlanType2ID);
    // Adds aHiddenIDs to, and removes aVisibleIDs from, every file's hidden fields.
    void SetHiddenFieldState(const QStringList& aHiddenIDs, const QStringList& aVisibleIDs);

    // The columns that CreateNewEmployer copies.
    static QString CopyColumns();

private:
    int SingleInt(const QString& aSql, int aID, int aMissing);
    void Update(const QString& aSql, const QList<QPair<QString, QVariant>>& aParams);

    TDBAccess& FDB;
};

// The process-wide module over the process-wide data-access object.
TdmEmployer& dmEmployer();

// The "LocalTax" section of the local taxes that prompt the client, with their
// values; empty when none prompts.
QString GetLocalTaxesDefaultStr(const TEmployerLocalTaxes& aLocalTaxes);
