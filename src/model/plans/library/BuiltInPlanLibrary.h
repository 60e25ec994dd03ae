#pragma once

// The plan library built into the program. Its plans, templates and
// directory sections are kept as readable definition texts; at first use the
// texts are turned into a library of the stored layout, which the resource
// reader then reads like any library file.
//
// The catalogue "plan_library.ini" names the files: [Plans] Count and FileN;
// [TemplateN] ID, Name, File; [PlanMap] Count, OldN, NewN; [DefaultPlans]
// Count, StateN, PlanN; [StateN] and [GroupN] for the optional sections.
// A plan text may name its scripts by "TMSScriptFile" (a readable script
// file); the build stores it form-encoded as "TMSScript".

#include "foundation/types/Exceptions.h"

#include <QByteArray>
#include <QString>

// The texts of the built-in library are malformed; the message names the file.
ZARQ_DECLARE_EXCEPTION(EPlanDataError, Exception)

bool BuiltInPlanLibraryAvailable();
// Built once from the texts; raises EPlanDataError when they are malformed.
QByteArray BuiltInPlanLibrary();
// Builds a library from the texts in a folder, in the given record kind.
QByteArray BuildPlanLibrary(const QString& aFolder, int aEncoding = 1, const QByteArray& aKey = QByteArray());
