#pragma once
// Making the reusable views that tables and collections register by class: whichever
// of the usual constructors the class has, so that registration does not force one
// signature on it. The caller sets the reuse identifier on what it gets.
#include <QString>
#include <type_traits>

namespace zq::ui::reusable {

// `new V(leading..., identifier)`, else `new V(identifier)`, else `new V()`.
template <typename V, typename... Leading>
V* make(const QString& identifier, Leading... leading) {
  if constexpr (sizeof...(Leading) > 0 && std::is_constructible_v<V, Leading..., const QString&>)
    return new V(leading..., identifier);
  else if constexpr (std::is_constructible_v<V, const QString&>)
    return new V(identifier);
  else {
    static_assert(std::is_default_constructible_v<V>,
                  "a registered class needs a constructor taking its reuse identifier, or none");
    return new V();
  }
}

// A readable class name from a std::type_info name, for messages.
QString typeName(const char* mangled);

}  // namespace zq::ui::reusable
