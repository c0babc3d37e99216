// The script parser: lines split into words, words read as values and compared, or refused
// with one short line.
#include <cstdint>
#include <string>

#include "platform/host/script_driver.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ql::ScriptValue last;
  // The bound includes text.size(), so empty input still gives one empty line, and "a\n" gives "a"
  // and then an empty line.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // A throw drops the rest of its own line only; the next line still runs.
    try {
      for (const std::string& word : ql::SplitScriptLine(text.substr(start, end - start))) {
        auto v = ql::ParseScriptValue(word);
        if (!v) continue;
        (void)v->Text();
        (void)v->Json();
        for (auto op : {ql::CompareOp::Eq, ql::CompareOp::Lt, ql::CompareOp::Near})
          (void)ql::Compare(last, op, *v, 0.5);
        if (auto op = ql::ParseCompareOp(word)) (void)ql::Compare(*v, *op, last, 0);
        // Kept across lines, so values from different lines also meet in Compare.
        last = *v;
      }
    } catch (const ql::ScriptError& e) {
      ql::fuzz::CheckOneShortLine(e.message);
    }
    start = end + 1;
  }
  return 0;
}
