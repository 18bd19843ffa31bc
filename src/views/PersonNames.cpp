/*
 * Joins a person's name parts for display and skips empty parts, so no leading or doubled blanks
 * appear.
 */
#include "views/PersonNames.h"

QString JoinName(const QString& First, const QString& Middle, const QString& Last)
{
    QString name = First;
    for (const QString* part : {&Middle, &Last}) {
        if (part->isEmpty())
            continue;
        // A blank goes in only after some text, so ("", "A", "B") gives "A B".
        if (!name.isEmpty())
            name += u' ';
        name += *part;
    }
    return name;
}
