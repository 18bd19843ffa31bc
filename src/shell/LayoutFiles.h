#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Layout files live in the program root folder, with names whose first letter
// is their mode ("Q-Practice.xml", "R-Final.xml").

// The first file of the root folder whose name is Prefix followed by anything
// and ".xml" (case ignored), as a full path; empty when there is none. An
// empty Prefix finds any layout file.
QString FindFirstLayoutFile(const QString& Prefix);

// The text between the last "-" of FileName and the first "." after it:
// "Q-Top 10.xml" gives "Top 10"; empty when there is no such "-" or ".".
QString LayoutCaptionFromFileName(QStringView FileName);

// The bare names of the files that Mask (a folder followed by a name pattern
// such as "Q*.xml") matches, sorted in the user's locale with case ignored.
QStringList ListLayoutFiles(const QString& Mask);
