#pragma once

// Reads a policy illustration (the year-by-year values of a life insurance
// policy) from a workbook (.xlsx) or a comma-separated text (.csv): column
// titles in row 11, one policy year per row from row 12, columns found by
// their titles in any order. The file comes from outside: it is bounded and
// checked whole before the policy is touched; a bad file gives a message and
// leaves the policy as it was.

#include "foundation/types/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

class TLifeInsAct;

// One row of an illustration as read.
struct TLifeInsImportRow
{
    int Line = 0; // the file's row, 1 first
    int PolicyYear = 0;
    int Age = 0;
    Currency NetOutlay;
    Currency SurrenderValueG;
    Currency DeathBenefitG;
    Currency SurrenderValueNG;
    Currency DeathBenefitNG;
    Currency AccumValueNG;
};

class TdmLifeInsImport
{
public:
    static constexpr int TitleRow = 11;
    static constexpr int FirstValueRow = 12;
    // More policy years than anyone is insured for is not an illustration.
    static constexpr int MaxPolicyYears = 150;

    // The column titles the rows are read from, in the order of TLifeInsImportRow.
    static const QStringList& FieldNames();

    // True: the policy's years and summary values were replaced and
    // aErrorMsg is empty. False: aErrorMsg says why and the policy is unchanged.
    bool LoadPolicyFromFile(const QString& aFileName, TLifeInsAct& aPolicy, QString& aErrorMsg);

    // The steps of a load, apart: the rows of a file (raises Exception with
    // the message), and their conversion into a policy.
    static QList<TLifeInsImportRow> ReadRows(const QString& aFileName);
    static QList<TLifeInsImportRow> RowsFromCells(const QList<QStringList>& aCells);
    static void ApplyRows(const QList<TLifeInsImportRow>& aRows, TLifeInsAct& aPolicy);
};
