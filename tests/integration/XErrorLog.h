#pragma once

// Every X error the test process receives. Xlib hands the errors of all its
// connections to one handler per process, so the plug-in's errors reach the
// test host's handler, as they reach a real host's; Xlib's default handler,
// and some toolkits', end the host on the first one. This handler logs them
// and carries on. Installed before main (QuietX11BeforeMain.cpp).
//
// Free of JUCE on purpose: Xlib's type names clash with JUCE's.
#include <cstddef>
#include <string>

namespace XErrorLog
{
void install();

// Puts in a second handler that logs as the first does, as a host puts in
// one of its own at any time; whether that one is still in place.
void installAnother();
bool anotherInPlace();

// How many have arrived so far.
std::size_t count();

// Those that arrived after the count was mark, one a line ("BadWindow on
// request 20 for 0x..."), or "" when none did.
std::string since (std::size_t mark);
} // namespace XErrorLog
