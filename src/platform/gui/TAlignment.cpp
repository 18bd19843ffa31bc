/*
 * Every result centres vertically; taLeftJustify and any value outside the three named ones fall
 * out of the switch to left alignment.
 */
#include "platform/gui/TAlignment.h"

Qt::Alignment ToQtAlignment(TAlignment Alignment)
{
    switch (Alignment) {
    case TAlignment::taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case TAlignment::taLeftJustify:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}
