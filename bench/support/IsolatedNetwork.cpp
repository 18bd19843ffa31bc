/*
 * Checks that every network interface other than loopback is down, so that a benchmark's discovery
 * query stays on this machine; otherwise it prints to stderr how to run the program.
 */
#include "IsolatedNetwork.h"

#include <QNetworkInterface>

#include <algorithm>
#include <cstdio>

bool OnlyLoopbackIsUp(const char* Program)
{
    const bool isolated =
        std::ranges::all_of(QNetworkInterface::allInterfaces(), [](const QNetworkInterface& face) {
            // An interface passes when it is loopback or not up; with no interfaces listed at all,
            // all_of gives true.
            return face.type() == QNetworkInterface::Loopback ||
                   !face.flags().testFlag(QNetworkInterface::IsUp);
        });
    if (!isolated)
        std::fprintf(stderr,
                     "%s starts discovery, whose multicast query would leave this machine; "
                     "run it in a network namespace of its own: tests/netns-run %s\n",
                     Program, Program);
    return isolated;
}
