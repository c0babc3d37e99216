/*
 * Turns advert kinds into words and back; parsing compares with AdKindName's own words, so both
 * directions agree, and matching is exact and case-sensitive.
 */
#include "platform/ads/ad_types.h"

namespace ql {

std::string_view AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
  }
  return "?";
}

std::optional<AdKind> ParseAdKind(std::string_view name) {
  for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded})
    if (AdKindName(kind) == name) return kind;
  return std::nullopt;
}

}  // namespace ql
