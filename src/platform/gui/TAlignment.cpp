#include "platform/gui/TAlignment.h"

Qt::Alignment ToQtAlignment(TAlignment Alignment)
{
    switch (Alignment) {
    case TAlignment::taRightJustify:
        return Qt::AlignRight | Qt::AlignTop;
    case TAlignment::taCenter:
        return Qt::AlignHCenter | Qt::AlignTop;
    case TAlignment::taLeftJustify:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}
