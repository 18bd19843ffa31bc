/*
 * Builds the error raised when stretch handles would frame a top-level form.
 */
#include "shell/Handles.h"

EBadChild::EBadChild()
    : Exception(QStringLiteral("Handles can not be attached to a Form!"))
{}
