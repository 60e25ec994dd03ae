#pragma once

// The bug-report sender's upload through the exceptions service
// ("ZARQExceptionsSvc.UploadException"): the record the sender built from
// what the user agreed to send, and nothing else.

#include <QString>

struct TZARQExceptionInfo;

// True when the service took the report (Result true, no error text);
// otherwise false with the service's reason or the connection's failure.
bool UploadExceptionToService(const ::TZARQExceptionInfo& aInfo, QString& aErrorMsg);
