/*
 * Sets the idle time, probe interval and probe count on a socket, then switches keep-alive on. The
 * chain stops at the first refused option, so keep-alive is switched on only once all three are
 * set.
 */
#include "platform/TTcpKeepAlive.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {
bool SetOption(qintptr Descriptor, int Level, int Name, int Value)
{
    return setsockopt(int(Descriptor), Level, Name, &Value, sizeof Value) == 0;
}
} // namespace

bool SetTcpKeepAlive(qintptr Descriptor, const TTcpKeepAlive& Times)
{
    return SetOption(Descriptor, IPPROTO_TCP, TCP_KEEPIDLE, int(Times.Idle.count())) &&
           SetOption(Descriptor, IPPROTO_TCP, TCP_KEEPINTVL, int(Times.Interval.count())) &&
           SetOption(Descriptor, IPPROTO_TCP, TCP_KEEPCNT, Times.Probes) &&
           SetOption(Descriptor, SOL_SOCKET, SO_KEEPALIVE, 1);
}
