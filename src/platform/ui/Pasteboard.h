#pragma once
// The general pasteboard's string: the system clipboard when a display is there, an
// in-memory value when headless (the offscreen platform has no shared clipboard).
#include <QString>

namespace zq::ui {

class Pasteboard {
 public:
  static Pasteboard& general();
  QString string() const;
  void setString(const QString& text);

 private:
  Pasteboard() = default;
  bool useSystem() const;
  QString m_memory;
};

}  // namespace zq::ui
