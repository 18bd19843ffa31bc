#pragma once

#include <QByteArrayView>

class TRLineFramer;
class TRVelmoraInfo;

// Frames Bytes as the feed reader does and applies each whole line to Model,
// as the display does; the start of a line at the end waits in Framer for the
// bytes that follow.
void ApplyFeedBytes(TRLineFramer& Framer, QByteArrayView Bytes, TRVelmoraInfo& Model);
