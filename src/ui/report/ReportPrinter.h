#pragma once

#include "platform/report/PageArchive.h"

#include <QPrinter>

#include <functional>

// Prints a page archive: each page on paper of its own size, aFromPage to
// aToPage (from 1; 0 for all). Raises EReportError when the printer cannot
// be opened. aProgress is told of every page sent (from 1).
void PrintArchive(const TPageArchive& aArchive, QPrinter& aPrinter, int aFromPage = 0, int aToPage = 0,
                  const std::function<void(int)>& aProgress = {});
