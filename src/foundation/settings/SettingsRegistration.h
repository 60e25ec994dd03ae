#pragma once

// Registers every settings class, in the order that gives the order in which
// the objects load and save (and so the section order of new settings
// texts). Called once at start-up, before the holder is first used; later
// calls do nothing.
void RegisterSettingsClasses();
