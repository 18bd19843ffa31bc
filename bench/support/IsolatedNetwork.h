#pragma once

// Whether loopback is the only network interface up, as inside tests/netns-run.
// A benchmark that starts discovery calls this first: its multicast query must
// not leave the machine. When other interfaces are up it says how to run
// Program instead and returns false.
bool OnlyLoopbackIsUp(const char* Program);
