#pragma once
// Reusable views of a collection view: supplementary views (headers, footers) and cells
// with a content view, a background and a selected background.
#include "platform/ui/View.h"

namespace zq::ui {

class CollectionReusableView : public View {
 public:
  explicit CollectionReusableView(const QString& reuseIdentifier = QString(), QObject* parent = nullptr)
      : View(parent), m_reuseId(reuseIdentifier) {}
  QString reuseIdentifier() const { return m_reuseId; }
  void setReuseIdentifier(const QString& id) { m_reuseId = id; }
  // Called when the view leaves the reuse pool.
  virtual void prepareForReuse() {}
  // The text of its labels (and other text views), in reading order.
  QString visibleText() const override { return textOfSubviews(); }

 private:
  QString m_reuseId;
};

class CollectionViewCell : public CollectionReusableView {
  Q_OBJECT
 public:
  explicit CollectionViewCell(const QString& reuseIdentifier = QString(), QObject* parent = nullptr);
  View* contentView() const { return m_content; }
  View* backgroundView() const { return m_background; }
  void setBackgroundView(View* view);
  View* selectedBackgroundView() const { return m_selectedBackground; }
  void setSelectedBackgroundView(View* view);
  bool isSelected() const { return m_selected; }
  virtual void setSelected(bool on);
  bool isHighlighted() const { return m_highlighted; }
  virtual void setHighlighted(bool on);
  void prepareForReuse() override;
  void layoutSubviews() override;

 private:
  void updateLook();
  View* m_content = nullptr;
  View* m_background = nullptr;
  View* m_selectedBackground = nullptr;
  bool m_selected = false, m_highlighted = false;
};

}  // namespace zq::ui
