#pragma once

// Configuration of the build, never changed at run time.
namespace BuildSwitches {
// The end-user menu, and no view attaches its popup menu.
inline constexpr bool EndUserMode = true;
// A file-name window during a layout load.
inline constexpr bool ShowFilename = false;
} // namespace BuildSwitches
