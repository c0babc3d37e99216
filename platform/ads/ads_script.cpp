/*
 * Connects script words to the advert network: commands change fill or end the showing advert, and
 * paths read its counters. Commands report failure through Fail, which returns false so that a
 * check can refuse and explain in one statement; paths just give nothing.
 */
#include "platform/ads/ads_script.h"

namespace ql {

namespace {

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool HandleFill(LocalAdNetwork& network, const std::vector<std::string>& args, std::string* error) {
  // The word fill itself is args[0], so two words set every kind and three set one.
  if (args.size() < 2 || args.size() > 3 || (args[1] != "on" && args[1] != "off"))
    return Fail(error, "ads fill takes on or off and, optionally, banner, interstitial or rewarded");
  std::optional<AdKind> kind;
  if (args.size() == 3) {
    kind = ParseAdKind(args[2]);
    if (!kind)
      return Fail(error, "ads fill: unknown advert kind \"" + args[2] + "\" (banner, interstitial or rewarded)");
  }
  // An empty kind applies the setting to all kinds.
  network.SetFill(args[1] == "on", kind);
  return true;
}

bool HandleFinish(LocalAdNetwork& network, const std::string& word, std::string* error) {
  std::optional<AdPage> page = network.showing();
  if (!page) return Fail(error, "ads " + word + ": no advert is showing");
  // Only queues the request: the page stays up until its Closed event is delivered, so a second
  // watch or close before then is refused.
  bool accepted = word == "watch" ? network.UserWatch() : network.UserClose();
  if (!accepted) return Fail(error, "ads " + word + ": the showing advert is already closing");
  return true;
}

}  // namespace

bool HandleAdsCommand(LocalAdNetwork& network, const std::vector<std::string>& args, std::string* error) {
  if (args.empty()) return Fail(error, "ads needs fill, watch or close");
  const std::string& word = args[0];
  if (word == "fill") return HandleFill(network, args, error);
  if (word == "watch" || word == "close") {
    if (args.size() != 1) return Fail(error, "ads " + word + " takes no arguments");
    return HandleFinish(network, word, error);
  }
  return Fail(error, "ads: unknown command \"" + word + "\" (fill, watch or close)");
}

std::optional<int64_t> AdsPath(const LocalAdNetwork& network, std::string_view rest) {
  // Splits at the first dot: "requests.rewarded" gives the counter "requests" and the kind
  // "rewarded". With a second dot, the rest no longer matches a kind and the path gives nothing.
  size_t dot = rest.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::optional<AdKind> kind = ParseAdKind(rest.substr(dot + 1));
  if (!kind) return std::nullopt;
  std::string_view counter = rest.substr(0, dot);
  if (counter == "shown") return network.shown(*kind);
  if (counter == "requests") return network.requests(*kind);
  if (counter == "loaded") return network.loaded(*kind);
  return std::nullopt;
}

}  // namespace ql
