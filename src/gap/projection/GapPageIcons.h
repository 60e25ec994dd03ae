#pragma once

// The pictographs of the projection and savings result pages (their page
// icons at every size), drawn by the program.
void RegisterProjectionPageIcons();
