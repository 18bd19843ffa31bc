#pragma once

// Registers every view class of the display with the view registry, in the
// order in which the layout files' class names are looked up. Called once at
// start-up, before any layout is loaded.
void RegisterBuiltInViews();
