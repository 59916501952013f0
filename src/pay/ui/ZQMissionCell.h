#pragma once
// The common part of a task-list row: the mission's name with its reward beside it and
// its description under it, on the left; the subclasses put the action button or the
// state text on the right.
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQMissionCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 64;
  // Width kept free on the right for the accessory.
  static constexpr double kAccessoryWidth = 90;

  explicit ZQMissionCell(const QString& reuseIdentifier, QObject* parent = nullptr);

  ui::IndexPath indexPath() const { return m_indexPath; }
  void setIndexPath(const ui::IndexPath& path) { m_indexPath = path; }
  ui::Label* title() const { return m_title; }
  ui::Label* desc() const { return m_desc; }
  ui::Label* reward() const { return m_reward; }

  void layoutSubviews() override;

 protected:
  // Where the accessory goes: kAccessoryWidth wide, 15 points in from the right edge.
  QRectF accessoryFrame(double height) const;

 private:
  ui::IndexPath m_indexPath;
  ui::Label* m_title = nullptr;
  ui::Label* m_desc = nullptr;
  ui::Label* m_reward = nullptr;
};

}  // namespace zq
