#pragma once
// The main tab bar view: the four text tab items and the round play item in the middle.
// So far it keeps the playing state that the round play button shows.
#include "platform/ui/View.h"

namespace zq {

class ZQTabbar : public ui::View {
  Q_OBJECT
 public:
  explicit ZQTabbar(QObject* parent = nullptr);

  bool isPlaying() const { return m_isPlaying; }
  // The playing state of the round play button.
  void setIsPlaying(bool playing);

 private:
  bool m_isPlaying = false;
};

}  // namespace zq
