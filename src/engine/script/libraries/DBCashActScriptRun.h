#pragma once

// Runs a DB plan's cash-account script ("cpcDBCashActAdjContrib") at an
// accumulation date, with the period as "AccumDate" and the accumulator as
// "Accumulator"; installed as every cash account's default runner.

class TBaseActAccumulator;
class TDBCashAccount;
struct TAccumDate;

void RunDBCashActAdjContribScript(TDBCashAccount& aAccount, TBaseActAccumulator& aAccumulator, TAccumDate& aDate);
void InstallDBCashActScriptRunner();
