#pragma once

// What one generation of reports produces, and the texts its cancel window
// shows while the pages are made.

#include <QString>
#include <cstdint>
#include <initializer_list>

enum TZARQReportOutputOption : std::uint8_t { trooPreview, trooPrinter, trooPDF, trooArchive, trooQXFServer, trooReportIcons };

class TZARQReportOutputOptions
{
public:
    constexpr TZARQReportOutputOptions() = default;
    constexpr TZARQReportOutputOptions(std::initializer_list<TZARQReportOutputOption> aOptions)
    {
        for (auto o : aOptions)
            FBits |= Bit(o);
    }
    constexpr bool Contains(TZARQReportOutputOption aOption) const { return (FBits & Bit(aOption)) != 0; }
    constexpr void Include(TZARQReportOutputOption aOption) { FBits |= Bit(aOption); }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr bool operator==(const TZARQReportOutputOptions&) const = default;

private:
    static constexpr std::uint8_t Bit(TZARQReportOutputOption aOption) { return std::uint8_t(1u << aOption); }
    std::uint8_t FBits = 0;
};

namespace ReportOutput {

// "Printing" for the printer alone, "Generating Preview" for the preview
// alone, else "Generating Report".
QString CancelDialogCaption(const TZARQReportOutputOptions& aOptions);

// A page's state as the cancel window tells it.
enum class TReportPageState { None, Calculating, Complete };

// The first pass does not know the page count yet: "Pass 1 of 2: Page 3...Calculating";
// a later pass: "Pass 2 of 2: 3 of 12...Complete".
QString PassStatus(int aPass, int aPage, int aPageCount, TReportPageState aState);

} // namespace ReportOutput
