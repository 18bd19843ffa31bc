#pragma once

#include <QString>

// The program's help: an HTML file of our own, shown in a window of its own
// that stays open beside the display until it is closed.
namespace Help {

void SetHelpFile(const QString& FileName);
QString GetHelpFile();

// Shows the help window at the start of the help file. A help file that
// cannot be read is reported through the message seam.
void ShowHelp();

} // namespace Help
