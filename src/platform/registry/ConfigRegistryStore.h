#pragma once

// Puts the settings objects' registry on the program's key of the current
// user and gives them the program INI file of the registry-backed program
// settings. Called once at start-up.
void RegisterSettingsRegistry();
