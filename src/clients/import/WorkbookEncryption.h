#pragma once

// Whether a workbook is locked with a password, told from its container before
// any reader parses it: an encrypted workbook of either Excel format is an OLE
// compound file, not the zip of an .xlsx the readers expect.

#include "foundation/types/Exceptions.h"

#include <QString>

// A workbook that is encrypted with a password.
ZARQ_DECLARE_EXCEPTION(EWorkbookEncrypted, Exception)

// True for a compound file holding an encrypted .xlsx (its "EncryptionInfo"
// stream) or an .xls whose workbook stream opens with a password record.
// Anything else, a missing or damaged file included, is left to the readers.
bool IsEncryptedWorkbook(const QString& aFileName);

// Raises EWorkbookEncrypted for an encrypted workbook.
void CheckWorkbookNotEncrypted(const QString& aFileName);
