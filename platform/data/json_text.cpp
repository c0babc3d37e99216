/*
 * Turns JSON text into a value, or into one line saying what is wrong and where. ParseJsonText
 * checks the nesting, then parses; if asked to mark huge numbers, it rewrites each number too big
 * for a double as a marked string and parses the whole text again. HugeNumberText later recognises
 * such a string and returns the number as written, which ShownJson uses in messages.
 */
#include "platform/data/json_text.h"

#include "platform/core/printable.h"

namespace ql {
namespace {

using json = nlohmann::json;

// The leading control character makes a clash with ordinary text unlikely.
constexpr std::string_view kHugeMark = "\x01ql-huge-number:";
// Each marked number costs a copy and a full parse, so the rounds are bounded: 32 are marked and a
// 33rd is reported as out of range.
constexpr int kMaxMarkedNumbers = 32;

// Where nesting first goes past the limit, found without the parser so nothing recurses.
std::optional<size_t> TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string and brackets inside
      // strings stay uncounted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      // Goes below zero only on an unmatched closer, where the parser stops anyway.
      --depth;
    }
  }
  return std::nullopt;
}

// Builds the value as nlohmann's own reader does, but reports errors instead of throwing.
struct Sax : nlohmann::detail::json_sax_dom_parser<json> {
  explicit Sax(json& root) : json_sax_dom_parser(root, false) {}
  size_t errorAt = 0;
  std::string token;
  int errorId = 0;
  // Hides the base's version instead of overriding it; sax_parse is a template on the handler's
  // type, so it calls this one.
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& last, const Exception& e) {
    errorAt = position;
    token = last;
    errorId = e.id;
    return false;
  }
};

}  // namespace

std::string LineAndColumn(std::string_view text, size_t byte) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

bool ParseJsonText(std::string_view original, json* out, std::string* problem, JsonReadOptions options) {
  if (auto at = TooDeepAt(original)) {
    *problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at " + LineAndColumn(original, *at);
    return false;
  }
  std::string marked;
  std::string_view text = original;
  for (int round = 0;; ++round) {
    // Fresh each round, since a failed parse can leave part of a value behind.
    json root;
    Sax sax(root);
    if (json::sax_parse(text, &sax, json::input_format_t::json, true)) {
      *out = std::move(root);
      return true;
    }
    const size_t at = sax.errorAt > 0 ? sax.errorAt - 1 : 0;
    // 406: a number beyond the range of a double.
    if (sax.errorId != 406) {
      *problem = "syntax error at " + LineAndColumn(text, at);
      return false;
    }
    // Searches back from where the parser stopped, so an equal number later in the text is not
    // taken: in [1e999] it stops at 6 and start is 1.
    size_t start = text.rfind(sax.token, sax.errorAt);
    if (!options.markHugeNumbers || round == kMaxMarkedNumbers || start == std::string_view::npos) {
      *problem = "number out of range at " + LineAndColumn(text, at) + ": " + Clipped(sax.token);
      return false;
    }
    std::string replaced(text.substr(0, start));
    // dump adds the quotes and escapes the control character, which JSON does not allow raw in a
    // string.
    replaced += json(std::string(kHugeMark) + sax.token).dump();
    replaced += text.substr(start + sax.token.size());
    // From the second round `text` views `marked`, so the new text must be complete before this
    // overwrites it.
    marked = std::move(replaced);
    text = marked;
  }
}

std::optional<std::string> HugeNumberText(const json& j) {
  if (!j.is_string()) return std::nullopt;
  const std::string& s = j.get_ref<const std::string&>();
  if (s.rfind(kHugeMark, 0) != 0) return std::nullopt;
  return s.substr(kHugeMark.size());
}

std::string ShownJson(const json& j) {
  // Comes first because a marked number is stored as a string and would otherwise be shown with
  // its mark.
  if (auto huge = HugeNumberText(j)) return Clipped(*huge);
  switch (j.type()) {
    case json::value_t::string:
      return "\"" + Clipped(j.get_ref<const std::string&>()) + "\"";
    case json::value_t::array:
    case json::value_t::object: {
      // Small ones as written; nesting is bounded by the parse, so dump's recursion is too.
      if (j.size() <= 16) {
        std::string text = j.dump();
        if (text.size() <= kShownValueBytes) return text;
      }
      return (j.is_array() ? "an array of " : "an object of ") + std::to_string(j.size()) +
             (j.is_array() ? " values" : " keys");
    }
    default:
      return j.dump();
  }
}

}  // namespace ql
