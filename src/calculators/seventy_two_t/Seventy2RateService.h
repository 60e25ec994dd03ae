#pragma once

// The 72(t) rate list from the online rate service ("SeventTDSvcs"), over
// the verified connection of the online-service client. A failed call, a
// Result of false or an error text all count as failure: the caller keeps
// its list and says why.

#include <QString>
#include <vector>

class T72Rate;

bool DownloadSeventy2Rates(std::vector<T72Rate>& aRates, QString& aError);
