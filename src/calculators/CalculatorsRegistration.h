#pragma once

// Registers the calculator windows of the library with the calculator
// registry (called once at start-up, before the main window builds its ribbon).
void RegisterCalculatorsLibrary();
