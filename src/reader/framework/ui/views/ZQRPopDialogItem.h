#pragma once
// One entry of the reader's popover menu: an icon and a title centred together, and an
// invisible button over the whole entry whose tap runs `clickedCommand` with the entry's
// index (its tag, set by the menu). The two ready-made entries get their icons from
// `setupAppearance` by index: 0 the share icon, 1 the detail icon (day and night), so a
// menu of both puts share first.
#include <memory>

#include "platform/ui/View.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQRCommand;

class ZQRPopDialogItem : public ui::View {
  Q_OBJECT
 public:
  explicit ZQRPopDialogItem(QObject* parent = nullptr);

  static ZQRPopDialogItem* dialogItemShareBook();
  static ZQRPopDialogItem* dialogItemBookDetail();
  static ZQRPopDialogItem* dialogItemWithImageName(const QString& imageName, const QString& title);

  ui::Label* title() const { return m_title; }
  ui::ImageView* imageView() const { return m_imageView; }
  ui::Button* button() const { return m_button; }
  ui::View* wrapper() const { return m_wrapper; }
  const std::shared_ptr<ZQRCommand>& clickedCommand() const { return m_clickedCommand; }
  void setClickedCommand(std::shared_ptr<ZQRCommand> command) { m_clickedCommand = std::move(command); }

  // The reader look: title colour and font of the table's pop-up entry style; the
  // ready-made icons for indexes 0 and 1 in the current mode; other indexes keep theirs.
  void setupAppearance();

  void layoutSubviews() override;

 private:
  ui::Label* m_title = nullptr;
  ui::ImageView* m_imageView = nullptr;
  std::shared_ptr<ZQRCommand> m_clickedCommand;
  ui::Button* m_button = nullptr;
  ui::View* m_wrapper = nullptr;
};

}  // namespace zq
