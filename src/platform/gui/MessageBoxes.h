#pragma once

// Makes every message of the program a modal message box of the running
// widget application; messages from other threads still go to stderr.
//
// One box at a time: a message that comes while a box is open (a layout that
// fails again at every run of the feed, on a display nobody attends) opens no
// box of its own. The newest message that differs from the one shown follows
// when the box is closed; every message also goes to stderr.
void InstallMessageBoxHandler();
