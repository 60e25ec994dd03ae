#pragma once

// Whether required minimum distributions are due at an age, by birth year.
// Applicable ages (IRC 401(a)(9)(C) as amended by SECURE Act 2019 sec. 114 and
// SECURE 2.0 sec. 107; IRS Notice 2023-23): 70.5 born before 1 Jul 1949, 72
// born 1 Jul 1949 to 1950, 73 born 1951 to 1959, 75 born 1960 or later. With the
// birth year only, 1949 counts with 72.
double RMDApplicableAge(int aBirthYear);
bool RMDAgeReached(int aBirthYear, double aAge);
