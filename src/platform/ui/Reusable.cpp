/*
 * Demangles through the C++ ABI, whose malloc'ed result is released with free; a name it rejects
 * comes back unchanged.
 */
#include "platform/ui/Reusable.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace zq::ui::reusable {

QString typeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return QString::fromLatin1(status == 0 && readable ? readable.get() : mangled);
}

}  // namespace zq::ui::reusable
