// Which links may leave the app. A link is data: anything that is not a plain web, mail or store
// link is refused, and nothing in it is ever run.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/device/device.h"

namespace ql {
namespace {

// Checks three functions on links: the bare verdict of IsOpenableUrl, a verdict with a log line on
// refusal from AcceptUrl, and the web page that WebPageFor puts in place of a store link. The
// first and last run over tables of input and expected result, so a new rule needs a row and no
// new code. The last test also ties two of them together: swapping a store link for its page must
// not change the verdict.
TEST(UrlCheck, OnlyPlainWebMailAndStoreLinksPass) {
  struct Case {
    // A std::string and not a char pointer, since one row holds a zero byte in the middle, where a
    // C string would end.
    std::string url;
    bool ok;
  };
  const Case cases[] = {
      {"https://quillop.app/privacy", true},
      {"http://example.com/a?b=1&c=%20d#top", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"mailto:hello@quillop.app?subject=Hi", true},
      {"market://details?id=app.quillop", true},
      {"", false},
      {"https:", false},
      {"https://", false},
      {"http:/example.com", false},
      {"mailto:", false},
      {"mailto:?attach=/etc/passwd", false},
      {"mailto:nobody?subject=x", false},
      {"mailto:@example.com", false},
      {"mailto:a@", false},
      {"mailto:a@b,c@d?cc=e@f", true},
      {"http:///", false},
      {"https:///etc/passwd", false},
      {"https://?q=1", false},
      {"https://#x", false},
      {"https://user@/path", false},
      {"https://:443/", false},
      {"https://user@example.com:8443/x", true},
      {"market:///details?id=x", false},
      {"market:details", false},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;end", false},
      {"example.com", false},
      {"-https://example.com", false},
      {"; rm -rf /", false},
      {"https://example.com/; rm -rf ~", false},
      {"https://example.com/`reboot`", true},  // harmless: it is only ever a single argument
      {"https://exa\nmple.com", false},
      {"https://example.com\r", false},
      {std::string("https://exa") + '\0' + "mple.com", false},
      {"https://example.com/\x7f", false},
      {"https://example.com/\tx", false},
      {"https://ex\xc3\xa4mple.com", false},
      {"https://example.com/" + std::string(3000, 'a'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.ok) << '"' << c.url << '"';
}

TEST(UrlCheck, ARefusalIsLoggedAsOnePrintableLine) {
  Log log;
  EXPECT_FALSE(AcceptUrl("javascript:x\n; rm -rf /", &log));
  // Fatal on a mismatch, because the next line indexes the first entry.
  ASSERT_EQ(log.lines().size(), 1u);
  std::string_view line = log.lines()[0];
  // With position 0, rfind can match only at the start, so this is a prefix test.
  EXPECT_EQ(line.rfind("device: refused", 0), 0u);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_TRUE(AcceptUrl("https://quillop.app", &log));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(UrlCheck, StoreLinksHaveAWebPageForSystemsWithoutAStore) {
  struct Case {
    const char* url;
    const char* page;
  } cases[] = {
      {"market://details?id=com.quillop.arcade", "https://play.google.com/store/apps/details?id=com.quillop.arcade"},
      {"MARKET://details?id=a.b", "https://play.google.com/store/apps/details?id=a.b"},
      {"market://details?id=", "market://details?id="},  // no app: left as it is, and refused later
      {"https://quillop.app/x", "https://quillop.app/x"},
      {"mailto:a@b.c", "mailto:a@b.c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebPageFor(c.url), c.page) << c.url;
    // A link without an app id stays refused after the call, and a rewritten one stays openable.
    EXPECT_TRUE(IsOpenableUrl(WebPageFor(c.url)) == IsOpenableUrl(c.url)) << c.url;
  }
}

}  // namespace
}  // namespace ql
