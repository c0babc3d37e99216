// The notification file: read or found damaged, and listed as `quillop --notifications` would,
// every line printable.
#include <cstdint>
#include <string>

#include "platform/notify/notification_file.h"
#include "platform/notify/notify.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ql::NotificationFileRead read =
      ql::ParseNotificationFile(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const std::string& line : ql::PendingNotificationLines(std::move(read))) ql::fuzz::CheckPrintable(line);
  return 0;
}
