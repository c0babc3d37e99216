/*
 * Tries a BridgeValue's alternatives in turn; one matching none is null.
 */
#include "platform/bridge/bridge_value.h"

namespace ql {

const char* BridgeValue::typeName() const {
  if (string()) return "String";
  if (integer()) return "int";
  if (object()) return "Object";
  return "null";
}

}  // namespace ql
