#pragma once

// The pictographs of the pension pages ("OVERVIEW", "LIFE_INS",
// "DB_PLAN_VALUE", "TSP_SUMMARY", "DB_BUYBACK") and of the message types ("INFO",
// "WARNING"), drawn at any of the page icons' sizes.
void RegisterPensionIcons();
