#pragma once

// Registers the Gap Analysis window, its input pages, the account editor
// pages and the settings pages
// (called once at start-up, before any window of the library opens).
void RegisterGapLibrary();
