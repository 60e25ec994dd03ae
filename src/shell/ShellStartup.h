#pragma once

#include <QString>
#include <QStringList>

// The program's start: one running instance, the registrations of every
// library, the splash window, the main window and the message loop; then the
// orderly end (the database engine stops after the last connection closed).
// Answers the process's exit code: 2 when the program was already running.
int RunZARQ(int argc, char* argv[]);

// The registrations every start makes (settings, libraries, pages), once.
void RegisterProgram();

// The "/ShowStartMsgs" listing of the command line: per argument its index,
// ") " and the argument, one per line, trimmed.
QString CommandLineListing(const QStringList& aArguments);

// Ends the program from outside (a termination signal): every open loop
// ends and no further question is asked. Call on the user-interface thread.
void RequestProgramEnd();
bool ProgramEndRequested();
