#pragma once

// Registers the settings pages of the window framework (called once at start-up).
void RegisterFrameworkSetupForms();
