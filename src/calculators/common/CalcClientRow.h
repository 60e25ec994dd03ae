#pragma once

// The one row a calculator keeps per client in its own table: found or
// appended with the calculator's defaults on load, edited in memory, written
// back (only the changed columns) on save.

// A Qt header first: moc cannot parse the standard headers this one brings
// in before Qt's have been read.
#include <QSet>
#include "platform/firebird/FBRowGuard.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class TDBAccess;

// Where a calculator window keeps its data: the database and the client
// whose rows it reads. Tests give their own; the program the open client.
struct TCalcClientSource
{
    TDBAccess* DB = nullptr;
    std::function<int()> ClientID;

    // The client's id, 0 without one.
    int Client() const { return ClientID ? ClientID() : 0; }
    // The program's database and the client the client data module has open.
    static TCalcClientSource OpenClient();
};

class TCalcClientRow
{
public:
    // aTable and aKey are the program's own names, never outside input.
    TCalcClientRow(TDBAccess& aDB, QString aTable, QString aKey);

    // Reads the client's row; appends and stores one with aDefaults (column
    // names upper-case) when the client has none.
    void LoadClient(int aClientID, const QVariantMap& aDefaults);
    void SaveClient();
    // Forgets the pending edits, re-reading the stored row.
    void CancelChanges();

    int ClientID() const { return FClientID; }
    int RowID() const { return FRowID; }
    bool Changed() const { return !FChanged.isEmpty(); }
    void ClearChanged() { FChanged.clear(); }

    QVariant Value(const QString& aColumn) const;
    double Float(const QString& aColumn) const { return Value(aColumn).toDouble(); }
    int Integer(const QString& aColumn) const { return Value(aColumn).toInt(); }
    QString Text(const QString& aColumn) const { return Value(aColumn).toString(); }
    // "T" and "F" columns.
    bool Flag(const QString& aColumn) const;
    // Marks the column changed when the value differs (floats by more than
    // 0.0001); answers whether it did. Raises for a column the table lacks.
    bool SetValue(const QString& aColumn, const QVariant& aValue);
    bool SetFlag(const QString& aColumn, bool aValue) { return SetValue(aColumn, aValue ? "T" : "F"); }

private:
    void ReadRow();

    TDBAccess& FDB;
    QString FTable;
    QString FKey;
    int FClientID = -1;
    int FRowID = -1;
    QVariantMap FRow;
    // The columns as last read or written, which a save checks are unchanged;
    // the columns are the table's, known once it is first read.
    std::optional<TFBRowGuard> FGuard;
    QSet<QString> FColumns;
    QSet<QString> FChanged;
};
