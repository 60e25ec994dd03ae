#include "model/accounts/RetireActMsgs.h"
