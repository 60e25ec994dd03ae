#pragma once

// The retirement payout of a person's TSP accounts, taken from the
// distribution columns of the person's row: the pre-tax account from the
// plan payout columns, the Roth account from their Roth twins.

class TFBDataSet;
class TTSPBaseAccount;
class TRetireCalcSettings;

void AssignTSPPayoutValues(const TFBDataSet& aRow, TTSPBaseAccount& aAct, bool aRoth,
                           const TRetireCalcSettings& aSettings, bool aDefaultsOnTSP);
