// The settings file: read, or refused with one short line.
#include <cstdint>
#include <string>

#include "platform/data/app_settings.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ql::AppSettings settings;
  std::string error;
  if (!settings.Parse("settings.json", std::string_view(reinterpret_cast<const char*>(data), size), {"ads.unit"},
                      &error))
    ql::fuzz::CheckOneShortLine(error);
  return 0;
}
