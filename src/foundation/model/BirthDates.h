#pragma once

// A person's date of birth as the client's records hold it: a day number, or
// NoBirthDate when none was entered. Whatever calculates for a person without
// one takes the fallback day; only a date the adviser entered is ever stored.

#include "foundation/types/DateTime.h"

inline constexpr TDateTime NoBirthDate = 0;
// 1980-01-01, also the day the client records answer for a person without a row.
inline constexpr TDateTime FallbackDOB = 29221;

constexpr bool HasBirthDate(TDateTime aDOB) { return aDOB > 0; }
constexpr TDateTime BirthDateOr(TDateTime aDOB, TDateTime aDefault) { return HasBirthDate(aDOB) ? aDOB : aDefault; }
// The day a calculation takes for aDOB: the date itself, else the fallback day.
constexpr TDateTime BirthDateOrFallback(TDateTime aDOB) { return BirthDateOr(aDOB, FallbackDOB); }
// The birth year an account without an owner asks the by-birth-year tables for.
inline int FallbackBirthYear() { return DateTime::YearOf(FallbackDOB); }
