#pragma once
// The small coloured label that list rows put next to a book or author name: "精品"
// (type 0), a rounded tag whose text and colour the owner sets (type 1), a tag with a
// white border (type 2) and "VIP" (type 3). Rows reuse one tag and switch its type; a
// switch changes only what that type sets, so the rest of the look stays. Callers give
// the tag its size and position, or let its width follow its title.
#include <memory>

#include "platform/ui/View.h"

namespace zq::ui {
class Label;
class LayoutConstraint;
}

namespace zq {

class ZQRTagView : public ui::View {
 public:
  enum : qint64 { TagTypeBoutique = 0, TagTypeRounded = 1, TagTypeBordered = 2, TagTypeVip = 3 };

  // An empty frame with the type applied.
  explicit ZQRTagView(qint64 tagType, QObject* parent = nullptr);
  // Only the label: the type stays 0 without its styling until setTagType. A tag laid out
  // by an interface file is made this way too, with the frame the file gives.
  explicit ZQRTagView(const QRectF& frame, QObject* parent = nullptr);

  ui::Label* label() const { return m_label; }
  QString title() const { return m_title; }
  // Shows the text in the label.
  void setTitle(const QString& title);
  qint64 tagType() const { return m_tagType; }
  // Stores the type and applies its text, background, rounding and border (each only
  // where the type sets it); the corners are clipped to the rounding in every case.
  void setTagType(qint64 tagType);
  // From now on the tag holds a width of its own: `minimum` points, or as much more as
  // its title needs to show whole between the rounded ends; each new title resizes it.
  // The caller places the tag by one horizontal edge.
  void setWidthFittingTitle(double minimum);
  // The width that shows the title whole, and never less than `minimum`.
  double widthFittingTitle(double minimum) const;

 private:
  void setupLabel();

  ui::Label* m_label = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_fittingWidth;
  double m_minimumWidth = 0;
  QString m_title;
  qint64 m_tagType = 0;
};

}  // namespace zq
