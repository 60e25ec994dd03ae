#pragma once

#include <QString>

// The embedded engine keeps its lock files and sort files in folders named by
// FIREBIRD_LOCK and FIREBIRD_TMP. Its default lock folder is shared by every
// user of the machine and belongs to whoever made it first, so the program
// points both at folders of its own before the first attach.
namespace FBEnvironment {

// Uses aBaseFolder (created, owner-only) for "lock" and "tmp" below it; an
// empty text means the user's runtime folder, or the cache folder without one.
// Only the first call before the client library starts counts.
void Prepare(const QString& aBaseFolder = {});
// Prepare() with the default folder unless it already ran.
void EnsurePrepared();
bool Prepared();

QString LockFolder();
QString TempFolder();

// Closes every attachment and service still open and stops the engine's
// threads, so that none of them runs on while the process exits or its lock
// folder is removed. Call it once at the end; the layer is not used after it.
void ShutdownEngine();

// Whether the embedded engine plugin can be found; when not, the text says
// which package is missing.
bool EmbeddedEngineAvailable(QString* aProblem = nullptr);

} // namespace FBEnvironment
