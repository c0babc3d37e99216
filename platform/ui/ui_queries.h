// What the script driver reads off UI objects.
#pragma once

#include <optional>
#include <string>

namespace ql {

class Object;

// The text of a Label or RichLabel on the object; null when it has neither.
const std::string* TextOf(const Object& object);
// The CanvasGroup alpha on the object, else the alpha of its Label or Image colour.
std::optional<float> AlphaOf(const Object& object);

}  // namespace ql
