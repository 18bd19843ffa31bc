#pragma once

// Configuration of the build, never changed at run time.
namespace BuildSwitches {
// True in the shipped display: the end-user menu, and no view attaches its
// popup menu. False in the layout editor. Each program links the definition
// of its configuration (src/app).
extern const bool EndUserMode;
// A file-name window during a layout load.
inline constexpr bool ShowFilename = false;
} // namespace BuildSwitches
