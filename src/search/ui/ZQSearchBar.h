#pragma once
// The search field of the search screens: the app's green strip as its background and a
// warm grey placeholder.
#include "platform/ui/SearchBar.h"

namespace zq {

class ZQSearchBar : public ui::SearchBar {
 public:
  static const QColor& placeholderColour();
  explicit ZQSearchBar(QObject* parent = nullptr);
  void layoutSubviews() override;
};

}  // namespace zq
