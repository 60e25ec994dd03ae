#pragma once

// Registers the plan settings pages (called once at start-up).
void RegisterPlanWindows();
