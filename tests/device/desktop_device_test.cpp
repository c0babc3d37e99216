// The desktop device, without touching the machine's browser or asserting its network state.
#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <ctime>
#include <memory>
#include <vector>

#include "platform/core/core.h"
#include "platform/device/device.h"
#include "platform/device/network_probe.h"

namespace ql {
namespace {

// A hand-made getifaddrs() list.
class InterfaceList {
 public:
  struct Entry {
    unsigned flags;
    int family;  // 0: no address
  };
  // Both vectors get their full size before the loop takes addresses inside them. Growing either
  // one later would move its elements and leave ifa_addr and ifa_next dangling.
  explicit InterfaceList(std::vector<Entry> entries) : addrs_(entries.size()), nodes_(entries.size()) {
    for (size_t i = 0; i < entries.size(); ++i) {
      addrs_[i].ss_family = static_cast<sa_family_t>(entries[i].family);
      nodes_[i].ifa_name = const_cast<char*>("if");
      nodes_[i].ifa_flags = entries[i].flags;
      // Family 0 becomes a null ifa_addr, which getifaddrs() may also report, so the probe must
      // test the pointer before it reads the family.
      nodes_[i].ifa_addr = entries[i].family ? reinterpret_cast<sockaddr*>(&addrs_[i]) : nullptr;
      // The last node's null link ends the walk: of three entries, nodes 0 and 1 point onward and
      // node 2 does not.
      nodes_[i].ifa_next = i + 1 < entries.size() ? &nodes_[i + 1] : nullptr;
    }
  }
  const ifaddrs* head() const { return nodes_.empty() ? nullptr : &nodes_[0]; }

 private:
  std::vector<sockaddr_storage> addrs_;
  std::vector<ifaddrs> nodes_;
};

TEST(NetworkProbe, OnlyAnUpNonLoopbackInterfaceWithAnIpAddressCounts) {
  struct Case {
    const char* what;
    std::vector<InterfaceList::Entry> entries;
    bool reachable;
  };
  // The loopback flags include IFF_UP, so those cases can fail only for being loopback, not for
  // being down.
  const unsigned up = IFF_UP, loop = IFF_UP | IFF_LOOPBACK;
  const Case cases[] = {
      {"nothing", {}, false},
      {"loopback only", {{loop, AF_INET}, {loop, AF_INET6}}, false},
      {"wifi down", {{loop, AF_INET}, {0, AF_INET}}, false},
      {"up without an address", {{up, 0}}, false},
      {"up with only a link-layer address", {{up, AF_PACKET}}, false},
      {"up with IPv4", {{loop, AF_INET}, {up, AF_PACKET}, {up, AF_INET}}, true},
      {"up with IPv6", {{up, AF_INET6}}, true},
  };
  for (const Case& c : cases) {
    InterfaceList list(c.entries);
    EXPECT_EQ(HasRoutableInterface(list.head()), c.reachable) << c.what;
  }
}

TEST(DesktopDevice, ReachabilityAnswersWithoutCrashingAndHoldsWithinASecond) {
  DesktopDevice device;
  // The machine may be online or offline, so the first answer is the reference and the hundred
  // calls right after it must agree.
  bool first = device.IsNetworkReachable();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(device.IsNetworkReachable(), first);
}

TEST(DesktopDevice, VibrationCountsAndShakesTheScreenBriefly) {
  Engine engine;
  auto& device = static_cast<DesktopDevice&>(engine.AddSystem<Device>(std::make_unique<DesktopDevice>(engine.log())));
  device.Vibrate();
  EXPECT_EQ(device.vibrationCount(), 1);
  EXPECT_TRUE(engine.log().Contains("device: vibrate"));
  EXPECT_FLOAT_EQ(device.shakeStrength(), 1.0f);
  // Half the shake time leaves some of the shake to run, but its strength must already have
  // dropped from 1.
  engine.RunFrame(DesktopDevice::kShakeSeconds / 2);
  EXPECT_GT(device.shakeRemaining(), 0.0f);
  EXPECT_LT(device.shakeStrength(), 1.0f);
  // The shake runs on real time, so a stopped game clock does not freeze it.
  engine.SetTimeScale(0);
  // With the half already run this makes one and a half shake lengths, so the remainder must stop
  // at exactly zero and not go negative.
  engine.RunFrame(DesktopDevice::kShakeSeconds);
  EXPECT_EQ(device.shakeRemaining(), 0.0f);
}

TEST(DesktopDevice, ARefusedLinkNeverReachesTheSystem) {
  Log log;
  DesktopDevice device(log);
  EXPECT_FALSE(device.OpenUrl("; rm -rf /"));
  EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
  EXPECT_EQ(device.lastUrl(), "");
  // Each refusal leaves one log line, and creating the device leaves none.
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(DesktopDevice, TheClockIsTheSystemClock) {
  DesktopDevice device;
  int64_t before = static_cast<int64_t>(std::time(nullptr));
  int64_t unix = device.UnixSeconds();
  // Read after the Unix time, so the bound below allows two seconds on top of the 14 hours: 50402
  // in all.
  LocalDateTime now = device.Now();
  EXPECT_GE(unix, before);
  EXPECT_LE(unix, before + 2);
  // Local and universal time differ by a zone offset: at most 14 hours.
  EXPECT_LE(std::llabs(CivilSeconds(now) - unix), 14 * 3600 + 2);
  EXPECT_TRUE(IsValidDateTime(now));
}

}  // namespace
}  // namespace ql
