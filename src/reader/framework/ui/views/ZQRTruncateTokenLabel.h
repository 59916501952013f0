#pragma once
// A label that keeps a trailing token whole while its text is cut: on the first non-empty
// token it splits into two inner labels, the text (taking the free width, cut by the
// line-break mode) and the token at the right end (never shortened), and stays so. Text
// set afterwards goes to the inner text label.
#include "platform/ui/Label.h"

namespace zq {

class ZQRTruncateTokenLabel : public ui::Label {
 public:
  using ui::Label::Label;

  const QString& truncateTokenString() const { return m_truncateTokenString; }
  void setTruncateTokenString(const QString& token);
  void setText(const QString& text);

  ui::Label* mainTextLabel() const { return m_mainTextLabel; }
  ui::Label* tokenLabel() const { return m_tokenLabel; }

 private:
  QString m_truncateTokenString;
  ui::Label* m_mainTextLabel = nullptr;
  ui::Label* m_tokenLabel = nullptr;
};

}  // namespace zq
