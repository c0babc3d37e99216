// Whether the machine could reach a network: some interface other than loopback is up and has an
// IPv4 or IPv6 address. It cannot tell that a server answers, only that trying makes sense.
#pragma once

struct ifaddrs;

namespace ql {

// Looks through a getifaddrs() list.
bool HasRoutableInterface(const ifaddrs* list);
// Asks the system now; false when the list cannot be read.
bool ProbeNetwork();

}  // namespace ql
