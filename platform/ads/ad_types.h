// The plain values an advertising SDK speaks in: kinds, sizes, positions, requests, rewards.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ql {

enum class AdKind { Banner, Interstitial, Rewarded };
constexpr int kAdKindCount = 3;

// "banner", "interstitial", "rewarded": the words scripts and logs use.
std::string_view AdKindName(AdKind kind);
std::optional<AdKind> ParseAdKind(std::string_view name);

enum class AdSize { Banner };  // the standard 320 x 50 dp banner
enum class AdPosition { Bottom };

// A request with no targeting: the only kind the app makes.
struct AdRequest {};

struct Reward {
  std::string type;
  double amount = 0;
};

}  // namespace ql
