#pragma once

// The batch window's own glyphs, drawn by the program: the two layout
// configurations of its ribbon tab ("BATCH_PAY_CONFIG", "BATCH_GAP_CONFIG").
// Registering again replaces them with the same drawings.
void RegisterBatchIcons();
