#pragma once
// A label with links: ranges (or runs carrying a link address) drawn with link
// attributes, and with active attributes while pressed; a tap on a link tells the
// delegate the address. Touches elsewhere go on up the responder chain; the touch area
// of a link is its glyphs only.
#include "platform/ui/Label.h"

#include <functional>
#include <optional>

namespace zq::ui {

class RichLabel : public Label {
  Q_OBJECT
 public:
  struct Link {
    int start = 0;
    int length = 0;
    QString address;
  };
  explicit RichLabel(QObject* parent = nullptr);

  void addLink(int start, int length, const QString& address);
  void clearLinks();
  // Links added by range and those carried by the attributed text's runs.
  QList<Link> links() const;
  // std::nullopt: links look like the rest of the text.
  void setLinkAttributes(std::optional<TextAttributes> attributes);
  void setActiveLinkAttributes(std::optional<TextAttributes> attributes);

  std::function<void(RichLabel*, const QString& address)> didSelectLink;

  // The link under `point` (bounds coordinates), if any.
  std::optional<Link> linkAt(const QPointF& point) const;
  int activeLinkIndex() const { return m_active; }

  void touchesBegan(const TouchSet& touches, TouchEvent* event) override;
  void touchesMoved(const TouchSet& touches, TouchEvent* event) override;
  void touchesEnded(const TouchSet& touches, TouchEvent* event) override;
  void touchesCancelled(const TouchSet& touches, TouchEvent* event) override;
  AccessibilityTraits accessibilityTraits() const override;

 protected:
  AttributedString displayText() const override;

 private:
  int linkIndexAt(const QPointF& point) const;
  QList<Link> m_links;
  std::optional<TextAttributes> m_linkAttributes;
  std::optional<TextAttributes> m_activeAttributes;
  int m_active = -1;
  bool m_tracking = false;
};

}  // namespace zq::ui
