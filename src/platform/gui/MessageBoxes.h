#pragma once

// Makes every message of the program a modal message box of the running
// widget application; messages from other threads still go to stderr.
void InstallMessageBoxHandler();
