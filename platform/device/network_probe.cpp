/*
 * Takes a snapshot of the system's interface addresses, scans it up to the first match and frees
 * it.
 */
#include "platform/device/network_probe.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace ql {

bool HasRoutableInterface(const ifaddrs* list) {
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    // An entry may carry no address, so the pointer is tested before its family is read.
    if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    int family = i->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) return true;
  }
  return false;
}

bool ProbeNetwork() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool reachable = HasRoutableInterface(list);
  freeifaddrs(list);
  return reachable;
}

}  // namespace ql
