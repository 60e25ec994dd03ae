#pragma once

#include "foundation/types/Exceptions.h"

// Kinds the program answers with a plain message instead of a bug report:
// a failed network or Internet access, a value an editor refused, a lack of
// system resources, and an error the operating system reported.
ZARQ_DECLARE_EXCEPTION(ENetworkError, Exception)
ZARQ_DECLARE_EXCEPTION(EEditValidationError, Exception)
ZARQ_DECLARE_EXCEPTION(EOutOfResources, Exception)
ZARQ_DECLARE_EXCEPTION(EOSError, Exception)
