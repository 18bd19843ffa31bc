#pragma once

#include <QtGlobal>

#include <chrono>

// When a connection whose peer has gone without a word is given up: after Idle
// without traffic the system probes the peer, Interval apart, and ends the
// connection once Probes probes have gone unanswered. A live peer's system
// answers every probe, however quiet the program behind it is.
struct TTcpKeepAlive
{
    std::chrono::seconds Idle;
    std::chrono::seconds Interval;
    int Probes;
};

// Turns the probes on for the connected TCP socket Descriptor. False when the
// system refuses; the connection then goes on without them.
bool SetTcpKeepAlive(qintptr Descriptor, const TTcpKeepAlive& Times);
