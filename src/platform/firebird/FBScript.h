#pragma once

#include <QString>
#include <functional>

class TFBConnection;

// Runs a script of several statements in one read-write transaction.
// "SET TERM" changes the terminator (for procedure and trigger bodies); COMMIT
// and ROLLBACK statements end the work so far and go on in a new transaction;
// the other client-tool SET commands (SQL DIALECT, NAMES, AUTODDL) are skipped.
// A failing statement raises its engine error, naming the line it starts on;
// what ran since the last commit is rolled back.
class TFBScript
{
public:
    explicit TFBScript(TFBConnection& aConnection) : FConn(aConnection) {}

    // Commit after every DDL statement, so later statements see the new objects.
    bool AutoCommitDDL() const { return FAutoCommitDDL; }
    void SetAutoCommitDDL(bool aValue) { FAutoCommitDDL = aValue; }

    // Called before each statement with its text and first line.
    std::function<void(const QString& aStatement, int aLine)> OnStatement;

    void Execute(const QString& aScript);

private:
    TFBConnection& FConn;
    bool FAutoCommitDDL = true;
};
