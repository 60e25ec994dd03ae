#pragma once

// Sets up the tax library once at start-up: loads its tables and installs the
// contribution limits that the fund types of the foundation read.
void RegisterTaxLibrary();
